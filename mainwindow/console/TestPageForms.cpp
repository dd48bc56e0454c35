#include "mainwindow/console/TestPageForms.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/console/ConsoleParts.h"
#include "platform/Clock.h"
#include "platform/UserFolders.h"
#include "printer/ConsoleBytes.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

using ui::Make;

constexpr uint16_t kCodePageKeyId = 322;
constexpr int kCaptureReadSize = 1024;


QLabel* FixedLabel(QWidget* parent, const char* name, int left, int top, const QString& text) {
  auto* label = Make<QLabel>(parent, name, left, top, 110, 20);
  label->setText(text);
  return label;
}

using shell::Info;

constexpr const char* kCaptureFileName = "HexDump.txt";

// The capture file beside the program while that folder can be written, else in the per-user
// folder (an installed program), as every file the program writes.
QString CaptureFilePath() {
  const QString name = QString::fromLatin1(kCaptureFileName);
  if (!gConstLangV) return gLangDir + name;
  return gConstLangV->WrittenFilePath(gLangDir, name);
}

}  // namespace

// ---- Code-page batch print ----

TForm24::TForm24(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form24"));
  resize(360, 190);
  cmbCodepage = Make<QComboBox>(this, "cmbCodepage", 10, 10, 330, 22);
  FixedLabel(this, "Label1", 10, 44, QStringLiteral("当前代码页："));
  Edit2 = Make<QLineEdit>(this, "Edit2", 120, 44, 220, 22);
  FixedLabel(this, "Label2", 10, 74, QStringLiteral("打印数量："));
  Edit5 = Make<QLineEdit>(this, "Edit5", 120, 74, 80, 22);
  FixedLabel(this, "Label3", 10, 104, QStringLiteral("打印等待时间："));
  txtPrintTime = Make<QLineEdit>(this, "txtPrintTime", 120, 104, 80, 22);
  txtPrintTime->setText(QStringLiteral("1000"));
  FixedLabel(this, "Label4", 206, 104, QStringLiteral("毫秒"));
  Button1 = Make<QPushButton>(this, "Button1", 60, 144, 100, 28);
  Button1->setText(QStringLiteral("Start"));
  Button2 = Make<QPushButton>(this, "Button2", 190, 144, 100, 28);
  Button2->setText(QStringLiteral("Stop"));
  Button2->setEnabled(false);
  timeRead = new QTimer(this);
  timeRead->setObjectName(QStringLiteral("timeRead"));
  timeRead->setSingleShot(false);
  ConnectGuarded(Button1, &QPushButton::clicked, "Form24.Button1Click", [this] { Button1Click(); });
  ConnectGuarded(Button2, &QPushButton::clicked, "Form24.Button2Click", [this] { Button2Click(); });
  ConnectGuarded(timeRead, &QTimer::timeout, "Form24.timeReadTimer", [this] { timeReadTimer(); });
}

void TForm24::FillCodePages() {
  table_.clear();
  if (gKotugiVar) gKotugiVar->FillCodePageTable(&table_);
  cmbCodepage->clear();
  for (const QString& entry : table_) cmbCodepage->addItem(entry.mid(entry.indexOf(QLatin1Char('=')) + 1));
  cmbCodepage->setCurrentIndex(-1);
}

void TForm24::Button1Click() {
  if (cmbCodepage->currentIndex() < 0) {
    Info(QStringLiteral("请选择代码页开始打印，代码页顺序从上而下"));
    return;
  }
  // The interval is checked first: a typing error leaves neither the buttons switched nor a port open.
  bool ok = false;
  const int interval = txtPrintTime->text().trimmed().toInt(&ok);
  if (!ok || interval < 0)
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(txtPrintTime->text()).toStdString());
  // The printer is the run's from its start to its stop.
  PrinterClaim claim = TPrinterClaim::Try();
  if (!claim) return;
  const TRunScope scope(claim);
  // One port from start to stop: the text and key senders below all go through the shared port.
  // Without it there is no run: a sender would open the port on its own and nothing would close it.
  auto session = std::make_unique<TPortSession>();
  if (!session->ok()) return;
  port_ = std::move(session);
  claim_ = std::move(claim);
  Button1->setEnabled(false);
  Button2->setEnabled(true);
  next_ = cmbCodepage->currentIndex();
  end_ = cmbCodepage->count();
  ticks_ = 0;
  timeRead->setInterval(interval);
  timeRead->start();
}

