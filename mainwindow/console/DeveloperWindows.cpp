/*
 * Reads and writes the printer's string values by name, and runs small port tests, from two
 * top-level windows. A handler that talks to the printer first gives way when the printer is busy.
 * It then opens a port session, returns if that fails, and only after that sends or reads; the
 * port-open test instead leaves the port to RunPortOpenTest. One name test, IsSecretName, decides
 * for both windows whether a value is masked on screen and kept out of the command trace. Each
 * window lives behind a global pointer, and creating it also registers the hook that frees it.
 */
#include "mainwindow/console/DeveloperWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/StartupHooks.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "platform/Clock.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/PrinterSession.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

constexpr int kMsgHeight = 113;
constexpr int kMsgWidth = 396;
constexpr int kLogLineLimit = 1000;
constexpr int kTestWindowWidth = 180;
constexpr int kDeleteReplyPauseMs = 1000;
// Used both as the size of the scratch buffers and as the lengths passed with them, so the two
// cannot drift apart.
constexpr int kEofBufferSize = 128;

// These pointers turn null by themselves when their window is deleted, which is what lets the
// create functions build a new one afterwards.
QPointer<TfrmFormCommands> gFormCommands;
QPointer<TfrmTestMain> gTestMainForm;

// The string keys the window offers: name (with its quotes) = display text.
QStringList StrKeys() {
  // The text before the first '=' is the name sent to the printer, quotes included. The text after
  // it is what the combo shows and what SelectedName looks up, so two entries must not share a
  // display text.
  return {
      QStringLiteral("\"wlan_ssid\"=WIFI名称"),
      QStringLiteral("\"wlan_key\"=WIFI密码"),
      QStringLiteral("\"wlan_mod\"=WIFI - 工作模式 (R:AP,STA)(W:ap,sta)"),
      QStringLiteral("\"wlan_dhcp\"=WIFI - 自动获取IP (R:ON,OFF)(W:on,off)"),
      QStringLiteral("\"wlan_ip\"=WIFI - IP地址"),
      QStringLiteral("\"wlan_mask\"=WIFI - 子网掩码"),
      QStringLiteral("\"wlan_gateway\"=WIFI - 默认网关"),
      QStringLiteral("\"wlan_mac\"=WIFI - MAC地址"),
      QStringLiteral("\"wlan_switch\"=WIFI - WIFI开关"),
  };
}

QByteArray Ansi(const QString& text) {
  return UnicodeToAnsi(text);
}

// Without the global object there is nothing to show the message with, and the text is dropped.
void ShowSized(const QString& text) {
  if (gGlobalVar) gGlobalVar->ShowMsgFormSized(text, kMsgHeight, kMsgWidth);
}

// A secret's value is sent without the command trace, so no log ever holds it.
int SetValByName(const QString& name, const QString& value) {
  return TfrmFormCommands::IsSecretName(name) ? SetVal(Ansi(name), value) : SetValTraced(Ansi(name), value);
}

}  // namespace

// ---- String-key window ----

TfrmFormCommands::TfrmFormCommands() {
  setObjectName(QStringLiteral("frmFormCommands"));
  setWindowTitle(QStringLiteral("Commands"));
  resize(420, 110);
  cmbStrKey = new QComboBox(this);
  cmbStrKey->setObjectName(QStringLiteral("cmbStrKey"));
  cmbStrKey->setGeometry(8, 8, 300, 22);
  edtSKValue = new QLineEdit(this);
  edtSKValue->setObjectName(QStringLiteral("edtSKValue"));
  edtSKValue->setGeometry(8, 40, 300, 22);
  chkShowValue = new QCheckBox(LangFileText(QStringLiteral("FormCommands_chkShowValue")), this);
  chkShowValue->setObjectName(QStringLiteral("chkShowValue"));
  chkShowValue->setGeometry(8, 70, 300, 22);
  btnGet = new QPushButton(QStringLiteral("R"), this);
  btnGet->setObjectName(QStringLiteral("btnGet"));
  btnGet->setGeometry(316, 8, 40, 24);
  btnSet = new QPushButton(QStringLiteral("W"), this);
  btnSet->setObjectName(QStringLiteral("btnSet"));
  btnSet->setGeometry(362, 8, 40, 24);
  // The combo is filled before the mask is set, because the mask depends on the selected name.
  // Both run before the signals are connected, so filling the combo does not set off the change
  // handler.
  InitStrKeyCombo();
  ApplyMask();
  ConnectGuarded(btnGet, &QPushButton::clicked, "FormCommands.btnGetClick", [this] { btnGetClick(); });
  ConnectGuarded(btnSet, &QPushButton::clicked, "FormCommands.btnSetClick", [this] { btnSetClick(); });
  ConnectGuarded(chkShowValue, &QCheckBox::toggled, "FormCommands.chkShowValueClick",
                 [this] { ApplyMask(); });
  // Another key starts hidden again, even if the last one was being shown. ApplyMask is called
  // here as well because unticking a box that is already clear emits no toggled signal.
  ConnectGuarded(cmbStrKey, &QComboBox::currentIndexChanged, "FormCommands.cmbStrKeyChange", [this] {
    chkShowValue->setChecked(false);
    ApplyMask();
  });
}

