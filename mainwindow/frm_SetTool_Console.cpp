// The calls of the debug menu into the developer windows.
#include "app/TraceSink.h"
#include "app/mdlFunction.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/mdlPort.h"

namespace {
constexpr int kRawReadTries = 11;
constexpr int kRawReadSize = 1024;
}  // namespace

void TfrmSetTool::CreateTestMainForm() {
  CreateTestMainWindow()->show();
}

void TfrmSetTool::DebugGetValRaw(const QString& name) {
  // The port is as the caller left it. The reply is traced as hex: it may hold any byte.
  const QByteArray frame = QByteArray("\x1B\x1C& V1 getval \"") + UnicodeToAnsi(name) + QByteArray("\"\r\n");
  SdkPortWrite(frame);
  QByteArray reply;
  for (int i = 0; i < kRawReadTries; ++i) {
    QByteArray buffer(kRawReadSize, '\0');
    uint32_t count = 0;
    gLastPortResult = SdkPortRead(buffer.data(), kRawReadSize, count);
    reply += buffer.left(static_cast<qsizetype>(std::min<uint32_t>(count, kRawReadSize)));
  }
  const QString text = gLastPortResult.load() != 0 ? QString() : BytesToHexSpacedAll(reply);
  TraceText(text);
  TestMainLog(QStringLiteral("DebugGetValRaw ") + name + QLatin1Char(':') + text);
}
