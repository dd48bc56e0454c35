// The model-dependent controls of the main window, in the order they are applied. Several steps
// touch the same control (the parity combo is refilled early and may be hidden later, the More
// button is laid out by the parameter page's layout and decided afterwards), so the order below is
// the behaviour: only the final state counts.
#include "mainwindow/ModelControls.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "app/LangFormat.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/Replaceable.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/DownloadServices.h"
#include "downloads/FilesPage.h"
#include "downloads/FirmwareController.h"
#include "downloads/FontsPage.h"
#include "downloads/ScreenFiles.h"
#include "mainwindow/CaptionRule.h"
#include "mainwindow/CodePageChoice.h"
#include "mainwindow/FunctionTestPage.h"
#include "mainwindow/ModelControlsParts.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/FrameWiFiSecret.h"
#include "parameters/ParameterServices.h"
#include "platform/ProfileIni.h"
#include "printer/FTNClass.h"
#include "printer/ModelLists.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"

namespace {

using shell::kPermFwVersionCheck;
// Permission number of the online firmware-version check.
const QString& kZn115 = Zn115PlusModel;

// Fills a combo from a value list of the store, refilled first; no item is chosen afterwards.
void Refill(QComboBox* combo, QStringList& list, const std::function<void(QStringList*)>& fill) {
  if (!combo || !gKotugiVar) return;
  fill(&list);
  const QSignalBlocker block(combo);
  gKotugiVar->FillComboFromListValues(combo, &list);
}

// Fixed items, none chosen: a serial setting shows what the printer holds or what the user picks,
// never the first item by default (a write would send it).
void SetItems(QComboBox* combo, const QStringList& items) {
  if (!combo) return;
  const QSignalBlocker block(combo);
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(-1);
}

}  // namespace

// ---- Facts ----

