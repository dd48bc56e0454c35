/*
 * Moves a clock reading between six number edits, the PC and the printer. The edits are the only
 * state kept between clicks: a printer read or the PC's time fills them, and the set parses them
 * afresh, so each button works alone. Reading and setting each open their own port session and
 * speak in the form that gCmdGeneration selects, one timestamp for generation 1 and six separate
 * fields otherwise. The order year, month, day, hour, minute, second is an index contract shared
 * by the labels, the edits, the field names and the number arrays.
 */
#include "parameters/FormRTC.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>
#include <memory>

#include "app/GuardedCall.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/LangWidgets.h"
#include "parameters/FeatureParts.h"
#include "parameters/PrinterClock.h"
#include "printer/FTNClass.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

// Sizes of the custom message box after the clock was set.
constexpr int kDoneBoxHeight = 113;
constexpr int kDoneBoxWidth = 396;

// The quote characters are part of each name as it is handed to the read and set commands.
const QByteArray kTimestamp = QByteArrayLiteral("\"timestamp\"");
const QByteArray kTimeZone = QByteArrayLiteral("\"time_zone\"");
const QByteArray kResetPrinter = QByteArrayLiteral("\"reset_printer\"");
// The second generation's fields, in the order they are read and set.
const QByteArray kFieldNames[] = {QByteArrayLiteral("\"year\""),   QByteArrayLiteral("\"month\""),
                                  QByteArrayLiteral("\"date\""),   QByteArrayLiteral("\"hour\""),
                                  QByteArrayLiteral("\"minute\""), QByteArrayLiteral("\"second\"")};

// The value is written even on failure, as 0: " 07 " gives 7 and true, an empty text gives 0 and
// false. The result must therefore be checked, since a 0 alone may be a real number.
bool ParsedNumber(const QString& text, int& value) {
  bool ok = false;
  value = text.trimmed().toInt(&ok);
  return ok;
}

}  // namespace

Tfrm_RTC::Tfrm_RTC(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm_RTC"));
  setWindowIcon(QIcon(GetExeDir() + QStringLiteral("icon/icon16.ico")));
  resize(420, 180);
  const char* const labelNames[] = {"lblYear", "lblMonth", "lblDate", "lblHour", "lblMinute", "lblSecond"};
  const char* const editNames[] = {"txtYear", "txtMonth", "txtDate", "txtHour", "txtMinute", "txtSecond"};
  // Addresses of the members, so that the loop can fill them by index; their order must match the
  // name arrays and Edits().
  QLineEdit** edits[] = {&txtYear, &txtMonth, &txtDate, &txtHour, &txtMinute, &txtSecond};
  for (int i = 0; i < 6; ++i) {
    // Two rows of three: index 4, the minute, is column 1 of row 1, which puts its label at left
    // 150 and its row at top 60.
    const int left = 16 + (i % 3) * 134;
    const int top = 16 + (i / 3) * 44;
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(labelNames[i]));
    label->setGeometry(left, top + 3, 56, 20);
    labels_.append(label);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(editNames[i]));
    edit->setGeometry(left + 58, top, 64, 24);
    edit->setMaxLength(i == 0 ? 4 : 2);
    features::InstallKeyFilter(edit, &features::IsNumberKey);
    *edits[i] = edit;
  }
  const char* const buttonNames[] = {"btnGetNow", "btnGet", "btnSetup", "btnClose"};
  QPushButton** buttons[] = {&btnGetNow, &btnGet, &btnSetup, &btnClose};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(buttonNames[i]));
    button->setGeometry(16 + i * 100, 124, 92, 30);
    // The key filter lets Enter through, and a dialog would pass it on to an auto-default button;
    // without this, Enter in an edit could trigger a read or a set.
    button->setAutoDefault(false);
    *buttons[i] = button;
  }
  ConnectGuarded(btnGet, &QPushButton::clicked, this, "Tfrm_RTC.btnGetClick", [this] { ReadPrinterClock(); });
  ConnectGuarded(btnGetNow, &QPushButton::clicked, this, "Tfrm_RTC.btnGetNowClick",
                 [this] { btnGetNowClick(); });
  ConnectGuarded(btnSetup, &QPushButton::clicked, this, "Tfrm_RTC.btnSetupClick",
                 [this] { btnSetupClick(); });
  ConnectGuarded(btnClose, &QPushButton::clicked, this, "Tfrm_RTC.btnCloseClick", [this] { close(); });
}

// Callers index this list in parallel with labels_, kFieldNames and their number arrays, so the
// order must not change alone.
QList<QLineEdit*> Tfrm_RTC::Edits() const {
  return {txtYear, txtMonth, txtDate, txtHour, txtMinute, txtSecond};
}

// The texts are loaded at each show, so a language chosen since the last one is picked up before
// the dialog appears.
void Tfrm_RTC::showEvent(QShowEvent* event) {
  InitLanguage();
  ApplyLanguageFont(this);
  QDialog::showEvent(event);
}

void Tfrm_RTC::InitLanguage() {
  setWindowTitle(LangFileText(QStringLiteral("FormRTC_Caption")));
  const char* const labelKeys[] = {"FormRTC_lblYear", "FormRTC_lblMonth",  "FormRTC_lblDate",
                                   "FormRTC_lblHour", "FormRTC_lblMinute", "FormRTC_lblSecond"};
  for (int i = 0; i < 6; ++i) labels_[i]->setText(LangFileText(labelKeys[i]));
  btnGetNow->setText(LangFileText(QStringLiteral("FormRTC_btnGetNow")));
  btnSetup->setText(LangFileText(QStringLiteral("FormRTC_btnSetup")));
  btnGet->setText(LangFileText(QStringLiteral("btnGet")));
  btnClose->setText(LangFileText(QStringLiteral("FormRTC_btnClose")));
}

