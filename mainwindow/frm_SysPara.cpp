/*
 * Runs the system options dialog: it builds its controls, lays out the option rows, fills the
 * combos and writes the choices back on OK. The combos show display texts while the settings store
 * other values, and SelectValue and ValueOf translate between the two through the same lists.
 * Construction has a fixed order, since rows need their managers and a value can be selected only
 * once its combo is filled. Feature support, debug mode and the debug marker decide which tabs are
 * visible. Most work depends on gKotugiVar; without it the dialog still opens, but its combos stay
 * empty and OK saves nothing.
 */
#include "mainwindow/frm_SysPara.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "parameters/PrtParaRows.h"
#include "printer/FtnCatalogue.h"
#include "printer/mdlKotugiVar.h"

namespace {

// The plug-in's permission for the online firmware-version check.
const QString kOnlineFwCheckPermission = QStringLiteral("8523863384");
// The AUTO choice in the printer's user configuration: setting, group.
const QString kAutoSetting = QStringLiteral("ProtocolType_Auto_Support_Para1");
const QString kAutoGroup = QStringLiteral("ProtocolType_Auto_Support");

using ui::Make;

// A label shown in a read-only edit: selectable, never typed into.
QLineEdit* LabelEdit(QWidget* parent, const char* name, int top) {
  // The label runs from x 12 to 352 and so ends 8 pixels before the combos at x 360. The two
  // labels on the address page are widened after the call because no combo stands beside them.
  QLineEdit* edit = Make<QLineEdit>(parent, name, 12, top, 340, 24);
  if (gGlobalFunc)
    gGlobalFunc->SetEditReadOnly(edit);
  else
    edit->setReadOnly(true);
  return edit;
}

// The row of a label edit and its combo, named and as high as the combo.
std::unique_ptr<TObj_Ult_PrtPara> Row(const QString& name, QWidget* label, QComboBox* combo) {
  // The row belongs to the caller until AddRow takes it over, while label and combo remain
  // children of their page. The height is read once, so the combo must have its final size by now.
  auto row = std::make_unique<TObj_Ult_PrtPara>();
  row->RowName = name;
  row->RowHeight = combo->height();
  row->AddControl(label);
  row->AddControl(combo);
  return row;
}

// Without gKotugiVar the combo is left as it is.
void FillCombo(QComboBox* combo, const QStringList* list) {
  if (gKotugiVar) gKotugiVar->FillComboFromListValues(combo, list);
}

// Selects the display text of value in list; false (nothing selected anew) when it is not there.
bool SelectValue(QComboBox* combo, const QString& value, const QStringList* list) {
  // Goes from the stored value to the shown text and then selects that text. A value missing from
  // the list leaves the combo's present selection, so the return value is the only sign of it.
  if (!gKotugiVar) return false;
  int found = 0;
  const QString text = gKotugiVar->FindValueByName(value, list, 0, found);
  return found == 1 && gKotugiVar->SelectComboItemByText(combo, text);
}

// The value of the combo's text in list; found 0 when the text is none of the list's.
QString ValueOf(const QComboBox* combo, const QStringList* list, int& found) {
  // Cleared first, so that a missing gKotugiVar also reads as not found and the caller keeps its
  // old setting.
  found = 0;
  return gKotugiVar ? gKotugiVar->FindNameByValue(combo->currentText(), list, found) : QString();
}

}  // namespace

// The buttons are connected before the guarded part, so OK and Cancel are already wired if a later
// set-up step fails.
TfrmSysPara::TfrmSysPara(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmSysPara"));
  BuildControls();
  ConnectGuarded(btnOk, &QPushButton::clicked, "frmSysPara.btnOkClick", [this] { btnOkClick(); });
  ConnectGuarded(btnCancel, &QPushButton::clicked, "frmSysPara.btnCancelClick", [this] { reject(); });
  Guarded("frmSysPara.FormCreate", [this] {
    if (gKotugiVar) gKotugiVar->SetDialogBorder(this);
    // The managers and lists have to exist before BuildRows and InitLanguage use them, and
    // InitLanguage must fill the combos before LoadValues selects in them.
    CreateRowObjects();
    BuildRows();
    InitLanguage();
    LoadValues();
  });
}

TfrmSysPara::~TfrmSysPara() = default;

