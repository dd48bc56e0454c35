// The item pattern: one read or one write of a parameter on the text or the key path, with its
// progress count, its failure line and its width check.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QThread>

#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "parameters/NetworkGroups.h"
#include "parameters/ParamMessages.h"
#include "parameters/ParamPage.h"
#include "parameters/ParameterServices.h"
#include "parameters/PrinterLanguage.h"
#include "parameters/SerialBtGroups.h"
#include "printer/FTNClass.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

// ---- Context ----

bool TParamContext::InList(const QString& list) const {
  return IsModelInList(model, list);
}

// The call also fills a list, which is dropped here; only the yes or no matters to a gate.
bool TParamContext::Ftn(const QString& name) const {
  QString list;
  return IsFtnSupportedByModel(name, model, list);
}

// Any one condition is enough: generation 1, permission 1, or a model on the caller's list. An
// empty answer from the list test therefore does not rule the key path out.
bool TParamContext::KeyPath(const QString& keyModels) const {
  return generation == 1 || permission == 1 || InList(keyModels);
}

// The first two lists admit a model in any generation, the third only when the generation is 1.
// The table below uses this for both the read and the write-all gate of page2.
bool Page2Gate(const TParamContext& c) {
  return c.InList(ParamModels::Page2Group) || c.InList(ParamModels::Page2Extra) ||
         (c.generation == 1 && c.InList(ParamModels::Page2Key));
}

// ---- Reading ----

TItemReader::TItemReader(TParamPage& page, const TParamContext& context, QThread* worker)
    : page_(page), ctx_(context), worker_(worker) {}

// Interruption is cooperative: the request takes effect only where the reading code asks here.
// Without a worker the answer is false, so such a read runs to its end.
bool TItemReader::Stopped() const {
  return worker_ && worker_->isInterruptionRequested();
}

void TItemReader::Count() {
  gReadAllProgress.fetch_add(1);
}

// Marks the whole read as failed without ending it, so later items can still be read and add their
// own lines. The label belongs to the UI thread, hence the line is built inside Ui; a null label
// gives an empty caption.
void TItemReader::Fail(QLabel* label) {
  result_ = false;
  QString line;
  page_.Ui(
      [&] { line = ParamFailureLine(label ? label->text() : QString(), QStringLiteral("_Err_ReadData")); });
  gReadErrors += line;
}

// An empty reply fails only when the count is 0 too. Empty text with a nonzero count is a real,
// empty value; GetTextPlain cannot tell the two apart and fails on both.
bool TItemReader::GetText(const QByteArray& name, QString& reply) {
  int count = 0;
  reply = GetValEx(name, count);
  return !(reply.isEmpty() && count == 0);
}

bool TItemReader::GetTextPlain(const QByteArray& name, QString& reply) {
  reply = GetVal(name);
  return !reply.isEmpty();
}

// A return below 1 is a failure and leaves value as the caller had it; value is assigned only
// after that test.
bool TItemReader::GetKey8(uint16_t key, int& value) {
  uint8_t ok = 0;
  uint8_t v = 0;
  const int n = GetKeyByte(kKeyTypeByte, ok, false, ctx_.access, key, v);
  if (n < 1) return false;
  value = v;
  return true;
}

bool TItemReader::GetKey16(uint16_t key, int& value, bool isSigned) {
  uint8_t ok = 0;
  uint16_t v = 0;
  const int n = GetKeyWord(kKeyTypeWord, ok, false, ctx_.access, key, v);
  if (n < 2) return false;
  // The same 16 bits read two ways: 0xFFFF becomes -1 when isSigned is set and 65535 otherwise.
  value = isSigned ? static_cast<int16_t>(v) : v;
  return true;
}