void Tfrm_RTC::ReadPrinterClock() {
  TPortSession session;
  // Without a session the edits keep what they held.
  if (!session) return;
  bool missing = false;
  try {
    if (gCmdGeneration == 1) {
      bool ok = false;
      const qint64 seconds = GetVal(kTimestamp).trimmed().toLongLong(&ok);
      if (ok) {
        const QDateTime shown = printerclock::StampToShown(seconds);
        const QDate d = shown.date();
        const QTime t = shown.time();
        // Numbers go in without leading zeros, so five past nine shows 9 and 5; the set parses "5"
        // and "05" alike.
        const int numbers[] = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
        const QList<QLineEdit*> edits = Edits();
        for (int i = 0; i < 6; ++i) edits[i]->setText(QString::number(numbers[i]));
      } else {
        // No stamp, no clock: the fields are emptied rather than keep a time that a set would send.
        for (QLineEdit* edit : Edits()) edit->clear();
        missing = true;
      }
    } else {
      const QList<QLineEdit*> edits = Edits();
      for (int i = 0; i < 6; ++i) {
        const QString reply = GetVal(kFieldNames[i]);
        edits[i]->setText(reply);
        // One empty reply marks the whole read as incomplete, but the loop goes on and shows the
        // fields that do answer.
        missing = missing || reply.isEmpty();
      }
    }
  } catch (const std::exception&) {
    // A failed read leaves what came so far; the close below still runs.
  }
  // Closed ahead of the information box, so the port is not held while the user reads it.
  session.CloseQuiet();
  // A field that came back empty is not the printer's clock: say so rather than show a blank.
  if (missing) features::ShowInfoText(gTxt_Err_ReadData);
}

void Tfrm_RTC::btnGetNowClick() {
  // Taken once, so that the six fields belong to the same moment even when a second or a day ends
  // between two lines. Nothing is sent to the printer until the set is clicked.
  const QDateTime now = QDateTime::currentDateTime();
  txtYear->setText(QString::number(now.date().year()));
  txtMonth->setText(QString::number(now.date().month()));
  txtDate->setText(QString::number(now.date().day()));
  txtHour->setText(now.toString(QStringLiteral("HH")));
  txtMinute->setText(now.toString(QStringLiteral("mm")));
  txtSecond->setText(now.toString(QStringLiteral("ss")));
}

void Tfrm_RTC::btnSetupClick() {
  int n[6] = {};
  const QList<QLineEdit*> edits = Edits();
  bool numbers = true;
  // The parse stands left of the && so that it runs for each edit, also after one has failed.
  for (int i = 0; i < 6; ++i) numbers = ParsedNumber(edits[i]->text(), n[i]) && numbers;
  // The combination is checked, not just each number: 30 February, hour 24 and second 60 come out
  // invalid. This happens before a port is opened, so bad input costs no exchange with the
  // printer.
  const QDate date(n[0], n[1], n[2]);
  const QTime time(n[3], n[4], n[5]);
  if (!numbers || !date.isValid() || !time.isValid()) {
    features::ShowInfoText(LangText(QStringLiteral("Lang_All_00210007_11")));
    return;
  }
  if (gCmdGeneration == 1) {
    TPortSession session;
    if (!session) return;
    // One number carries the whole clock here; ReadPrinterClock uses the opposite conversion to
    // show it.
    const qint64 seconds = printerclock::ShownToStamp(date, time);
    const int written = SetValLower(kTimestamp, QString::number(seconds));
    if (written != kCmdWritten) {
      session.CloseQuiet();
      features::ShowSetFailed();
      return;
    }
    // Sent only once the timestamp was written; a refused timestamp has returned above without a
    // reset.
    SendDo(kResetPrinter);
    if (gGlobalVar)
      gGlobalVar->ShowMsgFormSized(gTxt_msgSSC + QStringLiteral("\r\n") + gTxt_msgSRP, kDoneBoxHeight,
                                   kDoneBoxWidth);
    session.CloseQuiet();
    return;
  }
  // The values to send come from this result and not from the edits, since the conversion yields
  // its own date and time together with the bias that belongs to them.
  const printerclock::TClockFields f =
      printerclock::SecondGenerationFields(date, time, FeatureSupported(FTNNo_Rtc_SetIsY));
  TPortSession session;
  if (!session) return;
  const int values[] = {f.date.year(), f.date.month(),  f.date.day(),
                        f.time.hour(), f.time.minute(), f.time.second()};
  // The first refused field ends the loop, and the time zone follows only after all six were
  // accepted.
  bool written = true;
  for (int i = 0; i < 6 && written; ++i)
    written = SetValLower(kFieldNames[i], QString::number(values[i])) == kCmdWritten;
  if (written) written = SetValLower(kTimeZone, QString::number(f.bias)) == kCmdWritten;
  session.CloseQuiet();
  if (!written) features::ShowSetFailed();
}

void ShowRtcDialog() {
  // A new dialog for each call, so its edits start empty; the pointer frees it also when an
  // exception leaves exec().
  auto dialog = std::make_unique<Tfrm_RTC>();
  dialog->exec();
}