void TfrmSysPara::BuildControls() {
  resize(640, 250);
  pagecA = Make<QTabWidget>(this, "pagecA", 8, 8, 624, 190);
  // The object name doubles as a provisional tab caption until InitLanguage sets the translated
  // one.
  auto page = [this](const char* name) {
    auto* w = new QWidget(pagecA);
    w->setObjectName(QString::fromLatin1(name));
    pagecA->addTab(w, QString::fromLatin1(name));
    return w;
  };
  tabsA = page("tabsA");
  tabsB = page("tabsB");
  tabsUserParaC = page("tabsUserParaC");
  tabsUserParaD = page("tabsUserParaD");

  edtLbl_CheckPrtFwVerWhenRun = LabelEdit(tabsA, "edtLbl_CheckPrtFwVerWhenRun", 16);
  cmbCheckPrtFwVerWhenRun = Make<QComboBox>(tabsA, "cmbCheckPrtFwVerWhenRun", 360, 16, 240, 24);
  edtLbl_CheckPrtFwVerWhenSelPrt = LabelEdit(tabsA, "edtLbl_CheckPrtFwVerWhenSelPrt", 46);
  cmbCheckPrtFwVerWhenSelPrt = Make<QComboBox>(tabsA, "cmbCheckPrtFwVerWhenSelPrt", 360, 46, 240, 24);

  edtLbl_PFwVServiceUrlAddr = LabelEdit(tabsB, "edtLbl_PFwVServiceUrlAddr", 16);
  edtLbl_PFwVServiceUrlAddr->resize(588, 24);
  edtPFwVServiceUrlAddr = Make<QLineEdit>(tabsB, "edtPFwVServiceUrlAddr", 12, 46, 588, 24);
  txtSupport_PFwVServiceUrlAddr = LabelEdit(tabsB, "txtSupport_PFwVServiceUrlAddr", 76);
  txtSupport_PFwVServiceUrlAddr->resize(588, 24);

  edtLbl_DplModuleSwitch = LabelEdit(tabsUserParaC, "edtLbl_DplModuleSwitch", 16);
  cmbDplModuleSwitch = Make<QComboBox>(tabsUserParaC, "cmbDplModuleSwitch", 360, 16, 115, 24);
  cmbDplModuleStyleA = Make<QComboBox>(tabsUserParaC, "cmbDplModuleStyleA", 485, 16, 115, 24);

  edtLbl_ProtocolType_Auto_Support = LabelEdit(tabsUserParaD, "edtLbl_ProtocolType_Auto_Support", 16);
  cmbProtocolType_Auto_Support =
      Make<QComboBox>(tabsUserParaD, "cmbProtocolType_Auto_Support", 360, 16, 240, 24);

  btnOk = Make<QPushButton>(this, "btnOk", 440, 208, 90, 30);
  btnOk->setDefault(true);
  btnCancel = Make<QPushButton>(this, "btnCancel", 540, 208, 90, 30);
}

// The tab is hidden, not removed, so indexOf still finds the page and InitLanguage can set its
// caption while it is out of sight.
void TfrmSysPara::SetPageShown(QWidget* page, bool shown) {
  pagecA->setTabVisible(pagecA->indexOf(page), shown);
}

// The managers are kept if present, the lists are always new. The lists are members because the
// AUTO list is needed again in LoadValues and btnOkClick, after InitLanguage has filled it.
void TfrmSysPara::CreateRowObjects() {
  if (!FFwCheckRows) FFwCheckRows = std::make_unique<TObj_Ult_PrtParaManage>();
  if (!FAutoProtocolRows) FAutoProtocolRows = std::make_unique<TObj_Ult_PrtParaManage>();
  FDplModuleSwitchList = std::make_unique<QStringList>();
  FDplModuleStyleList = std::make_unique<QStringList>();
  FAutoProtocolSupportList = std::make_unique<QStringList>();
}

void TfrmSysPara::BuildRows() {
  BuildFirmwareCheckRows();
  BuildAutoProtocolRow();
}

void TfrmSysPara::BuildFirmwareCheckRows() {
  // Emptying the manager first keeps a repeated call from adding the same two rows twice.
  FFwCheckRows->ClearRows();
  FFwCheckRows->AddRow(Row(LangText(QStringLiteral("Lang_All_00210079_11")), edtLbl_CheckPrtFwVerWhenRun,
                           cmbCheckPrtFwVerWhenRun));
  FFwCheckRows->AddRow(Row(LangText(QStringLiteral("Lang_All_00210116_11")), edtLbl_CheckPrtFwVerWhenSelPrt,
                           cmbCheckPrtFwVerWhenSelPrt));
  int bottom = 0;
  FFwCheckRows->LayoutRows(cmbCheckPrtFwVerWhenRun->y(), bottom);
}

