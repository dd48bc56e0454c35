// The controls of the parameter page that the page itself owns: the two basic-settings tabs, the
// write-enable boxes of every tab and the read and set buttons of the tabs. They are placed on the
// tabs the window shell made; the shell's own controls of these tabs are moved into their rows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include "app/ui/WidgetFactory.h"
#include "parameters/ParamPage.h"

namespace {

constexpr int kRowTop = 10;
constexpr int kRowStep = 30;
constexpr int kLabelWidth = 110;
constexpr int kComboWidth = 130;
constexpr int kEditWidth = 80;
constexpr int kRowHeight = 22;
constexpr int kBoxSize = 18;

using ui::adopt::Make;

QWidget* Tab(QWidget& form, const char* name) {
  return form.findChild<QWidget*>(QString::fromLatin1(name));
}

// One row of a column: the write-enable box, the label and the control, then an optional unit.
struct Column {
  QWidget* tab;
  int left;
  int row = 0;
  int Top() const { return kRowTop + row * kRowStep; }
  QCheckBox* RowBox(const char* box) {
    auto* b = Make<QCheckBox>(tab, box, left, Top() + 2, kBoxSize, kBoxSize);
    return b;
  }
  QLabel* RowLabel(const char* label) {
    return Make<QLabel>(tab, label, left + 20, Top() + 2, kLabelWidth, 18);
  }
  template <class T>
  T* RowControl(const char* name, int width) {
    return Make<T>(tab, name, left + 20 + kLabelWidth + 4, Top(), width, kRowHeight);
  }
  QLabel* RowUnit(const char* name, int width = 80) {
    return Make<QLabel>(tab, name, left + 20 + kLabelWidth + 4 + kEditWidth + 4, Top() + 2, width, 18);
  }
};

}  // namespace

