#include "mainwindow/console/ConsolePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "mainwindow/CaptionRule.h"
#include "mainwindow/TestDialogParts.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsoleParts.h"
#include "mainwindow/frm_SetTool.h"
#include "platform/AnsiCodePage.h"
#include "printer/ConsoleBytes.h"
#include "printer/ModelRuleInput.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

namespace {

constexpr int kHintTipMs = 3000;
constexpr int kReadTries = 2;
constexpr int kReadIntervalMs = 100;
// The five command pages stand left of the send and read controls.
constexpr int kCommandTabsWidth = 430;

using console::PageText;
using console::SetPageText;
using ui::Make;

}  // namespace

TConsolePage::TConsolePage(TfrmSetTool& form) : QObject(&form), form_(form) {
  setObjectName(QStringLiteral("ConsolePage"));
}

void TConsolePage::Build(QWidget* panel) {
  w.pnlCT = panel;
  BuildCommandPages();
  BuildControls();
  Connect();
  form_.installEventFilter(this);
}

TConsolePage::~TConsolePage() {
  // The window is going: no tick may run on half-destroyed controls.
  if (sendTimer_) sendTimer_->stop();
  if (resume_) resume_->stop();
}

void TConsolePage::BuildCommandPages() {
  QWidget* page = w.pnlCT;
  w.tabCommandPages = Make<QTabWidget>(page, "tabCommandPages", 0, 0, page->width(), 380);
  for (int i = 1; i <= 5; ++i) {
    auto* tab = new QWidget();
    tab->setObjectName(QStringLiteral("tabCmd%1").arg(i));
    w.tabCommandPages->addTab(tab, QString::number(i));
    // Each editor fits the command page it is on, scroll bars included.
    auto* editor = new QTextEdit(tab);
    editor->setObjectName(QStringLiteral("RE%1").arg(i));
    editor->setGeometry(4, 30, kCommandTabsWidth - 12, 310);
    w.editors.append(editor);
    // After the page's "data type" caption (BuildControls): its two choices, the second a long
    // word in some languages.
    auto* text = new QRadioButton(QStringLiteral("Text"), tab);
    text->setObjectName(QStringLiteral("rb%1").arg(i) + QLatin1Char('1'));
    text->setGeometry(118, 4, 90, 20);
    text->setChecked(true);
    auto* hex = new QRadioButton(QStringLiteral("Hex"), tab);
    hex->setObjectName(QStringLiteral("rb%1").arg(i) + QLatin1Char('2'));
    hex->setGeometry(212, 4, 160, 20);
    w.modeButtons << text << hex;
  }
  w.firstEditor = w.editors.first();
  w.firstTextMode = w.modeButtons[0];
  w.firstHexMode = w.modeButtons[1];
  // The caption edit is as wide as its longest language needs: a read-only edit scrolls a longer
  // text, which loses its first letters.
  w.edtlbl_FileLoadMethod = Make<QLineEdit>(page, "edtlbl_FileLoadMethod", 4, 390, 214, 22);
  w.cmbFileLoadMethod = Make<QComboBox>(page, "cmbFileLoadMethod", 222, 390, 200, 22);
}