void TfrmSysPara::BuildAutoProtocolRow() {
  FAutoProtocolRows->ClearRows();
  auto row = Row(LangText(QStringLiteral("Lang_All_00210004_12")), edtLbl_ProtocolType_Auto_Support,
                 cmbProtocolType_Auto_Support);
  QString models;
  // The answer is kept in a field because LoadValues and btnOkClick depend on it too: an
  // unsupported choice is neither loaded nor saved. Without gKotugiVar it counts as unsupported.
  FAutoRowShown = gKotugiVar && gKotugiVar->IsFtnSupported(FTNNo_ProtocolType_Auto_Support__01_IsY, models);
  row->Visible = FAutoRowShown ? 1 : 0;
  FAutoProtocolRows->AddRow(std::move(row));
  int bottom = 0;
  // The top comes from the first combo of the firmware page, so both pages begin at the same
  // height.
  FAutoProtocolRows->LayoutRows(cmbCheckPrtFwVerWhenRun->y(), bottom);
  // The page has this one row, so when it is hidden nothing is left to show and the tab goes as
  // well.
  SetPageShown(tabsUserParaD, FAutoProtocolRows->ShownCount > 0);
}

// Sets the captions and fills the combos, but selects no stored value; that is left to LoadValues.
// Without gKotugiVar only the texts are set.
void TfrmSysPara::InitLanguage() {
  const bool granted = gGlobalVar && gGlobalVar->GetPermissionByNo(kOnlineFwCheckPermission) == 1;
  const bool marker = gGlobalVar && gGlobalVar->IsDebugMarkerPresent();
  const QString caption = LangText(QStringLiteral("Lang_All_00210073_11"));
  const QString labelEnd = LangText(QStringLiteral("Lang_All_00010002_11"));
  setWindowTitle(caption);
  pagecA->setTabText(pagecA->indexOf(tabsA), caption);
  pagecA->setTabText(pagecA->indexOf(tabsB), caption);
  // The model's shown name follows in brackets: the caption "Options" and the model "X1" give
  // "Options(X1)". With the debug marker the test suffix is added behind it.
  QString dplCaption = caption + QLatin1Char('(') +
                       (gKotugiVar ? gKotugiVar->GetShownModelName() : QString()) + QLatin1Char(')');
  if (marker && gConstLangV) dplCaption += gConstLangV->GetTestSuffix();
  pagecA->setTabText(pagecA->indexOf(tabsUserParaC), dplCaption);
  pagecA->setTabText(pagecA->indexOf(tabsUserParaD), LangText(QStringLiteral("Lang_All_00210355_11")));

  edtLbl_PFwVServiceUrlAddr->setText(LangText(QStringLiteral("Lang_All_00210074_11")) + labelEnd);
  // The permission chooses the note under the address. Without it the address is also made
  // read-only.
  if (granted) {
    txtSupport_PFwVServiceUrlAddr->setText(LangText(QStringLiteral("Lang_All_00010024_11")));
  } else {
    txtSupport_PFwVServiceUrlAddr->setText(LangText(QStringLiteral("Lang_All_00010023_11")));
    edtPFwVServiceUrlAddr->setReadOnly(true);
  }

  edtLbl_CheckPrtFwVerWhenRun->setText(LangText(QStringLiteral("Lang_All_00210079_11")) + labelEnd);
  edtLbl_CheckPrtFwVerWhenSelPrt->setText(LangText(QStringLiteral("Lang_All_00210116_11")) + labelEnd);
  edtLbl_ProtocolType_Auto_Support->setText(LangText(QStringLiteral("Lang_All_00210004_12")) +
                                            QStringLiteral(" (AUTO)") + labelEnd);
  edtLbl_DplModuleSwitch->setText(LangText(QStringLiteral("Lang_All_00210353_15")));
  if (gKotugiVar) {
    // One list serves both firmware combos in turn, so each Fill call has to replace its content;
    // otherwise the second combo would also offer the first one's choices.
    QStringList list;
    gKotugiVar->FillCheckFwAtStartList(&list);
    FillCombo(cmbCheckPrtFwVerWhenRun, &list);
    gKotugiVar->FillCheckFwOnSwitchList(&list);
    FillCombo(cmbCheckPrtFwVerWhenSelPrt, &list);
    gKotugiVar->FillAutoProtocolSupportList(FAutoProtocolSupportList.get());
    FillCombo(cmbProtocolType_Auto_Support, FAutoProtocolSupportList.get());
    gKotugiVar->FillDplModuleSwitchList(FDplModuleSwitchList.get());
    FillCombo(cmbDplModuleSwitch, FDplModuleSwitchList.get());
    gKotugiVar->FillDplModuleStyleList(FDplModuleStyleList.get());
    FillCombo(cmbDplModuleStyleA, FDplModuleStyleList.get());
  }
  // A label longer than its edit shows its beginning.
  for (QLineEdit* label : findChildren<QLineEdit*>()) label->setCursorPosition(0);
  btnOk->setText(LangText(QStringLiteral("Lang_All_00010007_11")));
  btnCancel->setText(LangText(QStringLiteral("Lang_All_00010008_11")));
}

