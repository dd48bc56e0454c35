// The rows of the second basic-settings tab: every control of the tab hidden, then the rows the
// model has placed one under the other, each row its write-enable box (kept hidden) and up to four
// controls at fixed left edges.
#include <QWidget>

#include "app/mdlFunction.h"
#include "mainwindow/ModelControlsParts.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParamPageShell.h"
#include "printer/ModelLists.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace {

constexpr int kRowPitch = 25;
// With the 1-based row count, row n lies at n * 25 - 15: the first row at 10, the second at 35,
// the third at 60.
constexpr int kFirstRowOffset = 15;
constexpr int kLefts[] = {0, 18, 222, 331, 430};

}  // namespace

// Puts one row below those already placed. The row number comes from the running count in
// FPage2RowCount, so the order of the calls is the order on the tab, and the count must be reset
// before a new layout.
void TfrmSetTool::PlaceControlRow(const QList<QWidget*>& row) {
  ++FPage2RowCount;
  const int top = FPage2RowCount * kRowPitch - kFirstRowOffset;
  // Cleared for each row, so after a layout the list names the controls of the last placed row
  // only.
  FPage2RowList.clear();
  for (int i = 0; i < row.size() && i < 5; ++i) {
    QWidget* w = row[i];
    // A null entry is skipped but still uses up its column, so the controls after it keep their
    // own left edges.
    if (!w) continue;
    FPage2RowList << w->objectName();
    w->move(kLefts[i], top);
    w->setVisible(i != 0);
  }
}

void TfrmSetTool::BuildBasicSettings2Page() {
  if (!paramShell_->w.tabComSet2) return;
  // Only direct children are hidden, and whatever no row below places again stays hidden. This
  // wipes the previous model's rows.
  for (QWidget* w : paramShell_->w.tabComSet2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
  // Without this reset, a second layout would continue below the rows of the first.
  FPage2RowCount = 0;

  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  if (gKotugiVar && gKotugiVar->GetShownModelName() == shown) canonical = gKotugiVar->GetPrtModel();
  const auto in = [&](const QString& list) { return IsModelInList(canonical, list); };
  const bool compact = in(CompactModels);
  const bool gen1 = gCmdGeneration == 1;
  const bool factory = gKotugiVar && gKotugiVar->FactoryMode;
  const bool wlanSwitch = gKotugiVar && gKotugiVar->HasWlanSwitchSetting();

  const TControlFinder find(*this);
  // The position of a name in the list picks its left edge: CheckBox5 goes to 0, lbl2PageWidth to
  // 18, txt2PageWidth to 222 and Label17 to 331.
  const auto row = [&](std::initializer_list<const char*> names) {
    QList<QWidget*> controls;
    for (const char* name : names) controls << find(name);
    PlaceControlRow(controls);
  };
  const auto pageWidth = [&] { row({"CheckBox5", "lbl2PageWidth", "txt2PageWidth", "Label17"}); };
  const auto horizontalOffset = [&] {
    row({"CheckBox3", "lbl2HorizontalOffset", "txt2HorizontalOffset", "Label30"});
  };
  const auto verticalOffset = [&] {
    row({"CheckBox4", "lbl2VerticalOffset", "txt2VerticalOffset", "Label32"});
  };
  const auto cutterRetreat = [&] { row({"CheckBox10", "lblCutterRetreat", "cmbCutterRetreat"}); };

  // The blocks from here on are not exclusive, and each adds its rows below the earlier ones. A
  // compact model in none of the optional lists fills six rows, at 10 to 135, so a further row
  // would start at 160.
  if (compact) {
    row({"chkPrintMode", "lblPrintMode", "cmbPrintMode"});
    row({"chkRiband", "lblRiband", "cmbRiband"});
    row({"CheckBox1", "lbl2Density", "txtl2Density", "Label24"});
    row({"CheckBox2", "lbl2BuzzerVolume", "txt2BuzzerVolume", "Label28"});
    horizontalOffset();
    verticalOffset();
    if (wlanSwitch || in(WlanSwitchRowModels)) row({"CheckBox6", "lblDetectionSwitch", "cmbDetectionSwitch"});
    if (in(Page2PrintHeightModels))
      row({"CheckBox11", "lbl2PrintHeight", "txt2PrintHeight", "Label27", "page2BtnHeight"});
    if (in(Page2RfidMileageModels)) {
      row({"chkRFIDMilleage", "lblRFIDMilleage", "txtRFIDMilleage"});
      if (factory) row({"chkCustomerCode", "lblCustomerCode", "cmbCustomerCode"});
    }
  }
  if (in(Page2DetectCountModels)) row({"CheckBox12", "lblDetectNumber", "txtDetectNumber", "Label29"});
  if (in(LabelWidthFamilyModels) || in(PrintWidthFamilyModels)) pageWidth();
  if (canonical == Zn115PlusModel) {
    row({"CheckBox14", "lbl2PaperHeight", "txt2PaperHeight", "Label34"});
    horizontalOffset();
    verticalOffset();
    row({"CheckBox15", "lblRepeatLastLabel", "cmblRepeatLastLabel"});
  }
  if (gen1 && in(Page2KeyFamilyModels)) {
    pageWidth();
    cutterRetreat();
    if (in(Page2HeatTimeModels)) row({"CheckBox13", "lbl2HeatTime", "txt2HeatTime", "Label31"});
  }
  // Generation 1 gets the port row whatever the model; other generations need the model to be in
  // the list.
  if (in(Page2NetPortModels) || gen1) row({"CheckBox16", "lblPort", "txtport"});
  if (in(Page2CutterRetreatModels) && gCmdGeneration == 2) cutterRetreat();
}
