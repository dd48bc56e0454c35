#include "downloads/firmware/FirmwareEnvBlock.h"

#include <QFile>
#include <QScopeGuard>
#include <QWidget>
#include <stdexcept>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/PageWords.h"
#include "downloads/firmware/DfuExchange.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

namespace {

using dlwords::Log;

}  // namespace

bool BuildEnvImage(const QString& envPath, const QByteArray& value, QByteArray& block, QString& errorText,
                   bool showErrors) {
  errorText.clear();
  const auto fail = [&](const QString& text) {
    errorText = text;
    if (showErrors) ShowErrorBox(text);
    return false;
  };
  if (!QFile::exists(envPath))
    return fail(LangText(QStringLiteral("Lang_EnvVarFileNotExists")) +
                LangText(QStringLiteral("Lang_Word_Exclamation")));
  const QString tag = QStringLiteral("(ERRNO:20190913_095401)");
  const QString head =
      LangText(QStringLiteral("Lang_Word_BreakDown")) + LangText(QStringLiteral("Lang_Word_Exclamation"));
  QFile file(envPath);
  if (!file.open(QIODevice::ReadOnly)) return fail(head + file.errorString() + tag);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return fail(head + file.errorString() + tag);
  const auto composed = ComposeEnvBlock(EnvTextFromFile(bytes), value);
  if (!composed) return fail(head + LangText(QStringLiteral("Lang_EnvVarTooLong")) + tag);
  block = *composed;
  return true;
}

void DownloadEnvironmentBlock(const QString& envPath, const QString& typed, QWidget* window,
                              QWidget* button) {
  // The one question of a transfer start: the printer is this download's until it ends.
  const PrinterClaim claim = TPrinterClaim::Try();
  if (!claim) return;
  const TRunScope scope(claim);
  Log(QStringLiteral("Action:btnEnvVarClick-begin"));
  const auto end = qScopeGuard([] { Log(QStringLiteral("Action:btnEnvVarClick-end..")); });
  // An empty value is refused before anything is built.
  const QString value = typed.trimmed();
  if (value.isEmpty()) {
    ShowInfoBox(LangText(QStringLiteral("Lang_EnvVarIsEmpty")));
    return;
  }
  // The window and the button show the busy cursor until the end.
  if (gGlobalVar) {
    gGlobalVar->SetBusyCursor(window);
    gGlobalVar->SetBusyCursor(button);
  }
  const auto busy = qScopeGuard([window, button] {
    if (gGlobalVar) {
      gGlobalVar->SetDefaultCursor(button);
      gGlobalVar->SetDefaultCursor(window);
    }
  });

  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  try {
    // The whole block is built first: a file or value that does not fit sends nothing.
    QByteArray block;
    QString error;
    if (!BuildEnvImage(envPath, UnicodeToAnsi(value), block, error, false)) {
      if (!error.isEmpty()) ShowInfoBox(error);
      return;
    }
    if (!dev) throw std::runtime_error("no device channel");
    // The port, through the device channel.
    Log(QStringLiteral("Action:打开端口:,Step:Before,Res:..."));
    TPortSession port(PortBox::Show, PortRoute::Channel);
    if (!port) {
      Log(QStringLiteral("  Action:打开端口:,Step:Before,Res:失败"));
      return;
    }
    Log(QStringLiteral("  Action:打开端口:,Step:Before,Res:成功"));
    // From here every end closes the channel's port.
    const auto close = qScopeGuard([&port] {
      Log(QStringLiteral("Action:关闭端口:,Step:Before,Res:..."));
      port.CloseNow();
    });
    const auto failed = [] {
      ShowInfoBox(LangText(QStringLiteral("Lang_Word_Download")) + LangText(QStringLiteral("Lang_Word_fail")) +
              LangText(QStringLiteral("Lang_Word_Exclamation")));
    };
    // The request of the environment download.
    Log(QStringLiteral("Action:准备下发请求指令 dfu([下载环境变量]请求指令):"));
    if (!dev->DoDfu(false)) {
      Log(QStringLiteral("  Action:下发请求指令 dfu([下载环境变量]请求指令):,Res:失败"));
      return failed();
    }
    Log(QStringLiteral("  Action:下发请求指令 dfu([下载环境变量]请求指令):,Res:成功"));
    // The head: the block's CRC, its size and its type, between two pauses; then the go-ahead.
    TDfuExchange x;
    x.dev = dev;
    x.log = Log;
    x.headStep = QStringLiteral("下发Crc和长度");
    x.goAheadErrno = QStringLiteral("20190915_110001");
    if (!SendDfuHead(x, [&]() -> std::optional<QByteArray> {
          return BuildDfuHead(dev->Crc32Update(0, block), kEnvBlockSize, kDfuTypeEnvBlock);
        }))
      return failed();
    // The block in one write.
    Log(QStringLiteral("Action:下发环境变量数据:,Step:Before,Res:..."));
    Log(QStringLiteral("  Action:下发环境变量数据:,Step:After,Res:") +
        QString::number(dev->WriteData(block, false)));
    // Any byte counts as done: which result byte means a refusal is not settled.
    TDfuResultTrace trace;
    trace.before = [](int attempt) {
      return QStringLiteral("Action:获取回复第%1次-下发环境变量数据:,Step:Before,Res:...").arg(attempt);
    };
    trace.answered = [](int32_t r, uint32_t count, uint8_t) {
      return QStringLiteral("  Action:获取回复-下发环境变量数据:,Step:After,Res:%1,ReadedLen:%2").arg(r).arg(count);
    };
    trace.silent = [](int32_t r, uint32_t count, uint8_t) {
      return QStringLiteral("  Action:获取回复-下发环境变量数据,Res:%1,ReadedLen:%2,ERRNO:20190915_111401")
          .arg(r)
          .arg(count);
    };
    uint8_t byte = 0;
    const bool done = ReadDfuResult(x, trace, byte) == TDfuResult::Answered;
    Log(QStringLiteral("Action:判定下载环境变量是否成功:,Step:Before,Res:") +
        (done ? QStringLiteral("成功") : QStringLiteral("失败")));
    // No byte at all is a failed download.
    if (!done) return failed();
    ShowInfoBox(LangText(QStringLiteral("Lang_Word_Download")) + LangText(QStringLiteral("Lang_Word_Success")) +
            LangText(QStringLiteral("Lang_Word_Exclamation")));
  } catch (const std::exception& e) {
    ShowInfoBox(LangText(QStringLiteral("Lang_Word_BreakDown")) +
            LangText(QStringLiteral("Lang_Word_Exclamation")) + QString::fromUtf8(e.what()) +
            QStringLiteral("(ERRNO:20190913_162101)"));
  }
}
