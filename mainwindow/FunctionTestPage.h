#pragma once
// The function-test page of the main window (pnlTest): 27 buttons that make the printer run its
// built-in tests, calibrations and template prints, the one click handler that picks the command
// by button and protocol generation, and the layout that shows and places the buttons for the
// current model.
#include <QList>
#include <QObject>
#include <cstdint>
#include <vector>

class QPushButton;
class QScrollArea;
class QWidget;
class TfrmSetTool;
class TPortSession;
struct TModelRuleInput;

// The page's controls, made by its Build into the panel it is given; the comments give their form
// names, which the language texts and the per-model rules go by.
struct TFunctionTestWidgets {
  QWidget* pnlTest = nullptr;
  QScrollArea* sboxTest = nullptr;
  QPushButton* resetPrinter = nullptr;           // btnResetPrinter
  QPushButton* labelLearn = nullptr;             // Button15
  QPushButton* blackMarkLearn = nullptr;         // Button16
  QPushButton* autoLearnWithPaper = nullptr;     // BtnHavePaperAutoLearn
  QPushButton* autoLearnWithoutPaper = nullptr;  // BtnNoPaperAutoLearn
  QPushButton* cutterTest = nullptr;             // Button6
  QPushButton* buzzerTest = nullptr;             // Button8
  QPushButton* patternPrint = nullptr;           // btnPrintModel
  QPushButton* advancedCalibration = nullptr;    // Button12
  QPushButton* selfTestPage = nullptr;           // btnConfigPage
  QPushButton* sensorGraphPrint = nullptr;       // btnPrintTestPage
  QPushButton* factoryDefault = nullptr;         // btnFactoryDefault
  QPushButton* calibrateSensor = nullptr;        // btnCalibrateSensor
  QPushButton* displayLanguage = nullptr;        // btnDisplayLang
  QPushButton* rfidTest = nullptr;               // btnRfidTest
  QPushButton* trayControl = nullptr;            // Button10
  QPushButton* patternPrint2 = nullptr;          // Button13
  QPushButton* qw5TemplatePrint = nullptr;       // Button14
  QPushButton* kx5TemplatePrint = nullptr;       // Button17
  QPushButton* kxb5TemplatePrint = nullptr;      // Button18
  QPushButton* templateOffsets = nullptr;        // Button19: the first offset dialog
  QPushButton* pressureCalibration = nullptr;    // btnPressureCalibration
  QPushButton* outputCapture = nullptr;          // btnLightprint
  QPushButton* printLastLabel = nullptr;         // btnPrintLast
  QPushButton* templateOffsets2 = nullptr;       // Button20: the second offset dialog
  QPushButton* printerClock = nullptr;           // Button3
  QPushButton* codePageBatchPrint = nullptr;     // Button21
};

class TFunctionTestPage : public QObject {
 public:
  // The page comes before its controls; `form` is the parent of the dialogs its buttons open.
  explicit TFunctionTestPage(TfrmSetTool& form);
  // The buttons into `panel`, and their handler. `productionLine` is the parameter page's
  // production-line button, which the layout shows by the factory rule of the page's buttons.
  void Build(QWidget* panel, QWidget* productionLine);

  QWidget* Panel() const { return w.pnlTest; }
  // The scroll area of the buttons drawn without its frame, as the window's pages are.
  void DropScrollFrame();
  // The tests' way to the page's controls.
  TFunctionTestWidgets& TestWidgets() { return w; }

  // The window's steps for the page: the buttons of the model (Layout), and every caption.
  void ApplyModel(const TModelRuleInput& facts);
  void ApplyLanguage();

  // The 27 buttons in the form's order.
  QList<QPushButton*> Buttons() const;
  // The one click handler of the 27 buttons.
  void DoAct(QPushButton* sender);

  // The grid the layout places the buttons in, taken from the form's cells (the window's form
  // tables set it once).
  void ResetGrid();
  // Shows, hides, enables and places the buttons for the current model; the model-dependent
  // controls call it on every model application.
  void Layout();
  // The two study buttons, which the window's start-up decides once before any model is applied.
  void UpdateAutoLearnButtons();
  // The RFID test button takes the size of the sensor calibration's.
  void SizeRfidTestButton();

 private:
  TFunctionTestWidgets w;
  struct ButtonRow;
  struct CommandRow;
  static const std::vector<ButtonRow>& ButtonRows();
  static const std::vector<CommandRow>& CommandRows();
  void RunFactoryDefault(TPortSession& port);
  void PlaceButton(QPushButton* button);
  void UpdateLabelStudyButton();
  void UpdateBlackMarkStudyButton();
  bool SupportsAutoLearnWithPaper() const;
  bool SupportsAutoLearnWithoutPaper() const;

  TfrmSetTool& form_;
  QWidget* productionLine_ = nullptr;
  // The layout's grid: buttons placed so far, first row's top, left margin, cell height and gap.
  int32_t gridCount_ = 0;
  int32_t gridTop_ = 0;
  int32_t gridLeft_ = 0;
  int32_t gridCellHeight_ = 0;
  int32_t gridGap_ = 0;
};
