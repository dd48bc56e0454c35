/*
 * Builds the page of printer test buttons, runs their clicks and arranges them for the current
 * model. Two tables drive it: ButtonRows describes how Build creates each button, and CommandRows
 * lists the commands of the buttons that do nothing but send. Clicks arrive in DoAct, which opens
 * a port session where one is needed and then runs a table row or a special branch. Layout decides
 * visibility from the model, its features and factory mode, and fills a two-column grid through
 * PlaceButton. Build must run first, then ResetGrid, then Layout.
 */
#include "mainwindow/FunctionTestPage.h"

#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <utility>
#include <vector>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "app/ui/WordWrapButton.h"
#include "mainwindow/CaptionRule.h"
#include "mainwindow/FormAdvCalibration.h"
#include "mainwindow/FormDisplayLang.h"
#include "mainwindow/FormPressure.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/TestPageDialogs.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/offsets/FormTemplateOffset.h"
#include "parameters/ParameterServices.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/ModelRuleInput.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

// ResetGrid reads the row height back from a built button, so a change of the height here reaches
// the layout too.
constexpr int kTestButtonWidth = 179;
constexpr int kTestButtonHeight = 44;

}  // namespace

// The member pointer ties a row to its field in TFunctionTestWidgets. The caption is UTF-8 text,
// and shown is the visibility until Layout or a study-button update decides anew.
struct TFunctionTestPage::ButtonRow {
  QPushButton* TFunctionTestWidgets::*member;
  const char* name;
  const char* formCaption;
  bool shown;
};

// The buttons in the form's order, with the caption the form gives them before the language texts.
const std::vector<TFunctionTestPage::ButtonRow>& TFunctionTestPage::ButtonRows() {
  using W = TFunctionTestWidgets;
  // Each button field needs its row here, because Build creates buttons from this table alone. A
  // field without a row would stay null and be dereferenced by Layout or ApplyLanguage.
  static const std::vector<ButtonRow> rows = {
      {&W::resetPrinter, "btnResetPrinter", "重启打印机", false},
      {&W::labelLearn, "Button15", "标签学习", false},
      {&W::blackMarkLearn, "Button16", "黑标学习", false},
      {&W::autoLearnWithPaper, "BtnHavePaperAutoLearn", "有纸自动学习", false},
      {&W::autoLearnWithoutPaper, "BtnNoPaperAutoLearn", "无纸自动学习", false},
      {&W::cutterTest, "Button6", "切刀裁切测试", true},
      {&W::buzzerTest, "Button8", "蜂鸣器功能测试", true},
      {&W::patternPrint, "btnPrintModel", "图样打印测试", true},
      {&W::advancedCalibration, "Button12", "高级校准", true},
      {&W::selfTestPage, "btnConfigPage", "打印自检页", true},
      {&W::sensorGraphPrint, "btnPrintTestPage", "介质侦测波形图打印", true},
      {&W::factoryDefault, "btnFactoryDefault", "恢复出厂设置", true},
      {&W::calibrateSensor, "btnCalibrateSensor", "介质侦测校准", true},
      {&W::displayLanguage, "btnDisplayLang", "x显示屏语言设置", false},
      {&W::rfidTest, "btnRfidTest", "xRFID测试", false},
      {&W::trayControl, "Button10", "托盘控制", false},
      {&W::patternPrint2, "Button13", "图样打印测试2", false},
      {&W::qw5TemplatePrint, "Button14", "QW5 打印测试", false},
      {&W::kx5TemplatePrint, "Button17", "KX5 打印测试", false},
      {&W::kxb5TemplatePrint, "Button18", "KXB5 打印测试", false},
      {&W::templateOffsets, "Button19", "斜线高度", false},
      {&W::pressureCalibration, "btnPressureCalibration", "气压校准", false},
      {&W::outputCapture, "btnLightprint", "轻印模式", false},
      {&W::printLastLabel, "btnPrintLast", "打印上一张标签", false},
      {&W::templateOffsets2, "Button20", "斜线高度1", false},
      {&W::printerClock, "Button3", "RTC设置", false},
      {&W::codePageBatchPrint, "Button21", "批量打印代码页【仅提供临时测试】", false},
  };
  return rows;
}