void TConsolePage::BuildControls() {
  QWidget* page = w.pnlCT;
  w.tabCommandPages->setGeometry(0, 0, kCommandTabsWidth, 380);
  const int x = 440;
  w.btnSend = Make<QPushButton>(page, "btnSend", x, 8, 100, 26);
  w.chkRecycle = Make<QCheckBox>(page, "chkRecycle", x, 42, 200, 20);
  w.lblRecycleTerTime = Make<QLabel>(page, "lblRecycleTerTime", x, 66, 80, 20);
  w.txtSleepTime = Make<QLineEdit>(page, "txtSleepTime", x + 84, 66, 60, 20);
  w.txtSleepTime->setText(QStringLiteral("1000"));
  w.txtSleepTime->setEnabled(false);
  testdlg::InstallNumberKeyFilter(w.txtSleepTime, false);
  w.millisecondUnit = Make<QLabel>(page, "Label4", x + 148, 66, 40, 20);
  w.loopLimit = Make<QLineEdit>(page, "Edit3", x + 84, 90, 60, 20);
  w.lblCount = Make<QLabel>(page, "lblCount", x + 148, 90, 60, 20);
  w.chkReconnectAfterDct = Make<QCheckBox>(page, "chkReconnectAfterDct", x, 114, 200, 20);
  w.lblRecycleTimes = Make<QLabel>(page, "lblRecycleTimes", x, 138, 200, 20);
  w.chkSendAndRead = Make<QCheckBox>(page, "chkSendAndRead", x, 166, 20, 20);
  w.lblSendAndRead = Make<QLabel>(page, "lblSendAndRead", x + 22, 166, 180, 20);
  w.lblReadDataLen = Make<QLabel>(page, "lblReadDataLen", x, 190, 80, 20);
  w.txtReadLen = Make<QLineEdit>(page, "txtReadLen", x + 84, 190, 60, 20);
  w.txtReadLen->setText(QStringLiteral("256"));
  w.btnReadData = Make<QPushButton>(page, "btnReadData", x, 216, 100, 26);
  w.lblReadData = Make<QLabel>(page, "lblReadData", x, 246, 150, 18);
  w.txtReadData = Make<QTextEdit>(page, "txtReadData", x, 266, 205, 114);
  w.btnClearCurTab = Make<QPushButton>(page, "btnClearCurTab", 4, 420, 110, 26);
  w.btnClearAllTab = Make<QPushButton>(page, "btnClearAllTab", 120, 420, 140, 26);
  w.btnLoadFile = Make<QPushButton>(page, "btnLoadFile", 266, 420, 100, 26);
  w.txtLoadFileName = Make<QLineEdit>(page, "txtLoadFileName", 370, 422, 270, 22);
  w.txtLoadFileName->setReadOnly(true);
  w.lblSendTip = Make<QLabel>(page, "lblSendTip", 4, 452, 300, 20);
  w.lblSendTip->hide();
  // The per-page "data type" labels of the form, captioned by the language step.
  const char* const typeLabels[] = {"Label18", "Label20", "Label21", "Label22", "Label23"};
  for (int i = 0; i < 5; ++i) {
    QWidget* tab = w.tabCommandPages->widget(i);
    auto* label = Make<QLabel>(tab, typeLabels[i], 4, 4, 110, 20);
    w.dataTypeLabels << label;
  }
  // The DPL control-code buttons stay hidden: the files page puts the codes into its commands.
  const char* const dplButtons[] = {"btnSOH",     "btnSTX",      "btnCR",        "btnESC",
                                    "btnCountBy", "btnStandard", "btnAlternate", "btnAlternate2"};
  int left = 4;
  for (const char* name : dplButtons) {
    auto* b = Make<QPushButton>(page, name, left, 390 - 26, 50, 22);
    b->setText(QString::fromLatin1(name).mid(3));
    b->hide();
    w.dplCodeButtons << b;
    left += 52;
  }
  w.timHintTip = new QTimer(this);
  w.timHintTip->setObjectName(QStringLiteral("timHintTip"));
  w.timHintTip->setInterval(kHintTipMs);
  w.timSend = new QTimer(this);
  w.timSend->setObjectName(QStringLiteral("timSend"));
  w.timSend->setInterval(1);
  sendTimer_ = w.timSend;
  resume_ = new QTimer(this);
  resume_->setObjectName(QStringLiteral("timSendResume"));
  resume_->setSingleShot(true);
  resume_->setInterval(kFailureWaitMs);
}

