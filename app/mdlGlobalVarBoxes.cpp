// The message, notice and byte services of the global state. Every box goes through ShowBox.

#include "app/BoxSink.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "platform/AnsiCodePage.h"
#include "platform/Clock.h"

namespace {
// Two upper-case digits with a leading zero: 10 gives "0A".
QString Hex2(uint8_t byte) {
  return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// The part of [start, start + count) that lies inside the array.
void ClampRange(const QByteArray& bytes, int& start, int& count) {
  // A negative start eats into the count: with 10 bytes, start -2 and count 5 become 0 and 3.
  if (start < 0) {
    count += start;
    start = 0;
  }
  // With start past the end the difference is negative: for 4 bytes, start 6 and count 2, the
  // count becomes -2 and then 0, so the callers' loops do not run.
  if (count > bytes.size() - start) count = static_cast<int>(bytes.size()) - start;
  if (count < 0) count = 0;
}
}  // namespace

void TGlobalVar::ShowError(const QString& text) {
  BoxRequest request;
  request.kind = BoxKind::Error;
  request.title = ErrorCaption;
  request.text = text;
  request.buttons = BoxOk;
  request.defaultButton = BoxOk;
  ShowBox(request);
}

void TGlobalVar::ShowTestError(const QString& text) {
  ErrorCaption = QStringLiteral("测试对话框");
  ShowError(text);
}

void TGlobalVar::ShowInfo(const QString& text) {
  BoxRequest request;
  request.kind = BoxKind::Info;
  request.title = InfoCaption;
  request.text = text;
  request.buttons = BoxOk;
  request.defaultButton = BoxOk;
  ShowBox(request);
}

bool TGlobalVar::AskOkCancel(const QString& text) {
  BoxRequest request;
  request.kind = BoxKind::Question;
  request.title = WarnCaption;
  request.text = text;
  request.buttons = BoxOk | BoxCancel;
  // Cancel is the default button, and any result other than OK counts as a refusal.
  request.defaultButton = BoxCancel;
  request.onTop = true;
  return ShowBox(request).button == BoxOk;
}

void TGlobalVar::ShowMsgForm(const QString& text) {
  ShowFormMsgBox(text, 1);
}

void TGlobalVar::ShowMsgFormSized(const QString& text, int32_t height, int32_t width) {
  ShowFormMsgBox(text, 0, height, width);
}

bool TGlobalVar::AskMsgForm(const QString& text, int32_t height, int32_t width) {
  return ShowFormMsgBox(text, 3, height, width);
}

// The limit itself still counts as waiting, so even 0 sleeps once. If each sleep took exactly 50
// ms, a delay of 100 would go on at 0, 50 and 100 and end at 150.
void TGlobalVar::DelayMs(uint32_t milliseconds) {
  // Each pause keeps the window answering when made on the UI thread (platform/blocking).
  const uint32_t start = plat::GetTickCount();
  while (TickDiff(start, plat::GetTickCount()) <= milliseconds) plat::Sleep(50);
}

// A space precedes each byte, the first included: "AB" gives " 41 42". One character may give
// several bytes in the ANSI form.
QString TGlobalVar::StrToHexDump(const QString& text) {
  QString out;
  for (const char c : plat::ToAnsi(text)) out += QLatin1Char(' ') + Hex2(static_cast<uint8_t>(c));
  return out;
}

// Writes neither a terminator nor a length. The buffer needs room for all the ANSI bytes, which
// can be more than text.size().
void TGlobalVar::StrToBuf(const QString& text, uint8_t* buffer) {
  const QByteArray ansi = plat::ToAnsi(text);
  std::copy(ansi.cbegin(), ansi.cend(), reinterpret_cast<char*>(buffer));
}

QString TGlobalVar::BytesToChars(const QByteArray& bytes, int start, int count) {
  ClampRange(bytes, start, count);
  QString out;
  out.reserve(count);
  // Each byte becomes the character with the same code, zero bytes included; no code page is
  // applied.
  for (int i = start; i < start + count; ++i) out += QChar(static_cast<uint8_t>(bytes[i]));
  return out;
}

// The number before the colon is the position in the whole array, not in the range: bytes 10 and
// 255 with start 1 and count 1 give ",1:255".
QString TGlobalVar::BytesToIndexedDecList(const QByteArray& bytes, int start, int count) {
  ClampRange(bytes, start, count);
  QString out;
  for (int i = start; i < start + count; ++i)
    out += QStringLiteral(",%1:%2").arg(i).arg(static_cast<uint8_t>(bytes[i]));
  return out;
}

QString TGlobalVar::BytesToIndexedHexList(const QByteArray& bytes, int start, int count) {
  ClampRange(bytes, start, count);
  return BufToIndexedHexList(reinterpret_cast<const uint8_t*>(bytes.constData()), start, count);
}

// There is no length to check against, so the caller must guarantee that the range lies inside the
// buffer; BytesToIndexedHexList clamps it first.
QString TGlobalVar::BufToIndexedHexList(const uint8_t* buffer, int start, int count) {
  QString out;
  for (int i = start; i < start + count; ++i) out += QStringLiteral(",%1:").arg(i) + Hex2(buffer[i]);
  return out;
}

int32_t TGlobalVar::HexToInt(const QString& text) {
  // The leading :: picks the free function; without it the method would call itself without end.
  return ::HexToInt(text);
}

void TGlobalVar::FreeWaitingForm() {
  // The window's type belongs to the user-interface library, which left its deleter here.
  if (WaitingForm && WaitingFormDeleter) WaitingFormDeleter(WaitingForm);
  WaitingForm = nullptr;
}