// Named, not anonymous: the page's own command table holds these.
namespace fntest {

// One command of a button: a setval on the open port or a do that closes the port after it.
struct TestStep {
  enum Kind { SetVal, Do } kind;
  const char* name;
  // Read for SetVal steps only; Do steps leave it null.
  const char* value;
};
using TestSteps = std::vector<TestStep>;

}  // namespace fntest

namespace {
using fntest::TestStep;
using fntest::TestSteps;
}  // namespace

// The first list is for generation 1, the second for any other generation that is not 0.
struct TFunctionTestPage::CommandRow {
  QPushButton* TFunctionTestWidgets::*member;
  TestSteps generation1;
  TestSteps generation2;
};

namespace {

TestSteps Do(const char* name) {
  return {{TestStep::Do, name, nullptr}};
}

// The sensor type is written first so that the learn runs with it. If that write does not succeed,
// DoAct stops and the learn is not sent.
TestSteps SensorThenLearn(const char* sensor) {
  return {{TestStep::SetVal, kCmd_media_sensor_test, sensor}, {TestStep::Do, kCmd_locat_learn, nullptr}};
}

}  // namespace

// The buttons that only send commands, by generation.
const std::vector<TFunctionTestPage::CommandRow>& TFunctionTestPage::CommandRows() {
  using W = TFunctionTestWidgets;
  // A button listed here is finished in DoAct's table loop and does not reach the special branches
  // below it. Where the generations differ, the first tends to build on the general learn command,
  // while the second has a command of its own: labelLearn sends "gap" plus the learn on one and a
  // single command on the other.
  static const std::vector<CommandRow> rows = {
      {&W::calibrateSensor, Do(kCmd_locat_learn), Do(kCmd_calibrate_sensor)},
      {&W::printLastLabel, Do(kCmd_print_last_label), Do(kCmd_print_last_label)},
      {&W::resetPrinter, Do(kCmd_reset_printer), Do(kCmd_reset_printer)},
      {&W::sensorGraphPrint, Do(kCmd_graph_sensor), Do(kCmd_graph_sensor)},
      {&W::selfTestPage, Do(kCmd_configguration_page), Do(kCmd_configguration_page)},
      {&W::patternPrint, Do(kCmd_tph_test_page), Do(kCmd_tph_test_page)},
      {&W::patternPrint2, Do(kCmd_black_block), Do(kCmd_black_block)},
      {&W::cutterTest, Do(kCmd_cutter_test), Do(kCmd_cutter_test)},
      {&W::buzzerTest, Do(kCmd_buzzer_test), Do(kCmd_buzzer_test)},
      {&W::autoLearnWithPaper, Do(kCmd_locat_learn), Do(kCmd_rec_paper_learn)},
      {&W::autoLearnWithoutPaper, SensorThenLearn("continuous"), Do(kCmd_rec_nopaper_learn)},
      {&W::labelLearn, SensorThenLearn("gap"), Do(kCmd_label_learn)},
      {&W::blackMarkLearn, SensorThenLearn("black_mark"), Do(kCmd_blackmark_learn)},
      {&W::qw5TemplatePrint, Do(kCmd_print_template_QW5), Do(kCmd_print_template_QW5)},
      {&W::kx5TemplatePrint, Do(kCmd_print_template_KX5), Do(kCmd_print_template_KX5)},
      {&W::kxb5TemplatePrint, Do(kCmd_print_template_KXB5), Do(kCmd_print_template_KXB5)},
      {&W::trayControl, Do(kCmd_printer_action_tray), Do(kCmd_printer_action_tray)},
  };
  return rows;
}

