/*
 * Decides from model, generation and permission whether a production-line value travels as a key
 * frame, a text setting or not at all, and converts between printer replies, the switch word and
 * the pick-list files. Reads and writes share one decision, Carrier, and part only through its
 * writing flag. Nothing is remembered between calls, so a caller that wants unknown switch bits
 * kept must hold the word it read and pass it back as the base.
 */
#include "parameters/core/ProductionLineRules.h"

#include <algorithm>

#include "app/mdlFunction.h"
#include "printer/ModelLists.h"
#include "printer/mdlKeyCmdFrame.h"
#include "printer/mdlTextCmdVocab.h"

namespace prodline {

namespace {

bool In(const QString& model, const QString& list) {
  return IsModelInList(model, list);
}

TProdCarrier Key(uint16_t id) {
  TProdCarrier c;
  c.kind = TProdCarrier::Key;
  c.keyId = id;
  return c;
}

TProdCarrier Text(const char* name, bool twoReads = false) {
  TProdCarrier c;
  c.kind = TProdCarrier::Text;
  c.name = QByteArray(name);
  c.twoReads = twoReads;
  return c;
}

// Key frames carry the identity on generation 1, on the key-only models and with the permission;
// a write also takes them on the first family, whose text path reads but does not take identity.
bool KeyPath(const TProdContext& x, bool writing) {
  return x.generation == 1 || In(x.model, ProdIdentityKeyModels) || x.permission ||
         (writing && In(x.model, ProdIdentityReadOnlyModels));
}

TProdCarrier Carrier(TProdRow row, const TProdContext& x, bool writing) {
  switch (row) {
    case TProdRow::Model:
      // Reading and writing can take different paths here: with the permission on generation 2,
      // the read uses the key frame while the write goes out as a text setting.
      if (writing ? x.generation == 1 : KeyPath(x, false)) return Key(kKeyId_printer);
      return In(x.model, ProdModelAsPrinterModels) || In(x.model, ProdModelAsPrinterModels2)
                 ? Text(kCmd_printer)
                 : Text(kCmd_model);
    case TProdRow::Company:
      if (KeyPath(x, writing)) return Key(kKeyId_company);
      // Two-part answers matter only to reads: a write on these models has already left through
      // the key path above.
      return Text(kCmd_company, In(x.model, ProdIdentityReadOnlyModels));
    case TProdRow::PrinterName:
      if (KeyPath(x, writing)) return Key(kKeyId_model);
      if (In(x.model, ProdNameAsModelModels) || In(x.model, ProdNameTrimmedModels)) return Text(kCmd_model);
      if (In(x.model, ProdNameAsPrinterNameModels)) return Text(kCmd_printer_name);
      return Text(kCmd_printer);
    case TProdRow::HeadFilm:
      // A default carrier has kind None, so outside generation 1 the row is neither read nor
      // written.
      return x.generation == 1 ? Key(kKeyId_production_text_258) : TProdCarrier{};
    case TProdRow::Logo:
      return x.generation == 1 ? Key(kKeyId_production_text_514) : TProdCarrier{};
    case TProdRow::Screen:
      // The list is tested before the generation, so a listed model uses the text setting even on
      // generation 1.
      if (In(x.model, ProdScreenTextModels)) return Text(kCmd_lcd_model, true);
      return x.generation == 1 ? Key(kKeyId_lcd_model) : TProdCarrier{};
  }
  return {};
}

}  // namespace

TProdCarrier ReadCarrier(TProdRow row, const TProdContext& x) {
  return Carrier(row, x, false);
}

TProdCarrier WriteCarrier(TProdRow row, const TProdContext& x) {
  return Carrier(row, x, true);
}

bool IdentityReadOnly(const QString& model) {
  return In(model, ProdIdentityReadOnlyModels);
}

bool ScreenRowShown(const TProdContext& x) {
  // Must stay the same condition as the Screen case in Carrier, so that the row is shown exactly
  // when it has a carrier.
  return In(x.model, ProdScreenTextModels) || x.generation == 1;
}

QString PrinterNameFromReply(const QString& model, const QString& reply) {
  // A ten-character reply keeps its first six. The floor of 0 turns a reply shorter than four into
  // an empty name; a negative count would make left() return the whole reply.
  return In(model, ProdNameTrimmedModels) ? reply.left(std::max<qsizetype>(reply.size() - 4, 0)) : reply;
}

QByteArray EthSwitchSetting(const QString& model) {
  return QByteArray(In(model, ProdEthSwitchModels) ? kCmd_eth_switch : kCmd_sw_ether);
}

QByteArray ComSwitchSetting() {
  return QByteArray(kCmd_sw_com);
}

bool SwitchReplyOn(const QString& model, bool ethernet, const QString& reply) {
  if (ethernet && In(model, ProdEthSwitchModels)) return reply.toLower() == QLatin1String("on");
  // Exact match: "ON" counts as off here, though the branch above accepts it.
  return reply == QLatin1String("on");
}

uint32_t SwitchWordFromBytes(const QByteArray& bytes) {
  uint32_t word = 0;
  // Going through uint8_t keeps a byte of 0x80 or more from sign-extending over the higher bits.
  // Bytes 01 02 give 0x0201, and bytes after the fourth are ignored.
  for (int i = 0; i < 4 && i < bytes.size(); ++i) word |= uint32_t(uint8_t(bytes[i])) << (8 * i);
  return word;
}

QByteArray SwitchWordBytes(uint32_t word) {
  return KeyValueDWord(word);
}

uint32_t SwitchWordToWrite(std::optional<uint32_t> base, std::optional<bool> eth, std::optional<bool> com) {
  uint32_t word = base.value_or(0);
  // With base 6 (binary 110), eth true and com unset give 7; eth unset and com false give 4, bit 2
  // surviving both times.
  if (eth) word = *eth ? word | kSwitchBitEth : word & ~kSwitchBitEth;
  if (com) word = *com ? word | kSwitchBitCom : word & ~kSwitchBitCom;
  return word;
}

int MatchIndex(const QStringList& items, const QString& value, bool ignoreCase) {
  const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  // The whole text must match, and the first of several equal items wins.
  for (int i = 0; i < items.size(); ++i)
    if (items[i].compare(value, cs) == 0) return i;
  return -1;
}

QStringList ReadPickList(const QString& path, TPickRead rule) {
  QStringList lines = ReadTextFileLines(path);
  switch (rule) {
    case TPickRead::EveryLine:
      break;
    case TPickRead::NonEmptyLines:
      // Removes empty lines wherever they stand; a line of spaces is not empty and stays.
      lines.removeAll(QString());
      break;
    case TPickRead::SkipBlankFirst:
      // At most one line goes, so a second blank line is kept.
      if (!lines.isEmpty() && lines.front().trimmed().isEmpty()) lines.removeFirst();
      break;
  }
  return lines;
}

// The list is taken by value, so sorting leaves the caller's order alone. The order goes by
// character code: "Z" comes before "a".
void SavePickList(const QString& path, QStringList items) {
  // The editor's list box is sorted the same way: the file keeps the order the user saw.
  std::sort(items.begin(), items.end());
  WriteTextFile(path, items.join(QStringLiteral("\r\n")));
}

QStringList ReadPrinterNames(const QString& iniPath, const QString& manufacturer) {
  const QString joined = IniReadString(iniPath, manufacturer, QStringLiteral("PL"));
  if (joined.isEmpty()) return {};
  return SplitToStringList(joined, QStringLiteral(","));
}

void SavePrinterNames(const QString& iniPath, const QString& manufacturer, const QStringList& items) {
  // Names must be free of commas, because ReadPrinterNames splits the entry on them.
  IniWriteString(iniPath, manufacturer, QStringLiteral("PL"), items.join(QLatin1Char(',')));
}

}  // namespace prodline