// The leading :: below is needed: inside the class the plain name would find this member instead
// of the printer function.
bool TItemReader::GetKeyText(uint16_t key, uint8_t size, QString& text) {
  uint8_t ok = 0;
  // A text shorter than the frame's size is a whole answer: the printer need not pad it.
  const int n = ::GetKeyText(kKeyTypeText, ok, false, ctx_.access, key, size, text);
  return ok == 1 && n >= 0;
}

// On failure value is overwritten with 0, so test the result before using it. Surrounding blanks
// are accepted: " 12 " gives 12, while an empty reply fails.
bool TItemReader::ToNumber(const QString& reply, int& value) {
  bool ok = false;
  value = reply.trimmed().toInt(&ok);
  return ok;
}

void TItemReader::SelectByValue(QComboBox* combo, const QStringList* list, const QString& value,
                                bool caseBlind) {
  page_.Ui([&] {
    if (!gKotugiVar || !combo) return;
    int found = 0;
    const QString display = gKotugiVar->FindValueByName(value, list, caseBlind ? 1 : 0, found);
    // Without a match the combo keeps its present selection and no failure is recorded.
    if (found == 1) gKotugiVar->SelectComboItemByText(combo, display);
  });
}

void TItemReader::SetEditText(QLineEdit* edit, const QString& text) {
  page_.Ui([&] {
    if (edit) edit->setText(text);
  });
}

// ---- Writing ----

TItemWriter::TItemWriter(TParamPage& page, const TParamContext& context) : page_(page), ctx_(context) {}

QString TItemWriter::Caption(QLabel* label) {
  QString caption;
  page_.Ui([&] { caption = label ? label->text() : QString(); });
  return caption;
}

// Failures are collected rather than thrown, so one refused item does not keep the next from being
// sent.
void TItemWriter::SetText(QLabel* label, const QByteArray& name, const QString& value, bool lowerCase) {
  const int r = lowerCase ? SetValLower(name, value) : SetVal(name, value);
  if (r != kCmdWritten) failures_ += ParamFailureLine(Caption(label), QStringLiteral("_Err_WriteData"));
}

// Shared by the three numeric setters, which supply the range and width. The value arrives as long
// long so that the range test sees it whole: 300 for an 8-bit key is refused here, where a cast
// would have sent 44.
void TItemWriter::KeyNumber(QLabel* label, uint16_t key, long long value, long long lo, long long hi,
                            int width) {
  // A value the key cannot hold would reach the printer cut to its low bytes: refuse it instead.
  if (value < lo || value > hi) {
    failures_ += FormatLangText(LangText(QStringLiteral("Lang_Word_NumRange2")),
                                {Caption(label).trimmed(), QString::number(lo), QString::number(hi)}) +
                 QStringLiteral("\r\n");
    return;
  }
  uint8_t ok = 0;
  int r = 0;
  // Width 1 takes the byte call; for two bytes a negative lower bound selects the signed call. The
  // casts lose nothing because the range has been checked, provided lo and hi fit the chosen
  // width.
  if (width == 1)
    r = SetKeyByte(kKeyTypeByte, ok, false, ctx_.access, key, static_cast<uint8_t>(value));
  else if (lo < 0)
    r = SetKeySmallInt(kKeyTypeWord, ok, false, ctx_.access, key, static_cast<int16_t>(value));
  else
    r = SetKeyWord(kKeyTypeWord, ok, false, ctx_.access, key, static_cast<int>(value));
  // Both signs of success are required: a return of 0 and ok set to 1. Either one missing adds a
  // failure line.
  if (r != 0 || ok != 1) failures_ += ParamFailureLine(Caption(label), QStringLiteral("_Err_WriteData"));
}

void TItemWriter::SetKey8(QLabel* label, uint16_t key, long long value) {
  KeyNumber(label, key, value, 0, 255, 1);
}

void TItemWriter::SetKey16(QLabel* label, uint16_t key, long long value) {
  KeyNumber(label, key, value, 0, 65535, 2);
}

void TItemWriter::SetKeyS16(QLabel* label, uint16_t key, long long value) {
  KeyNumber(label, key, value, -32768, 32767, 2);
}

