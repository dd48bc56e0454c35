// The function-test page: 27 buttons that make the printer run its built-in tests, calibrations
// and template prints, the one click handler that picks the command by button and protocol
// generation, and the layout that shows and places the buttons for the current model.
#include <QPushButton>
#include <QScrollArea>
#include <vector>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WordWrapButton.h"
#include "mainwindow/FormAdvCalibration.h"
#include "mainwindow/FormDisplayLang.h"
#include "mainwindow/FormPressure.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/TestPageDialogs.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/offsets/FormTemplateOffset.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterServices.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

constexpr int kTestButtonWidth = 179;
constexpr int kTestButtonHeight = 44;

}  // namespace

struct TfrmSetTool::TestButtonRow {
  QPushButton* TfrmSetTool::*member;
  const char* name;
  const char* formCaption;
  bool shown;
};

// The buttons in the form's order, with the caption the form gives them before the language texts.
const std::vector<TfrmSetTool::TestButtonRow>& TfrmSetTool::TestButtonRows() {
  using F = TfrmSetTool;
  static const std::vector<TestButtonRow> rows = {
      {&F::btnResetPrinter, "btnResetPrinter", "重启打印机", false},
      {&F::Button15, "Button15", "标签学习", false},
      {&F::Button16, "Button16", "黑标学习", false},
      {&F::BtnHavePaperAutoLearn, "BtnHavePaperAutoLearn", "有纸自动学习", false},
      {&F::BtnNoPaperAutoLearn, "BtnNoPaperAutoLearn", "无纸自动学习", false},
      {&F::Button6, "Button6", "切刀裁切测试", true},
      {&F::Button8, "Button8", "蜂鸣器功能测试", true},
      {&F::btnPrintModel, "btnPrintModel", "图样打印测试", true},
      {&F::Button12, "Button12", "高级校准", true},
      {&F::btnConfigPage, "btnConfigPage", "打印自检页", true},
      {&F::btnPrintTestPage, "btnPrintTestPage", "介质侦测波形图打印", true},
      {&F::btnFactoryDefault, "btnFactoryDefault", "恢复出厂设置", true},
      {&F::btnCalibrateSensor, "btnCalibrateSensor", "介质侦测校准", true},
      {&F::btnDisplayLang, "btnDisplayLang", "x显示屏语言设置", false},
      {&F::btnRfidTest, "btnRfidTest", "xRFID测试", false},
      {&F::Button10, "Button10", "托盘控制", false},
      {&F::Button13, "Button13", "图样打印测试2", false},
      {&F::Button14, "Button14", "QW5 打印测试", false},
      {&F::Button17, "Button17", "KX5 打印测试", false},
      {&F::Button18, "Button18", "KXB5 打印测试", false},
      {&F::Button19, "Button19", "斜线高度", false},
      {&F::btnPressureCalibration, "btnPressureCalibration", "气压校准", false},
      {&F::btnLightprint, "btnLightprint", "轻印模式", false},
      {&F::btnPrintLast, "btnPrintLast", "打印上一张标签", false},
      {&F::Button20, "Button20", "斜线高度1", false},
      {&F::Button3, "Button3", "RTC设置", false},
      {&F::Button21, "Button21", "批量打印代码页【仅提供临时测试】", false},
  };
  return rows;
}

// Named, not anonymous: the window's own command table holds these.
namespace fntest {

// One command of a button: a setval on the open port or a do that closes the port after it.
struct TestStep {
  enum Kind { SetVal, Do } kind;
  const char* name;
  const char* value;
};
using TestSteps = std::vector<TestStep>;

}  // namespace fntest

namespace {
using fntest::TestStep;
using fntest::TestSteps;
}  // namespace

struct TfrmSetTool::CommandRow {
  QPushButton* TfrmSetTool::*member;
  TestSteps generation1;
  TestSteps generation2;
};

