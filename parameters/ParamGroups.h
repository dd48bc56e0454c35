#pragma once
// The item pattern of the parameter page and the table of its groups.
//
// Every parameter item is read or written either on the text path ("getval"/"setval" with its
// quoted name) or on the key path (a getkey/setkey frame with its key id and width). A read item
// adds 1 to gReadAllProgress when it starts; a failed read adds its label's caption and the
// "_Err_ReadData" text to gReadErrors and the group goes on. A written item goes out only when its
// write-enable box is ticked; a send that fails, or a value that does not fit its key's width,
// is kept as a failure line and the write-all shows them all at its end instead of its success.
//
// A group reads and writes from any thread: every control access goes through TParamPage::Ui, so
// the same group runs in the read-all worker and in a per-tab read on the UI thread.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>

#include "parameters/LengthUnits.h"
#include "printer/ModelLists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QThread;
class TParamPage;

// What an operation of the page works with, taken on the UI thread when it starts, so that a worker
// never reads the window's globals while the user may change them.
struct TParamContext {
  int generation = 0;  // gCmdGeneration
  int permission = 0;  // gPermissionValue
  uint8_t access = 1;  // gAccessLevel: the key frames' mode byte
  QString model;       // the canonical model name (the session store's)
  QString shownModel;  // the text of the model combo
  bool storeFactoryMode = false;
  bool debug = false;
  bool reprintSupported = false;
  TLengthContext length;
  bool InList(const QString& list) const;
  bool Ftn(const QString& name) const;
  // Generation 1, the plug-in's grant, or one of the item's key-frame models.
  bool KeyPath(const QString& keyModels) const;
};

// The engine's and the basic tabs' names for lists of the model table (printer/ModelLists.h).
namespace ParamModels {
inline const QString& Page2Family = CompactModels;
inline const QString& Page2Group = ComSet2TabModels;
inline const QString& Page2Extra = ComSet2TabExtraModels;
inline const QString& Page2Key = Page2KeyFamilyModels;
inline const QString& NoDpl = DplTabHiddenModels;
inline const QString& Legacy = FirstFamilyWithEmptyModels;
inline const QString& NoSerial = SerialTabHiddenModels;
inline const QString& IPv6 = IPv6TabModels;
inline const QString& PrintModeKey = PrintModeKeyModels;
inline const QString& LegacyPrintMode = FirstFamilyModels;
inline const QString& DetectCount = Page2DetectCountModels;
inline const QString& NetPort = Page2NetPortModels;
inline const QString& RfidMileage = Page2RfidMileageModels;
inline const QString& PrintWidth = PrintWidthFamilyModels;
inline const QString& LabelWidth = LabelWidthFamilyModels;
inline const QString& HeatTime = Page2HeatTimeModels;
inline const QString& X137 = KeyFrameOnlyModels;
inline const QString& Zn115 = Zn115PlusModels;
inline const QString& NoTearOffWrite = TearOffReadOnlyModels;
inline const QString& Tt3289z = RussianDensityCaptionModels;
}  // namespace ParamModels

// The page-2 gate: the second basic-settings tab is read and written for these models.
bool Page2Gate(const TParamContext& context);

// Reads the items of one group. Thread-neutral: controls only through the page's Ui.
class TItemReader {
 public:
  TItemReader(TParamPage& page, const TParamContext& context, QThread* worker);

  const TParamContext& Ctx() const { return ctx_; }
  TParamPage& Page() const { return page_; }
  // True once the worker was asked to stop: the remaining items are skipped.
  bool Stopped() const;
  void Count();
  // Appends the failure line of the item's label and clears the group's result.
  void Fail(QLabel* label);
  bool Result() const { return result_; }
  // A detail of the failure a group may add (shown in debug mode for the groups that allow it).
  void SetDetail(const QString& detail) { detail_ = detail; }
  QString Detail() const { return detail_; }

  // Text path: getval with the item's name; false when the reply is missing (empty and no byte).
  bool GetText(const QByteArray& name, QString& reply);
  // The plain getval sender: false when the reply is empty.
  bool GetTextPlain(const QByteArray& name, QString& reply);
  // Key path: false when fewer bytes than the width arrived.
  bool GetKey8(uint16_t key, int& value);
  bool GetKey16(uint16_t key, int& value, bool isSigned);
  bool GetKeyText(uint16_t key, uint8_t size, QString& text);