namespace {

// The models whose firmware has no sensor calibration, self-test page or pattern print.
bool IsCompactModel(const QString& model) {
  return IsModelInList(model, CompactModels);
}

// Counts as off while gKotugiVar is not there yet.
bool FactoryMode() {
  return gKotugiVar && gKotugiVar->FactoryMode;
}

// A write that failed after the port had opened is said, once; a refused value or a failed open
// has shown its own box already.
void ReportStepResult(int result) {
  if (result == kCmdWriteFailed) ShowErrorBox(gTxt_Err_WriteData);
}

// Both kinds of step return the same result codes, so the caller can compare either with
// kCmdWritten.
int RunStep(const TestStep& step) {
  if (step.kind == TestStep::SetVal)
    return SetValLower(QByteArray(step.name), QString::fromLatin1(step.value));
  return SendDo(QByteArray(step.name));
}

}  // namespace

// The page is a QObject child of the form, so the reference it keeps does not outlive the form.
TFunctionTestPage::TFunctionTestPage(TfrmSetTool& form) : QObject(&form), form_(form) {
  setObjectName(QStringLiteral("FunctionTestPage"));
}

void TFunctionTestPage::Build(QWidget* panel, QWidget* productionLine) {
  w.pnlTest = panel;
  productionLine_ = productionLine;
  w.sboxTest = ui::MakeScrollBox(panel, "sboxTest", 0, 0, panel->width(), panel->height());
  QWidget* box = w.sboxTest->widget();
  // Counts hidden buttons too. For k = 3 the cell is column 1, row 1: left 23 + 202 = 225, top 17
  // + 58 = 75.
  int k = 0;
  for (const ButtonRow& row : ButtonRows()) {
    // The form word-wraps these captions: long ones take two lines in the button's own size.
    auto* button = new TWordWrapButton(QString::fromUtf8(row.formCaption), box);
    button->setObjectName(QString::fromLatin1(row.name));
    // Design-time cells; the layout places the buttons a model shows.
    button->setGeometry(23 + (k % 2) * (23 + kTestButtonWidth), 17 + (k / 2) * (kTestButtonHeight + 14),
                        kTestButtonWidth, kTestButtonHeight);
    button->setVisible(row.shown);
    w.*row.member = button;
    ++k;
  }
  // Connected after the loop above, since Buttons() reads the fields that loop fills. Each
  // connection captures its own button, which is how DoAct knows the sender.
  for (QPushButton* button : Buttons())
    ConnectGuarded(button, &QPushButton::clicked, "frmSetTool.DoAct", [this, button] { DoAct(button); });
}

// Before Build has run, the entries are null pointers.
QList<QPushButton*> TFunctionTestPage::Buttons() const {
  QList<QPushButton*> out;
  for (const ButtonRow& row : ButtonRows()) out.append(w.*row.member);
  return out;
}

// ---- The click handler ----

void TFunctionTestPage::DoAct(QPushButton* sender) {
  // Comes first, so a busy printer also holds back the dialogs that need no port.
  if (RefuseWhenPrinterBusy()) return;
  // The clock, the code-page batch print and the output capture need no printer to open.
  if (sender == w.printerClock) {
    ParameterServices().ShowRtcDialog();
    return;
  }
  if (sender == w.codePageBatchPrint) {
    TestPageDialogs().ShowCodePageBatchPrint(form_);
    return;
  }
  if (sender == w.outputCapture) {
    TestPageDialogs().ShowOutputCapture(form_);
    return;
  }

  TPortSession port;
  if (!port) return;
  // The choices below test only for generation 1, so without this check a 0 would be treated as
  // the second generation and commands would go out.
  if (gCmdGeneration == 0) {
    ShowErrorBox(gTxt_FormDownloadFont_ErrIO);
    return;
  }
  const int generation = gCmdGeneration;

  bool handled = false;
  for (const CommandRow& row : CommandRows()) {
    if (w.*row.member != sender) continue;
    handled = true;
    for (const TestStep& step : generation == 1 ? row.generation1 : row.generation2) {
      const int result = RunStep(step);
      ReportStepResult(result);
      // The remaining steps depend on this one. On generation 1, a failed sensor setting for
      // blackMarkLearn therefore leaves the learn unsent.
      if (result != kCmdWritten) break;
    }
    break;
  }

  if (!handled) {
    if (sender == w.factoryDefault) {
      RunFactoryDefault(port);
    } else if (sender == w.advancedCalibration) {
      // Generation 1 has no length dialog here; it sends the same learn command as calibrateSensor
      // does on that generation.
      if (generation == 1) {
        ReportStepResult(SendDo(QByteArray(kCmd_locat_learn)));
      } else {
        TForm3 dialog(&form_);
        dialog.exec();
      }
    } else if (sender == w.pressureCalibration) {
      TlblPressureX dialog(&form_);
      dialog.exec();
    } else if (sender == w.displayLanguage || sender == w.templateOffsets || sender == w.templateOffsets2) {
      // These dialogs open the port themselves, each in its own way.
      port.Close();
      if (sender == w.displayLanguage) {
        TfrmDisplayLang dialog;
        dialog.exec();
      } else if (sender == w.templateOffsets) {
        TForm12 dialog;
        // Set before exec, because exec returns only once the dialog has closed.
        TForm12::SetReadTargetForm(&dialog);
        dialog.exec();
      } else {
        TForm22 dialog;
        TForm22::SetReadTargetForm(&dialog);
        dialog.exec();
      }
    }
    // w.rfidTest: what it should send is not settled; it only opens and closes the port.
  }
}

