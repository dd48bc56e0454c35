// The command console page, the DPL control-code sets kept for the files page, and the calls of
// the debug menu into the developer windows.
#include "app/TraceSink.h"
#include "app/mdlFunction.h"
#include "mainwindow/console/ConsolePage.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/mdlPort.h"

namespace {
constexpr int kRawReadTries = 11;
constexpr int kRawReadSize = 1024;
}  // namespace

void TfrmSetTool::BuildConsoleControls() {
  console_->BuildControls();
}

void TfrmSetTool::SetDplControlCodeTexts() {
  struct Set {
    const char* name;
    char16_t soh, stx, cr, esc, countBy;
  };
  static const Set sets[] = {
      {"standard", 0x01, 0x02, 0x0D, 0x1B, u'^'},
      {"alternate", u'^', u'~', 0x0D, 0x1B, u'@'},
      {"alternate-2", u'^', u'~', u'|', 0x1B, u'@'},
  };
  for (const Set& s : sets) {
    if (FDplCodeSet != QLatin1String(s.name)) continue;
    FDplSohText = QString(QChar(s.soh));
    FDplStxText = QString(QChar(s.stx));
    FDplCrText = QString(QChar(s.cr));
    FDplEscText = QString(QChar(s.esc));
    FDplCountByText = QString(QChar(s.countBy));
  }
}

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
