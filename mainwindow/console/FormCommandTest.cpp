/*
 * Sends the command typed on the current page to the printer, as text or as parsed hex, and shows
 * replies as hex. A send takes a snapshot of the page's bytes, the read choice and the read
 * length, and timer ticks work from that snapshot. A single send opens the port for one exchange,
 * while a loop moves the session and the printer claim into members and keeps them until StopLoop.
 * The send button therefore both starts and stops a loop. Leaving the dialog ends a running loop
 * too.
 */
#include "mainwindow/console/FormCommandTest.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/mdlFunction.h"
#include "app/ui/WidgetFactory.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsoleParts.h"
#include "mainwindow/frm_SetTool.h"
#include "platform/AnsiCodePage.h"
#include "printer/ConsoleBytes.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"

namespace {

constexpr int kCommandTestHintMs = 3000;

using console::NumberOf;
using console::PageText;
using console::SetPageText;
using ui::Make;

}  // namespace

T_frmCommandTest::T_frmCommandTest(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("_frmCommandTest"));
  resize(660, 470);
  tabCommandPages = Make<QTabWidget>(this, "tabCommandPages", 4, 4, 430, 400);
  for (int i = 1; i <= 5; ++i) {
    auto* tab = new QWidget();
    tab->setObjectName(QStringLiteral("P%1").arg(i));
    tabCommandPages->addTab(tab, QString::number(i));
    auto* editor = Make<QTextEdit>(tab, "RE", 2, 2, 420, 366);
    // Replaces the shared name given above with RE1 to RE5, so that each editor has its own.
    editor->setObjectName(QStringLiteral("RE%1").arg(i));
    editors.append(editor);
  }
  const int x = 444;
  // The data-type group carries a caption of its own and its two choices one under the other (the
  // longer names of hexadecimal need the group's width): the column below starts under it.
  gpbDataType = Make<QGroupBox>(this, "gpbDataType", x, 2, 205, 66);
  rdoChar = Make<QRadioButton>(gpbDataType, "rdoChar", 6, 20, 190, 20);
  rdoHex = Make<QRadioButton>(gpbDataType, "rdoHex", 6, 42, 190, 20);
  // Set before the toggled signals are connected below, so the starting mode converts nothing.
  rdoHex->setChecked(true);
  // Shifts the column to below the group box: the box ends at 2 + 66 = 68 and the send button
  // starts at 34 + 38 = 72.
  const int y = 38;
  btnSend = Make<QPushButton>(this, "btnSend", x, 34 + y, 100, 26);
  chkRecycle = Make<QCheckBox>(this, "chkRecycle", x, 66 + y, 200, 20);
  Make<QLabel>(this, "lblRecycleTerTime", x, 90 + y, 90, 20);
  txtSleepTime = Make<QLineEdit>(this, "txtSleepTime", x + 94, 90 + y, 60, 20);
  txtSleepTime->setText(QStringLiteral("1000"));
  lblRecycleTimes = Make<QLabel>(this, "lblRecycleTimes", x, 114 + y, 200, 20);
  chkSendAndRead = Make<QCheckBox>(this, "chkSendAndRead", x, 140 + y, 210, 20);
  Make<QLabel>(this, "lblReadDataLen", x, 164 + y, 90, 20);
  txtReadLen = Make<QLineEdit>(this, "txtReadLen", x + 94, 164 + y, 60, 20);
  txtReadLen->setText(QStringLiteral("256"));
  btnReadData = Make<QPushButton>(this, "btnReadData", x, 190 + y, 130, 26);
  Make<QLabel>(this, "lblReadData", x, 220 + y, 150, 18);
  // The height gives back the shift: the box runs from 278 for 126 pixels to 404, level with the
  // bottom of the tab pages.
  txtReadData = Make<QTextEdit>(this, "txtReadData", x, 240 + y, 205, 164 - y);
  btnClearCurTab = Make<QPushButton>(this, "btnClearCurTab", 4, 412, 130, 26);
  btnClearAllTab = Make<QPushButton>(this, "btnClearAllTab", 140, 412, 160, 26);
  btnLoadFile = Make<QPushButton>(this, "btnLoadFile", 306, 412, 120, 26);
  txtLoadFileName = Make<QLineEdit>(this, "txtLoadFileName", 430, 414, 114, 22);
  txtLoadFileName->setReadOnly(true);
  btnClose = Make<QPushButton>(this, "btnClose", 550, 412, 100, 26);
  lblSendTip = Make<QLabel>(this, "lblSendTip", 4, 444, 300, 20);
  lblSendTip->hide();
  timSend = new QTimer(this);
  timSend->setObjectName(QStringLiteral("timSend"));
  timHintTip = new QTimer(this);
  timHintTip->setObjectName(QStringLiteral("timHintTip"));
  timHintTip->setInterval(kCommandTestHintMs);

  ConnectGuarded(btnSend, &QPushButton::clicked, "frmCommandTest.btnSendClick", [this] { btnSendClick(); });
  // A tick's errors do not stop the loop.
  ConnectGuarded(timSend, &QTimer::timeout, "frmCommandTest.timSendTimer", [this] {
    try {
      timSendTimer();
    } catch (const std::exception&) {
    }
  });
  // The timer repeats by nature, so the handler stops it after hiding the tip once.
  ConnectGuarded(timHintTip, &QTimer::timeout, "frmCommandTest.timHintTipTimer", [this] {
    lblSendTip->hide();
    timHintTip->stop();
  });
  ConnectGuarded(btnReadData, &QPushButton::clicked, "frmCommandTest.btnReadDataClick",
                 [this] { btnReadDataClick(); });
  ConnectGuarded(btnLoadFile, &QPushButton::clicked, "frmCommandTest.btnLoadFileClick",
                 [this] { btnLoadFileClick(); });
  ConnectGuarded(btnClearCurTab, &QPushButton::clicked, "frmCommandTest.btnClearCurTabClick",
                 [this] { btnClearCurTabClick(); });
  ConnectGuarded(btnClearAllTab, &QPushButton::clicked, "frmCommandTest.btnClearAllTabClick",
                 [this] { btnClearAllTabClick(); });
  ConnectGuarded(btnClose, &QPushButton::clicked, "frmCommandTest.btnCloseClick", [this] { close(); });
  // A click on the mode already chosen changes nothing: the switch runs once, for the new mode.
  for (QRadioButton* mode : {rdoChar, rdoHex})
    ConnectGuarded(mode, &QRadioButton::toggled, "frmCommandTest.CommandChange", [this](bool checked) {
      if (checked) CommandChange();
    });
  InitLanguage();
}

