// The network items' paths and the shapes their addresses take on the wire and in the edits.
#include "parameters/core/NetRows.h"

// ---- Paths ----

bool NetPath::Full(const TParamSnapshot& x) {
  return x.KeyPath(FirstFamilyWithEmptyModels) || x.InList(KeyFrameOnlyModels);
}

bool NetPath::Address(const TParamSnapshot& x) {
  return x.KeyPath(FirstOctetFirstModels) || x.InList(KeyFrameOnlyModels);
}

// Works out the text case and returns its opposite. A FirstOctetFirstModels model reads by text
// even with permission 1, unless generation 1 or KeyFrameOnlyModels calls for key frames.
bool NetPath::WlanAddressRead(const TParamSnapshot& x) {
  const bool text = x.generation != 1 && !x.InList(KeyFrameOnlyModels) &&
                    (x.permission != 1 || x.InList(FirstOctetFirstModels));
  return !text;
}

// Permission 1 means key frames here for FirstOctetFirstModels too, so such a model can read its
// MAC by key and its addresses by text.
bool NetPath::WlanMacRead(const TParamSnapshot& x) {
  return x.generation == 1 || x.InList(KeyFrameOnlyModels) || x.permission == 1;
}

TItemPath NetPath::FullItems(const TParamSnapshot& x) {
  return Full(x) ? TItemPath::Key : TItemPath::Text;
}

TItemPath NetPath::AddressItems(const TParamSnapshot& x) {
  return Address(x) ? TItemPath::Key : TItemPath::Text;
}

// ---- Addresses ----

bool NetAddress::FirstOctetFirst(const TParamSnapshot& x) {
  return x.InList(FirstOctetFirstModels);
}

bool NetAddress::IsOctet(const QString& text) {
  const QString t = text.trimmed();
  // At most three characters keep toInt within range; signs and digits outside ASCII fail in the
  // loop, while "007" passes as 7.
  if (t.isEmpty() || t.size() > 3) return false;
  for (QChar ch : t)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
  return t.toInt() <= 255;
}

bool NetAddress::IsMacPart(const QString& text) {
  const QString t = text.trimmed();
  if (t.size() != 2) return false;
  for (QChar ch : t)
    if (!((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
          (ch >= QLatin1Char('a') && ch <= QLatin1Char('f')) ||
          (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'))))
      return false;
  return true;
}

QString NetAddress::FromKeyBytes(const QByteArray& bytes, bool firstOctetFirst) {
  if (bytes.size() < 4) return {};
  QStringList parts;
  for (int i = 0; i < 4; ++i)
    parts << QString::number(static_cast<uint8_t>(bytes[firstOctetFirst ? i : 3 - i]));
  return parts.join(QLatin1Char('.'));
}

QByteArray NetAddress::ToKeyBytes(const QStringList& octets, bool firstOctetFirst) {
  if (octets.size() != 4) return {};
  QByteArray out(4, '\0');
  for (int i = 0; i < 4; ++i) {
    if (!IsOctet(octets[i])) return {};
    out[firstOctetFirst ? i : 3 - i] = static_cast<char>(octets[i].trimmed().toInt());
  }
  return out;
}

QString NetAddress::MacFromBytes(const QByteArray& bytes) {
  QStringList parts;
  // The cast is needed because a plain char may be signed, and 0xC0 would then format as a
  // negative number. Fewer than six bytes give a shorter text, which SplitMac refuses.
  for (int i = 0; i < 6 && i < bytes.size(); ++i)
    parts << QStringLiteral("%1").arg(static_cast<uint8_t>(bytes[i]), 2, 16, QLatin1Char('0')).toUpper();
  return parts.join(QLatin1Char(':'));
}

QByteArray NetAddress::MacToBytes(const QStringList& parts) {
  if (parts.size() != 6) return {};
  QByteArray out;
  for (const QString& p : parts) {
    if (!IsMacPart(p)) return {};
    out += static_cast<char>(p.trimmed().toInt(nullptr, 16));
  }
  return out;
}

QStringList NetAddress::SplitIp(const QString& reply) {
  if (reply.size() <= 6) return {};
  const QStringList parts = reply.split(QLatin1Char('.'));
  if (parts.size() < 4) return {};
  return parts.mid(0, 4);
}

QStringList NetAddress::SplitMac(const QString& reply) {
  // Six pairs and five colons make 17; what the parts hold is not checked here.
  if (reply.size() != 17) return {};
  const QStringList parts = reply.split(QLatin1Char(':'));
  if (parts.size() != 6) return {};
  return parts;
}
