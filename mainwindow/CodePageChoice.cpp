#include "mainwindow/CodePageChoice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/mdlFunction.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParameterServices.h"
#include "printer/CurrentPpl.h"
#include "printer/FTNClass.h"
#include "printer/ModelLists.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"

void FillCodePageChoice(TfrmSetTool& form) {
  QString shown, canonical;
  form.GetSelectedModelNames(shown, canonical);
  QString keyModels;
  GetCodePageByKeyModels(keyModels);
  const bool allowed = IsModelInList(canonical, keyModels) || gCmdGeneration == 1 ||
                       IsModelInList(canonical, DetectionModels) ||
                       IsModelInList(canonical, CodePageListModels);
  form.SetCodePageReadable(allowed);
  form.SetCodePageWritable(allowed);

  QComboBox* combo = ParameterServices().CodePageCombo(form);
  QLineEdit* caption = ParameterServices().CodePageCaption(form);
  const bool zn115 = shown == Zn115PlusModel;
  if (combo) combo->setVisible(!zn115);
  if (caption) caption->setVisible(!zn115);
  if (!combo || !gKotugiVar || !form.CodePageList()) return;

  const QSignalBlocker block(combo);
  if (!IsModelInList(canonical, FirstFamilyModels)) {
    gKotugiVar->FillCodePageTable(form.CodePageList());
    gKotugiVar->FillComboFromListValues(combo, form.CodePageList());
  } else if (gCurrentPpl.is("zpl")) {
    // The first family's printers name their code pages in the language they run.
    gKotugiVar->FillZplCharSetCombo(combo);
  } else if (gCurrentPpl.is("tspl")) {
    gKotugiVar->FillTsplCodePageCombo(combo);
  } else {
    return;
  }
  // A filled list shows no choice until the printer's code page is read or the user picks one, so
  // a write-all never sends a code page nobody chose.
  combo->setCurrentIndex(-1);
}
