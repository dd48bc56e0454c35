// The item pattern: one read or one write of a parameter on the text or the key path, with its
// progress count, its failure line and its width check.
#include "parameters/core/ParamItems.h"

#include <QObject>
#include <QThread>
#include <QVariant>

#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "parameters/core/ParamMessages.h"
#include "parameters/core/ReadProgress.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

QString gReadErrors;
std::atomic<int32_t> gReadAllProgress{0};
std::atomic<int32_t> gReadAllProgressMax{45};

bool IsUnread(const QObject* edit) {
  return edit && edit->property(kUnreadProperty).toBool();
}

void MarkUnread(QObject* edit, bool unread) {
  if (edit) edit->setProperty(kUnreadProperty, unread);
}

bool IsTyped(const QObject* edit) {
  return edit && edit->property(kTypedProperty).toBool();
}

void MarkTyped(QObject* edit, bool typed) {
  if (edit) edit->setProperty(kTypedProperty, typed);
}

// ---- Reading ----

namespace {

// The printer may end a text reply with its line end: one final CR LF, or LF, is the reply's and
// not the value's. Every other byte stays, blanks too (a name may begin or end with one).
int LineEndSize(const QString& reply) {
  if (reply.endsWith(QLatin1String("\r\n"))) return 2;
  return reply.endsWith(QLatin1Char('\n')) ? 1 : 0;
}

void DropLineEnd(QString& reply) {
  reply.chop(LineEndSize(reply));
}

}  // namespace

TItemReader::TItemReader(TParamSurface& surface, const TParamSnapshot& context, QThread* worker)
    : surface_(surface), ctx_(context), worker_(worker) {}

bool TItemReader::Stopped() const {
  return worker_ && worker_->isInterruptionRequested();
}

void TItemReader::Count() {
  gReadAllProgress.fetch_add(1);
}

void TItemReader::Fail(const QObject* label) {
  QString caption;
  surface_.Ui([&] { caption = label ? surface_.Caption(label) : QString(); });
  Fail(caption);
}

void TItemReader::Fail(const QString& caption) {
  result_ = false;
  QString line;
  surface_.Ui([&] { line = ParamFailureLine(caption, QStringLiteral("_Err_ReadData")); });
  gReadErrors += line;
}

bool TItemReader::GetText(const QByteArray& name, QString& reply) {
  int count = 0;
  reply = GetValEx(name, count);
  const bool ok = !(reply.isEmpty() && count == 0);
  DropLineEnd(reply);
  return ok;
}

bool TItemReader::GetTextPlain(const QByteArray& name, QString& reply) {
  reply = GetVal(name);
  const bool ok = !reply.isEmpty();
  DropLineEnd(reply);
  return ok;
}

bool TItemReader::GetTextRaw(const QByteArray& name, QByteArray& raw, QString& reply) {
  int count = 0;
  GetValRaw(name, count, raw, reply);
  const bool ok = !reply.isEmpty() || count > 0;
  const int end = LineEndSize(reply);
  reply.chop(end);
  // The raw copy lacks the reply's last byte: without a closing zero that is the line end's LF,
  // and its CR is left.
  if (end > 0) raw.chop(raw.endsWith("\r\n") ? 2 : raw.endsWith('\n') || raw.endsWith('\r') ? 1 : 0);
  return ok;
}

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
  value = isSigned ? static_cast<int16_t>(v) : v;
  return true;
}

bool TItemReader::GetKey32(uint16_t key, uint32_t& value) {
  uint8_t got = 0;
  GetKeyDWord(kKeyTypeDWord, got, false, ctx_.access, key, value);
  return got == 1;
}

bool TItemReader::GetKeyText(uint16_t key, uint8_t size, QString& text) {
  uint8_t ok = 0;
  // A text shorter than the frame's size is a whole answer: the printer need not pad it. No byte at
  // all is no answer (an empty text comes as its zero bytes).
  const int n = ::GetKeyText(kKeyTypeText, ok, false, ctx_.access, key, size, text);
  return ok == 1 && n > 0;
}

bool TItemReader::GetKeyBytes(uint16_t key, int length, QByteArray& bytes) {
  uint8_t ok = 0;
  return ::GetKeyBytes(kKeyTypeBytes, ok, false, ctx_.access, key, bytes, static_cast<uint8_t>(length)) == length;
}

bool TItemReader::ToNumber(const QString& reply, int& value) {
  bool ok = false;
  value = reply.trimmed().toInt(&ok);
  return ok;
}

void TItemReader::SelectByValue(QObject* combo, const QStringList* list, const QString& value, bool caseBlind) {
  surface_.Ui([&] {
    if (!gKotugiVar || !combo) return;
    int found = 0;
    const QString display = gKotugiVar->FindValueByName(value, list, caseBlind ? 1 : 0, found);
    // A value the list does not hold shows no choice: the one shown before is no printer's now.
    if (found != 1 || !surface_.SelectText(combo, display, false)) surface_.SetIndex(combo, -1);
  });
}

void TItemReader::SetEditText(QObject* edit, const QString& text) {
  surface_.Ui([&] {
    if (!edit) return;
    surface_.SetText(edit, text);
    MarkUnread(edit, false);
    MarkTyped(edit, false);
  });
}

// ---- Writing ----

TItemWriter::TItemWriter(TParamSurface& surface, const TParamSnapshot& context)
    : surface_(surface), ctx_(context) {}

