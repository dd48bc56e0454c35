// The model-dependent controls of the main window, in the order they are applied. Several steps
// touch the same control (the parity combo is refilled early and may be hidden later, the More
// button is laid out by the parameter page's layout and decided afterwards), so the order below is
// the behaviour: only the final state counts.
#include "mainwindow/ModelControls.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <utility>

#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/Replaceable.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/DownloadServices.h"
#include "downloads/files/FilesPage.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/CodePageChoice.h"
#include "mainwindow/FunctionTestPage.h"
#include "mainwindow/ModelControlsParts.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterServices.h"
#include "printer/FTNClass.h"
#include "printer/ModelLists.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"

namespace {

// Permission number of the online firmware-version check.
using shell::kPermFwVersionCheck;

}  // namespace

// ---- Facts ----

TModelRuleInput CurrentModelRuleInput(const TfrmSetTool& form) {
  TModelRuleInput f;
  form.GetSelectedModelNames(f.shown, f.canonical);
  // The model application keeps "DS139" and "Rovosa" as they are; the store holds what it applied.
  if (gKotugiVar && gKotugiVar->GetShownModelName() == f.shown) f.canonical = gKotugiVar->GetPrtModel();
  f.generation = gCmdGeneration;
  f.factory = gKotugiVar && gKotugiVar->FactoryMode;
  f.debug = DebugModeOn();
  f.debugLog = IsDebugLogOn();
  f.fwCheckAllowed = gGlobalVar && gGlobalVar->GetPermissionByNo(kPermFwVersionCheck) == 1;
  return f;
}

// ---- The sequence ----

void ApplyModelControls(TfrmSetTool& form, const TModelRuleInput& f) {
  const bool compact = f.In(CompactModels);

  // The about panel follows the model's picture rule.
  form.ApplyAboutPanelRule();
  // Whether the model is on the second printer list, which the page's language tabs ask.
  UpdateModelInSecondList(f.canonical, gSecondPrinterList);
  // The parameter page's rules: its print-width rows, its second basic tab laid out, its tabs,
  // rows, buttons and the parity words.
  ParameterServices().ShowPageRowsLanguageAndBtTabs(form, f);
  // The printer panel's counters and state box.
  form.ApplyPrinterPanelModel(f);
  // The function-test buttons of the model.
  form.FunctionTest().ApplyModel(f);
  form.ScreenFiles().ApplyModel(f);
  // The command-language combo was refilled (no item chosen) and its change handled by the
  // parameter page's model lists, which run just before this sequence.
  // Factory mode loads the model's production-line defaults.
  if (f.factory) form.LoadFactoryDefaultSettings();
  // The lists the defaults do not decide, the serial rows and the customer codes.
  ParameterServices().RefillPageSerialRowsAndCustomerCodes(form, f);
  // The repeat-last-label list is refilled by the parameter page; its rows are laid out here.
  form.LayoutParameterPage();

  // The toolbar buttons and the pages behind them.
  SetControlShown(form.btnT_Fonts, !compact);
  SetControlShown(form.btnT_CT, !f.canonical.isEmpty());
  SetControlShown(form.btnT_Test, !f.In(TestPageHiddenModels));
  const bool fontLib = f.Ftn(FTNNo_DownloadFontLib_0) || f.In(FirstFamilyWithEmptyModels);
  SetControlShown(form.btnT_DownFontLib, fontLib);
  SetControlShown(form.btnT2_DownFontLib, fontLib);
  // The frame is shown by its page button; here it is only put away when the model has no library.
  if (form.FontLibFrame() && !fontLib) form.FontLibFrame()->hide();
  // The print speeds of the model and resolution.
  form.FillPrintSpeedList();
  // The reset item of the More menu.
  if (form.mitemResetPrinter) form.mitemResetPrinter->setVisible(f.debug);
  // The font stores of the model.
  form.Fonts().ApplyModel(f);
  // Firmware page: the OTA frame, then the page's own rules (the file row, the environment block,
  // the online check).
  const bool ota = f.Ftn(FTNNo_DownloadDFU_Ota);
  if (form.OtaFrame()) {
    form.OtaFrame()->setVisible(ota);
    if (ota) DownloadServices().FirmwareRefreshSelectFileLabel(*form.OtaFrame());
  }
  form.Firmware().ApplyModel(f);
  // The parameter page's More and advanced-settings buttons, its port, basic and other tabs and
  // its switch, network, Bluetooth and tear-off rows.
  ParameterServices().ShowPageButtonsPortTabsAndSwitchRows(form, f);
  // The basic tabs of the window's parameter shell are numbered "1/2" and "2/2".
  form.ParamShell()->NumberBasicTabs();
  // The user-variable frames' texts, each titled with its own number.
  for (QWidget* frame : form.IntelligentVarFrames())
    if (frame) ParameterServices().InitIntelligentVarLanguage(*frame);
  // The code-page row goes with the code-page list, at the end; then the debug settings tab.
  form.ShowDebugSettingsTab();
  // The power-up and head-close actions of the model, and the character set at its first item.
  ParameterServices().FillPagePowerUpHeadCloseAndCharSet(form);
  // The code pages of the model, with the flags and the row.
  form.FillCodepageList();
  // Last, the layout of the user-interface language.
  form.LayoutByLanguage();
}

// ---- Pieces of the window the sequence builds ----

void TfrmSetTool::ApplyPrinterPanelModel(const TModelRuleInput& f) {
  // The cut counter, captioned as a cut count on the compact models.
  const bool cutTimes = f.Ftn(FTNNo_CutTimes) || f.In(FirstFamilyPairModels);
  txtCutTimes1->setVisible(cutTimes);
  lblCutTimes->setVisible(cutTimes);
  lblCutTimes->setText(LangFileText(cutTimes && f.In(CompactModels) ? QStringLiteral("lblByCutTimes")
                                                                    : QStringLiteral("lblCutTimes")));
  // ZN115 PLUS shows its mileage where the others show the cut count and the printed length.
  if (f.canonical == Zn115PlusModel) {
    lblCutTimes->setText(LangFileText(QStringLiteral("lblPrtL")));
    lblPrtL->setText(LangFileText(QStringLiteral("lblMilleage_Reset")));
  } else {
    lblNO->setText(LangFileText(QStringLiteral("lblNo")));
    lblPrtL->setText(LangFileText(QStringLiteral("lblPrtL")));
  }
  // The printer state is shown, never typed into.
  REStatus->setReadOnly(true);
}

void TfrmSetTool::ApplyAboutPanelRule() {
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  if (IsModelInList(canonical, CustomerBrandedModels)) {
    Image1->resize(361, Image1->height());
    QFont font = lblCI->font();
    font.setPointSize(12);
    lblCI->setFont(font);
    lblCI->setText(LangFileText(QStringLiteral("lblCI_Customer")));
  } else if (IsModelInList(canonical, WideAboutPictureModels)) {
    Image1->resize(361, Image1->height());
  } else {
    Image1->resize(210, Image1->height());
    lblCI->setText(QString(8, QLatin1Char(' ')) + LangFileText(QStringLiteral("lblCI")));
  }
}

void TfrmSetTool::FillCodepageList() {
  files_->FillFileTypeList();
  FillCodePageChoice(*this);
}

void TModelControls::Apply(TfrmSetTool& form) {
  ApplyModelControls(form, CurrentModelRuleInput(form));
}

TModelControls& ModelControls() {
  return Replaceable<TModelControls>::Current();
}

std::unique_ptr<TModelControls> SetModelControls(std::unique_ptr<TModelControls> controls) {
  return Replaceable<TModelControls>::Install(std::move(controls));
}