void T_frmCommandTest::showEvent(QShowEvent* event) {
  // The icon folder of every window; a missing icon leaves the default one.
  const QString icon = gAppDir + QStringLiteral("icon/icon16.ico");
  if (QFile::exists(icon)) setWindowIcon(QIcon(icon));
  // The count runs on over several loops and starts again only when the dialog is shown.
  loopCount_ = 0;
  QDialog::showEvent(event);
}

void T_frmCommandTest::InitLanguage() {
  setWindowTitle(LangFileText(QStringLiteral("FormCommandTest_Caption")));
  // Finds the widget by its object name, which also reaches the labels that have no member. A name
  // that matches nothing is skipped without a message, so renaming a widget means changing its
  // entry here too.
  auto set = [this](const char* name, const char* key) {
    QWidget* w = objectName() == QLatin1String(name) ? this : findChild<QWidget*>(QString::fromLatin1(name));
    const QString text = LangFileText(key);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
  };
  set("btnLoadFile", "FormCommandTest_btnLoadFilee");
  set("lblReadData", "FormCommandTest_lblReadData");
  set("btnReadData", "FormCommandTest_btnReadData");
  set("gpbDataType", "FormCommandTest_gpbDataType");
  set("rdoChar", "FormCommandTest_rdoChar");
  set("rdoHex", "FormCommandTest_rdoHex");
  set("chkRecycle", "FormCommandTest_chkRecycle");
  set("lblRecycleTerTime", "FormCommandTest_lblRecycleTerTime");
  set("chkSendAndRead", "FormCommandTest_chkSendAndRead");
  set("lblReadDataLen", "FormCommandTest_lblReadDataLen");
  set("btnClearCurTab", "FormCommandTest_btnClearCurTab");
  set("btnClearAllTab", "FormCommandTest_btnClearAllTab");
  set("btnClose", "FormRTC_btnClose");
  // Kept in members because the count is put in front of this text on each tick, and the send
  // button switches between its two captions.
  countText_ = LangFileText(QStringLiteral("FormCommandTest_lblRecycleTimes"));
  lblRecycleTimes->setText(countText_);
  sendCaption1_ = LangFileText(QStringLiteral("FormCommandTest_btnSend1"));
  sendCaption2_ = LangFileText(QStringLiteral("FormCommandTest_btnSend2"));
  btnSend->setText(sendCaption1_);
}