void TParamPage::BuildControls() {
  QWidget& f = form_;
  QWidget* tab1 = Tab(f, "tabComSet");
  QWidget* tab2 = Tab(f, "tabComSet2");
  if (!tab1 || !tab2) return;

  // ---- tabComSet ----
  Column a{tab1, 4};
  Column b{tab1, 330};
  QList<QPointer<QCheckBox>> boxes1;  // in registration order below
  auto combo = [&](Column& col, const char* box, const char* label, const char* name, QPointer<QLabel>& l,
                   QPointer<QComboBox>& cmb) {
    col.RowBox(box);
    l = col.RowLabel(label);
    cmb = col.RowControl<QComboBox>(name, kComboWidth);
    ++col.row;
  };
  auto edit = [&](Column& col, const char* box, const char* label, const char* name, QPointer<QLabel>& l,
                  QPointer<QLineEdit>& e) {
    col.RowBox(box);
    l = col.RowLabel(label);
    e = col.RowControl<QLineEdit>(name, kEditWidth);
  };
  combo(a, "chkRwFlag_Ribbon", "lblRibbon", "cmbRibbon", c.lblRibbon, c.cmbRibbon);
  // The ribbon's support note, beside its combo; the model-dependent controls show it for debugging.
  auto* ribbonNote =
      Make<QLineEdit>(tab1, "txtSupport_Ribbon", a.left + 20 + kLabelWidth + 4 + kComboWidth + 4,
                      c.cmbRibbon->y(), 56, kRowHeight);
  ribbonNote->setReadOnly(true);
  ribbonNote->hide();
  combo(a, "chkRwFlag_ZPrintMode", "lblZPrintMode", "cmbZPrintMode", c.lblZPrintMode, c.cmbZPrintMode);
  c.cmbCutterType = Make<QComboBox>(tab1, "cmbCutterType", a.left + 20 + kLabelWidth + 4 + kComboWidth + 4,
                                    c.cmbZPrintMode->y(), 56, kRowHeight);
  c.cmbCutterType->hide();
  c.cmbCutterType->setEnabled(false);
  edit(a, "chkRwFlag_MaxiMumLen", "lblMaximumLen", "txtMaxiMumLen", c.lblMaximumLen, c.txtMaxiMumLen);
  c.lblmm1 = a.RowUnit("lblmm1");
  ++a.row;
  edit(a, "chkRwFlag_TearOff", "lblZTearOff", "txtTearOff", c.lblZTearOff, c.txtTearOff);
  c.Label1 = a.RowUnit("Label1");
  ++a.row;
  combo(a, "chkRwFlag_SensorSelect", "lblSensorSelect", "cmbSensorSelect", c.lblSensorSelect,
        c.cmbSensorSelect);
  combo(a, "chkRwFlag_ZMediaPowerUp", "lblZMediaPowerUp", "cmbZMediaPowerUp", c.lblZMediaPowerUp,
        c.cmbZMediaPowerUp);
  combo(a, "chkRwFlag_ZHeadClose", "lblZHeadClose", "cmbZHeadClose", c.lblZHeadClose, c.cmbZHeadClose);

  combo(b, "chkRwFlag_Protocol", "lblProtocol", "cmbProtocol", c.lblProtocol, c.cmbProtocol);
  combo(b, "chkRwFlag_BuzzerVolume", "Label14", "cmbBuzzerVolume", c.Label14, c.cmbBuzzerVolume);
  combo(b, "chkRwFlag_Speed", "lblSpeed", "cmbPrintSpeed", c.lblSpeed, c.cmbPrintSpeed);
  --b.row;
  c.Label13 = Make<QLabel>(tab1, "Label13", c.cmbPrintSpeed->geometry().right() + 5, b.Top() + 2, 40, 18);
  ++b.row;
  edit(b, "chkRwFlag_Density", "lblDensity", "txtDensity", c.lblDensity, c.txtDensity);
  c.Label7 = b.RowUnit("Label7", 120);
  ++b.row;
  combo(b, "chkRwFlag_PaperSensor", "lblPaperSensor", "cmbPaperSensor", c.lblPaperSensor, c.cmbPaperSensor);
  combo(b, "chkRwFlag_ReprintAfterError", "lblReprintAfterError", "cmbReprintAfterError",
        c.lblReprintAfterError, c.cmbReprintAfterError);
  combo(b, "chkRwFlag_HeatAdj", "Label19", "cmbHeatAdj", c.Label19, c.cmbHeatAdj);
  for (int i = 0; i <= 10; ++i) c.cmbHeatAdj->addItem(QString::number(i));

  // The serial number of the printer box keeps its row under the settings.
  if (auto* lblNO = tab1->findChild<QLabel*>(QStringLiteral("lblNO")))
    lblNO->setGeometry(a.left + 20, a.Top() + 2, kLabelWidth, 18);
  if (auto* txtNO = tab1->findChild<QLineEdit*>(QStringLiteral("txtNO")))
    txtNO->setGeometry(a.left + 20 + kLabelWidth + 4, a.Top(), 160, kRowHeight);
  c.Button11 = tab1->findChild<QPushButton*>(QStringLiteral("Button11"));
  if (c.Button11) c.Button11->setGeometry(a.left + 20 + kLabelWidth + 4 + 166, a.Top() - 2, 80, 26);

  // ---- tabComSet2 ----
  Column l{tab2, 4};
  Column r{tab2, 330};
  combo(l, "chkPrintMode", "lblPrintMode", "cmbPrintMode", c.lblPrintMode, c.cmbPrintMode);
  combo(l, "chkRiband", "lblRiband", "cmbRiband", c.lblRiband, c.cmbRiband);
  combo(l, "CheckBox6", "lblDetectionSwitch", "cmbDetectionSwitch", c.lblDetectionSwitch,
        c.cmbDetectionSwitch);
  combo(l, "CheckBox10", "lblCutterRetreat", "cmbCutterRetreat", c.lblCutterRetreat, c.cmbCutterRetreat);
  combo(l, "chkCustomerCode", "lblCustomerCode", "cmbCustomerCode", c.lblCustomerCode, c.cmbCustomerCode);
  edit(l, "CheckBox1", "lbl2Density", "txtl2Density", c.lbl2Density, c.txtl2Density);
  c.Label24 = l.RowUnit("Label24");
  ++l.row;
  edit(l, "CheckBox12", "lblDetectNumber", "txtDetectNumber", c.lblDetectNumber, c.txtDetectNumber);
  c.Label29 = l.RowUnit("Label29");
  ++l.row;
  edit(l, "chkRFIDMilleage", "lblRFIDMilleage", "txtRFIDMilleage", c.lblRFIDMilleage, c.txtRFIDMilleage);
  ++l.row;
  edit(l, "CheckBox14", "lbl2PaperHeight", "txt2PaperHeight", c.lbl2PaperHeight, c.txt2PaperHeight);
  c.Label34 = l.RowUnit("Label34");
  ++l.row;

  edit(r, "CheckBox2", "lbl2BuzzerVolume", "txt2BuzzerVolume", c.lbl2BuzzerVolume, c.txt2BuzzerVolume);
  c.Label28 = r.RowUnit("Label28");
  ++r.row;
  edit(r, "CheckBox3", "lbl2HorizontalOffset", "txt2HorizontalOffset", c.lbl2HorizontalOffset,
       c.txt2HorizontalOffset);
  c.Label30 = r.RowUnit("Label30", 110);
  ++r.row;
  combo(r, "CheckBox15", "lblRepeatLastLabel", "cmblRepeatLastLabel", c.lblRepeatLastLabel,
        c.cmblRepeatLastLabel);
  edit(r, "CheckBox4", "lbl2VerticalOffset", "txt2VerticalOffset", c.lbl2VerticalOffset,
       c.txt2VerticalOffset);
  c.Label32 = r.RowUnit("Label32", 110);
  ++r.row;
  edit(r, "CheckBox16", "lblPort", "txtport", c.lblPort, c.txtport);
  ++r.row;
  edit(r, "CheckBox5", "lbl2PageWidth", "txt2PageWidth", c.lbl2PageWidth, c.txt2PageWidth);
  c.Label17 = r.RowUnit("Label17");
  ++r.row;
  edit(r, "CheckBox13", "lbl2HeatTime", "txt2HeatTime", c.lbl2HeatTime, c.txt2HeatTime);
  c.Label31 = r.RowUnit("Label31");
  ++r.row;
  edit(r, "CheckBox11", "lbl2PrintHeight", "txt2PrintHeight", c.lbl2PrintHeight, c.txt2PrintHeight);
  c.Label27 = r.RowUnit("Label27", 30);
  c.page2BtnHeight =
      Make<QPushButton>(tab2, "page2BtnHeight", c.Label27->geometry().right() + 4, r.Top() - 2, 50, 26);
  ++r.row;

  // ---- Write-enable boxes of the other tabs (their groups place them in their rows) ----
  struct TabBoxes {
    const char* tab;
    int left;
    QList<const char*> boxes;
  };
  const TabBoxes others[] = {
      {"tabZPL",
       4,
       {"chkRwFlag_ZplZPrintWidth", "chkRwFlag_ZplZControlPrefix", "chkRwFlag_ZplZFormatPrefix",
        "chkRwFlag_ZplZDelimiterChar", "chkRwFlag_ZplZLabelTop", "chkRwFlag_ZplZLeftPosition"}},
      {"sboxDPL_Content",
       300,
       {"chkRwFlag_DplDControlCodes", "chkRwFlag_DplDLabelWidth", "chkRwFlag_DplDColumnOffset",
        "chkRwFlag_DplDRowOffset"}},
      {"tabRS232",
       4,
       {"chkRwFlag_CommBaudRate", "chkRwFlag_CommDataBits", "chkRwFlag_CommParity",
        "chkRwFlag_CommFlowControl", "chkRwFlag_CommStopBits"}},
      {"tabBT",
       4,
       {"chkRwFlag_BtName", "chkRwFlag_BtPwd", "chkRwFlag_BtMacAddr", "chkRwFlag_BtSwitch",
        "chkRwFlag_BtSimplePairing"}},
      {"tabNet",
       4,
       {"chkRwFlag_EthMacAddr", "chkRwFlag_EthDhcp", "chkRwFlag_EthIp", "chkRwFlag_EthSubNetmask",
        "chkRwFlag_EthGateway", "chkRwFlag_EthSwitch"}},
      {"tabV6", 4, {"CheckBox7", "CheckBox8", "CheckBox9"}},
      {"tabWifi",
       4,
       {"chkRwFlag_WifiName", "chkRwFlag_WifiPwd", "chkRwFlag_WifiMode", "chkRwFlag_WifiDhcp",
        "chkRwFlag_WifiIp", "chkRwFlag_WifiSubNetmask", "chkRwFlag_WifiGateway", "chkRwFlag_WifiMacAddr",
        "chkRwFlag_WifiPwdNeeded", "chkRwFlag_WifiSwitch"}},
  };
  for (const TabBoxes& t : others) {
    QWidget* tab = Tab(f, t.tab);
    if (!tab) continue;
    int row = 0;
    for (const char* name : t.boxes) {
      // A box the shell placed already stays where it is.
      if (tab->findChild<QCheckBox*>(QString::fromLatin1(name))) {
        ++row;
        continue;
      }
      auto* box = new QCheckBox(tab);
      box->setObjectName(QString::fromLatin1(name));
      box->setGeometry(t.left, kRowTop + 2 + row++ * 26, kBoxSize, kBoxSize);
    }
  }

  // The 65 boxes in their registration order.
  static const char* const kRwBoxes[] = {"chkRwFlag_Ribbon",
                                         "chkRwFlag_ZPrintMode",
                                         "chkRwFlag_ZMediaPowerUp",
                                         "chkRwFlag_ZHeadClose",
                                         "chkRwFlag_Protocol",
                                         "chkRwFlag_PaperSensor",
                                         "chkRwFlag_SensorSelect",
                                         "chkRwFlag_BuzzerVolume",
                                         "chkRwFlag_MaxiMumLen",
                                         "chkRwFlag_TearOff",
                                         "chkRwFlag_Speed",
                                         "chkRwFlag_Density",
                                         "chkRwFlag_ReprintAfterError",
                                         "chkRwFlag_HeatAdj",
                                         "chkPrintMode",
                                         "chkRiband",
                                         "CheckBox1",
                                         "CheckBox2",
                                         "CheckBox3",
                                         "CheckBox4",
                                         "CheckBox5",
                                         "CheckBox10",
                                         "CheckBox11",
                                         "CheckBox12",
                                         "CheckBox13",
                                         "CheckBox14",
                                         "chkRwFlag_ZplZPrintWidth",
                                         "chkRwFlag_ZplZControlPrefix",
                                         "chkRwFlag_ZplZFormatPrefix",
                                         "chkRwFlag_ZplZDelimiterChar",
                                         "chkRwFlag_ZplZLabelTop",
                                         "chkRwFlag_ZplZLeftPosition",
                                         "chkRwFlag_DplDControlCodes",
                                         "chkRwFlag_DplDLabelWidth",
                                         "chkRwFlag_DplDColumnOffset",
                                         "chkRwFlag_DplDRowOffset",
                                         "chkRwFlag_CommBaudRate",
                                         "chkRwFlag_CommDataBits",
                                         "chkRwFlag_CommParity",
                                         "chkRwFlag_CommFlowControl",
                                         "chkRwFlag_CommStopBits",
                                         "chkRwFlag_BtName",
                                         "chkRwFlag_BtPwd",
                                         "chkRwFlag_BtMacAddr",
                                         "chkRwFlag_BtSwitch",
                                         "chkRwFlag_BtSimplePairing",
                                         "chkRwFlag_EthDhcp",
                                         "chkRwFlag_EthIp",
                                         "chkRwFlag_EthSubNetmask",
                                         "chkRwFlag_EthGateway",
                                         "chkRwFlag_EthMacAddr",
                                         "chkRwFlag_EthSwitch",
                                         "CheckBox7",
                                         "CheckBox8",
                                         "CheckBox9",
                                         "chkRwFlag_WifiName",
                                         "chkRwFlag_WifiPwd",
                                         "chkRwFlag_WifiMode",
                                         "chkRwFlag_WifiDhcp",
                                         "chkRwFlag_WifiIp",
                                         "chkRwFlag_WifiSubNetmask",
                                         "chkRwFlag_WifiGateway",
                                         "chkRwFlag_WifiMacAddr",
                                         "chkRwFlag_WifiPwdNeeded",
                                         "chkRwFlag_WifiSwitch"};
  for (const char* name : kRwBoxes) rwBoxes << f.findChild<QCheckBox*>(QString::fromLatin1(name));
  for (const char* name : {"CheckBox6", "CheckBox15", "CheckBox16", "chkRFIDMilleage", "chkCustomerCode"})
    otherBoxes << f.findChild<QCheckBox*>(QString::fromLatin1(name));

  // ---- Read and set buttons of the tabs ----
  const char* const tabs[] = {"tabComSet", "tabComSet2", "tabZPL", "tabDPL",  "tabRS232",
                              "tabBT",     "tabNet",     "tabV6",  "tabWifi", "tabOtherA"};
  int number = 22;
  for (const char* name : tabs) {
    QWidget* tab = Tab(f, name);
    for (int k = 0; k < 2; ++k, ++number) {
      const QByteArray id = "Button" + QByteArray::number(number);
      c.tabButtons << (tab ? Make<QPushButton>(tab, id.constData(), 470 + k * 86, 318, 80, 26) : nullptr);
    }
  }

  c.btnGet = f.findChild<QPushButton*>(QStringLiteral("btnGet"));
  c.btnSet = f.findChild<QPushButton*>(QStringLiteral("btnSet"));
  c.pgbReading = f.findChild<QProgressBar*>(QStringLiteral("pgbReading"));
  c.pnlReading = f.findChild<QWidget*>(QStringLiteral("pnlReading"));
  c.grpPort = f.findChild<QWidget*>(QStringLiteral("grpPort"));
}