// Looks for either word anywhere in the name, in any letter case: "wlan_key" is secret,
// "wlan_ssid" is not. The masked box, the asterisk message and the untraced send all depend on
// this answer, so a new secret name must contain one of the words or be added here.
bool TfrmFormCommands::IsSecretName(const QString& name) {
  return name.contains(QLatin1String("key"), Qt::CaseInsensitive) ||
         name.contains(QLatin1String("pwd"), Qt::CaseInsensitive);
}

void TfrmFormCommands::InitStrKeyCombo() {
  keys_ = StrKeys();
  cmbStrKey->clear();
  // An entry "name"=Text is shown as Text. With no '=' the index is -1, the cut starts at 0 and
  // the whole entry is shown.
  for (const QString& entry : keys_) cmbStrKey->addItem(entry.mid(entry.indexOf(QLatin1Char('=')) + 1));
}

void TfrmFormCommands::ApplyMask() {
  const bool secret = IsSecretName(SelectedName());
  // Only a secret name with the box unticked is masked. For other names the box has no effect, so
  // it is disabled below.
  edtSKValue->setEchoMode(secret && !chkShowValue->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
  chkShowValue->setEnabled(secret);
}

QString TfrmFormCommands::SelectedName() const {
  if (!gKotugiVar) return QString();
  // The lookup reports through this flag whether the combo's text belongs to an entry. Callers
  // take the empty result as nothing selected.
  int found = 0;
  const QString name = gKotugiVar->FindNameByValue(cmbStrKey->currentText(), &keys_, found);
  return found ? name : QString();
}

void TfrmFormCommands::btnGetClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession session;
  if (!session) return;
  const QString name = SelectedName();
  if (!name.isEmpty()) {
    int count = 0;
    const QString reply = GetValEx(Ansi(name), count);
    if (IsSecretName(name)) {
      // The secret goes into the masked value box, never into an open message.
      edtSKValue->setText(reply);
      // The fresh value starts masked even if the previous one was on show.
      chkShowValue->setChecked(false);
      ApplyMask();
      // One asterisk for each character of the reply: an 8-character value shows 8 of them, so the
      // user sees that something was read but not what.
      ShowSized(QString(reply.size(), QLatin1Char('*')));
    } else {
      ShowSized(reply);
    }
  }
  session.CloseQuiet();
}

void TfrmFormCommands::btnSetClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession session;
  if (!session) return;
  const QString name = SelectedName();
  if (!name.isEmpty()) SetValByName(name, edtSKValue->text());
  SendDo(QByteArrayLiteral("\"reset_printer\""));
  ShowSized(QStringLiteral("Send Cmd Finished!"));
  session.CloseQuiet();
}

TfrmFormCommands* CreateFormCommands() {
  if (!gFormCommands) {
    // The window has no parent to delete it, so the shutdown hook is registered together with its
    // creation.
    gFormCommands = new TfrmFormCommands();
    gStartupHooks.FreeFormCommands = [] { FreeFormCommands(); };
  }
  return gFormCommands;
}

void FreeFormCommands() {
  // Deleting null does nothing, so this may run when the window was never made or is already gone.
  delete gFormCommands.data();
}

// ---- Test window ----