QTextEdit* T_frmCommandTest::CurrentEditor() const {
  const int index = tabCommandPages->currentIndex();
  // The index is -1 when no page is current; callers must handle the null.
  return index >= 0 && index < editors.size() ? editors[index] : nullptr;
}

void T_frmCommandTest::Capture() {
  QTextEdit* editor = CurrentEditor();
  // The bytes carry CR LF line ends in the ANSI code page. With no current page they are empty.
  cmdAnsi_ = editor ? plat::ToAnsi(PageText(editor)) : QByteArray();
}

// Defined here, where the session and claim types are complete; the header only declares them, and
// the smart pointers need the full types to delete them.
T_frmCommandTest::~T_frmCommandTest() = default;

void T_frmCommandTest::StopLoop() {
  loopRunning_ = false;
  timSend->stop();
  btnSend->setText(sendCaption1_);
  // The claim goes first, so that the loop's session closes the port it held.
  loopClaim_.reset();
  loopPort_.reset();
}

void T_frmCommandTest::AppendReply(const QString& hex) {
  // Replies go after what is there, wherever the user left the cursor.
  txtReadData->moveCursor(QTextCursor::End);
  txtReadData->insertPlainText(hex);
}

void T_frmCommandTest::btnSendClick() {
  // During a loop the same button is the stop button, and the edits are not looked at.
  if (loopRunning_) {
    StopLoop();
    return;
  }
  // Both numbers are read before the printer is claimed or the port opened, so a typing error
  // leaves nothing to undo.
  int readLen = 0;
  if (!console::ReadLengthOf(txtReadLen->text(), readLen))
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(txtReadLen->text()).toStdString());
  // The interval is parsed only for a loop, so bad text there does not block a single send. Zero
  // or a negative number becomes 1 ms.
  const int interval = chkRecycle->isChecked() ? std::max(1, NumberOf(txtSleepTime)) : 0;
  // The loop holds the printer from its start to its stop; a single send is one exchange.
  PrinterClaim claim;
  if (chkRecycle->isChecked()) {
    claim = TPrinterClaim::Try();
    if (!claim) return;
  } else if (RefuseWhenPrinterBusy()) {
    return;
  }
  const TRunScope scope(claim);
  // Held by pointer so that a loop can take it over; otherwise it ends with this call. It is
  // opened quietly because the failure message is shown below, with the port's result code.
  auto session = std::make_unique<TPortSession>(PortBox::Quiet);
  if (session->refused()) return;
  if (!session->ok()) {
    ShowErrorBox(LangFileText(QStringLiteral("_Err_OpenPort")) + QLatin1Char(':') +
                 QString::number(gLastPortResult.load()));
    return;
  }
  // From here the send works on copies. Editing the page, the read box or the length during a loop
  // changes nothing until the next start.
  Capture();
  sendAndRead_ = chkSendAndRead->isChecked();
  readLen_ = readLen;
  if (rdoChar->isChecked()) {
    // Text goes out as captured, while hex must parse as a whole: one failure ends the send before
    // a byte is written.
    sendBytes_ = cmdAnsi_;
  } else if (!console::ParseHexItems(cmdAnsi_, sendBytes_)) {
    ShowErrorBox(QStringLiteral("Command Error!"));
    return;
  }
  if (chkRecycle->isChecked()) {
    // The loop holds the port and the printer from its start to its stop.
    loopPort_ = std::move(session);
    loopClaim_ = std::move(claim);
    loopRunning_ = true;
    btnSend->setText(sendCaption2_);
    timSend->start(interval);
    return;
  }
  // Zero means the write succeeded, and only then does the tip appear.
  const bool sent = SdkPortWrite(sendBytes_) == 0;
  if (sent) {
    lblSendTip->show();
    timHintTip->start(kCommandTestHintMs);
  }
  if (sendAndRead_) {
    WaitAfterWrite(QString());
    QByteArray reply(readLen_, '\0');
    uint32_t count = 0;
    SdkPortRead(reply.data(), readLen_, count);
    if (count == 0)
      ShowErrorBox(LangFileText(QStringLiteral("_Err_ReadData")));
    else
      AppendReply(console::ReplyHex(reply.left(static_cast<qsizetype>(count))));
  }
}

