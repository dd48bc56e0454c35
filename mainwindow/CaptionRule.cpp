#include "mainwindow/CaptionRule.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

using Then = TCaptionThen;

const std::vector<TCaptionRow>& CaptionRuleRows() {
  static const std::vector<TCaptionRow> rows = {
      // Printer panel: printer information and state.
      {"lblPrinter", "Label15"},
      {"grbPrinterInfo", "grbPrinterInfo"},
      {"lblVersion", "lblVersion"},
      {"lblCutTimes", "lblCutTimes"},
      {"lblNo", "lblNO"},
      {"lblPrintLengthUnit", "Label2"},
      {"btnGetPrinterInfo", "btnGetPrinterInfo"},
      // Parameter page: its buttons and the first two tabs.
      {"btnGet", "btnGet"},
      {"btnLoad", "btnLoad"},
      {"btnSave", "btnSave"},
      {"btnSet", "btnSet"},
      {"btnRTC", "btnRTC"},
      {"btnScreen", "btnScreen"},
      {"Lang_Word_FactoryPS", "Button9"},
      {"lblFileSet", "Label35"},
      {"lblFileSet1", "Label36"},
      {"btnReadCurrenetPage",
       "Button22 Button24 Button26 Button28 Button30 Button32 Button34 Button36 Button38 Button40"},
      {"btnSetCurrenetPage",
       "Button23 Button25 Button27 Button29 Button31 Button33 Button35 Button37 Button39 Button41"},
      {"stbSS_tabComSet", "tabComSet tabComSet2"},
      {"lblZPrintMode", "lblZPrintMode lblPrintMode"},
      {"lblRibbon", "lblRibbon"},
      {"lblRibbonParameters", "lblRiband"},
      {"lblCutterRetreat", "lblCutterRetreat"},
      {"lbl2PrintHeight", "lbl2PrintHeight"},
      {"btnSet", "page2BtnHeight"},
      {"lblDetectNumber", "lblDetectNumber"},
      {"lblRFIDMilleage", "lblRFIDMilleage"},
      {"lblCustomerCode", "lblCustomerCode"},
      {"lblRepeatLastLabel", "lblRepeatLastLabel"},
      {"lblDensity", "lbl2Density"},
      {"lblHorizontalOffset", "lbl2HorizontalOffset"},
      {"lblVerticalOffset", "lbl2VerticalOffset"},
      {"lblBuzzerVolume", "lbl2BuzzerVolume Label14"},
      {"lblConsumableDetectionSwitch", "lblDetectionSwitch"},
      {"lblDLabelWidth", "lbl2PageWidth"},
      {"rdoMM", "Label17"},
      {"lblPaperHeight", "lbl2PaperHeight"},
      {"lblAdjust", "Label19 lbl2HeatTime"},
      {"FormETH_lblPort", "lblPort"},
      {"lblTakenPaperUnit", "Label1"},
      {"lblSpeedUnit", "Label13"},
      {"lblStopBits", "Label16"},
      {"lblReprintWhenError", "lblReprintAfterError"},
      {"lblMaximumlen", "lblMaximumLen"},
      {"lblPrintCodepage", "edtlbl_Codepage"},
      {"lblDPI", "edtLbl_Dpi"},
      // IPv6; the per-model layout follows its labels.
      {"lblIPv6", "lblIPv6"},
      {"lbV6SubnetLen", "lbV6SubnetLen"},
      {"lblGate", "lblV6Gateway", Then::LayoutParameterPage},
      // ZPL and DPL tabs, with the lists that follow their labels.
      {"lblZTearOff", "lblZTearOff"},
      {"lblZMediaPowerUp", "lblZMediaPowerUp", Then::FillMediaPowerUpCombo},
      {"lblZHeadClose", "lblZHeadClose", Then::FillHeadCloseCombo},
      {"lblPaperSensor", "lblPaperSensor", Then::FillPaperSensorCombo},
      {"lblSensorSelect", "lblSensorSelect", Then::FillSensorSelectCombo},
      {"lblProtocol", "lblProtocol"},
      {"lblSpeed", "lblSpeed"},
      {"lblDensity", "lblDensity"},
      {"lblZPrintWidth", "lblZPrintWidth"},
      {"lblZControlPrefix", "lblZControlPrefix"},
      {"lblZFormatPrefix", "lblZFormatPrefix"},
      {"lblZDelimiterChar", "lblZDelimiterChar"},
      {"lblZLabelTop", "lblZLabelTop"},
      {"lblZLeftPosition", "lblZLeftPosition"},
      {"lblDLabelWidth", "lblDLabelWidth"},
      {"lblDControlCodes", "lblDControlCodes", Then::FillDplControlCodesCombo},
      {"lblDColumnOffse", "lblDColumnOffse"},
      {"lblDRowOffset", "lblDRowOffset"},
      // Serial port.
      {"lblDataBits", "lblDataBits"},
      {"lblBaudRate", "lblBaudRate"},
      {"lblParity", "lblParity"},
      {"lblFlowControl", "lblFlowControl"},
      // Bluetooth.
      {"lblBTName", "lblBTName"},
      {"lblBTNameLen", "lblBTNameLen"},
      {"lblBTPWD", "lblBTPWD"},
      {"lblBTPWDLen", "lblBTPWDLen"},
      // Ethernet.
      {"lblMAC", "lblMAC lblIPMAC"},
      {"lblDHCP", "lblDHCP Label10"},
      {"lblIP", "lblIP"},
      {"lblSub", "lblSub"},
      {"lblGate", "lblGate"},
      // Wi-Fi.
      {"lblWName", "lblWName"},
      {"lblWNameLen", "lblWNameLen"},
      {"lblBTPWD", "lblWPWD"},
      {"lblWPWDLen", "lblWPWDLen"},
      {"lblWDHCP", "lblWDHCP"},
      {"lblIP", "lblWIP"},
      {"lblSub", "lblWSN"},
      {"lblGate", "lblWGate"},
      {"lblMAC", "lblWMAC"},
      {"lblType", "lblSecretType"},
      {"lblCertificateDownload", "btnDownloadSecret"},
      {"tabOther", "tabOtherA"},
      // State box.
      {"grbPrinterState", "grbPrinterState"},
      {"btnGetState", "btnGetState"},
      // System page.
      {"btnAbout", "btnAbout"},
      {"btnHelp", "btnHelp"},
      // Names no control of the window carries (the automatic-template frame captions its own).
      {"gpbDLFiles", "gpbDLFiles"},
      {"cmbFileType_1", "lblImage_File"},
      {"cmbFileType_2", "lblTemplate_File"},
      {"cmbFileType_3", "lblAutoTmp_File"},
      // Menus.
      {"btnResetPrinter", "mitemResetPrinter"},
      {"lblDLabelWidth", "mitemPaperWidth"},
      {"Lang_BtParameters", "mitembtParameters"},
  };
  return rows;
}

