#include "mainwindow/console/ConsolePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangMessages.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "mainwindow/TestDialogParts.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsoleParts.h"
#include "mainwindow/frm_SetTool.h"
#include "platform/AnsiCodePage.h"
#include "printer/ConsoleBytes.h"
#include "printer/PortOwner.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

using testdlg::T;

namespace {

constexpr int kHintTipMs = 3000;
constexpr int kReadTries = 2;
constexpr int kReadIntervalMs = 100;

using console::PageText;
using console::SetPageText;
using ui::Make;

}  // namespace

TConsolePage::TConsolePage(TfrmSetTool& form) : QObject(&form), form_(form) {
  setObjectName(QStringLiteral("ConsolePage"));
  Build();
  Connect();
  form_.installEventFilter(this);
}

TConsolePage::~TConsolePage() {
  // The window is going: no tick may run on half-destroyed controls. The send timer is the
  // window's child and may already be gone when the window's children are deleted in order.
  if (sendTimer_) sendTimer_->stop();
  resume_->stop();
}

void TConsolePage::Build() {
  QWidget* page = form_.pnlCT;
  form_.tabCommandPages->setGeometry(0, 0, 430, 380);
  const int x = 440;
  btnSend = Make<QPushButton>(page, "btnSend", x, 8, 100, 26);
  chkRecycle = Make<QCheckBox>(page, "chkRecycle", x, 42, 200, 20);
  Make<QLabel>(page, "lblRecycleTerTime", x, 66, 80, 20);
  txtSleepTime = Make<QLineEdit>(page, "txtSleepTime", x + 84, 66, 60, 20);
  txtSleepTime->setText(QStringLiteral("1000"));
  txtSleepTime->setEnabled(false);
  testdlg::InstallNumberKeyFilter(txtSleepTime, false);
  Make<QLabel>(page, "Label4", x + 148, 66, 40, 20);
  Edit3 = Make<QLineEdit>(page, "Edit3", x + 84, 90, 60, 20);
  Make<QLabel>(page, "lblCount", x + 148, 90, 60, 20);
  chkReconnectAfterDct = Make<QCheckBox>(page, "chkReconnectAfterDct", x, 114, 200, 20);
  lblRecycleTimes = Make<QLabel>(page, "lblRecycleTimes", x, 138, 200, 20);
  chkSendAndRead = Make<QCheckBox>(page, "chkSendAndRead", x, 166, 20, 20);
  Make<QLabel>(page, "lblSendAndRead", x + 22, 166, 180, 20);
  Make<QLabel>(page, "lblReadDataLen", x, 190, 80, 20);
  txtReadLen = Make<QLineEdit>(page, "txtReadLen", x + 84, 190, 60, 20);
  txtReadLen->setText(QStringLiteral("256"));
  btnReadData = Make<QPushButton>(page, "btnReadData", x, 216, 100, 26);
  Make<QLabel>(page, "lblReadData", x, 246, 150, 18);
  txtReadData = Make<QTextEdit>(page, "txtReadData", x, 266, 205, 114);
  btnClearCurTab = Make<QPushButton>(page, "btnClearCurTab", 4, 420, 110, 26);
  btnClearAllTab = Make<QPushButton>(page, "btnClearAllTab", 120, 420, 110, 26);
  btnLoadFile = Make<QPushButton>(page, "btnLoadFile", 236, 420, 100, 26);
  txtLoadFileName = Make<QLineEdit>(page, "txtLoadFileName", 340, 422, 300, 22);
  txtLoadFileName->setReadOnly(true);
  lblSendTip = Make<QLabel>(page, "lblSendTip", 4, 452, 300, 20);
  lblSendTip->hide();
  // The per-page "data type" labels of the form, captioned by the language step.
  const char* const typeLabels[] = {"Label18", "Label20", "Label21", "Label22", "Label23"};
  for (int i = 0; i < 5; ++i) {
    QWidget* tab = form_.tabCommandPages->widget(i);
    auto* label = Make<QLabel>(tab, typeLabels[i], 220, 4, 150, 20);
    label->lower();
  }
  // The DPL control-code buttons stay hidden: the files page puts the codes into its commands.
  const char* const dplButtons[] = {"btnSOH",     "btnSTX",      "btnCR",        "btnESC",
                                    "btnCountBy", "btnStandard", "btnAlternate", "btnAlternate2"};
  int left = 4;
  for (const char* name : dplButtons) {
    auto* b = Make<QPushButton>(page, name, left, 390 - 26, 50, 22);
    b->setText(QString::fromLatin1(name).mid(3));
    b->hide();
    left += 52;
  }
  form_.timHintTip->setInterval(kHintTipMs);
  sendTimer_ = form_.timSend;
  resume_ = new QTimer(this);
  resume_->setObjectName(QStringLiteral("timSendResume"));
  resume_->setSingleShot(true);
  resume_->setInterval(kFailureWaitMs);
}