void TForm24::Button2Click() {
  Button1->setEnabled(true);
  Button2->setEnabled(false);
  EndRun();
}

void TForm24::EndRun() {
  timeRead->stop();
  // The claim goes first, so that the run's session closes the port it held.
  claim_.reset();
  port_.reset();
}

void TForm24::SendCodePage(const QString& item) {
  if (gCmdGeneration == 1) {
    uint8_t ok = 0;
    if (gAccessLevel == 0) KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_unlock_para));
    int found = 0;
    const QString value = gKotugiVar ? gKotugiVar->FindNameByValue(item, &table_, found) : QString();
    if (found)
      SetKeySmallInt(kKeyTypeWord, ok, false, static_cast<uint8_t>(gAccessLevel), kCodePageKeyId,
                     static_cast<int16_t>(value.toInt()));
    KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_save_param_zone));
  } else {
    const QStringList pieces = item.split(QLatin1Char(':'));
    const QString name = pieces.size() > 1 ? pieces[1].trimmed() : QString();
    SetVal(QByteArrayLiteral("\"code_page\""), name);
  }
  SendDoKeepOpen(QByteArrayLiteral("\"configguration_page\""));
}

void TForm24::timeReadTimer() {
  timeRead->stop();
  const TRunScope scope(claim_);
  ++ticks_;
  if (next_ >= end_) {
    Info(QStringLiteral("全部执行完成"));
    return;
  }
  const QString item = cmbCodepage->itemText(next_);
  SendCodePage(item);
  Edit2->setText(item);
  Edit5->setText(QString::number(ticks_));
  Edit2->repaint();
  Edit5->repaint();
  ++next_;
  // The next tick is counted from the end of this one's work, never while it runs.
  if (Button2->isEnabled()) timeRead->start();
}

TForm24::~TForm24() {
  EndRun();
}

// Every way out (Esc, the close button, a close by code) ends the run in one place.
void TForm24::done(int result) {
  if (Button2->isEnabled()) {
    Button1->setEnabled(true);
    Button2->setEnabled(false);
  }
  EndRun();
  QDialog::done(result);
}

void TForm24::closeEvent(QCloseEvent* event) {
  EndRun();
  QDialog::closeEvent(event);
}

void ShowCodePageBatchDialog() {
  TForm24 dialog;
  dialog.FillCodePages();
  dialog.exec();
}

// ---- Output capture ----

TForm23::TForm23(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form23"));
  resize(300, 150);
  gpbSaveType = Make<QGroupBox>(this, "gpbSaveType", 10, 10, 280, 70);
  rdoText = Make<QRadioButton>(gpbSaveType, "rdoSaveText", 10, 20, 250, 20);
  rdoHex = Make<QRadioButton>(gpbSaveType, "rdoSaveHex", 10, 44, 250, 20);
  rdoText->setChecked(true);
  btnStart = Make<QPushButton>(this, "btnStart", 8, 100, 140, 28);
  btnEnd = Make<QPushButton>(this, "btnEnd", 152, 100, 140, 28);
  timeRead = new QTimer(this);
  timeRead->setObjectName(QStringLiteral("timeRead"));
  fileName_ = CaptureFilePath();
  InitLanguage();
  SetStoppedState();
  ConnectGuarded(btnStart, &QPushButton::clicked, "Form23.btnStartClick", [this] { btnStartClick(); });
  ConnectGuarded(btnEnd, &QPushButton::clicked, "Form23.btnEndClick", [this] { btnEndClick(); });
  ConnectGuarded(timeRead, &QTimer::timeout, "Form23.timeReadTimer", [this] { timeReadTimer(); });
}