void TConsolePage::Connect() {
  ConnectGuarded(w.tabCommandPages, &QTabWidget::currentChanged, this, "frmSetTool.tabCommandPagesChange",
                 [this] { tabCommandPagesChange(); });
  ConnectGuarded(w.btnSend, &QPushButton::clicked, this, "frmSetTool.btnSendClick",
                 [this] { btnSendClick(); });
  // A tick's errors are its own: the loop goes on (Guarded would show each one in a box).
  ConnectGuarded(w.timSend, &QTimer::timeout, this, "frmSetTool.timSendTimer", [this] {
    try {
      timSendTimer();
    } catch (const std::exception&) {
    }
  });
  ConnectGuarded(resume_, &QTimer::timeout, this, "frmSetTool.timSendResume",
                 [this] { timSendResumeTimer(); });
  ConnectGuarded(w.timHintTip, &QTimer::timeout, this, "frmSetTool.timHintTipTimer",
                 [this] { timHintTipTimer(); });
  ConnectGuarded(w.btnReadData, &QPushButton::clicked, this, "frmSetTool.btnReadDataClick",
                 [this] { btnReadDataClick(); });
  ConnectGuarded(w.btnLoadFile, &QPushButton::clicked, this, "frmSetTool.btnLoadFileClick",
                 [this] { btnLoadFileClick(); });
  ConnectGuarded(w.btnClearCurTab, &QPushButton::clicked, this, "frmSetTool.btnClearCurTabClick",
                 [this] { btnClearCurTabClick(); });
  ConnectGuarded(w.btnClearAllTab, &QPushButton::clicked, this, "frmSetTool.btnClearAllTabClick",
                 [this] { btnClearAllTabClick(); });
  ConnectGuarded(w.chkRecycle, &QCheckBox::clicked, this, "frmSetTool.chkRecycleClick",
                 [this] { chkRecycleClick(); });
  ConnectGuarded(w.txtSleepTime, &QLineEdit::editingFinished, this, "frmSetTool.txtSleepTimeExit",
                 [this] { txtSleepTimeExit(); });
  for (QRadioButton* rb : w.modeButtons)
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
  const int index = w.tabCommandPages->currentIndex();
  return index >= 0 && index < w.editors.size() ? w.editors[index] : nullptr;
}

QRadioButton* TConsolePage::CurrentHexButton() const {
  const int index = w.tabCommandPages->currentIndex();
  // Each page has its text button, then its hex button.
  return w.modeButtons.value(2 * index + 1);
}

bool TConsolePage::Utf8Chosen() const {
  if (!gKotugiVar) return false;
  int found = 0;
  const QString value =
      gKotugiVar->FindNameByValue(w.cmbFileLoadMethod->currentText(), form_.FileLoadMethodList(), found);
  return found != 0 && value == gKotugiVar->GetLoadMethodUtf8Value();
}

void TConsolePage::ShowOnFirstPage(const QString& text) {
  w.firstTextMode->setChecked(true);
  w.firstEditor->setPlainText(text);
}

void TConsolePage::MarkLoadMethodCaptionReadOnly() {
  if (gGlobalFunc) gGlobalFunc->SetEditReadOnly(w.edtlbl_FileLoadMethod);
}

void TConsolePage::ShowLoadMethods(const QString& caption, const QStringList& methods,
                                   const QString& current) {
  w.edtlbl_FileLoadMethod->setText(caption);
  if (!gKotugiVar) return;
  const QSignalBlocker block(w.cmbFileLoadMethod);
  gKotugiVar->FillComboFromListValues(w.cmbFileLoadMethod, &methods);
  const int index = w.cmbFileLoadMethod->findText(current, Qt::MatchExactly);
  if (index >= 0) w.cmbFileLoadMethod->setCurrentIndex(index);
}

void TConsolePage::ApplyModel(const TModelRuleInput& facts) {
  // ZN115 PLUS loops without a repeat count.
  const bool count = facts.canonical != Zn115PlusModel;
  w.loopLimit->setVisible(count);
  w.lblCount->setVisible(count);
}

void TConsolePage::HideDplCodeButtons() {
  for (QPushButton* button : w.dplCodeButtons) button->hide();
}