void TConsolePage::Connect() {
  ConnectGuarded(form_.tabCommandPages, &QTabWidget::currentChanged, this, "frmSetTool.tabCommandPagesChange",
                 [this] { tabCommandPagesChange(); });
  ConnectGuarded(btnSend, &QPushButton::clicked, this, "frmSetTool.btnSendClick", [this] { btnSendClick(); });
  // A tick's errors are its own: the loop goes on (Guarded would show each one in a box).
  ConnectGuarded(form_.timSend, &QTimer::timeout, this, "frmSetTool.timSendTimer", [this] {
    try {
      timSendTimer();
    } catch (const std::exception&) {
    }
  });
  ConnectGuarded(resume_, &QTimer::timeout, this, "frmSetTool.timSendResume",
                 [this] { timSendResumeTimer(); });
  ConnectGuarded(form_.timHintTip, &QTimer::timeout, this, "frmSetTool.timHintTipTimer",
                 [this] { timHintTipTimer(); });
  ConnectGuarded(btnReadData, &QPushButton::clicked, this, "frmSetTool.btnReadDataClick",
                 [this] { btnReadDataClick(); });
  ConnectGuarded(btnLoadFile, &QPushButton::clicked, this, "frmSetTool.btnLoadFileClick",
                 [this] { btnLoadFileClick(); });
  ConnectGuarded(btnClearCurTab, &QPushButton::clicked, this, "frmSetTool.btnClearCurTabClick",
                 [this] { btnClearCurTabClick(); });
  ConnectGuarded(btnClearAllTab, &QPushButton::clicked, this, "frmSetTool.btnClearAllTabClick",
                 [this] { btnClearAllTabClick(); });
  ConnectGuarded(chkRecycle, &QCheckBox::clicked, this, "frmSetTool.chkRecycleClick",
                 [this] { chkRecycleClick(); });
  ConnectGuarded(txtSleepTime, &QLineEdit::editingFinished, this, "frmSetTool.txtSleepTimeExit",
                 [this] { txtSleepTimeExit(); });
  for (int i = 1; i <= 5; ++i)
    for (int k = 1; k <= 2; ++k)
      if (auto* rb = form_.findChild<QRadioButton*>(QStringLiteral("rb%1%2").arg(i).arg(k)))
        // A click on the mode already chosen changes nothing: the switch runs once, for the new mode.
        ConnectGuarded(rb, &QRadioButton::toggled, this, "frmSetTool.CommandChange", [this](bool checked) {
          if (checked) CommandChange();
        });
}

bool TConsolePage::eventFilter(QObject* watched, QEvent* event) {
  // Closing the window ends a running loop and closes the port it held open.
  if (watched == &form_ && event->type() == QEvent::Close && loopRunning_)
    Guarded("frmSetTool.FormClose", [this] { StopLoop(); });
  return false;
}

QTextEdit* TConsolePage::CurrentEditor() const {
  const int index = form_.tabCommandPages->currentIndex();
  return index >= 0 && index < form_.ConsoleEditors.size() ? form_.ConsoleEditors[index] : nullptr;
}

QRadioButton* TConsolePage::CurrentHexButton() const {
  const int index = form_.tabCommandPages->currentIndex();
  return form_.findChild<QRadioButton*>(QStringLiteral("rb%1").arg(index + 1) + QLatin1Char('2'));
}

bool TConsolePage::Utf8Chosen() const {
  if (!gKotugiVar) return false;
  int found = 0;
  const QString value = gKotugiVar->FindNameByValue(form_.cmbFileLoadMethod->currentText(),
                                                    form_.FFileLoadMethodList.get(), found);
  return found != 0 && value == gKotugiVar->GetLoadMethodUtf8Value();
}

