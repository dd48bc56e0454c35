// The controls of the parameter page that the page itself owns: the two basic-settings tabs, the
// write-enable boxes of every tab and the read and set buttons of the tabs. They are placed on the
// tabs of the page shell (ParamPageShell.h); the shell's own controls of these tabs are moved into
// their rows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include <functional>

#include "app/ui/WidgetFactory.h"
#include "parameters/ParamPage.h"
#include "parameters/RowTabs.h"
#include "parameters/core/BasicRows.h"
#include "parameters/core/PageLists.h"

namespace {

using rowtab::TColumn;
using rowtab::kBoxSize;
using rowtab::kRowHeight;
using rowtab::kRowTop;

constexpr int kLabelWidth = 110;
constexpr int kComboWidth = 130;
// The tabs' read and set buttons, right-aligned at the tab's foot: wide enough for "read this page"
// in every language.
constexpr int kTabButtonWidth = 124;
constexpr int kTabButtonGap = 6;
constexpr int kTabButtonsRight = 636;
constexpr int kEditWidth = 80;
// The rows of the first basic tab in its left column; the rest stand in the right one.
constexpr int kPage1LeftRows = 7;

using Controls = TParamPage::Controls;

// What the page keeps of a basic-tab item beyond its row: the pointers to its label and control
// (none for an edit the shell made), and the unit shown after its edit.
using Place = rowtab::TPlace<Controls>;

using C = Controls;
const Place kPlaces[] = {
    // tabComSet
    {"cmbRibbon", &C::lblRibbon, &C::cmbRibbon},
    {"cmbZPrintMode", &C::lblZPrintMode, &C::cmbZPrintMode},
    {"txtMaxiMumLen", &C::lblMaximumLen, nullptr, &C::txtMaxiMumLen, "lblmm1", 80, &C::lblmm1},
    {"txtTearOff", &C::lblZTearOff, nullptr, nullptr, "Label1", 80, &C::Label1},
    {"cmbSensorSelect", &C::lblSensorSelect, &C::cmbSensorSelect},
    {"cmbZMediaPowerUp", &C::lblZMediaPowerUp, &C::cmbZMediaPowerUp},
    {"cmbZHeadClose", &C::lblZHeadClose, &C::cmbZHeadClose},
    {"cmbProtocol", &C::lblProtocol, &C::cmbProtocol},
    {"cmbBuzzerVolume", &C::Label14, &C::cmbBuzzerVolume},
    {"cmbPrintSpeed", &C::lblSpeed, &C::cmbPrintSpeed},
    {"txtDensity", &C::lblDensity, nullptr, &C::txtDensity, "Label7", 96, &C::Label7},
    // Nothing stands right of the paper type: its combo takes the room to the tab's edge.
    {"cmbPaperSensor", &C::lblPaperSensor, &C::cmbPaperSensor, nullptr, nullptr, 80, nullptr, nullptr, 170},
    {"cmbReprintAfterError", &C::lblReprintAfterError, &C::cmbReprintAfterError},
    {"cmbHeatAdj", &C::Label19, &C::cmbHeatAdj},
    // tabComSet2
    {"cmbPrintMode", &C::lblPrintMode, &C::cmbPrintMode, nullptr, nullptr, 80, nullptr, nullptr, 160},
    {"cmbRiband", &C::lblRiband, &C::cmbRiband},
    {"cmbDetectionSwitch", &C::lblDetectionSwitch, &C::cmbDetectionSwitch},
    {"cmbCutterRetreat", &C::lblCutterRetreat, &C::cmbCutterRetreat},
    {"cmbCustomerCode", &C::lblCustomerCode, &C::cmbCustomerCode},
    {"txtl2Density", &C::lbl2Density, nullptr, &C::txtl2Density, "Label24", 80, &C::Label24},
    {"txtDetectNumber", &C::lblDetectNumber, nullptr, &C::txtDetectNumber, "Label29", 80, &C::Label29},
    {"txtRFIDMilleage", &C::lblRFIDMilleage, nullptr, &C::txtRFIDMilleage},
    {"txt2PaperHeight", &C::lbl2PaperHeight, nullptr, &C::txt2PaperHeight, "Label34", 80, &C::Label34},
    {"txt2BuzzerVolume", &C::lbl2BuzzerVolume, nullptr, &C::txt2BuzzerVolume, "Label28", 80, &C::Label28},
    {"txt2HorizontalOffset", &C::lbl2HorizontalOffset, nullptr, &C::txt2HorizontalOffset, "Label30", 110,
     &C::Label30},
    {"cmblRepeatLastLabel", &C::lblRepeatLastLabel, &C::cmblRepeatLastLabel},
    {"txt2VerticalOffset", &C::lbl2VerticalOffset, nullptr, &C::txt2VerticalOffset, "Label32", 110,
     &C::Label32},
    {"txtport", &C::lblPort, nullptr, &C::txtport},
    {"txt2PageWidth", &C::lbl2PageWidth, nullptr, &C::txt2PageWidth, "Label17", 80, &C::Label17},
    {"txt2HeatTime", &C::lbl2HeatTime, nullptr, &C::txt2HeatTime, "Label31", 80, &C::Label31},
};

}  // namespace

