// The texts of the parameter page in the current language: the captions of the controls the page
// builds, the fixed lists with their item keys, and the lists whose texts the session store gives.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/LangRoutines.h"
#include "app/ui/LangWidgets.h"
#include "parameters/NetworkGroups.h"
#include "parameters/ParamPage.h"
#include "parameters/SerialBtGroups.h"

namespace {

// A fixed list refilled in the new language with no choice: its first item would be a value
// nobody read or picked.
void FillUnchosen(QComboBox* combo, const QStringList& keys) {
  if (!combo) return;
  const QSignalBlocker block(combo);
  combo->clear();
  for (const QString& key : keys) combo->addItem(LangFileText(key));
  combo->setCurrentIndex(-1);
}

}  // namespace

void TParamPage::ApplyLanguage() {
  ApplyCaptionKeys({
      // tabComSet
      {c.lblRibbon, "lblRibbon"},
      {c.lblZPrintMode, "lblZPrintMode"},
      {c.lblMaximumLen, "lblMaximumlen"},
      {c.lblZTearOff, "lblZTearOff"},
      {c.Label1, "lblTakenPaperUnit"},
      {c.lblSensorSelect, "lblSensorSelect"},
      {c.lblZMediaPowerUp, "lblZMediaPowerUp"},
      {c.lblZHeadClose, "lblZHeadClose"},
      {c.lblProtocol, "lblProtocol"},
      {c.Label14, "lblBuzzerVolume"},
      {c.lblSpeed, "lblSpeed"},
      {c.Label13, "lblSpeedUnit"},
      {c.lblDensity, "lblDensity"},
      {c.lblPaperSensor, "lblPaperSensor"},
      {c.lblReprintAfterError, "lblReprintWhenError"},
      {c.Label19, "lblAdjust"},
      // tabComSet2
      {c.lblPrintMode, "lblZPrintMode"},
      {c.lblRiband, "lblRibbonParameters"},
      {c.lblDetectionSwitch, "lblConsumableDetectionSwitch"},
      {c.lblCutterRetreat, "lblCutterRetreat"},
      {c.lblCustomerCode, "lblCustomerCode"},
      {c.lbl2Density, "lblDensity"},
      {c.lblDetectNumber, "lblDetectNumber"},
      {c.lblRFIDMilleage, "lblRFIDMilleage"},
      {c.lbl2PaperHeight, "lblPaperHeight"},
      {c.lbl2BuzzerVolume, "lblBuzzerVolume"},
      {c.lbl2HorizontalOffset, "lblHorizontalOffset"},
      {c.lblRepeatLastLabel, "lblRepeatLastLabel"},
      {c.lbl2VerticalOffset, "lblVerticalOffset"},
      {c.lblPort, "FormETH_lblPort"},
      {c.lbl2PageWidth, "lblDLabelWidth"},
      {c.Label17, "rdoMM"},
      {c.lbl2HeatTime, "lblAdjust"},
      {c.lbl2PrintHeight, "lbl2PrintHeight"},
      {c.page2BtnHeight, "btnSet"},
      // The ranges and units beside the second tab's edits (the offsets' hints follow the model).
      {c.Label24, "Label24"},
      {c.Label29, "Label29"},
      {c.Label34, "Label34"},
      {c.Label28, "Label28"},
      {c.Label31, "Label31"},
      {c.Label27, "Label27"},
  });
  for (int i = 0; i < c.tabButtons.size(); ++i)
    SetControlCaption(c.tabButtons[i],
                      LangFileText(i % 2 == 0 ? "btnReadCurrenetPage" : "btnSetCurrenetPage"));
  // The maximum length is shown in the unit the user chose.
  SetControlCaption(c.lblmm1, host_->LengthUnitCaption());
  rangeWord_ = LangFileText(QStringLiteral("lbl_to"));

  FillMediaPowerUpCombo();
  FillHeadCloseCombo();
  FillPaperSensorCombo(1);
  FillSensorSelectCombo(1);
  if (TNetworkGroups* net = TNetworkGroups::Of(*this)) net->ApplyLanguage();
  if (TSerialBtGroups* serialBt = TSerialBtGroups::Of(*this)) serialBt->ApplyLanguage();
}

void TParamPage::ApplyLanguageLists() {
  FillUnchosen(c.cmbCutterType, {QStringLiteral("lblCutter_Full"), QStringLiteral("lblCutter_Half")});
  FillUnchosen(c.cmbBuzzerVolume, {QStringLiteral("cmbBuzzerVolume1"), QStringLiteral("cmbBuzzerVolume2"),
                                   QStringLiteral("cmbBuzzerVolume3"), QStringLiteral("cmbBuzzerVolume4")});
  if (TNetworkGroups* net = TNetworkGroups::Of(*this)) net->ApplyLanguageLists();
}

void TParamPage::ApplyStoreLanguage() {
  if (TNetworkGroups* net = TNetworkGroups::Of(*this)) net->ApplyStoreLanguage();
  if (TSerialBtGroups* serialBt = TSerialBtGroups::Of(*this)) serialBt->ApplyStoreLanguage();
}