void TConsolePage::tabCommandPagesChange() {
  QTextEdit* editor = CurrentEditor();
  if (!editor) return;
  const QString text = PageText(editor);
  cmdAnsi_ = plat::ToAnsi(text);
  cmdUtf8_ = text.toUtf8();
  QRadioButton* hex = CurrentHexButton();
  form_.FConsoleHexMode = hex && hex->isChecked();
}

bool TConsolePage::CreateSendByteArray() {
  if (console::ParseHexItems(cmdAnsi_, sendBytes_)) return true;
  ShowErrorBox(QStringLiteral("Command Error!"));
  return false;
}

void TConsolePage::StopLoop() {
  loopRunning_ = false;
  form_.timSend->stop();
  resume_->stop();
  btnSend->setText(gTxt_FormCommandTest_btnSend1);
  txtSleepTime->setEnabled(chkRecycle->isChecked());
  EndLoopPort();
}

void TConsolePage::EndLoopPort() {
  // The claim goes first, so that the loop's session closes the port it held.
  loopClaim_.reset();
  loopPort_.reset();
}

void TConsolePage::btnSendClick() {
  if (loopRunning_) {
    StopLoop();
    return;
  }
  sentCount_ = 0;
  reconnectFails_ = 0;
  tabCommandPagesChange();
  if (cmdAnsi_.isEmpty()) return;
  // The numbers are checked before the port is opened, so a typing error leaves no port open.
  int readLen = 0;
  if (!console::ReadLengthOf(txtReadLen->text(), readLen))
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(txtReadLen->text()).toStdString());
  const bool loop = chkRecycle->isChecked();
  const int interval = loop ? std::max(1, console::NumberOf(txtSleepTime)) : 0;
  if (RefuseWhenPrinterBusy()) return;
  auto session = std::make_unique<TPortSession>();
  if (!session->ok()) return;
  readLen_ = readLen;
  if (!form_.FConsoleHexMode) {
    sendBytes_ = Utf8Chosen() ? cmdUtf8_ : cmdAnsi_;
  } else if (!CreateSendByteArray()) {
    return;
  }
  if (loop) {
    // The loop holds the port and the printer from its start to its stop.
    loopPort_ = std::move(session);
    loopClaim_ = std::make_unique<TPrinterClaim>();
    loopRunning_ = true;
    btnSend->setText(gTxt_FormCommandTest_btnSend2);
    txtSleepTime->setEnabled(false);
    form_.timSend->setInterval(interval);
    form_.timSend->start();
    return;
  }
  SdkPortWrite(sendBytes_);
  ShowSendTip();
  txtSleepTime->setEnabled(true);
  if (chkSendAndRead->isChecked()) {
    WaitAfterWrite(QStringLiteral("DL"));
    QByteArray reply(readLen_, '\0');
    uint32_t count = 0;
    SdkPortRead(reply.data(), readLen_, count);
    if (count == 0) {
      ShowErrorBox(T(QStringLiteral("_Err_ReadData")));
    } else {
      reply.truncate(static_cast<qsizetype>(std::min<uint32_t>(count, static_cast<uint32_t>(readLen_))));
      AppendReply(console::ReplyHex(reply));
    }
  }
}

void TConsolePage::timSendTimer() {
  if (!loopRunning_) return;
  if (SdkPortWrite(sendBytes_) == 0) {
    ++sentCount_;
    chkRecycle->setText(T(QStringLiteral("FormCommandTest_chkRecycle")) + QStringLiteral("  ") +
                        QString::number(sentCount_) + T(QStringLiteral("FormCommandTest_lblRecycleTimes")));
    const QString limit = Edit3->text().trimmed();
    if (!limit.isEmpty() && sentCount_ >= console::NumberOf(Edit3)) StopLoop();
    return;
  }
  // The printer may be restarting: wait without holding the window, then go on.
  form_.timSend->stop();
  resume_->start(kFailureWaitMs);
}