// Models in Zn115PlusModels are asked for confirmation and get the one reset command. The others
// are reset without a question, and on generation 1 a second command clears the parameter zone
// unless the model is compact.
void TFunctionTestPage::RunFactoryDefault(TPortSession& port) {
  const QString model = AppliedModel();
  if (IsModelInList(model, Zn115PlusModels)) {
    // A missing gGlobalVar counts as a refusal: without a way to ask, nothing is sent.
    if (!gGlobalVar || !gGlobalVar->AskOkCancel(gTxt_defaultTip)) {
      port.Close();
      return;
    }
    ReportStepResult(SendDo(QByteArray(kCmd_factory_default)));
    return;
  }
  const int result = SendDo(QByteArray(kCmd_factory_default));
  ReportStepResult(result);
  // The zone is cleared only after the default command went out, so a failure gives one box and no
  // half-done second step.
  if (result != kCmdWritten) return;
  if (gCmdGeneration == 1 && !IsCompactModel(model)) {
    // The zone's access digit follows the closing quote with no blank: 1, or 0 in factory mode.
    ReportStepResult(SendDo(QByteArray(kCmd_clr_param_zone) + QByteArray::number(gAccessLevel)));
  }
}

// ---- Layout ----

void TFunctionTestPage::PlaceButton(QPushButton* button) {
  // Takes the next free cell, left to right and then down. With the grid set by ResetGrid and a
  // button of 179 by 44, k = 5 gives top 2 * 58 + 17 = 133 and left 2 * 23 + 179 = 225. The right
  // column starts from the button's own width, so buttons of unequal width would not line up.
  const int k = gridCount_;
  const int top = (k / 2) * (gridCellHeight_ + gridGap_) + gridTop_;
  const int left = k % 2 == 0 ? gridLeft_ : 2 * gridLeft_ + button->width();
  button->move(left, top);
  gridCount_ = k + 1;
}

// The order of the tests matters: the feature shows the button even on a compact model, and
// factory mode counts only for models that are not compact.
bool TFunctionTestPage::SupportsAutoLearnWithPaper() const {
  if (FeatureSupported(FTNNo_HavePaperAutoLearn_SupportStyle__01_IsY)) return true;
  if (IsCompactModel(AppliedModel())) return false;
  return FactoryMode();
}

// Same order of tests as for learning with paper, but with its own feature.
bool TFunctionTestPage::SupportsAutoLearnWithoutPaper() const {
  if (FeatureSupported(FTNNo_NoPaperAutoLearn_SupportStyle__01_IsY)) return true;
  if (IsCompactModel(AppliedModel())) return false;
  return FactoryMode();
}

namespace {

// Hide by the "no" feature, show by the "yes" feature (which wins); else factory mode decides.
bool StudyButtonShown(const QString& noFeature, const QString& yesFeature) {
  bool decided = false;
  bool shown = false;
  if (FeatureSupported(noFeature)) decided = true;
  if (FeatureSupported(yesFeature)) {
    decided = true;
    shown = true;
  }
  // With only the "no" feature present the result is false, even in factory mode; factory mode
  // counts when neither feature is present.
  return decided ? shown : FactoryMode();
}

}  // namespace