void TConsolePage::ApplyLanguage() {
  const auto text = [](const char* key) { return LangFileText(QString::fromLatin1(key)); };
  SetControlCaption(w.btnLoadFile, text("FormCommandTest_btnLoadFilee"));
  SetControlCaption(w.lblReadData, text("FormCommandTest_lblReadData"));
  SetControlCaption(w.btnReadData, text("FormCommandTest_btnReadData"));
  for (QLabel* label : w.dataTypeLabels) SetControlCaption(label, text("FormCommandTest_gpbDataType"));
  for (qsizetype i = 0; i < w.modeButtons.size(); ++i)
    SetControlCaption(w.modeButtons[i],
                      text(i % 2 == 0 ? "FormCommandTest_rdoChar" : "FormCommandTest_rdoHex"));
  SetControlCaption(w.chkRecycle, text("FormCommandTest_chkRecycle"));
  SetControlCaption(w.lblCount, text("FormCommandTest_lblRecycleTimes"));
  SetControlCaption(w.lblRecycleTerTime, text("FormCommandTest_lblRecycleTerTime"));
  SetControlCaption(w.millisecondUnit, text("lblMillisecondUnit"));
  SetControlCaption(w.lblSendAndRead, text("FormCommandTest_chkSendAndRead"));
  SetControlCaption(w.lblReadDataLen, text("FormCommandTest_lblReadDataLen"));
  SetControlCaption(w.btnClearCurTab, text("FormCommandTest_btnClearCurTab"));
  SetControlCaption(w.btnClearAllTab, text("FormCommandTest_btnClearAllTab"));
  SetControlCaption(w.lblRecycleTimes, gTxt_FormCommandTest_lblRecycleTimes);
  // A running send loop keeps its stop caption in the new language.
  SetControlCaption(w.btnSend, LoopRunning() ? gTxt_FormCommandTest_btnSend2 : gTxt_FormCommandTest_btnSend1);
  SetControlCaption(w.chkReconnectAfterDct, EditionOwnTextsIn(gLangId)
                                                ? LangFileText(QStringLiteral("repeatConnect"))
                                                : LangText(QStringLiteral("Lang_All_00210354_11")));
  SetControlCaption(w.lblSendTip, LangText(QStringLiteral("Lang_Word_SendSucc")));
}

void TConsolePage::tabCommandPagesChange() {
  QTextEdit* editor = CurrentEditor();
  if (!editor) return;
  const QString text = PageText(editor);
  cmdAnsi_ = plat::ToAnsi(text);
  cmdUtf8_ = text.toUtf8();
  QRadioButton* hex = CurrentHexButton();
  FConsoleHexMode = hex && hex->isChecked();
}

bool TConsolePage::CreateSendByteArray() {
  if (console::ParseHexItems(cmdAnsi_, sendBytes_)) return true;
  ShowErrorBox(QStringLiteral("Command Error!"));
  return false;
}

void TConsolePage::StopLoop() {
  loopRunning_ = false;
  w.timSend->stop();
  resume_->stop();
  w.btnSend->setText(gTxt_FormCommandTest_btnSend1);
  w.txtSleepTime->setEnabled(w.chkRecycle->isChecked());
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
  if (!console::ReadLengthOf(w.txtReadLen->text(), readLen))
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(w.txtReadLen->text()).toStdString());
  const bool loop = w.chkRecycle->isChecked();
  const int interval = loop ? std::max(1, console::NumberOf(w.txtSleepTime)) : 0;
  // The loop holds the printer from its start to its stop; a single send is one exchange.
  PrinterClaim claim;
  if (loop) {
    claim = TPrinterClaim::Try();
    if (!claim) return;
  } else if (RefuseWhenPrinterBusy()) {
    return;
  }
  const TRunScope scope(claim);
  auto session = std::make_unique<TPortSession>();
  if (!session->ok()) return;
  readLen_ = readLen;
  if (!FConsoleHexMode) {
    sendBytes_ = Utf8Chosen() ? cmdUtf8_ : cmdAnsi_;
  } else if (!CreateSendByteArray()) {
    return;
  }
  if (loop) {
    // The loop holds the port and the printer from its start to its stop.
    loopPort_ = std::move(session);
    loopClaim_ = std::move(claim);
    loopRunning_ = true;
    w.btnSend->setText(gTxt_FormCommandTest_btnSend2);
    w.txtSleepTime->setEnabled(false);
    w.timSend->setInterval(interval);
    w.timSend->start();
    return;
  }
  w.txtSleepTime->setEnabled(true);
  // A send the printer did not take is no sent one: its error, no tip, and no reply to wait for.
  if (SdkPortWrite(sendBytes_) != 0) {
    // Nor the tip of an earlier send, still up.
    w.timHintTip->stop();
    w.lblSendTip->hide();
    ShowErrorBox(LangFileText(QStringLiteral("_Err_WriteData")));
    return;
  }
  ShowSendTip();
  if (w.chkSendAndRead->isChecked()) {
    WaitAfterWrite(QStringLiteral("DL"));
    QByteArray reply(readLen_, '\0');
    uint32_t count = 0;
    SdkPortRead(reply.data(), readLen_, count);
    if (count == 0) {
      ShowErrorBox(LangFileText(QStringLiteral("_Err_ReadData")));
    } else {
      reply.truncate(static_cast<qsizetype>(std::min<uint32_t>(count, static_cast<uint32_t>(readLen_))));
      AppendReply(console::ReplyHex(reply));
    }
  }
}

