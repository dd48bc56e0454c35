// The parameter page's rules for the model now applied.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <initializer_list>

#include "app/LangSeam.h"
#include "parameters/ParamPage.h"
#include "printer/FTNClass.h"
#include "printer/ModelFacts.h"
#include "printer/ModelLists.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"

namespace {

// The second basic tab's rows, one under the other: each its write-enable box (kept hidden) and
// up to four controls at fixed left edges.
constexpr int kRowPitch = 25;
constexpr int kFirstRowOffset = 15;
constexpr int kLefts[] = {0, 18, 222, 331, 430};

}  // namespace

void TParamPage::ApplyModel(const TModelFacts& f) {
  PlaceTab2Rows(f);

  const TParamShellWidgets& s = Shell();
  const auto showTab = [&](QWidget* tab, bool on) {
    if (const int i = s.stbSS && tab ? s.stbSS->indexOf(tab) : -1; i >= 0) s.stbSS->setTabVisible(i, on);
  };
  const auto show = [](std::initializer_list<QWidget*> controls, bool on) {
    for (QWidget* w : controls)
      if (w) w->setVisible(on);
  };
  const bool pair = f.In(FirstFamilyPairModels);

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
}

void TParamPage::PlaceTab2Rows(const TModelFacts& f) {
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
      w->move(kLefts[i], top);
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