void T_frmCommandTest::timSendTimer() {
  // A tick that arrives after the stop must not write, since the port and the claim are already
  // given up.
  if (!loopRunning_) return;
  // The tick runs under the claim the loop took at its start and takes none of its own.
  const TRunScope scope(loopClaim_);
  SdkPortWrite(sendBytes_);
  ++loopCount_;
  lblRecycleTimes->setText(QString::number(loopCount_) + countText_);
  if (!sendAndRead_) return;
  WaitAfterWrite(QString());
  QByteArray reply(readLen_, '\0');
  uint32_t count = 0;
  SdkPortRead(reply.data(), readLen_, count);
  // An empty read is passed over without a message, so a silent printer does not raise a box on
  // each tick.
  if (count > 0) AppendReply(console::ReplyHex(reply.left(static_cast<qsizetype>(count))));
}

void T_frmCommandTest::btnReadDataClick() {
  // The read length of the last send; before any send, the edit's.
  int readLen = readLen_;
  // An unreadable length falls back to 1 here, where a send would raise an error.
  if (readLen == 0 && !console::ReadLengthOf(txtReadLen->text(), readLen)) readLen = 1;
  if (RefuseWhenPrinterBusy()) return;
  // A failed open shows nothing here: the read then finds nothing.
  TPortSession session(PortBox::Quiet);
  if (session.refused()) return;
  QByteArray reply(readLen, '\0');
  uint32_t count = 0;
  SdkPortReadTimed(reply.data(), readLen, count, 2, 100);
  // The trailing space keeps this reply apart from the next one appended.
  if (count > 0) AppendReply(console::ReplyHex(reply.left(static_cast<qsizetype>(count))) + QLatin1Char(' '));
}

void T_frmCommandTest::btnLoadFileClick() {
  TFileDialog dialog(this, false);
  if (!dialog.Execute()) return;
  txtLoadFileName->setText(dialog.FileName);
  QTextEdit* editor = CurrentEditor();
  if (!editor) return;
  try {
    const QByteArray bytes = ReadFileBytes(dialog.FileName);
    // In hex mode the file's raw bytes are listed, so binary content is not put through a text
    // encoding first.
    SetPageText(editor,
                rdoHex->isChecked() ? console::BytesToHexItems(bytes) : console::LoadedText(bytes, false));
  } catch (const std::exception& e) {
    BoxRequest box;
    box.kind = BoxKind::Info;
    box.text = QString::fromUtf8(e.what());
    ShowBox(box);
  }
}

// Rewrites the current page in the newly chosen form. The capture comes first because it reads the
// page as it stood in the old form; an empty page is left alone.
void T_frmCommandTest::CommandChange() {
  Capture();
  QTextEdit* editor = CurrentEditor();
  if (!editor || cmdAnsi_.isEmpty()) return;
  // Blanks and line ends around the command are dropped before the conversion: "CLS" followed by a
  // line end converts as 3 bytes.
  const QByteArray text = cmdAnsi_.trimmed();
  if (rdoHex->isChecked())
    SetPageText(editor, console::BytesToHexItems(text));
  else
    SetPageText(editor, plat::FromAnsi(console::HexItemsToFlat(text)));
}

void T_frmCommandTest::btnClearCurTabClick() {
  if (QTextEdit* editor = CurrentEditor()) editor->clear();
  txtReadData->clear();
}

void T_frmCommandTest::btnClearAllTabClick() {
  for (QTextEdit* editor : editors) editor->clear();
  txtReadData->clear();
}

void T_frmCommandTest::EndOnLeaving() {
  // A loop's port and its hold on the printer end with the dialog.
  if (loopRunning_) StopLoop();
  timHintTip->stop();
}

// Every way out (Esc, the close button, a close by code) ends a loop in one place.
void T_frmCommandTest::done(int result) {
  EndOnLeaving();
  QDialog::done(result);
}

void T_frmCommandTest::closeEvent(QCloseEvent* event) {
  EndOnLeaving();
  QDialog::closeEvent(event);
}