TModelFacts CurrentModelFacts(const TfrmSetTool& form) {
  TModelFacts f;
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

QStringList CustomerCodeEntries(const QString& codes, const QString& names) {
  const QStringList c = codes.split(QLatin1Char(','));
  const QStringList n = names.split(QLatin1Char(','));
  if (names.isEmpty() || c.size() != n.size()) return {};
  QStringList out;
  for (qsizetype i = 0; i < c.size(); ++i)
    out << (c[i] == QLatin1String("#0#0#0#0") ? QString() : c[i]) + QLatin1Char('=') + n[i];
  return out;
}

// ---- The sequence ----

void ApplyModelControls(TfrmSetTool& form, const TModelFacts& f) {
  const TControlFinder find(form);
  const auto show = [&](const char* name, bool on) { SetControlShown(find(name), on); };
  const auto showAll = [&](std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) show(name, on);
  };
  const auto combo = [&](const char* name) { return qobject_cast<QComboBox*>(find(name)); };
  const auto caption = [&](const char* name, const QString& text) { SetControlCaption(find(name), text); };
  const bool firstFamily = f.In(FirstFamilyModels);
  const bool pair = f.In(FirstFamilyPairModels);
  const bool compact = f.In(CompactModels);
  const bool gen1 = f.generation == 1;
  const bool zn115 = f.canonical == kZn115;

  // The language tabs' print-width rows are for the second generation outside the width families.
  showAll({"lblZPrintWidth", "txtZPrintWidth", "lblmm5", "lblDLabelWidth", "txtDLabelWidth", "lblmm2"},
          f.generation == 2 && !f.In(LabelWidthFamilyModels) && !f.In(PrintWidthFamilyModels));
  // The about panel follows the model's picture rule.
  form.ApplyAboutPanelRule();
  // Whether the model is on the second printer list, which the page's language tabs ask.
  UpdateModelInSecondList(f.canonical, gSecondPrinterList);
  // The parameter page's rules: its second basic tab rebuilt, its tabs, rows and buttons.
  ParameterServices().ApplyPageModelRules(form, f);
  // The first family and the first generation take the parity words from the store.
  if (gKotugiVar && (firstFamily || gen1))
    Refill(combo("cbbParity"), gKotugiVar->ParityList, [](QStringList* l) { gKotugiVar->FillParityList(l); });
  // The cut counter, captioned as a cut count on the compact models.
  const bool cutTimes = f.Ftn(FTNNo_CutTimes) || pair;
  showAll({"txtCutTimes1", "lblCutTimes"}, cutTimes);
  caption("lblCutTimes", LangFileText(cutTimes && compact ? QStringLiteral("lblByCutTimes")
                                                          : QStringLiteral("lblCutTimes")));
  // ZN115 PLUS shows its mileage where the others show the cut count and the printed length.
  if (zn115) {
    caption("lblCutTimes", LangFileText(QStringLiteral("lblPrtL")));
    caption("lblPrtL", LangFileText(QStringLiteral("lblMilleage_Reset")));
  } else {
    caption("lblNO", LangFileText(QStringLiteral("lblNo")));
    caption("lblPrtL", LangFileText(QStringLiteral("lblPrtL")));
  }
  // The printer state is shown, never typed into.
  if (auto* state = qobject_cast<QTextEdit*>(find("REStatus"))) state->setReadOnly(true);
  // The function-test buttons of the model.
  form.FunctionTest().ApplyModel(f);
  form.ScreenFiles().ApplyModel(f);
  // The command-language combo was refilled (no item chosen) and its change handled by the
  // parameter page's model lists, which run just before this sequence.
  // Factory mode loads the model's production-line defaults.
  if (f.factory) form.LoadFactoryDefaultSettings();
  ParameterServices().RefillAfterDefaults(form);
  // The serial rows where the printer has data bits to set.
  showAll({"cbbDataBits", "lblDataBits", "cbbParity", "lblParity", "cmbFlowControl", "lblFlowControl",
           "cbbStopBits", "Label16"},
          f.Ftn(FTNNo_DataBits));
  // The cutter-retreat list and the compact models' lists are refilled by the parameter page.
  // Flow control: the store's words for the first family and generation, else the fixed ones.
  if (QComboBox* flow = combo("cmbFlowControl")) {
    if ((firstFamily || gen1) && gKotugiVar) {
      Refill(flow, gKotugiVar->FlowControlList, [](QStringList* l) { gKotugiVar->FillFlowControlList(l); });
    } else {
      QStringList items{QStringLiteral("RTS/CTS"), QStringLiteral("XON/XOFF")};
      if (f.Ftn(FTNNo_FlowControl_ValuesType1)) items << QStringLiteral("NONE");
      SetItems(flow, items);
    }
  }
  // Stop bits, the same way.
  if (QComboBox* stop = combo("cbbStopBits")) {
    if ((firstFamily || gen1) && gKotugiVar)
      Refill(stop, gKotugiVar->StopBitsList, [](QStringList* l) { gKotugiVar->FillStopBitsList(l); });
    else
      SetItems(stop, {QStringLiteral("1"), QStringLiteral("2")});
  }
  // Customer codes: the list is cleared in any case.
  if (gKotugiVar) {
    const QString file = gLangDir + QStringLiteral("Number.ini");
    gKotugiVar->CustomerCodeList = CustomerCodeEntries(
        plat::ReadProfileString(file, QStringLiteral("Number"), QStringLiteral("NumberCode")),
        plat::ReadProfileString(file, QStringLiteral("Number"), QStringLiteral("NumberName")));
    if (QComboBox* codes = combo("cmbCustomerCode")) {
      const QSignalBlocker block(codes);
      gKotugiVar->FillComboFromListValues(codes, &gKotugiVar->CustomerCodeList);
      codes->setCurrentIndex(-1);
    }
  }
  // The repeat-last-label list is refilled by the parameter page; its rows are laid out here.
  form.LayoutParameterPage();

  // The toolbar buttons and the pages behind them.
  show("btnT_Fonts", !compact);
  show("btnT_CT", !f.canonical.isEmpty());
  show("btnT_Test", !f.In(TestPageHiddenModels));
  const bool fontLib = f.Ftn(FTNNo_DownloadFontLib_0) || f.In(FirstFamilyWithEmptyModels);
  showAll({"btnT_DownFontLib", "btnT2_DownFontLib"}, fontLib);
  // The frame is shown by its page button; here it is only put away when the model has no library.
  if (form.FontLibFrame() && !fontLib) form.FontLibFrame()->hide();
  // The print speeds of the model and resolution.
  form.FillPrintSpeedList();
  // More button and its reset item.
  bool more = f.factory ? !compact : f.Ftn(FTNNo_btnMore_0);
  if (zn115) more = false;
  show("btnMore", more);
  if (form.mitemResetPrinter) form.mitemResetPrinter->setVisible(f.debug);
  // The font stores of the model.
  form.Fonts().ApplyModel(f);
  // Advanced settings are a factory-mode page.
  show("btnAdvancedSettings", f.factory && f.Ftn(FTNNo_AdvancedSettings_0));
  // Firmware page: the OTA frame, then the page's own rules (the file row, the environment block,
  // the online check).
  const bool ota = f.Ftn(FTNNo_DownloadDFU_Ota);
  if (form.OtaFrame()) {
    form.OtaFrame()->setVisible(ota);
    if (ota) DownloadServices().FirmwareRefreshSelectFileLabel(*form.OtaFrame());
  }
  form.Firmware().ApplyModel(f);
  // The port tabs the model has.
  show("tabRS232", !(f.Ftn(FTNNo_Port_ComType1__N) || f.In(SerialTabHiddenModels)));
  show("tabNet", !f.Ftn(FTNNo_Port_ETHType1__N));
  show("tabV6", f.In(IPv6TabModels) && f.ShownIn(IPv6TabModels));
  show("tabWifi", !f.Ftn(FTNNo_Port_WifiType1__N));
  // The code-page flags are decided with the code-page list, at the end.
  // The second basic tab where the model has one.
  show("tabComSet2",
       f.Ftn(FTNNo_tabComSet2_0) || f.In(ComSet2TabModels) || f.In(ComSet2TabExtraModels) || gen1);
  // The Wi-Fi security type on the first generation or without a model.
  showAll({"lblSecretType", "cmbSecretType", "btnDownloadSecret"}, gen1 || f.canonical.isEmpty());
  // The certificate button stays only for an enterprise type.
  if (QWidget* type = find("cmbSecretType")) cmbSecretTypeClick(type->parentWidget());
  // The basic tabs are numbered "1/2" and "2/2".
  if (auto* tabs = qobject_cast<QTabWidget*>(find("stbSS"))) {
    const QString basic = LangFileText(QStringLiteral("stbSS_tabComSet"));
    for (const auto& [name, suffix] : {std::pair{"tabComSet", " 1/2"}, std::pair{"tabComSet2", " 2/2"}})
      if (const int i = tabs->indexOf(find(name)); i >= 0)
        tabs->setTabText(i, basic + QString::fromLatin1(suffix));
  }
  show("tabComSet", !compact);
  // The switch rows and the network rows.
  showAll({"lblWSwitch", "cmbWSwitch"},
          (gKotugiVar && gKotugiVar->HasWlanSwitchSetting()) || f.In(WlanSwitchRowModels));
  showAll({"lblNetSwitch", "cmbNetSwitch"}, gKotugiVar && gKotugiVar->HasEthSwitchSetting());
  showAll({"lblDNS", "txtdns1", "txtdns2", "txtdns3", "txtdns4", "Label46"}, !zn115);
  showAll({"lblWifiAP_PwdNeeded", "cmbWifiAP_PwdNeeded"}, f.Ftn(FTNNo_wlan_key_require_1) || pair);
  showAll({"lblBtSwitch", "cmbBtSwitch"}, gKotugiVar && gKotugiVar->HasBtSwitchSetting());
  // Bluetooth simple pairing: its list, and a note in debug mode saying whether it is supported.
  {
    QComboBox* pairing = combo("cmbBtSimplePairing");
    if (gKotugiVar)
      Refill(pairing, gKotugiVar->BtSimplePairingList,
             [](QStringList* l) { gKotugiVar->FillBtSimplePairingList(l); });
    const bool supported = f.Ftn(FTNNo_BtSimplePairing_SupportStyle__01_IsY) || pair;
    showAll({"lblBtSimplePairing", "cmbBtSimplePairing"}, supported || f.debugLog);
    QWidget* note = find("txtSupport_BtSimplePairing");
    SetControlShown(note, f.debugLog);
    SetControlCaption(note, LangText(supported ? QStringLiteral("Lang_All_00010024_11")
                                               : QStringLiteral("Lang_All_00010023_11")));
    if (pairing) {
      pairing->setEnabled(supported);
      if (!supported) pairing->setCurrentIndex(-1);
    }
  }
  // The tear-off row, and its unit where the model shows one.
  showAll({"txtTearOff", "lblZTearOff", "Label1"}, !f.Ftn(FTNNo_TearOff_NotVisible));
  if (f.ShownIn(TearOffUnitHiddenShownModels)) show("Label1", false);
  // The user-variable tab, each frame titled with its number.
  show("tabIntelligentVar", f.Ftn(FTNNo_IntelligentVar_Tab) || f.ShownIn(IntelligentVarTabShownModels));
  for (int i = 0; i < form.IntelligentVarFrames().size(); ++i) {
    QWidget* frame = form.IntelligentVarFrames()[i];
    if (!frame) continue;
    ParameterServices().InitIntelligentVarLanguage(*frame);
    if (auto* title = frame->findChild<QWidget*>(QStringLiteral("lblIntelligentVar")))
      SetControlCaption(title, FormatLangText(LangText(QStringLiteral("Lang_Word_IntelligentVar_21")),
                                              {QString::number(i + 1)}));
  }
  // The RFID test tab and the other-settings tab.
  show("tabRfidTest", f.Ftn(FTNNo_RfidTest_SupportStyle__01_IsY) || f.In(RfidTestTabModels));
  {
    QString hidden;
    GetOtherTabHiddenModels(hidden);
    show("tabOtherA",
         !f.In(hidden) && !f.In(OtherTabHiddenNamedModels) && !f.ShownIn(OtherTabHiddenShownModels));
  }
  // The code-page row goes with the code-page list, at the end; then the debug settings tab.
  form.ShowDebugSettingsTab();
  // The power-up and head-close actions of the model.
  ParameterServices().FillMediaPowerUpCombo(form);
  ParameterServices().FillHeadCloseCombo(form);
  // The DHCP list is refilled by the network groups; the character set starts at its first item.
  if (QComboBox* charSet = combo("cmbCharSet"); charSet && charSet->count() > 0) charSet->setCurrentIndex(0);
  // The code pages of the model, with the flags and the row.
  form.FillCodepageList();
  // Last, the layout of the user-interface language.
  form.LayoutByLanguage();
}

// ---- Pieces of the window the sequence builds ----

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
  ApplyModelControls(form, CurrentModelFacts(form));
}

TModelControls& ModelControls() {
  return Replaceable<TModelControls>::Current();
}

std::unique_ptr<TModelControls> SetModelControls(std::unique_ptr<TModelControls> controls) {
  return Replaceable<TModelControls>::Install(std::move(controls));
}
