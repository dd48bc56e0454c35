// The parameter page's rules for the model now applied.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "parameters/FrameWiFiSecret.h"
#include "parameters/NetworkGroups.h"
#include "parameters/ParamPage.h"
#include "parameters/PrinterLanguage.h"
#include "parameters/SerialBtGroups.h"
#include "parameters/core/NetRows.h"
#include "platform/ProfileIni.h"
#include "printer/FTNClass.h"
#include "printer/ModelRuleInput.h"
#include "printer/ModelLists.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"

using ui::RightOf;

namespace {

// The second basic tab's rows, one under the other: each its write-enable box (kept hidden) and
// up to four controls at fixed left edges.
constexpr int kRowPitch = 25;
constexpr int kFirstRowOffset = 15;
constexpr int kLefts[] = {0, 18, 222, 331, 430};

void Show(std::initializer_list<QWidget*> controls, bool on) {
  for (QWidget* w : controls)
    if (w) w->setVisible(on);
}

void ShowAll(const QList<QPointer<QLineEdit>>& edits, bool on) {
  for (QLineEdit* e : edits)
    if (e) e->setVisible(on);
}

// A page of the tab box shown or hidden by its tab.
void ShowTab(const TParamShellWidgets& s, QWidget* tab, bool on) {
  if (const int i = s.stbSS && tab ? s.stbSS->indexOf(tab) : -1; i >= 0) s.stbSS->setTabVisible(i, on);
}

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

QStringList CustomerCodeEntries(const QString& codes, const QString& names) {
  const QStringList c = codes.split(QLatin1Char(','));
  const QStringList n = names.split(QLatin1Char(','));
  if (names.isEmpty() || c.size() != n.size()) return {};
  QStringList out;
  for (qsizetype i = 0; i < c.size(); ++i)
    out << (c[i] == QLatin1String("#0#0#0#0") ? QString() : c[i]) + QLatin1Char('=') + n[i];
  return out;
}

QComboBox* TParamPage::PrintSpeedCombo() const {
  return c.cmbPrintSpeed;
}

void TParamPage::ShowRowsLanguageAndBtTabs(const TModelRuleInput& f) {
  const TParamShellWidgets& s = Shell();
  const auto showTab = [&](QWidget* tab, bool on) { ShowTab(s, tab, on); };
  const auto show = Show;
  const bool pair = f.In(FirstFamilyPairModels);
  const bool gen1 = f.generation == 1;

  // The language tabs' print-width rows are for the second generation outside the width families.
  if (TPrinterLanguagePart* lang = TPrinterLanguagePart::Of(form_)) {
    const auto& l = lang->c;
    show({l.lblZPrintWidth, l.txtZPrintWidth, l.lblmm5, l.lblDLabelWidth, l.txtDLabelWidth, l.lblmm2},
         f.generation == 2 && !f.In(LabelWidthFamilyModels) && !f.In(PrintWidthFamilyModels));
  }
  PlaceTab2Rows(f);

  // The buzzer volume can be set only where the printer has it.
  if (c.cmbBuzzerVolume) c.cmbBuzzerVolume->setEnabled(f.Ftn(FTNNo_Wmqyl_Set) || pair);
  // Language tabs: the second printer list has none.
  showTab(s.tabZPL, !(f.Ftn(FTNNo_GetParaOfZpl_SupportStyle__02_IsN) || f.In(ZplTabHiddenModels)) &&
                        gModelInSecondList == 0);
  showTab(s.tabDPL, !(f.Ftn(FTNNo_GetParaDpl_SupportStyle__02_IsN) || f.In(DplTabHiddenModels)) &&
                        gModelInSecondList == 0);
  // The Bluetooth tab, the heat adjustment and the speed unit.
  showTab(s.tabBT, f.Ftn(FTNNo_Bluetooth_0_tabBT) || pair);
  show({c.cmbHeatAdj, c.Label19}, !f.Ftn(FTNNo_HeatAdj_SupportStyle__02_IsN));
  show({c.Label13}, !f.In(SpeedUnitHiddenModels));
  // The read and set buttons of the tabs.
  for (QPushButton* button : c.tabButtons) show({button}, !f.In(TabButtonsHiddenModels));
  // The reprint-after-error row where either way of asking it is supported.
  bool reprint1 = false, reprint2 = false;
  host_->GetReprintAfterErrorSupport(reprint1, reprint2);
  show({c.lblReprintAfterError, c.cmbReprintAfterError},
       (reprint1 || reprint2) && !f.ShownIn(ReprintRowHiddenShownModels));
  // The clock button.
  show({s.btnRTC}, !(f.Ftn(FTNNo_HLCD) || f.In(ClockButtonHiddenModels)));
  // Ribbon row (the page refilled its list with the model's lists just before), and its support
  // note for the debug log.
  const bool ribbon = f.Ftn(FTNNo_IsRibbon) || pair;
  show({c.cmbRibbon, c.lblRibbon}, ribbon);
  show({c.txtSupport_Ribbon}, f.debugLog);
  if (c.txtSupport_Ribbon)
    c.txtSupport_Ribbon->setText(
        LangText(ribbon ? QStringLiteral("Lang_All_00010024_11") : QStringLiteral("Lang_All_00010023_11")));
  // The first family and the first generation take the parity words from the store.
  if (TSerialBtGroups* serial = TSerialBtGroups::Of(*this);
      serial && gKotugiVar && (f.In(FirstFamilyModels) || gen1))
    Refill(serial->c.cbbParity, gKotugiVar->ParityList,
           [](QStringList* l) { gKotugiVar->FillParityList(l); });
}

void TParamPage::RefillSerialRowsAndCustomerCodes(const TModelRuleInput& f) {
  RefillAfterDefaults();
  const bool byStore = (f.In(FirstFamilyModels) || f.generation == 1) && gKotugiVar;
  if (TSerialBtGroups* serial = TSerialBtGroups::Of(*this)) {
    const auto& r = serial->c;
    // The serial rows where the printer has data bits to set.
    Show({r.cbbDataBits, r.lblDataBits, r.cbbParity, r.lblParity, r.cmbFlowControl, r.lblFlowControl,
          r.cbbStopBits, r.Label16},
         f.Ftn(FTNNo_DataBits));
    // Flow control: the store's words for the first family and generation, else the fixed ones.
    if (r.cmbFlowControl) {
      if (byStore) {
        Refill(r.cmbFlowControl, gKotugiVar->FlowControlList,
               [](QStringList* l) { gKotugiVar->FillFlowControlList(l); });
      } else {
        QStringList items{QStringLiteral("RTS/CTS"), QStringLiteral("XON/XOFF")};
        if (f.Ftn(FTNNo_FlowControl_ValuesType1)) items << QStringLiteral("NONE");
        SetItems(r.cmbFlowControl, items);
      }
    }
    // Stop bits, the same way.
    if (r.cbbStopBits) {
      if (byStore)
        Refill(r.cbbStopBits, gKotugiVar->StopBitsList,
               [](QStringList* l) { gKotugiVar->FillStopBitsList(l); });
      else
        SetItems(r.cbbStopBits, {QStringLiteral("1"), QStringLiteral("2")});
    }
  }
  // Customer codes: the list is cleared in any case.
  if (gKotugiVar) {
    const QString file = gLangDir + QStringLiteral("Number.ini");
    gKotugiVar->CustomerCodeList = CustomerCodeEntries(
        plat::ReadProfileString(file, QStringLiteral("Number"), QStringLiteral("NumberCode")),
        plat::ReadProfileString(file, QStringLiteral("Number"), QStringLiteral("NumberName")));
    if (QComboBox* codes = c.cmbCustomerCode) {
      const QSignalBlocker block(codes);
      gKotugiVar->FillComboFromListValues(codes, &gKotugiVar->CustomerCodeList);
      codes->setCurrentIndex(-1);
    }
  }
}

void TParamPage::ShowButtonsPortTabsAndSwitchRows(const TModelRuleInput& f) {
  const TParamShellWidgets& s = Shell();
  const auto showTab = [&](QWidget* tab, bool on) { ShowTab(s, tab, on); };
  const bool pair = f.In(FirstFamilyPairModels);
  const bool compact = f.In(CompactModels);
  const bool gen1 = f.generation == 1;
  const bool zn115 = f.canonical == Zn115PlusModel;

  // The More button, and the advanced settings as a factory-mode page.
  bool more = f.factory ? !compact : f.Ftn(FTNNo_btnMore_0);
  if (zn115) more = false;
  Show({s.btnMore}, more);
  Show({s.btnAdvancedSettings}, f.factory && f.Ftn(FTNNo_AdvancedSettings_0));
  // The port tabs the model has.
  showTab(s.tabRS232, !(f.Ftn(FTNNo_Port_ComType1__N) || f.In(SerialTabHiddenModels)));
  showTab(s.tabNet, !f.Ftn(FTNNo_Port_ETHType1__N));
  showTab(s.tabV6, f.In(IPv6TabModels) && f.ShownIn(IPv6TabModels));
  showTab(s.tabWifi, !f.Ftn(FTNNo_Port_WifiType1__N));
  // The second basic tab where the model has one.
  showTab(s.tabComSet2,
          f.Ftn(FTNNo_tabComSet2_0) || f.In(ComSet2TabModels) || f.In(ComSet2TabExtraModels) || gen1);
  TNetworkGroups* net = TNetworkGroups::Of(*this);
  // The Wi-Fi security type on the first generation or without a model; the certificate button
  // stays only for an enterprise type.
  if (net) {
    Show({net->c.lblSecretType, net->c.cmbSecretType}, gen1 || f.canonical.isEmpty());
    if (net->c.cmbSecretType) cmbSecretTypeClick(net->c.cmbSecretType->parentWidget());
  }
  showTab(s.tabComSet, !compact);
  // The switch rows and the network rows.
  if (net) {
    const auto& n = net->c;
    Show({n.lblWSwitch, n.cmbWSwitch},
         (gKotugiVar && gKotugiVar->HasWlanSwitchSetting()) || f.In(WlanSwitchRowModels));
    Show({n.lblNetSwitch, n.cmbNetSwitch}, gKotugiVar && gKotugiVar->HasEthSwitchSetting());
    Show({n.lblDNS}, !zn115);
    ShowAll(n.txtdns, !zn115);
    Show({n.Label46}, !zn115);
    Show({n.lblWifiAP_PwdNeeded, n.cmbWifiAP_PwdNeeded},
         WlanKeyRequireOffered(f.Ftn(FTNNo_wlan_key_require_1), f.canonical));
  }
  if (TSerialBtGroups* serial = TSerialBtGroups::Of(*this)) {
    const auto& b = serial->c;
    Show({b.lblBtSwitch, b.cmbBtSwitch}, gKotugiVar && gKotugiVar->HasBtSwitchSetting());
    // Bluetooth simple pairing: its list, and a note in debug mode saying whether it is supported.
    QComboBox* pairing = b.cmbBtSimplePairing;
    if (gKotugiVar)
      Refill(pairing, gKotugiVar->BtSimplePairingList,
             [](QStringList* l) { gKotugiVar->FillBtSimplePairingList(l); });
    const bool supported = f.Ftn(FTNNo_BtSimplePairing_SupportStyle__01_IsY) || pair;
    Show({b.lblBtSimplePairing, pairing}, supported || f.debugLog);
    if (QLineEdit* note = s.txtSupport_BtSimplePairing) {
      note->setVisible(f.debugLog);
      note->setText(LangText(supported ? QStringLiteral("Lang_All_00010024_11")
                                       : QStringLiteral("Lang_All_00010023_11")));
    }
    if (pairing) {
      pairing->setEnabled(supported);
      if (!supported) pairing->setCurrentIndex(-1);
    }
  }
  // The tear-off row, and its unit where the model shows one.
  Show({s.txtTearOff, c.lblZTearOff, c.Label1}, !f.Ftn(FTNNo_TearOff_NotVisible));
  if (f.ShownIn(TearOffUnitHiddenShownModels)) Show({c.Label1}, false);
  // The user-variable tab (the window titles its frames), the RFID test tab and the other-settings
  // tab.
  showTab(s.tabIntelligentVar, f.Ftn(FTNNo_IntelligentVar_Tab) || f.ShownIn(IntelligentVarTabShownModels));
  showTab(s.tabRfidTest, f.Ftn(FTNNo_RfidTest_SupportStyle__01_IsY) || f.In(RfidTestTabModels));
  QString hidden;
  GetOtherTabHiddenModels(hidden);
  showTab(s.tabOtherA,
          !f.In(hidden) && !f.In(OtherTabHiddenNamedModels) && !f.ShownIn(OtherTabHiddenShownModels));
}

void TParamPage::FillPowerUpHeadCloseAndCharSet() {
  FillMediaPowerUpCombo();
  FillHeadCloseCombo();
  // The character set starts at its first item.
  if (QComboBox* charSet = Shell().cmbCharSet; charSet && charSet->count() > 0) charSet->setCurrentIndex(0);
}

void TParamPage::LayoutForModel(const QString& canonical) {
  const bool zn115 = canonical == Zn115PlusModel;
  // Print modes: the store's own list where the printer takes numbers, else the actions.
  if (QComboBox* printMode = c.cmbZPrintMode; printMode && gKotugiVar) {
    const QSignalBlocker block(printMode);
    if (gCmdGeneration == 1 || IsModelInList(canonical, FirstFamilyModels) ||
        IsModelInList(canonical, OwnPrintModeListModels) || gPermissionValue == 1) {
      gKotugiVar->FillZPrintModeList(&gKotugiVar->ZPrintModeList);
      gKotugiVar->FillComboFromListValues(printMode, &gKotugiVar->ZPrintModeList);
    } else {
      gKotugiVar->FillComboItems(printMode, gKotugiVar->PostPrintActionTexts);
    }
    // A filled list shows no choice until the printer's mode is read or the user picks one.
    printMode->setCurrentIndex(-1);
  }

  // The button row under the tabs.
  const TParamShellWidgets& s = Shell();
  const QList<QPushButton*> row{s.btnSet, s.btnGet, s.btnLoad, s.btnSave, s.btnScreen};
  if (!row.contains(nullptr) && s.btnRTC && s.Button9 && s.btnAdvancedSettings && s.btnMore)
    PlaceButtonRow(zn115);

  // The Wi-Fi mode and DHCP lists, from the store.
  if (!gKotugiVar) return;
  TNetworkGroups* net = TNetworkGroups::Of(*this);
  const auto fill = [](QComboBox* combo, const QStringList& list) {
    if (!combo) return;
    const QSignalBlocker block(combo);
    gKotugiVar->FillComboFromListValues(combo, &list);
  };
  gKotugiVar->FillWlanModeList(&gKotugiVar->WlanModeList);
  fill(net ? net->c.cmbWifiMode.data() : nullptr, gKotugiVar->WlanModeList);
  gKotugiVar->FillWlanDhcpList(&gKotugiVar->WlanDhcpList);
  fill(net ? net->c.cmbWifiDhcp.data() : nullptr, gKotugiVar->WlanDhcpList);
}

void TParamPage::PlaceButtonRow(bool zn115) {
  const TParamShellWidgets& s = Shell();
  const QList<QPushButton*> row{s.btnSet, s.btnGet, s.btnLoad, s.btnSave, s.btnScreen};
  QWidget* label35 = s.Label35;
  QWidget* label36 = s.Label36;
  QWidget* divider = s.Panel4;
  const auto setLeft = [](QWidget* w, int left) {
    if (w) w->move(left, w->y());
  };
  if (!zn115) {
    const int lefts[] = {0, 93, 182, 271, 360};
    for (int i = 0; i < row.size(); ++i) row[i]->setGeometry(lefts[i], 393, row[i]->width(), 31);
    s.btnRTC->setGeometry(3, s.btnRTC->y(), s.btnRTC->width(), 31);
    s.Button9->setGeometry(202, s.Button9->y(), s.Button9->width(), 31);
    s.btnAdvancedSettings->setGeometry(435, s.btnAdvancedSettings->y(), s.btnAdvancedSettings->width(), 31);
    for (QWidget* w : {label35, label36, divider})
      if (w) w->hide();
  } else {
    for (QWidget* w : {label35, label36})
      if (w) {
        w->move(w->x(), 400);
        w->show();
      }
    for (QPushButton* b : row) b->setGeometry(b->x(), 430, b->width(), 31);
    s.Button9->hide();
    s.btnRTC->hide();
    if (gLangId == QLatin1String("1046")) {
      setLeft(s.btnLoad, 84);
      setLeft(s.btnSave, RightOf(s.btnLoad) + 10);
      setLeft(s.btnGet, 418);
      setLeft(s.btnSet, RightOf(s.btnGet) + 10);
      setLeft(label35, s.btnLoad->x() + 15);
      setLeft(label36, s.btnGet->x() + 15);
    } else {
      setLeft(s.btnLoad, 64);
      setLeft(s.btnSave, 159);
      setLeft(s.btnGet, 408);
      setLeft(s.btnSet, 503);
    }
    if (divider) {
      // Midway between the load/save pair and the read/write pair.
      const int l = s.btnGet->x();
      divider->setGeometry(l - (l - RightOf(s.btnSave)) / 2, divider->y(), 2, divider->height());
      divider->show();
    }
  }
}

void TParamPage::PlaceTab2Rows(const TModelRuleInput& f) {
  QWidget* tab = Shell().tabComSet2;
  if (!tab) return;
  for (QWidget* w : tab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
  tab2Rows_ = 0;

  const auto in = [&](const QString& list) { return f.In(list); };
  const bool compact = in(CompactModels);
  const bool gen1 = f.generation == 1;
  const bool wlanSwitch = gKotugiVar && gKotugiVar->HasWlanSwitchSetting();

  // A row: the box of its control, then the label, the control and what stands beside it.
  const auto row = [&](QWidget* label, QWidget* control, std::initializer_list<QWidget*> beside = {}) {
    ++tab2Rows_;
    const int top = tab2Rows_ * kRowPitch - kFirstRowOffset;
    QList<QWidget*> line{c.tab2Boxes.value(control), label, control};
    line << QList<QWidget*>(beside);
    for (int i = 0; i < line.size() && i < 5; ++i) {
      QWidget* w = line[i];
      if (!w) continue;
      if (i == 1) {
        // The label takes the room before the controls and its row's pitch, never reaching into
        // the next row.
        w->setGeometry(kLefts[1], top, kLefts[2] - kLefts[1] - 4, kRowPitch);
      } else {
        w->move(kLefts[i], top);
      }
      w->setVisible(i != 0);
    }
  };
  const auto pageWidth = [&] { row(c.lbl2PageWidth, c.txt2PageWidth, {c.Label17}); };
  const auto horizontalOffset = [&] { row(c.lbl2HorizontalOffset, c.txt2HorizontalOffset, {c.Label30}); };
  const auto verticalOffset = [&] { row(c.lbl2VerticalOffset, c.txt2VerticalOffset, {c.Label32}); };
  const auto cutterRetreat = [&] { row(c.lblCutterRetreat, c.cmbCutterRetreat); };

  if (compact) {
    row(c.lblPrintMode, c.cmbPrintMode);
    row(c.lblRiband, c.cmbRiband);
    row(c.lbl2Density, c.txtl2Density, {c.Label24});
    row(c.lbl2BuzzerVolume, c.txt2BuzzerVolume, {c.Label28});
    horizontalOffset();
    verticalOffset();
    if (wlanSwitch || in(WlanSwitchRowModels)) row(c.lblDetectionSwitch, c.cmbDetectionSwitch);
    if (in(Page2PrintHeightModels)) row(c.lbl2PrintHeight, c.txt2PrintHeight, {c.Label27, c.page2BtnHeight});
    if (in(Page2RfidMileageModels)) {
      row(c.lblRFIDMilleage, c.txtRFIDMilleage);
      if (f.factory) row(c.lblCustomerCode, c.cmbCustomerCode);
    }
  }
  if (in(Page2DetectCountModels)) row(c.lblDetectNumber, c.txtDetectNumber, {c.Label29});
  if (in(LabelWidthFamilyModels) || in(PrintWidthFamilyModels)) pageWidth();
  if (f.canonical == Zn115PlusModel) {
    row(c.lbl2PaperHeight, c.txt2PaperHeight, {c.Label34});
    horizontalOffset();
    verticalOffset();
    row(c.lblRepeatLastLabel, c.cmblRepeatLastLabel);
  }
  if (gen1 && in(Page2KeyFamilyModels)) {
    pageWidth();
    cutterRetreat();
    if (in(Page2HeatTimeModels)) row(c.lbl2HeatTime, c.txt2HeatTime, {c.Label31});
  }
  if (in(Page2NetPortModels) || gen1) row(c.lblPort, c.txtport);
  if (in(Page2CutterRetreatModels) && f.generation == 2) cutterRetreat();
}