TfrmTestMain::TfrmTestMain() {
  setObjectName(QStringLiteral("frmTestMain"));
  setWindowTitle(QStringLiteral("Test"));
  resize(kTestWindowWidth, 320);
  pagesToolA = new QTabWidget(this);
  pagesToolA->setObjectName(QStringLiteral("pgcToolA"));
  pagesToolA->setGeometry(0, 0, kTestWindowWidth, 60);
  // Made without a parent because addTab hands the page to the tab widget, which then owns it.
  auto* tabsToolA = new QWidget();
  tabsToolA->setObjectName(QStringLiteral("tabsToolA"));
  pagesToolA->addTab(tabsToolA, QStringLiteral("A"));
  auto* tabsToolB = new QWidget();
  tabsToolB->setObjectName(QStringLiteral("tabsToolB"));
  pagesToolA->addTab(tabsToolB, QStringLiteral("B"));
  btnMore = new QPushButton(QStringLiteral("+"), tabsToolA);
  btnMore->setObjectName(QStringLiteral("btnMore"));
  btnMore->setGeometry(4, 4, 30, 24);
  btnReadDataEOF_1 = new QPushButton(QStringLiteral("ReadDataEOF"), tabsToolB);
  btnReadDataEOF_1->setObjectName(QStringLiteral("btnReadDataEOF_1"));
  btnReadDataEOF_1->setGeometry(4, 4, 120, 24);

  pagesA = new QTabWidget(this);
  pagesA->setObjectName(QStringLiteral("pgcA"));
  pagesA->setGeometry(0, 64, kTestWindowWidth, 256);
  auto* tabsA = new QWidget();
  tabsA->setObjectName(QStringLiteral("tabsA"));
  pagesA->addTab(tabsA, QStringLiteral("Log"));
  mmoLog = new QPlainTextEdit(tabsA);
  mmoLog->setObjectName(QStringLiteral("mmoLog"));
  mmoLog->setGeometry(0, 0, kTestWindowWidth - 6, 220);
  mmoLog->setReadOnly(true);
  auto* tabsB = new QWidget();
  tabsB->setObjectName(QStringLiteral("tabsB"));
  pagesA->addTab(tabsB, QStringLiteral("Tmp"));
  edtTmp = new QLineEdit(tabsB);
  edtTmp->setObjectName(QStringLiteral("edtTmp"));
  edtTmp->setGeometry(4, 4, 100, 22);
  btnTmp_DelCur = new QPushButton(QStringLiteral("Del"), tabsB);
  btnTmp_DelCur->setObjectName(QStringLiteral("btnTmp_DelCur"));
  btnTmp_DelCur->setGeometry(108, 4, 60, 24);
  pagesA->setCurrentIndex(0);
  pagesToolA->setCurrentIndex(0);
  if (IsDebugLogOn()) edtTmp->setText(QStringLiteral("10080T.prn"));

  PMenuMore = new QMenu(this);
  PMenuMore->setObjectName(QStringLiteral("PMenuMore"));
  QMenu* commands = PMenuMore->addMenu(QStringLiteral("Commands"));
  commands->setObjectName(QStringLiteral("mitemCommands"));
  // The name serves as both the caption and the tail of the object name: "MsgBox" becomes
  // "mitemMsgBox". The site string is the label ConnectGuarded gets for the handler.
  auto add = [this](QMenu* menu, const char* name, const char* site, void (TfrmTestMain::*handler)()) {
    QAction* action = menu->addAction(QString::fromLatin1(name));
    action->setObjectName(QStringLiteral("mitem") + QString::fromLatin1(name));
    ConnectGuarded(action, &QAction::triggered, this, site, [this, handler] { (this->*handler)(); });
  };
  add(commands, "StrKey_Get", "FormTestMain.mitemCmd_StrKey_GetClick",
      &TfrmTestMain::mitemCmd_StrKey_GetClick);
  add(commands, "StrKey_Set", "FormTestMain.mitemCmd_StrKey_SetClick",
      &TfrmTestMain::mitemCmd_StrKey_SetClick);
  add(commands, "ShowGFrmCommands", "FormTestMain.mitemShowGFrmCommandsClick",
      &TfrmTestMain::mitemShowGFrmCommandsClick);
  add(PMenuMore, "MsgBox", "FormTestMain.mitemMsgBoxClick", &TfrmTestMain::mitemMsgBoxClick);
  add(PMenuMore, "OpenPortTest", "FormTestMain.mitemOpenPortTestClick",
      &TfrmTestMain::mitemOpenPortTestClick);

  ConnectGuarded(btnMore, &QPushButton::clicked, "FormTestMain.btnMoreClick", [this] { btnMoreClick(); });
  ConnectGuarded(btnTmp_DelCur, &QPushButton::clicked, "FormTestMain.btnTmp_DelCurClick",
                 [this] { btnTmp_DelCurClick(); });
  ConnectGuarded(btnReadDataEOF_1, &QPushButton::clicked, "FormTestMain.btnReadDataEOF_1Click",
                 [this] { btnReadDataEOF_1Click(); });
}