namespace {

TestSteps Do(const char* name) {
  return {{TestStep::Do, name, nullptr}};
}

TestSteps SensorThenLearn(const char* sensor) {
  return {{TestStep::SetVal, kCmd_media_sensor_test, sensor}, {TestStep::Do, kCmd_locat_learn, nullptr}};
}

}  // namespace

// The buttons that only send commands, by generation.
const std::vector<TfrmSetTool::CommandRow>& TfrmSetTool::CommandRows() {
  using F = TfrmSetTool;
  static const std::vector<CommandRow> rows = {
      {&F::btnCalibrateSensor, Do(kCmd_locat_learn), Do(kCmd_calibrate_sensor)},
      {&F::btnPrintLast, Do(kCmd_print_last_label), Do(kCmd_print_last_label)},
      {&F::btnResetPrinter, Do(kCmd_reset_printer), Do(kCmd_reset_printer)},
      {&F::btnPrintTestPage, Do(kCmd_graph_sensor), Do(kCmd_graph_sensor)},
      {&F::btnConfigPage, Do(kCmd_configguration_page), Do(kCmd_configguration_page)},
      {&F::btnPrintModel, Do(kCmd_tph_test_page), Do(kCmd_tph_test_page)},
      {&F::Button13, Do(kCmd_black_block), Do(kCmd_black_block)},
      {&F::Button6, Do(kCmd_cutter_test), Do(kCmd_cutter_test)},
      {&F::Button8, Do(kCmd_buzzer_test), Do(kCmd_buzzer_test)},
      {&F::BtnHavePaperAutoLearn, Do(kCmd_locat_learn), Do(kCmd_rec_paper_learn)},
      {&F::BtnNoPaperAutoLearn, SensorThenLearn("continuous"), Do(kCmd_rec_nopaper_learn)},
      {&F::Button15, SensorThenLearn("gap"), Do(kCmd_label_learn)},
      {&F::Button16, SensorThenLearn("black_mark"), Do(kCmd_blackmark_learn)},
      {&F::Button14, Do(kCmd_print_template_QW5), Do(kCmd_print_template_QW5)},
      {&F::Button17, Do(kCmd_print_template_KX5), Do(kCmd_print_template_KX5)},
      {&F::Button18, Do(kCmd_print_template_KXB5), Do(kCmd_print_template_KXB5)},
      {&F::Button10, Do(kCmd_printer_action_tray), Do(kCmd_printer_action_tray)},
  };
  return rows;
}

namespace {

// The models whose firmware has no sensor calibration, self-test page or pattern print.
bool IsCompactModel(const QString& model) {
  return IsModelInList(model, CompactModels);
}

bool FactoryMode() {
  return gKotugiVar && gKotugiVar->FactoryMode;
}

// A write that failed after the port had opened is said, once; a refused value or a failed open
// has shown its own box already.
void ReportStepResult(int result) {
  if (result == kCmdWriteFailed) ShowErrorBox(gTxt_Err_WriteData);
}

int RunStep(const TestStep& step) {
  if (step.kind == TestStep::SetVal)
    return SetValLower(QByteArray(step.name), QString::fromLatin1(step.value));
  return SendDo(QByteArray(step.name));
}

}  // namespace

void TfrmSetTool::BuildFunctionTestButtons(QWidget* box) {
  int k = 0;
  for (const TestButtonRow& row : TestButtonRows()) {
    // The form word-wraps these captions: long ones take two lines in the button's own size.
    auto* button = new TWordWrapButton(QString::fromUtf8(row.formCaption), box);
    button->setObjectName(QString::fromLatin1(row.name));
    // Design-time cells; the layout places the buttons a model shows.
    button->setGeometry(23 + (k % 2) * (23 + kTestButtonWidth), 17 + (k / 2) * (kTestButtonHeight + 14),
                        kTestButtonWidth, kTestButtonHeight);
    button->setVisible(row.shown);
    this->*row.member = button;
    ++k;
  }
}