  // A decimal reply (blanks and a line end around it dropped); false when it is not a number.
  static bool ToNumber(const QString& reply, int& value);

  // Shows a printer value in a combo through its value list: the display text of the value is
  // selected; a value not in the list selects nothing (no failure).
  void SelectByValue(QComboBox* combo, const QStringList* list, const QString& value, bool caseBlind = false);
  void SetEditText(QLineEdit* edit, const QString& text);

 private:
  TParamPage& page_;
  TParamContext ctx_;
  QThread* worker_;
  bool result_ = true;
  QString detail_;
};

// Writes the items of one group and keeps the failures.
class TItemWriter {
 public:
  TItemWriter(TParamPage& page, const TParamContext& context);

  const TParamContext& Ctx() const { return ctx_; }
  TParamPage& Page() const { return page_; }

  // setval, the value lower-cased unless sent as it is.
  void SetText(QLabel* label, const QByteArray& name, const QString& value, bool lowerCase = true);
  // setkey of a number: refused (with a failure line) when the value does not fit the width.
  void SetKey8(QLabel* label, uint16_t key, long long value);
  void SetKey16(QLabel* label, uint16_t key, long long value);
  void SetKeyS16(QLabel* label, uint16_t key, long long value);
  void SetKeyText(QLabel* label, uint16_t key, const QString& text, uint8_t size);
  // A text that must be a whole number for a key: false (and a failure line) when it is not.
  bool Number(QLabel* label, const QString& text, long long& value);
  // The failure line of a text that is not a number of the kind the item takes.
  void NotNumber(QLabel* label);
  // A "do" of the key layer (the port stays as it is): unlock, save.
  void Do(const QString& what, const QByteArray& name);
  void Failed(const QString& line) { failures_ += line; }
  // An item left out because its combo holds no choice (the printer's reply matched no item): the
  // printer keeps its own setting, and the end message names the item.
  void Skipped(QLabel* label);
  void Skipped(const QString& caption);
  // A line of its own for the end message, about an item not sent (shown with success too).
  void Note(const QString& line) { skips_ += line + QStringLiteral("\r\n"); }

  QString Failures() const { return failures_; }
  QString Skips() const { return skips_; }
  bool Ok() const { return failures_.isEmpty(); }

 private:
  QString Caption(QLabel* label);
  void KeyNumber(QLabel* label, uint16_t key, long long value, long long lo, long long hi, int width);

  TParamPage& page_;
  TParamContext ctx_;
  QString failures_;
  QString skips_;
};

// One group of the parameter page: its gates and its reader and writer.
struct TParamGroup {
  QString name;
  std::function<bool(const TParamContext&)> readGate;
  std::function<bool(const TParamContext&)> writeGate;  // write-all
  std::function<bool(const TParamContext&)> setGate;    // the tab's own set button
  std::function<bool(TItemReader&)> read;               // true when every item read succeeded
  std::function<void(TItemWriter&)> write;
  // Inputs checked before anything of a write goes out (optional); false: the check showed its
  // message and nothing is sent.
  std::function<bool(TParamPage&, const TParamContext&)> check;
  int readButton = 0;  // 22, 24, ..., 40
  int setButton = 0;   // 23, 25, ..., 41
  int readOrder = 0;   // place in the read-all order (1 to 10)
  int writeOrder = 0;  // place in the write-all order (1 to 10)
  bool fillSpeedsFirst = false;
  bool reappliesModel = true;  // a per-tab read applies the model again first
  // In debug mode a failed read of this group shows its detail in the test box and counts as read.
  bool debugTestBox = false;
};

// The groups that exist, in no order; the engine sorts them. Later groups register themselves here.
QList<TParamGroup>& ParamGroupTable();
void RegisterParamGroup(TParamGroup group);

// The basic-settings groups.
bool ReadPage1Params(TItemReader& r);
void WritePage1Params(TItemWriter& w);
bool ReadPage2Params(TItemReader& r);
void WritePage2Params(TItemWriter& w);