void TParamPage::BuildControls() {
  QWidget& f = form_;
  const TParamShellWidgets& shell = Shell();
  QWidget* tab1 = shell.tabComSet;
  QWidget* tab2 = shell.tabComSet2;
  if (!tab1 || !tab2) return;

  // Each tab's rows in two columns, the first `leftRows` on the left, then what a row carries
  // beside it.
  const rowtab::TWidths widths{kComboWidth, kEditWidth};
  const auto build = [&](const QList<TParamRow>& rows, int leftRows, TColumn& left, TColumn& right,
                         const std::function<void(const TParamRow&, TColumn&)>& beside) {
    rowtab::BuildRows<Controls>(
        c, rows, kPlaces, widths,
        [&](const TParamRow&, int i) -> TColumn& { return i < leftRows ? left : right; }, beside);
  };

  // ---- tabComSet ----
  TColumn a{tab1, 4, kLabelWidth};
  TColumn b{tab1, 330, kLabelWidth};
  build(Page1Rows(), kPage1LeftRows, a, b, [&](const TParamRow& row, TColumn& col) {
    const int besideCombo = col.ControlLeft() + kComboWidth + 4;
    if (rowtab::IsRow(row, "cmbRibbon")) {
      // The ribbon's support note; the model-dependent controls show it for debugging.
      auto* ribbonNote = col.Beside<QLineEdit>("txtSupport_Ribbon", besideCombo, 0, 56, kRowHeight);
      ribbonNote->setReadOnly(true);
      ribbonNote->hide();
      c.txtSupport_Ribbon = ribbonNote;
    } else if (rowtab::IsRow(row, "cmbZPrintMode")) {
      c.cmbCutterType = col.Beside<QComboBox>("cmbCutterType", besideCombo, 0, 56, kRowHeight);
      c.cmbCutterType->hide();
      c.cmbCutterType->setEnabled(false);
    } else if (rowtab::IsRow(row, "cmbPrintSpeed")) {
      c.Label13 = col.Beside<QLabel>("Label13", c.cmbPrintSpeed->geometry().right() + 5, 2, 44, 18);
    } else if (rowtab::IsRow(row, "cmbHeatAdj")) {
      for (int i = 0; i <= 10; ++i) c.cmbHeatAdj->addItem(QString::number(i));
      // None chosen until read or picked: Qt's first item would go out as an adjustment of 0.
      c.cmbHeatAdj->setCurrentIndex(-1);
    }
  });

  // ---- tabComSet2 ----
  // Made here in their sizes, all on the first line: the model's rule (ShowRowsLanguageAndBtTabs) places the rows
  // it shows one under the other.
  TColumn t2{tab2, 4, kLabelWidth};
  rowtab::BuildRows<Controls>(
      c, Page2Rows(), kPlaces, widths,
      [&](const TParamRow&, int) -> TColumn& {
        t2.row = 0;
        return t2;
      },
      [&](const TParamRow& row, TColumn& col) {
        const char* box = RowShownBox(row);
        if (!box) return;
        const auto* control =
            col.tab->findChild<QWidget*>(QString::fromLatin1(row.control), Qt::FindDirectChildrenOnly);
        c.tab2Boxes.insert(
            control, col.tab->findChild<QCheckBox*>(QString::fromLatin1(box), Qt::FindDirectChildrenOnly));
      });
  t2.row = 0;
  // The print height has a set button of its own and no group: its row comes last.
  QCheckBox* heightBox = t2.Box("CheckBox11");
  c.lbl2PrintHeight = t2.Label("lbl2PrintHeight");
  c.txt2PrintHeight = t2.Control<QLineEdit>("txt2PrintHeight", kEditWidth);
  c.tab2Boxes.insert(c.txt2PrintHeight, heightBox);
  c.Label27 = t2.Beside<QLabel>("Label27", t2.ControlLeft() + kEditWidth + 4, 2, 30, 18);
  c.page2BtnHeight = t2.Beside<QPushButton>("page2BtnHeight", c.Label27->geometry().right() + 4, -2, 50, 26);

  // ---- Write-enable boxes of the other tabs (their groups place them in their rows) ----
  // Each tab's boxes are a run of the write-enable list: its places first to last.
  struct TabBoxes {
    QWidget* tab;
    int left;
    int firstAt, lastAt;
  };
  const TabBoxes others[] = {
      {shell.tabZPL, 4, 27, 32},
      {shell.sboxDPL ? shell.sboxDPL->widget() : nullptr, 300, 33, 36},
      {shell.tabRS232, 4, 37, 41},
      {shell.tabBT, 4, 42, 46},
      {shell.tabNet, 4, 47, 52},
      {shell.tabV6, 4, 53, 55},
      {shell.tabWifi, 4, 56, 65},
  };
  const QList<const char*>& list = RwBoxOrder();
  for (const TabBoxes& t : others) {
    QWidget* tab = t.tab;
    if (!tab) continue;
    int row = 0;
    for (int at = t.firstAt; at <= t.lastAt; ++at) {
      const char* name = list.value(at - 1);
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

  // The 65 boxes in their registration order, as the item rows place them in the list.
  for (const char* name : list) rwBoxes << f.findChild<QCheckBox*>(QString::fromLatin1(name));
  for (const char* name : {"CheckBox6", "CheckBox15", "CheckBox16", "chkRFIDMilleage", "chkCustomerCode"})
    otherBoxes << f.findChild<QCheckBox*>(QString::fromLatin1(name));

  // ---- Read and set buttons of the tabs ----
  QWidget* const tabs[] = {shell.tabComSet, shell.tabComSet2, shell.tabZPL, shell.tabDPL,  shell.tabRS232,
                           shell.tabBT,     shell.tabNet,     shell.tabV6,  shell.tabWifi, shell.tabOtherA};
  int number = 22;
  for (QWidget* tab : tabs) {
    for (int k = 0; k < 2; ++k, ++number) {
      const QByteArray id = "Button" + QByteArray::number(number);
      const int left = kTabButtonsRight - (2 - k) * kTabButtonWidth - (1 - k) * kTabButtonGap;
      c.tabButtons << (tab ? ui::adopt::Make<QPushButton>(tab, id.constData(), left, 318, kTabButtonWidth, 26)
                           : nullptr);
    }
  }

  c.grpPort = f.findChild<QWidget*>(QStringLiteral("grpPort"));
}