void TForm23::InitLanguage() {
  printerDataTip_ = LangFileText(QStringLiteral("printerDataTip"));
  exitPrintModeTip_ = LangFileText(QStringLiteral("exitPrintModeTip"));
  saveMessage_ = LangFileText(QStringLiteral("SaveMessagebyExitPrintMode"));
  saveEmptyTip_ = LangFileText(QStringLiteral("saveEmptyFileTip"));
  setWindowTitle(LangFileText(QStringLiteral("lblLightPrintMode")));
  btnStart->setText(LangFileText(QStringLiteral("FormCommandTest_btnSend1")));
  btnEnd->setText(LangFileText(QStringLiteral("FormCommandTest_btnSend2")));
  rdoText->setText(LangFileText(QStringLiteral("FormCommandTest_rdoChar")));
  rdoHex->setText(LangFileText(QStringLiteral("FormCommandTest_rdoHex")));
}

void TForm23::SetStoppedState() {
  timeRead->stop();
  btnEnd->setEnabled(false);
  btnStart->setEnabled(true);
  gpbSaveType->setEnabled(true);
  running_ = false;
  // The claim goes first, so that the capture's session closes the port it held.
  claim_.reset();
  port_.reset();
}

void TForm23::SetRunningState() {
  running_ = true;
  timeRead->start(kTickMs);
  gpbSaveType->setEnabled(false);
  btnStart->setEnabled(false);
  btnEnd->setEnabled(true);
}

bool TForm23::ReadAndAppend() {
  QByteArray chunk(kCaptureReadSize, '\0');
  uint32_t count = 0;
  SdkPortRead(chunk.data(), kCaptureReadSize, count);
  chunk.truncate(static_cast<qsizetype>(std::min<uint32_t>(count, kCaptureReadSize)));
  const QByteArray record = console::CaptureRecord(chunk, rdoHex->isChecked());
  if (record.isEmpty()) return false;
  QFile file(fileName_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(record) != record.size())
    throw std::runtime_error(("ERRNO:," + file.errorString()).toStdString());
  return true;
}

void TForm23::btnStartClick() {
  // The printer is the capture's from its start to its stop.
  PrinterClaim claim = TPrinterClaim::Try();
  if (!claim) return;
  const TRunScope scope(claim);
  auto session = std::make_unique<TPortSession>();
  if (!session->ok()) return;
  port_ = std::move(session);
  claim_ = std::move(claim);
  running_ = true;
  // An installed program writes its capture to the per-user folder, which may not exist yet.
  const QString dir = QFileInfo(fileName_).absolutePath();
  if (!QFileInfo(dir).isDir()) plat::MakePrivateDir(dir);
  QFile file(fileName_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Info(QStringLiteral("clear file error!"));
  file.close();
  SendDoKeepOpen(QByteArrayLiteral("\"dump_text_on\""));
  SetRunningState();
}

void TForm23::timeReadTimer() {
  const TRunScope scope(claim_);
  try {
    ReadAndAppend();
  } catch (...) {
    SetStoppedState();
    throw;
  }
}

void TForm23::btnEndClick() {
  timeRead->stop();
  const TRunScope scope(claim_);
  bool appended = false;
  try {
    appended = ReadAndAppend();
  } catch (...) {
    SetStoppedState();
    throw;
  }
  const QString prompt =
      appended ? printerDataTip_ + QLatin1Char(',') + exitPrintModeTip_ : exitPrintModeTip_;
  BoxRequest box;
  box.kind = BoxKind::Question;
  box.title = gTxt_MSG_Title_Warn;
  box.text = prompt;
  box.buttons = BoxOk | BoxCancel;
  box.defaultButton = BoxCancel;
  box.onTop = true;
  if (ShowBox(box).button != BoxOk) {
    timeRead->start(kTickMs);
    return;
  }
  plat::Sleep(kEndPauseMs);
  SetStoppedState();
  QFile file(fileName_);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
  const bool empty = file.size() == 0;
  ShowFormMsgBox(QStringLiteral("\r\n    ") + (empty ? saveEmptyTip_ : saveMessage_), 0, 113, 460);
}

TForm23::~TForm23() {
  SetStoppedState();
}

// Every way out (Esc, the close button, a close by code) ends a capture in one place: the port
// closes, and with it the printer's dump mode on that link.
void TForm23::done(int result) {
  SetStoppedState();
  QDialog::done(result);
}

void TForm23::closeEvent(QCloseEvent* event) {
  SetStoppedState();
  QDialog::closeEvent(event);
}

void ShowOutputCaptureDialog(QWidget& owner) {
  auto dialog = std::make_unique<TForm23>(&owner);
  dialog->exec();
}