void TItemWriter::SetKeyText(QLabel* label, uint16_t key, const QString& text, uint8_t size) {
  uint8_t ok = 0;
  if (::SetKeyText(kKeyTypeText, ok, false, ctx_.access, key, text, false, size) != 0 || ok != 1)
    failures_ += ParamFailureLine(Caption(label), QStringLiteral("_Err_WriteData"));
}

// Parses wider than any key, so "70000" passes here and is refused by the range test in SetKey16.
// On false the message is already recorded and value is 0; the caller must not send it.
bool TItemWriter::Number(QLabel* label, const QString& text, long long& value) {
  bool ok = false;
  value = text.trimmed().toLongLong(&ok);
  if (ok) return true;
  NotNumber(label);
  return false;
}

void TItemWriter::NotNumber(QLabel* label) {
  failures_ += FormatLangText(LangText(QStringLiteral("Lang_Word_MustNum2")), {Caption(label).trimmed()}) +
               QStringLiteral("\r\n");
}

void TItemWriter::Skipped(QLabel* label) {
  Skipped(Caption(label));
}

// Reported through Note, not appended to failures_ here, which keeps an item left out apart from
// one that went wrong.
void TItemWriter::Skipped(const QString& caption) {
  Note(FormatLangText(LangText(QStringLiteral("Lang_Param_NotWritten")), {caption.trimmed()}));
}

// Runs a named command that carries no value. The caption comes as ready text, so no label has to
// be read on the UI thread.
void TItemWriter::Do(const QString& what, const QByteArray& name) {
  uint8_t ok = 0;
  if (KeyDo(kKeyTypeWord, ok, false, name) != 0 || ok != 1)
    failures_ += ParamFailureLine(what, QStringLiteral("_Err_WriteData"));
}

// ---- Groups ----

namespace {

void RegisterBasicGroups(QList<TParamGroup>& table) {
  using C = const TParamContext&;
  TParamGroup page1;
  page1.name = QStringLiteral("page1");
  // Models of this family are left out of reading page1, yet the write gates stay open for them
  // because each item decides for itself.
  page1.readGate = [](C c) { return !c.InList(ParamModels::Page2Family); };
  page1.writeGate = [](C) { return true; };  // the items carry their own gates
  page1.setGate = [](C) { return true; };
  page1.read = ReadPage1Params;
  page1.write = WritePage1Params;
  page1.readButton = 22;
  page1.setButton = 23;
  page1.readOrder = 1;
  page1.writeOrder = 1;
  page1.fillSpeedsFirst = true;
  table << page1;

  TParamGroup page2;
  page2.name = QStringLiteral("page2");
  page2.readGate = Page2Gate;
  page2.writeGate = Page2Gate;
  page2.setGate = [](C) { return true; };
  page2.read = ReadPage2Params;
  page2.write = WritePage2Params;
  page2.readButton = 24;
  page2.setButton = 25;
  page2.readOrder = 2;
  page2.writeOrder = 2;
  // A per-tab read of page2 goes ahead without applying the model again, unlike page1, which keeps
  // the default of true.
  page2.reappliesModel = false;
  table << page2;
}

}  // namespace

QList<TParamGroup>& ParamGroupTable() {
  // The lambda runs once, on first use, and fills a local list. The Register functions must use
  // the list they are given: calling ParamGroupTable() from them would re-enter this
  // initialisation.
  static QList<TParamGroup> table = [] {
    QList<TParamGroup> t;
    RegisterBasicGroups(t);
    RegisterNetworkGroups(t);
    RegisterLanguageGroups(t);
    RegisterSerialBtGroups(t);
    return t;
  }();
  return table;
}

// Takes the group by value and moves it in, so a caller may pass a temporary. References to groups
// taken earlier may dangle once the list has grown.
void RegisterParamGroup(TParamGroup group) {
  ParamGroupTable() << std::move(group);
}
