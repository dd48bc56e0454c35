// The texts of the parameter page in the current language: each caption is the text of its
// control's own name, the fixed lists take their item keys, and the message texts of the pages are
// loaded with them.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <utility>

#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "parameters/NetworkGroups.h"
#include "parameters/ParamPage.h"
#include "parameters/SerialBtGroups.h"

namespace {

// A fixed list refilled in the new language; the chosen item stays chosen.
void FillKeepingIndex(QComboBox* combo, const QStringList& keys) {
  if (!combo) return;
  const int index = combo->currentIndex();
  combo->clear();
  for (const QString& key : keys) combo->addItem(LangFileText(key));
  combo->setCurrentIndex(index < combo->count() ? index : -1);
}

}  // namespace

void TParamPage::ApplyLanguage() {
  LoadWindowLangMessages();
  for (QLabel* label : {c.lblRibbon.data(),
                        c.lblZPrintMode.data(),
                        c.lblMaximumLen.data(),
                        c.lblZTearOff.data(),
                        c.lblSensorSelect.data(),
                        c.lblZMediaPowerUp.data(),
                        c.lblZHeadClose.data(),
                        c.lblProtocol.data(),
                        c.Label14.data(),
                        c.lblSpeed.data(),
                        c.lblDensity.data(),
                        c.lblPaperSensor.data(),
                        c.lblReprintAfterError.data(),
                        c.Label19.data(),
                        c.Label1.data(),
                        c.Label13.data(),
                        c.lblPrintMode.data(),
                        c.lblRiband.data(),
                        c.lblDetectionSwitch.data(),
                        c.lblCutterRetreat.data(),
                        c.lblCustomerCode.data(),
                        c.lbl2Density.data(),
                        c.lblDetectNumber.data(),
                        c.lblRFIDMilleage.data(),
                        c.lbl2PaperHeight.data(),
                        c.lbl2BuzzerVolume.data(),
                        c.lbl2HorizontalOffset.data(),
                        c.lblRepeatLastLabel.data(),
                        c.lbl2VerticalOffset.data(),
                        c.lblPort.data(),
                        c.lbl2PageWidth.data(),
                        c.lbl2HeatTime.data(),
                        c.lbl2PrintHeight.data(),
                        c.Label24.data(),
                        c.Label28.data(),
                        c.Label29.data(),
                        c.Label34.data(),
                        c.Label17.data(),
                        c.Label31.data(),
                        c.Label27.data(),
                        c.Label30.data(),
                        c.Label32.data()})
    if (label) label->setText(LangFileText(label->objectName()));
  if (auto* serial = form_.findChild<QLabel*>(QStringLiteral("lblNO")))
    serial->setText(LangFileText(QStringLiteral("lblNo")));
  for (QPushButton* button : {Shell().btnGet, Shell().btnSet, c.page2BtnHeight.data()})
    if (button) button->setText(LangFileText(button->objectName()));
  for (int i = 0; i < c.tabButtons.size(); ++i)
    if (c.tabButtons[i])
      c.tabButtons[i]->setText(
          LangText(i % 2 == 0 ? QStringLiteral("Lang_Word_Read") : QStringLiteral("Lang_Word_Set")));
  // The reading panel is the window's own panel kind; its caption is its "text" property.
  if (Shell().pnlReading) Shell().pnlReading->setProperty("text", LangFileText(QStringLiteral("pnlReading")));

  // The two basic tabs share one caption, told apart by their page numbers.
  if (QTabWidget* tabs = Shell().stbSS) {
    const QString basic = LangFileText(QStringLiteral("stbSS_tabComSet"));
    for (const auto& [tab, suffix] :
         {std::pair{Shell().tabComSet, " 1/2"}, std::pair{Shell().tabComSet2, " 2/2"}}) {
      const int index = tabs->indexOf(tab);
      if (index >= 0) tabs->setTabText(index, basic + QString::fromLatin1(suffix));
    }
  }

  // The unit label of the maximum length follows the unit switch.
  const auto* inch = form_.findChild<QRadioButton*>(QStringLiteral("rdoInch"));
  const auto* mm = form_.findChild<QRadioButton*>(QStringLiteral("rdoMM"));
  if (c.lblmm1 && inch && mm) c.lblmm1->setText((inch->isChecked() ? inch : mm)->text());

  FillKeepingIndex(c.cmbCutterType, {QStringLiteral("lblCutter_Full"), QStringLiteral("lblCutter_Half")});
  FillKeepingIndex(c.cmbBuzzerVolume,
                   {QStringLiteral("cmbBuzzerVolume1"), QStringLiteral("cmbBuzzerVolume2"),
                    QStringLiteral("cmbBuzzerVolume3"), QStringLiteral("cmbBuzzerVolume4")});
  rangeWord_ = LangFileText(QStringLiteral("lbl_to"));

  FillMediaPowerUpCombo();
  FillHeadCloseCombo();
  FillPaperSensorCombo(1);
  FillSensorSelectCombo(1);
  if (TNetworkGroups* net = TNetworkGroups::Of(*this)) net->ApplyLanguage();
  if (TSerialBtGroups* serialBt = TSerialBtGroups::Of(*this)) serialBt->ApplyLanguage();
}