void TConsolePage::timSendTimer() {
  if (!loopRunning_) return;
  const TRunScope scope(loopClaim_);
  if (SdkPortWrite(sendBytes_) == 0) {
    ++sentCount_;
    w.chkRecycle->setText(LangFileText(QStringLiteral("FormCommandTest_chkRecycle")) + QStringLiteral("  ") +
                          QString::number(sentCount_) +
                          LangFileText(QStringLiteral("FormCommandTest_lblRecycleTimes")));
    const QString limit = w.loopLimit->text().trimmed();
    if (!limit.isEmpty() && sentCount_ >= console::NumberOf(w.loopLimit)) StopLoop();
    return;
  }
  // The printer may be restarting: wait without holding the window, then go on.
  w.timSend->stop();
  resume_->start(kFailureWaitMs);
}

void TConsolePage::timSendResumeTimer() {
  if (!loopRunning_) return;
  // The tick is over either way; the loop keeps running.
  w.timSend->start();
  if (!w.chkReconnectAfterDct->isChecked()) return;
  // A clean start on a fresh connection, as the loop's own step: its port is closed whoever opened
  // it, then opened again.
  const TRunScope scope(loopClaim_);
  if (!loopPort_) loopPort_ = std::make_unique<TPortSession>(PortBox::Quiet);
  if (!loopPort_->Reconnect(PortBox::Quiet)) {
    ++reconnectFails_;
    w.lblRecycleTimes->setText(QString::number(reconnectFails_) + gTxt_FormCommandTest_lblRecycleTimes);
  }
}

void TConsolePage::timHintTipTimer() {
  w.lblSendTip->hide();
  w.timHintTip->stop();
}

void TConsolePage::ShowSendTip() {
  w.lblSendTip->show();
  w.timHintTip->start(kHintTipMs);
}

void TConsolePage::AppendReply(const QString& hex) {
  w.txtReadData->moveCursor(QTextCursor::End);
  w.txtReadData->insertPlainText(hex);
}

void TConsolePage::btnReadDataClick() {
  int readLen = 0;
  if (!console::ReadLengthOf(w.txtReadLen->text(), readLen))
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(w.txtReadLen->text()).toStdString());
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
  w.txtLoadFileName->setText(path);
  w.txtLoadFileName->setCursorPosition(path.size());
  QTextEdit* editor = CurrentEditor();
  if (!editor) return;
  try {
    const QByteArray bytes = ReadFileBytes(path);
    if (FConsoleHexMode)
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
  if (FConsoleHexMode)
    SetPageText(editor, console::BytesToHexItems(cmdAnsi_));
  else
    SetPageText(editor, plat::FromAnsi(console::HexItemsToLines(cmdAnsi_)));
}

void TConsolePage::btnClearCurTabClick() {
  if (QTextEdit* editor = CurrentEditor()) editor->clear();
  w.txtReadData->clear();
}

void TConsolePage::btnClearAllTabClick() {
  for (QTextEdit* editor : w.editors) editor->clear();
  w.txtReadData->clear();
}

void TConsolePage::chkRecycleClick() {
  w.txtSleepTime->setEnabled(w.chkRecycle->isChecked() && !loopRunning_);
  w.chkRecycle->setText(LangFileText(QStringLiteral("FormCommandTest_chkRecycle")));
}

void TConsolePage::txtSleepTimeExit() {
  const QString sleep = w.txtSleepTime->text().trimmed();
  if (sleep.isEmpty()) w.txtSleepTime->setText(QStringLiteral("0"));
  bool ok = false;
  const int ms = w.txtSleepTime->text().toInt(&ok);
  if (ok && ms < 100) w.txtSleepTime->setText(QStringLiteral("100"));
  const int len = w.txtReadLen->text().trimmed().toInt(&ok);
  if (ok && len > 256) w.txtReadLen->setText(QStringLiteral("256"));
  if (ok && len <= 0) w.txtReadLen->setText(QStringLiteral("1"));
}
