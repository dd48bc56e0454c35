// The combos of the basic tabs by themselves: their fillers from the session store's value lists,
// the enabling that follows the paper type, the cutter type that follows the print mode, and the
// density range that follows the command language.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "parameters/NetworkGroups.h"
#include "parameters/ParamPage.h"
#include "parameters/SerialBtGroups.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace {

// Refills a store list and puts its display texts into the combo (no item selected afterwards).
template <class Fill>
void Refill(QComboBox* combo, QStringList TKotugiVar::*member, Fill fill) {
  if (!gKotugiVar) return;
  QStringList* list = &(gKotugiVar->*member);
  fill(list);
  gKotugiVar->FillComboFromListValues(combo, list);
  // A combo picks its first item when it gets items; a refilled list shows no choice until one is
  // read or made.
  if (combo) combo->setCurrentIndex(-1);
}

// The paper-type rule for one combo: enabled unless the continuous paper type is chosen, or, with
// the second feature, only while it is chosen; the first feature keeps it enabled.
void ApplyPaperRule(QComboBox* combo, const QString& keepEnabled, const QString& onlyContinuous, int paper) {
  if (!combo) return;
  combo->setEnabled(true);
  if (FeatureSupported(keepEnabled)) return;
  const bool continuous = gPaperContinuousIndex != -1 && paper == gPaperContinuousIndex;
  if (FeatureSupported(onlyContinuous))
    combo->setEnabled(continuous);
  else if (continuous)
    combo->setEnabled(false);
}

}  // namespace

void TParamPage::FillPaperSensorCombo(int mode) {
  Refill(c.cmbPaperSensor, &TKotugiVar::PaperSensorList,
         [mode](QStringList* l) { gKotugiVar->FillPaperSensorList(l, mode); });
}

void TParamPage::FillSensorSelectCombo(int mode) {
  Refill(c.cmbSensorSelect, &TKotugiVar::SensorSelectList,
         [mode](QStringList* l) { gKotugiVar->FillSensorSelectList(l, mode); });
}

void TParamPage::FillMediaPowerUpCombo() {
  Refill(c.cmbZMediaPowerUp, &TKotugiVar::MediaPowerUpList,
         [](QStringList* l) { gKotugiVar->FillMediaPowerUpList(l); });
}

void TParamPage::FillHeadCloseCombo() {
  Refill(c.cmbZHeadClose, &TKotugiVar::HeadCloseList,
         [](QStringList* l) { gKotugiVar->FillHeadCloseList(l); });
}

void TParamPage::FillReprintAfterErrorCombo() {
  const int mode = gCmdGeneration == 1 ? 2 : 1;
  Refill(c.cmbReprintAfterError, &TKotugiVar::ReprintAfterErrorList,
         [mode](QStringList* l) { gKotugiVar->FillReprintAfterErrorList(l, mode); });
}

void TParamPage::FillDplControlCodesCombo() {
  Refill(form_.findChild<QComboBox*>(QStringLiteral("cmbDControlCodes")), &TKotugiVar::DplControlCodeList,
         [](QStringList* l) { gKotugiVar->FillDplControlCodesList(l); });
}

void TParamPage::cmbPaperSensorChange() {
  const int paper = c.cmbPaperSensor ? c.cmbPaperSensor->currentIndex() : -1;
  ApplyPaperRule(c.cmbZHeadClose, FTNNo_ZHeadClose_PaperS_1, FTNNo_ZHeadClose_PaperS_2_continuous_1, paper);
  ApplyPaperRule(c.cmbZMediaPowerUp, FTNNo_ZMediaPowerUp_PaperS_1, FTNNo_ZMediaPowerUp_PaperS_2_continuous_1,
                 paper);
  if (!host_->SensorAutoSelect() || FeatureSupported(FTNNo_SensorSelect_PaperS_1) || !c.cmbSensorSelect)
    return;
  if (gPaperGapIndex != -1 && paper == gPaperGapIndex && gSensorTransmissiveIndex != -1)
    c.cmbSensorSelect->setCurrentIndex(gSensorTransmissiveIndex);
  else if (gSensorReflectiveIndex != -1)
    c.cmbSensorSelect->setCurrentIndex(gSensorReflectiveIndex);
}

void TParamPage::cmbZPrintModeChange() {
  QString code;
  if (gKotugiVar && c.cmbZPrintMode) {
    int found = 0;
    code = gKotugiVar->FindNameByValue(c.cmbZPrintMode->currentText(), &gKotugiVar->ZPrintModeList, found);
  }
  const bool gen1 = gCmdGeneration == 1;
  // The cutter retreat is left as it was read (or without a choice): the mode says nothing of the
  // printer's retreat, and its first item put in its place would go out as one nobody chose.
  if (c.cmbCutterType) {
    if (gen1 && (code == QLatin1String("1") || code == QLatin1String("5"))) {
      c.cmbCutterType->setCurrentIndex(0);
      c.cmbCutterType->setVisible(true);
      c.cmbCutterType->setEnabled(false);
    } else if (gen1 && code == QLatin1String("10")) {
      c.cmbCutterType->setVisible(true);
      c.cmbCutterType->setEnabled(true);
    } else {
      c.cmbCutterType->setCurrentIndex(-1);
      c.cmbCutterType->setVisible(false);
      c.cmbCutterType->setEnabled(false);
    }
  }
  cmbCutterTypeChange();
}