void TfrmTestMain::AddLogLine(const QString& text) {
  if (!IsDebugLogOn()) return;
  // The log is emptied as a whole, not trimmed from the top. With one-line texts, the 1002nd line
  // finds 1001 blocks, clears them and becomes the only line.
  if (mmoLog->blockCount() > kLogLineLimit) mmoLog->clear();
  mmoLog->appendPlainText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
                          QLatin1Char(':') + text);
}

void TfrmTestMain::btnMoreClick() {
  // popup returns at once; the chosen action arrives later through its own signal.
  PMenuMore->popup(QCursor::pos() + QPoint(0, 10));
}

namespace {
QString AskStrKeyName() {
  // The name goes to the printer as typed, so the default shows the quotes it needs.
  return TGlobalFunc().InputText(QStringLiteral("Please Input StrKey"), QStringLiteral("StrKey:"),
                                 QStringLiteral("\"wlan_ssid\""));
}
}  // namespace

void TfrmTestMain::mitemCmd_StrKey_GetClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession session;
  if (!session) return;
  const QString name = AskStrKeyName();
  int count = 0;
  const QString reply = GetValEx(Ansi(name), count);
  // The typed name gets the same secret test as the combo's names.
  ShowSized(TfrmFormCommands::IsSecretName(name) ? QString(reply.size(), QLatin1Char('*')) : reply);
  session.CloseQuiet();
}

void TfrmTestMain::mitemCmd_StrKey_SetClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession session;
  if (!session) return;
  const QString name = AskStrKeyName();
  const QString value = TGlobalFunc().InputText(QStringLiteral("Please Input Value"),
                                                QStringLiteral("Value:"), QStringLiteral("WifiName"));
  // Unlike the W button of the string-key window, no reset command follows.
  SetValByName(name, value);
  ShowSized(QStringLiteral("Send Cmd Finished!"));
  session.CloseQuiet();
}

void TfrmTestMain::mitemShowGFrmCommandsClick() {
  CreateFormCommands()->show();
}

void TfrmTestMain::mitemMsgBoxClick() {
  ShowFormMsgBox(QStringLiteral("hello..."), 0);
}

void TfrmTestMain::mitemOpenPortTestClick() {
  if (RefuseWhenPrinterBusy()) return;
  // Asks for the version, with the two-read variant for models of the first family. The applied
  // model is looked up when the query runs, not when it is defined.
  const auto query = [] {
    const QString shown = AppliedModel();
    int count = 0;
    return IsModelInList(shown, FirstFamilyModels) ? GetValExTwoReads(QByteArrayLiteral("\"version\""), count)
                                                   : GetValEx(QByteArrayLiteral("\"version\""), count);
  };
  RunPortOpenTest(QStringLiteral("USB,Port_#0002.Hub_#0001"), query, [](const QString& text) {
    if (gGlobalVar) gGlobalVar->TraceNote(text);
  });
}

void TfrmTestMain::btnTmp_DelCurClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession session;
  if (!session) return;
  SendDoArgs(QByteArrayLiteral("\"delete\""), QByteArrayLiteral("\"labels\""), edtTmp->text());
  // Leaves the printer a second to answer the delete before its reply is read.
  plat::Sleep(kDeleteReplyPauseMs);
  QByteArray scratch(kEofBufferSize, '\0');
  uint32_t count = 0;
  // Takes the reply off the port; neither the bytes nor the count is used.
  SdkPortReadEOF(scratch.data(), 0, kEofBufferSize, 0, kEofBufferSize, count);
}

void TfrmTestMain::btnReadDataEOF_1Click() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession session;
  if (!session) return;
  QByteArray scratch(kEofBufferSize, '\0');
  uint32_t count = 0;
  // The same read with no command before it, for whatever the printer has already sent.
  SdkPortReadEOF(scratch.data(), 0, kEofBufferSize, 0, kEofBufferSize, count);
}

TfrmTestMain* CreateTestMainWindow() {
  if (!gTestMainForm) {
    gTestMainForm = new TfrmTestMain();
    gStartupHooks.FreeTestMainForm = [] { FreeTestMainForm(); };
  }
  return gTestMainForm;
}

void FreeTestMainForm() {
  delete gTestMainForm.data();
}

TfrmTestMain* TestMainWindow() {
  // Null until the window has been created; asking here does not create it.
  return gTestMainForm;
}

void TestMainLog(const QString& text) {
  // A line is kept only when the window exists and the debug log is on; AddLogLine checks the
  // second.
  if (gTestMainForm) gTestMainForm->AddLogLine(text);
}