QList<QPushButton*> TfrmSetTool::TestButtons() const {
  QList<QPushButton*> out;
  for (const TestButtonRow& row : TestButtonRows()) out.append(this->*row.member);
  return out;
}

void TfrmSetTool::ConnectFunctionTestHandlers() {
  for (QPushButton* button : TestButtons())
    ConnectGuarded(button, &QPushButton::clicked, "frmSetTool.DoAct", [this, button] { DoAct(button); });
}

// ---- The click handler ----

void TfrmSetTool::DoAct(QPushButton* sender) {
  if (RefuseWhenPrinterBusy()) return;
  // The clock, the code-page batch print and the output capture need no printer to open.
  if (sender == Button3) {
    ParameterServices().ShowRtcDialog();
    return;
  }
  if (sender == Button21) {
    TestPageDialogs().ShowCodePageBatchPrint(*this);
    return;
  }
  if (sender == btnLightprint) {
    TestPageDialogs().ShowOutputCapture(*this);
    return;
  }

  TPortSession port;
  if (!port) return;
  if (gCmdGeneration == 0) {
    ShowErrorBox(gTxt_FormDownloadFont_ErrIO);
    return;
  }
  const int generation = gCmdGeneration;

  bool handled = false;
  for (const CommandRow& row : CommandRows()) {
    if (this->*row.member != sender) continue;
    handled = true;
    for (const TestStep& step : generation == 1 ? row.generation1 : row.generation2) {
      const int result = RunStep(step);
      ReportStepResult(result);
      if (result != kCmdWritten) break;
    }
    break;
  }

  if (!handled) {
    if (sender == btnFactoryDefault) {
      RunFactoryDefault(port);
    } else if (sender == Button12) {
      if (generation == 1) {
        ReportStepResult(SendDo(QByteArray(kCmd_locat_learn)));
      } else {
        TForm3 dialog(this);
        dialog.exec();
      }
    } else if (sender == btnPressureCalibration) {
      TlblPressureX dialog(this);
      dialog.exec();
    } else if (sender == btnDisplayLang || sender == Button19 || sender == Button20) {
      // These dialogs open the port themselves, each in its own way.
      port.Close();
      if (sender == btnDisplayLang) {
        TfrmDisplayLang dialog;
        dialog.exec();
      } else if (sender == Button19) {
        TForm12 dialog;
        TForm12::SetReadTargetForm(&dialog);
        dialog.exec();
      } else {
        TForm22 dialog;
        TForm22::SetReadTargetForm(&dialog);
        dialog.exec();
      }
    }
    // btnRfidTest: what it should send is not settled; it only opens and closes the port.
  }
}

void TfrmSetTool::RunFactoryDefault(TPortSession& port) {
  const QString model = AppliedModel();
  if (IsModelInList(model, Zn115PlusModels)) {
    if (!gGlobalVar || !gGlobalVar->AskOkCancel(gTxt_defaultTip)) {
      port.Close();
      return;
    }
    ReportStepResult(SendDo(QByteArray(kCmd_factory_default)));
    return;
  }
  const int result = SendDo(QByteArray(kCmd_factory_default));
  ReportStepResult(result);
  if (result != kCmdWritten) return;
  if (gCmdGeneration == 1 && !IsCompactModel(model)) {
    // The zone's access digit follows the closing quote with no blank: 1, or 0 in factory mode.
    ReportStepResult(SendDo(QByteArray(kCmd_clr_param_zone) + QByteArray::number(gAccessLevel)));
  }
}

// ---- Layout ----

void TfrmSetTool::PlaceTestButton(QPushButton* button) {
  const int k = FTestGridCount;
  const int top = (k / 2) * (FTestGridCellHeight + FTestGridGap) + FTestGridTop;
  const int left = k % 2 == 0 ? FTestGridLeft : 2 * FTestGridLeft + button->width();
  button->move(left, top);
  FTestGridCount = k + 1;
}