// A cutter type chosen leaves the retreat as it is (see cmbZPrintModeChange).
void TParamPage::cmbCutterTypeChange() {}

namespace {

constexpr int kDensityMaxShort = 15;
constexpr int kDensityMaxLong = 30;

int DensityMaxOf(const QString& language) {
  return language == QLatin1String("TSPL") || language == QLatin1String("EPL") ? kDensityMaxShort
                                                                               : kDensityMaxLong;
}

}  // namespace

void TParamPage::UpdateDensityRange() {
  QString word = rangeWord_;
  if (word.isEmpty()) word = QStringLiteral("to");
  // The language the printer runs, read or chosen; while none is known, the narrowest range of the
  // model's languages, so that no density goes out that the printer's language may not take.
  int max = kDensityMaxLong;
  if (c.cmbProtocol && c.cmbProtocol->currentIndex() >= 0) {
    max = DensityMaxOf(c.cmbProtocol->currentText());
  } else if (c.cmbProtocol) {
    for (int i = 0; i < c.cmbProtocol->count(); ++i) max = std::min(max, DensityMaxOf(c.cmbProtocol->itemText(i)));
  }
  // The check takes the range in every language; only the caption has a form of its own here.
  if (gKotugiVar) {
    gKotugiVar->DensityMin = 0;
    gKotugiVar->DensityMax = max;
  }
  QString shown, canonical;
  host_->GetSelectedModelNames(shown, canonical);
  const QString model = gKotugiVar ? gKotugiVar->GetPrtModel() : canonical;
  if (IsModelInList(model, RussianDensityCaptionModels) && gLangId == QLatin1String("1049")) {
    if (c.Label7) c.Label7->setText(QString::number(max) + QStringLiteral(" максимум"));
    return;
  }
  if (c.Label7) c.Label7->setText(QStringLiteral("0 ") + word + QLatin1Char(' ') + QString::number(max));
}

void TParamPage::RefillAfterDefaults() {
  if (!gKotugiVar) return;
  Refill(c.cmbCutterRetreat, &TKotugiVar::CutterRetreatList,
         [](QStringList* l) { gKotugiVar->FillCutterRetreatList(l); });
  Refill(c.cmbPrintMode, &TKotugiVar::FamilyPrintModeList,
         [](QStringList* l) { gKotugiVar->FillFamilyPrintModeList(l); });
  Refill(c.cmbRiband, &TKotugiVar::FamilyRibbonList,
         [](QStringList* l) { gKotugiVar->FillFamilyRibbonList(l); });
}

void TParamPage::ApplyModelLists() {
  if (!gKotugiVar) return;
  const TParamSnapshot x = TakeContext();
  Refill(c.cmbRibbon, &TKotugiVar::RibbonList, [](QStringList* l) { gKotugiVar->FillRibbonList(l); });
  // The key-path printers take print-mode codes; the others the post-print action words.
  if (x.generation == 1 || x.InList(FirstFamilyModels) || x.InList(KeyFrameOnlyModels) || x.permission == 1)
    Refill(c.cmbZPrintMode, &TKotugiVar::ZPrintModeList,
           [](QStringList* l) { gKotugiVar->FillZPrintModeList(l); });
  else {
    gKotugiVar->FillComboItems(c.cmbZPrintMode, gKotugiVar->PostPrintActionTexts);
    if (c.cmbZPrintMode) c.cmbZPrintMode->setCurrentIndex(-1);
  }
  // The language shows none until one is read or picked: its first item (AUTO) would switch a
  // printer to a language nobody chose.
  Refill(c.cmbProtocol, &TKotugiVar::ProtocolList, [](QStringList* l) { gKotugiVar->FillProtocolList(l); });
  UpdateDensityRange();
  FillMediaPowerUpCombo();
  FillHeadCloseCombo();
  RefillAfterDefaults();
  Refill(c.cmbDetectionSwitch, &TKotugiVar::DetectionSwitchList,
         [](QStringList* l) { gKotugiVar->FillDetectionSwitchList(l); });
  Refill(c.cmblRepeatLastLabel, &TKotugiVar::RepeatLastLabelList,
         [](QStringList* l) { gKotugiVar->FillRepeatLastLabelList(l); });
  gKotugiVar->FillComboFromListValues(c.cmbCustomerCode, &gKotugiVar->CustomerCodeList);
  if (c.cmbCustomerCode) c.cmbCustomerCode->setCurrentIndex(-1);
  host_->FillPrintSpeedList();
  const bool zn115 = x.InList(Zn115PlusModels);
  for (QLabel* tip : {c.Label30.data(), c.Label32.data()}) {
    if (!tip) continue;
    const QString key = !zn115             ? tip->objectName()
                        : tip == c.Label30 ? QStringLiteral("lblHorizontalOffsetTip")
                                           : QStringLiteral("lblVerticalOffsetTip");
    tip->setText(LangFileText(key));
  }
  if (TNetworkGroups* net = TNetworkGroups::Of(*this)) net->ApplyModel(x);
  if (TSerialBtGroups* serialBt = TSerialBtGroups::Of(*this)) serialBt->ApplyModel(x);
}