// A shown button takes a grid cell here, so the place of this call within Layout decides where the
// button appears. The label study button works the same way.
void TFunctionTestPage::UpdateBlackMarkStudyButton() {
  const bool shown = StudyButtonShown(FTNNo_N_BlackStudy, FTNNo_Y_BlackStudy);
  w.blackMarkLearn->setVisible(shown);
  if (shown) PlaceButton(w.blackMarkLearn);
}

void TFunctionTestPage::UpdateLabelStudyButton() {
  const bool shown = StudyButtonShown(FTNNo_N_LabelStudy, FTNNo_Y_LabelStudy);
  w.labelLearn->setVisible(shown);
  if (shown) PlaceButton(w.labelLearn);
}

// Does not restart the cell count, so the cells given here are provisional until Layout starts
// again from 0.
void TFunctionTestPage::UpdateAutoLearnButtons() {
  UpdateBlackMarkStudyButton();
  UpdateLabelStudyButton();
}

void TFunctionTestPage::DropScrollFrame() {
  w.sboxTest->setFrameShape(QFrame::NoFrame);
}

// The argument is not used. Layout reads the applied model, the features and the generation
// itself, so these must be up to date before this call.
void TFunctionTestPage::ApplyModel(const TModelRuleInput& /*facts*/) {
  Layout();
}

void TFunctionTestPage::ApplyLanguage() {
  // Pairs each button with its language key, which often differs from the control's name:
  // kx5TemplatePrint uses "btnZF5PrintTest", and both offset buttons share one key. The pointers
  // are copied here, so Build must have run. codePageBatchPrint has no entry and keeps its
  // built-in caption.
  const std::pair<QPushButton*, const char*> rows[] = {
      {w.calibrateSensor, "btnCalibrateSensor"},
      {w.selfTestPage, "btnConfigPage"},
      {w.factoryDefault, "btnFactoryDefault"},
      {w.sensorGraphPrint, "btnPrintTestPage"},
      {w.resetPrinter, "btnResetPrinter"},
      {w.patternPrint, "btnPrintModel"},
      {w.printLastLabel, "btnPrintLast"},
      {w.trayControl, "btnPalletControl"},
      {w.qw5TemplatePrint, "btnQW5PrintTest"},
      {w.kx5TemplatePrint, "btnZF5PrintTest"},
      {w.kxb5TemplatePrint, "btnKXB5PrintTest"},
      {w.templateOffsets, "btnSlashHeight"},
      {w.templateOffsets2, "btnSlashHeight"},
      {w.printerClock, "btnRTC"},
      {w.cutterTest, "btnCCT"},
      {w.buzzerTest, "btnBFT"},
      {w.advancedCalibration, "btnAC"},
      {w.autoLearnWithPaper, "btnAutoLearnWithPaper"},
      {w.autoLearnWithoutPaper, "btnAutoLearnWithoutPaper"},
      {w.labelLearn, "btnAutoLearnWithLabel"},
      {w.blackMarkLearn, "btnAutoLearnWithBlackmark"},
      {w.pressureCalibration, "lblPressureCalibration"},
      {w.outputCapture, "lblLightPrintMode"},
  };
  for (const auto& [button, key] : rows) SetControlCaption(button, LangFileText(QString::fromLatin1(key)));
  // Shares the text of patternPrint; the added 2 tells the two buttons apart.
  SetControlCaption(w.patternPrint2, LangFileText(QStringLiteral("btnPrintModel")) + QLatin1Char('2'));
  SetControlCaption(w.displayLanguage, LangText(QStringLiteral("Lang_gemesok_00010007_11")));
  SetControlCaption(w.rfidTest, LangText(QStringLiteral("Lang_All_00210121_11")));
}

