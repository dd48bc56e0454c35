#pragma once
// The production-line dialog's rules without its widgets: which command carries each identity row
// (key frame, text setting or nothing) by generation, model list and permission; the interface
// switch word (key 501); how a value read from the printer is matched to a pick list; and the pick
// lists' files beside the program.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

enum class TProdRow { Model, Company, PrinterName, HeadFilm, Screen, Logo };

struct TProdContext {
  int generation = 0;
  QString model;            // canonical model name
  bool permission = false;  // gPermissionValue is 1
};

// How one row's value travels.
struct TProdCarrier {
  enum Kind { None, Key, Text } kind = None;
  uint16_t keyId = 0;     // Key: a 32-byte text parameter
  QByteArray name;        // Text: the quoted setting name ("\"company\"")
  bool twoReads = false;  // Text reads: the printer answers in two parts

  bool operator==(const TProdCarrier&) const = default;
};

namespace prodline {

inline constexpr uint8_t kKeyTextSize = 32;

TProdCarrier ReadCarrier(TProdRow row, const TProdContext& x);
TProdCarrier WriteCarrier(TProdRow row, const TProdContext& x);

// The model row cannot be changed on these models (and their printers answer in two parts).
bool IdentityReadOnly(const QString& model);
// The screen row is shown (and read) for the lcd_model models and on generation 1.
bool ScreenRowShown(const TProdContext& x);
// The printer's answer to the printer-name read as the row shows it (one list adds four characters).
QString PrinterNameFromReply(const QString& model, const QString& reply);

// ---- The self-test switches ----
// Text path: the setting of the Ethernet switch ("eth_switch" or "sw_ether") and of the serial one.
QByteArray EthSwitchSetting(const QString& model);
QByteArray ComSwitchSetting();
// A text reply switched on ("eth_switch" answers in any case).
bool SwitchReplyOn(const QString& model, bool ethernet, const QString& reply);

// Key 501 holds both switches: bit 0 prints the Ethernet information, bit 1 the serial one.
inline constexpr uint32_t kSwitchBitEth = 1u << 0;
inline constexpr uint32_t kSwitchBitCom = 1u << 1;
// The word as read: little-endian, missing bytes zero.
uint32_t SwitchWordFromBytes(const QByteArray& bytes);
QByteArray SwitchWordBytes(uint32_t word);
// The word a write sends. base: the word read when the dialog opened (nullopt: not read); a switch
// given a value replaces its bit, one left nullopt keeps the read bit. Bits the dialog does not
// know stay as read, so a write never switches off what it never showed; without a read word the
// write starts from 0.
uint32_t SwitchWordToWrite(std::optional<uint32_t> base, std::optional<bool> eth, std::optional<bool> com);

// ---- Matching a read value to the combo's items ----
// The index of the item equal to the value (the model row ignores case); -1 when none is.
int MatchIndex(const QStringList& items, const QString& value, bool ignoreCase);

// ---- Pick-list files ----
inline constexpr char kManufacturerFile[] = "Manufacturer.txt";
inline constexpr char kPrinterListIni[] = "PrinterList.ini";
inline constexpr char kHeadFactoryFile[] = "HeadFactory.txt";
inline constexpr char kScreenNameFile[] = "ScreenName.txt";
inline constexpr char kLogoNameFile[] = "LCDName.txt";
inline constexpr char kModelListFile[] = "PrinterList_ZHeadClose.txt";

// The readers treat empty lines differently: the manufacturer and head-film combos keep every line,
// the model combo drops empty lines, the editor and the screen and logo combos drop a first line
// that is blank after trimming (the line an emptied list is written with).
enum class TPickRead { EveryLine, NonEmptyLines, SkipBlankFirst };
QStringList ReadPickList(const QString& path, TPickRead rule);
// Writes the items sorted, each followed by CR LF, in the ANSI code page; an empty list is one
// empty line. Raises EInOutError when the file cannot be written.
void SavePickList(const QString& path, QStringList items);
// The printer names of a manufacturer: key "PL" of its section, joined by ",".
QStringList ReadPrinterNames(const QString& iniPath, const QString& manufacturer);
void SavePrinterNames(const QString& iniPath, const QString& manufacturer, const QStringList& items);

}  // namespace prodline