bool TItemWriter::Ticked(const QString& box) {
  bool ticked = false;
  surface_.Ui([&] { ticked = surface_.BoxTicked(box); });
  return ticked;
}

QString TItemWriter::Caption(const QObject* label) {
  QString caption;
  surface_.Ui([&] { caption = label ? surface_.Caption(label) : QString(); });
  return caption;
}

void TItemWriter::SetText(const QObject* label, const QByteArray& name, const QString& value, bool lowerCase) {
  const int r = lowerCase ? SetValLower(name, value) : SetVal(name, value);
  if (r != kCmdWritten) failures_ += ParamFailureLine(Caption(label), QStringLiteral("_Err_WriteData"));
}

void TItemWriter::KeyNumber(const QObject* label, uint16_t key, long long value, long long lo, long long hi,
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
  if (width == 1)
    r = SetKeyByte(kKeyTypeByte, ok, false, ctx_.access, key, static_cast<uint8_t>(value));
  else if (lo < 0)
    r = SetKeySmallInt(kKeyTypeWord, ok, false, ctx_.access, key, static_cast<int16_t>(value));
  else
    r = SetKeyWord(kKeyTypeWord, ok, false, ctx_.access, key, static_cast<int>(value));
  if (r != 0 || ok != 1) failures_ += ParamFailureLine(Caption(label), QStringLiteral("_Err_WriteData"));
}

void TItemWriter::SetKey8(const QObject* label, uint16_t key, long long value) {
  KeyNumber(label, key, value, 0, 255, 1);
}

void TItemWriter::SetKey16(const QObject* label, uint16_t key, long long value) {
  KeyNumber(label, key, value, 0, 65535, 2);
}

void TItemWriter::SetKeyS16(const QObject* label, uint16_t key, long long value) {
  KeyNumber(label, key, value, -32768, 32767, 2);
}

void TItemWriter::SetKey32(const QObject* label, uint16_t key, long long value) {
  uint8_t ok = 0;
  if (SetKeyDWord(kKeyTypeDWord, ok, false, ctx_.access, key, static_cast<int32_t>(value)) != 0 || ok != 1)
    failures_ += ParamFailureLine(Caption(label), QStringLiteral("_Err_WriteData"));
}

void TItemWriter::SetKeyText(const QObject* label, uint16_t key, const QString& text, uint8_t size) {
  // A text longer than the key's width in the code page's bytes (a name once URL-encoded, say)
  // would reach the printer cut, and the printer keep another text: refuse it instead.
  if (!KeyTextFits(text, size)) {
    failures_ += KeyTextTooLongLine(Caption(label), size);
    return;
  }
  uint8_t ok = 0;
  if (::SetKeyText(kKeyTypeText, ok, false, ctx_.access, key, text, false, size) != 0 || ok != 1)
    failures_ += ParamFailureLine(Caption(label), QStringLiteral("_Err_WriteData"));
}

void TItemWriter::SetKeyBytes(const QObject* label, uint16_t key, const QByteArray& bytes) {
  uint8_t ok = 0;
  if (::SetKeyBytes(kKeyTypeBytes, ok, false, ctx_.access, key, bytes, static_cast<uint8_t>(bytes.size())) != 0 ||
      ok != 1)
    failures_ += ParamFailureLine(Caption(label), QStringLiteral("_Err_WriteData"));
}

bool TItemWriter::Number(const QObject* label, const QString& text, long long& value) {
  bool ok = false;
  value = text.trimmed().toLongLong(&ok);
  if (ok) return true;
  NotNumber(label);
  return false;
}

void TItemWriter::NotNumber(const QObject* label) {
  failures_ += FormatLangText(LangText(QStringLiteral("Lang_Word_MustNum2")), {Caption(label).trimmed()}) +
               QStringLiteral("\r\n");
}

void TItemWriter::Skipped(const QObject* label) {
  Skipped(Caption(label));
}

void TItemWriter::Skipped(const QString& caption) {
  Note(FormatLangText(LangText(QStringLiteral("Lang_Param_NotWritten")), {caption.trimmed()}));
}

void TItemWriter::Empty(const QObject* label) {
  Empty(Caption(label));
}

void TItemWriter::Empty(const QString& caption) {
  Note(FormatLangText(LangText(QStringLiteral("Lang_Param_NotWrittenEmpty")), {caption.trimmed()}));
}

void TItemWriter::NotTaken(const QString& caption) {
  Note(FormatLangText(LangText(QStringLiteral("Lang_Param_NotTaken")), {caption.trimmed()}));
}

void TItemWriter::HeldBack(const QObject* label, const QString& wanted) {
  HeldBack(Caption(label), wanted);
}

void TItemWriter::HeldBack(const QString& caption, const QString& wanted) {
  // The other item stands inside the sentence: without the colon its label may end in.
  QString other = wanted.trimmed();
  if (other.endsWith(QLatin1Char(':')) || other.endsWith(QChar(0xFF1A))) other.chop(1);
  Note(FormatLangText(LangText(QStringLiteral("Lang_Param_NotWrittenWithout")), {caption.trimmed(), other.trimmed()}));
}

void TItemWriter::Do(const QString& what, const QByteArray& name) {
  uint8_t ok = 0;
  if (KeyDo(kKeyTypeWord, ok, false, name) != 0 || ok != 1)
    failures_ += ParamFailureLine(what, QStringLiteral("_Err_WriteData"));
}