void TConsolePage::timSendResumeTimer() {
  if (!loopRunning_) return;
  // The tick is over either way; the loop keeps running.
  form_.timSend->start();
  if (!chkReconnectAfterDct->isChecked()) return;
  // The loop's own claim would keep its port open: it is let go for the close and taken again.
  loopClaim_.reset();
  if (loopPort_) loopPort_->CloseQuiet();
  loopPort_ = std::make_unique<TPortSession>(PortBox::Quiet);
  loopClaim_ = std::make_unique<TPrinterClaim>();
  if (!loopPort_->ok()) {
    ++reconnectFails_;
    lblRecycleTimes->setText(QString::number(reconnectFails_) + gTxt_FormCommandTest_lblRecycleTimes);
  }
}

void TConsolePage::timHintTipTimer() {
  lblSendTip->hide();
  form_.timHintTip->stop();
}

void TConsolePage::ShowSendTip() {
  lblSendTip->show();
  form_.timHintTip->start(kHintTipMs);
}

void TConsolePage::AppendReply(const QString& hex) {
  txtReadData->moveCursor(QTextCursor::End);
  txtReadData->insertPlainText(hex);
}

void TConsolePage::btnReadDataClick() {
  int readLen = 0;
  if (!console::ReadLengthOf(txtReadLen->text(), readLen))
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(txtReadLen->text()).toStdString());
  if (RefuseWhenPrinterBusy()) return;
  TPortSession session;
  if (!session) return;
  readLen_ = readLen;
  QByteArray reply(readLen_, '\0');
  uint32_t count = 0;
  SdkPortReadTimed(reply.data(), readLen_, count, kReadTries, kReadIntervalMs);
  if (count > 0) {
    reply.truncate(static_cast<qsizetype>(std::min<uint32_t>(count, static_cast<uint32_t>(readLen_))));
    AppendReply(console::ReplyHex(reply) + QLatin1Char(' '));
  }
}

void TConsolePage::btnLoadFileClick() {
  form_.dlgOpen->Filter.clear();
  if (!form_.dlgOpen->Execute()) return;
  const QString path = form_.dlgOpen->FileName;
  txtLoadFileName->setText(path);
  txtLoadFileName->setCursorPosition(path.size());
  QTextEdit* editor = CurrentEditor();
  if (!editor) return;
  try {
    const QByteArray bytes = ReadFileBytes(path);
    if (form_.FConsoleHexMode)
      SetPageText(editor, console::BytesToHexItems(bytes));
    else
      SetPageText(editor, console::LoadedText(bytes, Utf8Chosen()));
  } catch (const std::exception& e) {
    BoxRequest box;
    box.kind = BoxKind::Info;
    box.text = QString::fromUtf8(e.what());
    ShowBox(box);
  }
}

void TConsolePage::CommandChange() {
  tabCommandPagesChange();
  if (cmdAnsi_.isEmpty()) return;
  QTextEdit* editor = CurrentEditor();
  if (!editor) return;
  if (form_.FConsoleHexMode)
    SetPageText(editor, console::BytesToHexItems(cmdAnsi_));
  else
    SetPageText(editor, plat::FromAnsi(console::HexItemsToLines(cmdAnsi_)));
}

void TConsolePage::btnClearCurTabClick() {
  if (QTextEdit* editor = CurrentEditor()) editor->clear();
  txtReadData->clear();
}

void TConsolePage::btnClearAllTabClick() {
  for (QTextEdit* editor : form_.ConsoleEditors) editor->clear();
  txtReadData->clear();
}

void TConsolePage::chkRecycleClick() {
  txtSleepTime->setEnabled(chkRecycle->isChecked() && !loopRunning_);
  chkRecycle->setText(T(QStringLiteral("FormCommandTest_chkRecycle")));
}

void TConsolePage::txtSleepTimeExit() {
  const QString sleep = txtSleepTime->text().trimmed();
  if (sleep.isEmpty()) txtSleepTime->setText(QStringLiteral("0"));
  bool ok = false;
  const int ms = txtSleepTime->text().toInt(&ok);
  if (ok && ms < 100) txtSleepTime->setText(QStringLiteral("100"));
  const int len = txtReadLen->text().trimmed().toInt(&ok);
  if (ok && len > 256) txtReadLen->setText(QStringLiteral("256"));
  if (ok && len <= 0) txtReadLen->setText(QStringLiteral("1"));
}