bool TfrmSetTool::SupportsAutoLearnWithPaper() const {
  if (FeatureSupported(FTNNo_HavePaperAutoLearn_SupportStyle__01_IsY)) return true;
  if (IsCompactModel(AppliedModel())) return false;
  return FactoryMode();
}

bool TfrmSetTool::SupportsAutoLearnWithoutPaper() const {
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
  return decided ? shown : FactoryMode();
}

}  // namespace

void TfrmSetTool::UpdateBlackMarkStudyButton() {
  const bool shown = StudyButtonShown(FTNNo_N_BlackStudy, FTNNo_Y_BlackStudy);
  Button16->setVisible(shown);
  if (shown) PlaceTestButton(Button16);
}

void TfrmSetTool::UpdateLabelStudyButton() {
  const bool shown = StudyButtonShown(FTNNo_N_LabelStudy, FTNNo_Y_LabelStudy);
  Button15->setVisible(shown);
  if (shown) PlaceTestButton(Button15);
}

// The window's start-up decides the two study buttons once before any model is applied.
void TfrmSetTool::UpdateAutoLearnButtons() {
  UpdateBlackMarkStudyButton();
  UpdateLabelStudyButton();
}

void TfrmSetTool::LayoutTestButtons() {
  const QString model = AppliedModel();
  const bool compact = IsCompactModel(model);
  auto show = [this](QPushButton* button, bool visible) {
    button->setVisible(visible);
    if (visible) PlaceTestButton(button);
  };

  FTestGridCount = 0;
  show(btnCalibrateSensor, !compact);
  show(btnFactoryDefault, true);
  show(btnConfigPage, !compact);
  show(btnPrintTestPage, !FeatureSupported(FTNNo_N_PrintTestPage));
  show(btnPrintModel, !compact);
  if (compact) {
    show(Button12, false);
  } else {
    show(Button12, gModelInSecondList == 0);
    // A shown Button12 stays visible but greyed on the first generation.
    const bool enabled = gCmdGeneration != 1;
    Button12->setEnabled(enabled);
    BtnHavePaperAutoLearn->setEnabled(enabled);
  }
  show(Button6, FeatureSupported(FTNNo_CutTest));
  show(Button8, FeatureSupported(FTNNo_BuzzerTest));
  show(BtnHavePaperAutoLearn, SupportsAutoLearnWithPaper());
  show(BtnNoPaperAutoLearn, SupportsAutoLearnWithoutPaper());
  UpdateBlackMarkStudyButton();
  UpdateLabelStudyButton();
  show(btnDisplayLang, FactoryMode() && FeatureSupported(FTNNo_btnDisplayLang));
  show(btnRfidTest, IsDebugLogOn());
  show(Button19, IsModelInList(model, TemplateOffsetQwModels));
  show(Button20, IsModelInList(model, TemplateOffsetVrdkModels));
  show(btnPressureCalibration, IsModelInList(model, PressureCalibrationModels));
  const bool bigButtonModel = IsModelInList(model, Zn115PlusModels);
  show(btnLightprint, bigButtonModel);
  show(btnPrintLast, bigButtonModel);
  show(Button3, bigButtonModel);
  show(Button21, gTestedSwitch == 1);
  if (compact) {
    show(Button10, true);
    show(Button13, true);
  } else {
    for (QPushButton* button : {Button10, Button13, Button14, Button17, Button18}) button->hide();
    paramShell_->w.Button9->setVisible(FactoryMode());
  }

  // The scroll box scrolls over every placed row (the form's page holds about eight).
  QWidget* content = sboxTest->widget();
  const int rows = (FTestGridCount + 1) / 2;
  content->resize(content->width(), std::max(sboxTest->viewport()->height(),
                                             FTestGridTop + rows * (FTestGridCellHeight + FTestGridGap)));
}
