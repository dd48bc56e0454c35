/*
 * Shows and sets the language of the printer's display. The constructor fills the combo box from
 * the shared language list and then, on generation 1, selects the language read from the printer.
 * A click on the button checks the choice against the list, opens the port, and passes the
 * matching list name to WriteLanguage, whose outcome decides between an error box, silence and the
 * success message.
 */
#include "mainwindow/FormDisplayLang.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "platform/Clock.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

// ReadCurrentLanguage and WriteLanguage both use this key, so what is read back is what was set.
constexpr uint16_t kDisplayLanguageKey = 467;
// The printer saves its parameter zone before it can take the reset.
constexpr uint32_t kSaveBeforeResetMs = 1000;

}  // namespace

TfrmDisplayLang::TfrmDisplayLang(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDisplayLang"));
  resize(440, 120);
  edtLbl_DisplayLang = new QLineEdit(this);
  edtLbl_DisplayLang->setObjectName(QStringLiteral("edtLbl_DisplayLang"));
  edtLbl_DisplayLang->setGeometry(12, 20, 232, 22);
  edtLbl_DisplayLang->setReadOnly(true);
  cmbDisplayLang = new QComboBox(this);
  cmbDisplayLang->setObjectName(QStringLiteral("cmbDisplayLang"));
  cmbDisplayLang->setGeometry(252, 20, 176, 22);
  cmbDisplayLang->setEditable(true);
  btnSet = new QPushButton(QStringLiteral("btnSet"), this);
  btnSet->setObjectName(QStringLiteral("btnSet"));
  btnSet->setGeometry(175, 70, 90, 30);
  ConnectGuarded(btnSet, &QPushButton::clicked, "frmDisplayLang.btnSetClick", [this] { btnSetClick(); });
  if (gKotugiVar) gKotugiVar->SetDialogBorder(this);
  // The list has to be filled before the read, which looks the printer's number up in it.
  InitLanguage();
  ReadCurrentLanguage();
}

void TfrmDisplayLang::InitLanguage() {
  const QString caption = LangText(QStringLiteral("Lang_gemesok_00010007_11"));
  setWindowTitle(caption);
  edtLbl_DisplayLang->setText(caption);
  btnSet->setText(LangFileText(QStringLiteral("btnSet")));
  if (!gKotugiVar) return;
  gKotugiVar->FillDisplayLanguageList(&gKotugiVar->DisplayLanguageList);
  gKotugiVar->FillComboFromListValues(cmbDisplayLang, &gKotugiVar->DisplayLanguageList);
}

void TfrmDisplayLang::ReadCurrentLanguage() {
  // Cleared first, so that every early return below leaves the box blank instead of showing a
  // language the printer did not report.
  cmbDisplayLang->setCurrentIndex(-1);
  cmbDisplayLang->setEditText(QString());
  if (gCmdGeneration != 1 || !gKotugiVar) return;
  TPortSession port;
  if (!port) return;
  uint8_t ok = 0;
  uint8_t value = 0;
  const int n =
      GetKeyByte(kKeyTypeByte, ok, false, static_cast<uint8_t>(gAccessLevel), kDisplayLanguageKey, value);
  port.Close();
  if (n < 1) return;
  int found = 0;
  // In the list the number is the name and the language text is the value: a byte 3 is looked up
  // as "3" and gives the text to select. An unlisted number leaves the box blank.
  const QString name =
      gKotugiVar->FindValueByName(QString::number(value), &gKotugiVar->DisplayLanguageList, 0, found);
  if (found == 1) gKotugiVar->SelectComboItemByText(cmbDisplayLang, name);
}

// The combo box is editable, so its text may match no list entry; the user is then asked to select
// one. Without gKotugiVar the answer is false with no message.
bool TfrmDisplayLang::CheckChoice() {
  if (!gKotugiVar) return false;
  gKotugiVar->FillDisplayLanguageList(&gKotugiVar->DisplayLanguageList);
  int found = 0;
  gKotugiVar->FindNameByValue(cmbDisplayLang->currentText(), &gKotugiVar->DisplayLanguageList, found);
  if (found == 1) return true;
  QString text = LangText(QStringLiteral("Lang_Word_PleaseSelect2"));
  text.replace(QStringLiteral("%s"), LangText(QStringLiteral("Lang_gemesok_00010007_11")));
  if (gGlobalVar) gGlobalVar->ShowMsgFormSized(text, 113, 396);
  return false;
}

void TfrmDisplayLang::btnSetClick() {
  // Comes before the port is opened, and also guarantees the non-null gKotugiVar that the rest of
  // the set uses unchecked.
  if (!CheckChoice()) return;
  TPortSession port;
  if (!port) return;
  int found = 0;
  const QString value =
      gKotugiVar->FindNameByValue(cmbDisplayLang->currentText(), &gKotugiVar->DisplayLanguageList, found);
  switch (WriteLanguage(port, value)) {
    case TWriteOutcome::Failed:
      ShowErrorBox(gTxt_Err_WriteData);
      return;
    case TWriteOutcome::NotBackAfterReset:
      return;  // the failed open has said why; what was written went out
    case TWriteOutcome::Written:
      break;
  }
  if (gGlobalVar) gGlobalVar->ShowMsgFormSized(gTxt_msgSSC, 113, 396);
}

// Generation 1 needs a fixed order: unlock if required, set the key, save the zone, reset, reopen.
// The first step that fails ends the sequence. Other generations leave the whole set to the device
// object, which reports success as 1.
TfrmDisplayLang::TWriteOutcome TfrmDisplayLang::WriteLanguage(TPortSession& port, const QString& value) {
  if (gCmdGeneration != 1) {
    TDevPrt* dev = gKotugiVar->DevPrt;
    return dev && dev->SetDisplayLanguage(true, value) == 1 ? TWriteOutcome::Written : TWriteOutcome::Failed;
  }
  uint8_t ok = 0;
  // Only access level 0 sends the unlock. As with the other key commands here, success takes both
  // a return of 0 and an ok byte of 1.
  if (gAccessLevel == 0) {
    if (KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_unlock_para)) != 0 || ok != 1)
      return TWriteOutcome::Failed;
  }
  // The list name must be a number from 0 to 255: "3" goes out as byte 3, while 300 would be cut
  // to 44.
  if (SetKeyByte(kKeyTypeByte, ok, false, static_cast<uint8_t>(gAccessLevel), kDisplayLanguageKey,
                 static_cast<uint8_t>(value.toInt())) != 0 ||
      ok != 1)
    return TWriteOutcome::Failed;
  if (KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_save_param_zone)) != 0 || ok != 1)
    return TWriteOutcome::Failed;
  plat::Sleep(kSaveBeforeResetMs);
  if (SendDo(QByteArray(kCmd_reset_printer)) != kCmdWritten) return TWriteOutcome::Failed;
  // The printer comes back after its reset on a new connection; what it sends on the way is dropped.
  if (!port.Reopen(PortBox::Show)) return TWriteOutcome::NotBackAfterReset;
  QString dropped;
  DrainInput(dropped);
  return TWriteOutcome::Written;
}