void TfrmSysPara::LoadValues() {
  edtPFwVServiceUrlAddr->setText(gKotugiVar ? gKotugiVar->FwVerServiceAddr : QString());
  // Disabled whether or not the permission was granted, so the address is for display only, and
  // btnOkClick writes none back.
  edtPFwVServiceUrlAddr->setEnabled(false);
  if (gKotugiVar) {
    // The lists are filled again because InitLanguage kept its copy local. They must hold the same
    // entries as there, or the text found would not be among the combo's items.
    QStringList list;
    gKotugiVar->FillCheckFwAtStartList(&list);
    SelectValue(cmbCheckPrtFwVerWhenRun, gKotugiVar->CheckFwWhenRun, &list);
    gKotugiVar->FillCheckFwOnSwitchList(&list);
    SelectValue(cmbCheckPrtFwVerWhenSelPrt, gKotugiVar->CheckFwWhenSelPrt, &list);
    if (FAutoRowShown)
      SelectValue(cmbProtocolType_Auto_Support, gKotugiVar->GetUserCfgValue(kAutoSetting, kAutoGroup),
                  FAutoProtocolSupportList.get());
  }
  // The two pages follow different conditions, debug mode for the address and the marker file for
  // the other, so one can appear without the other.
  SetPageShown(tabsB, DebugModeOn());
  SetPageShown(tabsUserParaC, gGlobalVar && gGlobalVar->IsDebugMarkerPresent());
}

// Saves each choice on its own: a text that is not in its list gives found 0, and that setting
// keeps its old value while the others are still written.
void TfrmSysPara::btnOkClick() {
  if (gKotugiVar) {
    QStringList list;
    int found = 0;
    gKotugiVar->FillCheckFwAtStartList(&list);
    QString value = ValueOf(cmbCheckPrtFwVerWhenRun, &list, found);
    if (found == 1) {
      // The field and the stored setting change together, so that the running program and the next
      // LoadValues see the same value.
      gKotugiVar->CheckFwWhenRun = value;
      gKotugiVar->WriteSysPmValue(gKotugiVar->SysPmSec, gKotugiVar->SysPmKey_CheckFwWhenRun, value);
    }
    gKotugiVar->FillCheckFwOnSwitchList(&list);
    value = ValueOf(cmbCheckPrtFwVerWhenSelPrt, &list, found);
    if (found == 1) {
      gKotugiVar->CheckFwWhenSelPrt = value;
      gKotugiVar->WriteSysPmValue(gKotugiVar->SysPmSec, gKotugiVar->SysPmKey_CheckFwWhenSelPrt, value);
    }
    // A hidden combo can still hold a text, so without this check OK could write a choice the user
    // never saw.
    if (FAutoRowShown) {
      value = ValueOf(cmbProtocolType_Auto_Support, FAutoProtocolSupportList.get(), found);
      if (found == 1) gKotugiVar->SetUserCfgValue(kAutoSetting, kAutoGroup, value);
    }
  }
  if (gGlobalVar) gGlobalVar->ShowMsgFormSized(LangText(QStringLiteral("msgSSC")), 113, 396);
  // Closes the dialog as accepted even when no value was found to save.
  accept();
}