namespace {

// Whether the object lies on the form itself: not in a hosted frame and not in another window the
// form owns (its dialogs have controls of the same names and captions of their own). Menus count as
// the form's.
bool OnForm(const QObject* object, const QWidget* form, const QList<const QWidget*>& frames) {
  for (const QObject* o = object; o && o != form; o = o->parent()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w) continue;
    if (frames.contains(w)) return false;
    if (w->isWindow() && !qobject_cast<const QMenu*>(w)) return false;
  }
  return true;
}

// The tab widget whose page w is, with the page's index; null when w is no page.
QTabWidget* TabsOfPage(const QWidget* w, int& index) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
      index = tabs->indexOf(const_cast<QWidget*>(w));
      return index >= 0 ? tabs : nullptr;
    }
  }
  return nullptr;
}

}  // namespace

QObject* FindFormControl(const QWidget* form, const QString& name, const QList<const QWidget*>& frames) {
  for (QObject* o : form->findChildren<QObject*>(name))
    if (OnForm(o, form, frames)) return o;
  return nullptr;
}

bool SetControlCaption(QObject* control, const QString& text) {
  if (!control) return false;
  if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(text);
    return true;
  }
  if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
    return true;
  }
  if (auto* w = qobject_cast<QWidget*>(control)) {
    int index = -1;
    if (QTabWidget* tabs = TabsOfPage(w, index)) {
      tabs->setTabText(index, text);
      return true;
    }
  }
  // Buttons, labels, edits, menu items and the captioned panel all show a "text".
  if (control->metaObject()->indexOfProperty("text") < 0) return false;
  return control->setProperty("text", text);
}

QString ControlCaption(const QObject* control) {
  if (!control) return QString();
  if (auto* menu = qobject_cast<const QMenu*>(control)) return menu->title();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto* w = qobject_cast<const QWidget*>(control)) {
    int index = -1;
    if (QTabWidget* tabs = TabsOfPage(w, index)) return tabs->tabText(index);
  }
  return control->property("text").toString();
}