// The order of the show calls is the order on the screen, since each visible button takes the next
// cell and hidden ones leave no hole. Moving a call moves the button and shifts those after it.
void TFunctionTestPage::Layout() {
  const QString model = AppliedModel();
  const bool compact = IsCompactModel(model);
  auto show = [this](QPushButton* button, bool visible) {
    button->setVisible(visible);
    if (visible) PlaceButton(button);
  };

  // Without this restart, each new model would place its buttons below those of the model before.
  gridCount_ = 0;
  show(w.calibrateSensor, !compact);
  show(w.factoryDefault, true);
  show(w.selfTestPage, !compact);
  show(w.sensorGraphPrint, !FeatureSupported(FTNNo_N_PrintTestPage));
  show(w.patternPrint, !compact);
  if (compact) {
    show(w.advancedCalibration, false);
  } else {
    // Shown only for models outside the second list. Visibility and the greying below are
    // separate, so a greyed button still takes its cell.
    show(w.advancedCalibration, gModelInSecondList == 0);
    // A shown w.advancedCalibration stays visible but greyed on the first generation.
    const bool enabled = gCmdGeneration != 1;
    w.advancedCalibration->setEnabled(enabled);
    // Only the enabled state is set here; whether the button is visible is decided further down by
    // SupportsAutoLearnWithPaper.
    w.autoLearnWithPaper->setEnabled(enabled);
  }
  show(w.cutterTest, FeatureSupported(FTNNo_CutTest));
  show(w.buzzerTest, FeatureSupported(FTNNo_BuzzerTest));
  show(w.autoLearnWithPaper, SupportsAutoLearnWithPaper());
  show(w.autoLearnWithoutPaper, SupportsAutoLearnWithoutPaper());
  // These two calls set visibility and place the buttons themselves, so they need no show call.
  // They come after the two automatic learn buttons and before the display language.
  UpdateBlackMarkStudyButton();
  UpdateLabelStudyButton();
  show(w.displayLanguage, FactoryMode() && FeatureSupported(FTNNo_btnDisplayLang));
  show(w.rfidTest, IsDebugLogOn());
  show(w.templateOffsets, IsModelInList(model, TemplateOffsetQwModels));
  show(w.templateOffsets2, IsModelInList(model, TemplateOffsetVrdkModels));
  show(w.pressureCalibration, IsModelInList(model, PressureCalibrationModels));
  const bool bigButtonModel = IsModelInList(model, Zn115PlusModels);
  show(w.outputCapture, bigButtonModel);
  show(w.printLastLabel, bigButtonModel);
  show(w.printerClock, bigButtonModel);
  show(w.codePageBatchPrint, gTestedSwitch == 1);
  if (compact) {
    show(w.trayControl, true);
    show(w.patternPrint2, true);
  } else {
    // Hides directly instead of through show, as hidden buttons take no cell. This also removes
    // the tray and second pattern buttons left visible by a compact model.
    for (QPushButton* button : {w.trayControl, w.patternPrint2, w.qw5TemplatePrint, w.kx5TemplatePrint, w.kxb5TemplatePrint}) button->hide();
    if (productionLine_) productionLine_->setVisible(FactoryMode());
  }

  // The scroll box scrolls over every placed row (the form's page holds about eight).
  QWidget* content = w.sboxTest->widget();
  // Rounds up, so a single button in the last row still counts: 13 buttons make 7 rows, and 17 + 7
  // * 58 = 423 is the height they need.
  const int rows = (gridCount_ + 1) / 2;
  // The content is at least as high as the visible area and grows beyond it when the rows need
  // more, which is what makes the box scroll. The width is left alone.
  content->resize(content->width(), std::max(w.sboxTest->viewport()->height(),
                                             gridTop_ + rows * (gridCellHeight_ + gridGap_)));
}

// The margins and the gap repeat the numbers of Build's design-time cells, so the two have to
// change together. The height comes from a built button, so Build must come first. Until this has
// run the fields are 0 and all rows would land on top of each other.
void TFunctionTestPage::ResetGrid() {
  gridCount_ = 0;
  gridTop_ = 17;
  gridLeft_ = 23;
  gridCellHeight_ = w.selfTestPage->height();
  gridGap_ = 14;
}

// The width matters as well as the look: PlaceButton works out the right column from the width of
// the button it places.
void TFunctionTestPage::SizeRfidTestButton() {
  w.rfidTest->resize(w.calibrateSensor->size());
}
