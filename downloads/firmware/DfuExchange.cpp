/*
 * Frames a download body with two replies from the printer, each read one byte at a time.
 * SendDfuHead writes the head and waits for a go-ahead, and its false return tells the caller not
 * to send the body. ReadDfuResult then polls for the result byte. All shared state comes in
 * through TDfuExchange.
 */
#include "downloads/firmware/DfuExchange.h"

#include "platform/Clock.h"
#include "printer/mdlDevPrt.h"

namespace {

constexpr uint32_t kHeadPauseMs = 100;
constexpr uint32_t kResultPauseMs = 1000;
constexpr int kResultTries = 5;

}  // namespace

bool SendDfuHead(const TDfuExchange& x, const std::function<std::optional<QByteArray>()>& head) {
  plat::Sleep(kHeadPauseMs);
  const std::optional<QByteArray> bytes = head();
  if (!bytes) return false;
  x.log(QStringLiteral("Action:") + x.headStep + QStringLiteral(":,Step:Before,Res:..."));
  const int32_t written = x.dev->WriteData(*bytes, false);
  x.log(QStringLiteral("  Action:") + x.headStep + QStringLiteral(":,Step:After,Res:") + QString::number(written));
  plat::Sleep(kHeadPauseMs);

  uint8_t byte = 0;
  uint32_t count = 0;
  const QString step = QStringLiteral("Action:获取回复-") + x.headStep;
  x.log(step + QStringLiteral(":,Step:Before,Res:..."));
  const int32_t r = x.dev->ReadData(&byte, 1, count);
  // A read can succeed and still bring nothing, so the count is checked as well as the result.
  const bool came = r == 0 && count > 0;
  QString after = QStringLiteral("%1%2,Step:After,Res:%3,ReadedLen:%4")
                      .arg(step, came ? QStringLiteral(":") : QString())
                      .arg(r)
                      .arg(count);
  if (x.traceGoAheadByte) after += QStringLiteral(",response[0]:%1").arg(byte);
  if (!came) after += QStringLiteral(",ERRNO:") + x.goAheadErrno;
  x.log(after);
  return came;
}

TDfuResult ReadDfuResult(const TDfuExchange& x, const TDfuResultTrace& trace, uint8_t& byte) {
  // The stop question comes before each read, and the sleep follows the fifth silent read too:
  // five tries pause 5 × 1000 ms in total.
  for (int attempt = 1; attempt <= kResultTries; ++attempt) {
    if (x.stopped()) return TDfuResult::Stopped;
    byte = 0;
    uint32_t count = 0;
    x.log(trace.before(attempt));
    const int32_t r = x.dev->ReadData(&byte, 1, count);
    if (r == 0 && count > 0) {
      x.log(trace.answered(r, count, byte));
      return TDfuResult::Answered;
    }
    x.log(trace.silent(r, count, byte));
    plat::Sleep(kResultPauseMs);
  }
  return TDfuResult::Silent;
}
