/*
 * Masks secrets by running two patterns per name over a copy of the text, first the quoted command
 * form and then the assigned form, each name working on the result of the one before. A setkey
 * frame is recognised by its head and judged by its key id instead.
 */
#include "app/Redact.h"

#include <QRegularExpression>

QStringList DefaultSecretNames() {
  return {"bt_pwd", "wlan_key", "password", "passwd", "pwd", "pin", "psk", "secret"};
}

QList<int> DefaultSecretKeyIds() {
  return {105, 123, 125, 160, 161};
}

QString RedactText(const QString& text, const QStringList& names) {
  QString out = text;
  for (const QString& name : names) {
    if (name.isEmpty()) continue;
    const QString n = QRegularExpression::escape(name);
    // "name" "value" of a text command; an unterminated value is masked to the end.
    const QRegularExpression quoted("(\"" + n + "\"\\s+\")[^\"]*(\"?)",
                                    QRegularExpression::CaseInsensitiveOption);
    out.replace(quoted, QString("\\1") + kRedactedValue + "\\2");
    // name=value, name: value, name = "value"
    const QRegularExpression assigned(
        "((?<![\\w])" + n + "\"?\\s*[=:]\\s*)(\"[^\"]*\"?|'[^']*'?|[^\\s,;&\"']+)",
        QRegularExpression::CaseInsensitiveOption);
    // Rebuilt piece by piece because the mask keeps the value's own quoting: pin="12" gives
    // pin="***", an unterminated pin="12 gives pin="*** and a bare pin=12 gives pin=***.
    QString result;
    qsizetype last = 0;
    auto it = assigned.globalMatch(out);
    while (it.hasNext()) {
      const auto m = it.next();
      result += out.mid(last, m.capturedStart() - last) + m.captured(1);
      const QString value = m.captured(2);
      const QChar q = value.isEmpty() ? QChar() : value[0];
      if (q == '"' || q == '\'')
        result +=
            q + QString(kRedactedValue) + (value.size() > 1 && value.endsWith(q) ? QString(q) : QString());
      else
        result += kRedactedValue;
      last = m.capturedEnd();
    }
    out = result + out.mid(last);
  }
  return out;
}

QByteArray RedactFrame(const QByteArray& frame, const QStringList& names, const QList<int>& secretKeyIds) {
  static const QByteArray kSetKeyHead("\x1B\x1C& V1 setkey\r\n");
  constexpr int kHeadSize = 19;
  if (frame.startsWith(kSetKeyHead) && frame.size() >= kHeadSize) {
    // The key id is little-endian in bytes 16 and 17, so 0x7B 0x00 is 123. The casts keep a byte
    // above 0x7F, such as 0xA0 for 160, from turning negative where char is signed.
    const int keyId = static_cast<uint8_t>(frame[16]) | (static_cast<uint8_t>(frame[17]) << 8);
    if (secretKeyIds.contains(keyId)) return frame.left(kHeadSize) + kRedactedValue;
    return frame;
  }
  // Bytes map one to one onto Latin-1 characters and back, so nothing else in the frame changes.
  return RedactText(QString::fromLatin1(frame), names).toLatin1();
}
