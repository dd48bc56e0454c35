#pragma once
// The parameter page on the main window: the controls of the two basic-settings tabs, the
// write-enable boxes of every tab, the read and set buttons of the tabs, the read-all and write-all
// engine with its two workers, and the groups that move the settings between the page and the
// printer. The page's panel, tabs, button row and reading panel are its shell (ParamPageShell.h),
// which the window makes before the page and hands it through the host.
//
// One TParamPage lives on each main window as a child object named "paramPage"; the window owns
// it, and with it the workers: the window's teardown stops them (StopWorkers) before any control
// goes. The page is split over several files along its seams:
//   ParamPage.cpp          creation, the buttons' wiring, the write-enable list, stop
//   ParamPageBuild.cpp     the controls and their geometry
//   ParamPageTexts.cpp     captions and message texts of the current language, the model's lists
//   ParamSurfacePage.cpp   the page as the surface of the item readers and writers
//   ParamEngine.cpp        read-all, per-tab read, write-all, per-tab set, the drain
//   ParamWorkers.cpp       TInstallThread and TPBThread
//   ParamChecks.cpp        the input checks, clamps and key filters
//   ParamCombos.cpp        combo fillers, paper-sensor change, print-mode change, density range
// The two basic-settings tabs' items are rows of the parameters core (parameters/core/BasicRows.h).
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "parameters/ParamGroups.h"
#include "parameters/ParamHost.h"
#include "parameters/ParamPageShell.h"
#include "printer/PortOwner.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TInstallThread;
class TPBThread;
struct TModelRuleInput;
struct TTyp_RwFlag;

// The customer-code list of "Number.ini": entries code "=" name when both comma-separated lists
// have as many entries and the names are not empty ("#0#0#0#0" stands for the empty code);
// otherwise empty.
QStringList CustomerCodeEntries(const QString& codes, const QString& names);

class TParamPage : public QObject, public TParamSurface {
  Q_OBJECT
 public:
  TParamPage(QWidget& form, std::unique_ptr<TParamHost> host);
  ~TParamPage() override;

  static TParamPage* Of(QWidget& form);

  QWidget& Form() const { return form_; }
  TParamHost& Host() const { return *host_; }

  // ---- Engine (UI thread) ----
  void btnGetClick();
  void btnSetClick();
  void WriteAllParams();
  void readParam(QPushButton* button);
  void SetParam(QPushButton* button);
  void DrainPrinterReply();
  bool ValidateParameterInputs();
  bool ReadAllRunning() const;
  // Stops both workers and waits, serving their synchronised calls; called by the window's teardown.
  void StopWorkers();

  // ---- Worker bodies ----
  void ReadAllOnWorker(TInstallThread& thread);
  void ProgressOnWorker(TPBThread& thread);

  // ---- Controls' own behaviour ----
  void FillPaperSensorCombo(int mode);
  void FillSensorSelectCombo(int mode);
  void FillMediaPowerUpCombo();
  void FillHeadCloseCombo();
  void FillReprintAfterErrorCombo();
  void FillDplControlCodesCombo();
  void cmbPaperSensorChange();
  void cmbZPrintModeChange();
  void cmbCutterTypeChange();
  void UpdateDensityRange();
  // The value lists of the two basic tabs for the model now applied, into their combos.
  void ApplyModelLists();
  // The lists a model application refills once more after its defaults, with no selection.
  void RefillAfterDefaults();
  // The language step's three parts, in its order: the captions of the page's controls with the
  // lists that follow them; the fixed lists (cutter, buzzer, Wi-Fi mode); once the session store
  // has the language, the switch lists and the captions that go with them.
  void ApplyLanguage();
  void ApplyLanguageLists();
  void ApplyStoreLanguage();
  // The page's lengths in the other unit, their unit labels captioned unitCaption. Every length is
  // read before one is written: the first text that is no number comes back, and then every edit
  // and label stays as it was.
  std::optional<QString> SwitchLengthUnit(bool toInch, const QString& unitCaption);
  // The page's rules for the model now applied: the rows of the second basic tab, the language and
  // Bluetooth tabs, the rows and buttons the model has. gModelInSecondList is decided before.
  void ShowRowsLanguageAndBtTabs(const TModelRuleInput& f);
  // After the model's defaults were loaded: those lists refilled, then the serial rows and their
  // lists and the customer codes of the model.
  void RefillSerialRowsAndCustomerCodes(const TModelRuleInput& f);
  // Later in the window's sequence (after the page's layout for the model): the button row's model
  // buttons, the port, basic and other tabs, the switch, network, Bluetooth and tear-off rows.
  void ShowButtonsPortTabsAndSwitchRows(const TModelRuleInput& f);
  // Last: the power-up and head-close lists, and the character set at its first item.
  void FillPowerUpHeadCloseAndCharSet();
  // The page's part of the layout for the model: the print-mode list, the offset hints, the button
  // row under the tabs and the Wi-Fi mode and DHCP lists.
  void LayoutForModel(const QString& canonical);
  // The rows the second basic tab shows for the model now applied.
  int Tab2RowCount() const { return tab2Rows_; }
  bool CheckWifiKeyRequired(QString& message);
  // Leaves an edit: its text clamped to the edit's range (the edits bound to CheckValue).
  void CheckValue(QLineEdit* edit);

  // ---- Write-enable list ----
  void RegisterRwFlags(QList<TTyp_RwFlag*>& list);
  void SetEthMacEditable(bool editable);
  void SetBtMacEditable(bool editable);

  // The context of an operation: taken on the UI thread when it starts.
  TParamSnapshot TakeContext();

  // Runs fn on the UI thread (at once when already there).
  void Ui(const std::function<void()>& fn) override;

  // ---- The surface the item readers and writers fill (UI thread) ----
  QObject* Control(const QString& name) override;
  bool BoxTicked(const QString& box) override;
  QString Caption(const QObject* label) override;
  QString Text(const QObject* control) override;
  void SetText(QObject* edit, const QString& text) override;
  int Index(const QObject* combo) override;
  int Count(const QObject* combo) override;
  void SetIndex(QObject* combo, int index) override;
  bool SelectText(QObject* combo, const QString& text, bool caseBlind) override;
  void Follow(const QObject* control) override;
  bool Shown(const QObject* control) override;
  bool Enabled(const QObject* control) override;
  QString PrinterLangToUiName(const QString& name) override;
  QString UiLangToPrinterName(const QString& name) override;

  // ---- Controls of the two basic tabs (the page's own, built onto the shell's tabs) ----
  struct Controls {
    // tabComSet
    QPointer<QLabel> lblRibbon, lblZPrintMode, lblMaximumLen, lblZTearOff, lblSensorSelect, lblZMediaPowerUp,
        lblZHeadClose, lblProtocol, Label7, Label14, lblSpeed, lblDensity, lblPaperSensor,
        lblReprintAfterError, Label19, lblmm1, Label1, Label13;
    QPointer<QComboBox> cmbRibbon, cmbZPrintMode, cmbCutterType, cmbSensorSelect, cmbZMediaPowerUp,
        cmbZHeadClose, cmbProtocol, cmbBuzzerVolume, cmbPrintSpeed, cmbPaperSensor, cmbReprintAfterError,
        cmbHeatAdj;
    QPointer<QLineEdit> txtMaxiMumLen, txtDensity;  // the tear-off edit is the shell's
    QPointer<QLineEdit> txtSupport_Ribbon;          // the ribbon's support note
    // tabComSet2
    QPointer<QLabel> lblPrintMode, lblRiband, lblDetectionSwitch, lblCutterRetreat, lblCustomerCode,
        lbl2Density, lblDetectNumber, lblRFIDMilleage, lbl2PaperHeight, lbl2BuzzerVolume,
        lbl2HorizontalOffset, lblRepeatLastLabel, lbl2VerticalOffset, lblPort, lbl2PageWidth, lbl2HeatTime,
        lbl2PrintHeight, Label24, Label28, Label29, Label30, Label32, Label34, Label17, Label31, Label27;
    QPointer<QComboBox> cmbPrintMode, cmbRiband, cmbDetectionSwitch, cmbCutterRetreat, cmbCustomerCode,
        cmblRepeatLastLabel;
    QPointer<QLineEdit> txtl2Density, txtDetectNumber, txtRFIDMilleage, txt2PaperHeight, txt2BuzzerVolume,
        txt2HorizontalOffset, txt2VerticalOffset, txtport, txt2PageWidth, txt2HeatTime, txt2PrintHeight;
    QPointer<QPushButton> page2BtnHeight;
    // The write-enable box of each row of tabComSet2, by the row's control.
    QHash<const QWidget*, QPointer<QCheckBox>> tab2Boxes;
    // The read and set buttons of the tabs, Button22 .. Button41 in order (read, set per tab).
    QList<QPointer<QPushButton>> tabButtons;
    QPointer<QWidget> grpPort;
  };
  // The print-speed list, which the window fills for the model and resolution.
  QComboBox* PrintSpeedCombo() const;

  // The page's shell on the window (panel, tabs, read and write buttons, reading panel). Once the
  // window has gone every control of it reads null.
  const TParamShellWidgets& Shell() const;

  QCheckBox* Box(const char* name) const;
  bool Ticked(const char* name) const;

 private:
  // The language tabs' part builds onto the page and uses its height button and protocol combo.
  friend class TPrinterLanguagePart;

  Controls c;
  // The 65 write-enable boxes in registration order, and the boxes that guard nothing.
  QList<QPointer<QCheckBox>> rwBoxes;
  QList<QPointer<QCheckBox>> otherBoxes;

  void BuildControls();
  void ConnectControls();
  void BindKeyFilters();
  void StartReadAllWorkers(PrinterClaim claim);
  bool FinishWorkers();
  const TParamGroup* GroupOfButton(QPushButton* button, bool read) const;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void PlaceTab2Rows(const TModelRuleInput& f);
  void PlaceButtonRow(bool zn115);

  QWidget& form_;
  std::unique_ptr<TParamHost> host_;
  // Guarded: the page may outlive the window that owns the shell (see ParamPageShell.h).
  const QPointer<TParamPageShell> shell_;
  std::unique_ptr<TPBThread> progress_;
  std::unique_ptr<TInstallThread> reader_;
  bool detached_ = false;  // handed with its workers to the worker keeper
  // 0 while the read-all runs, -1 once it ended: the workers' own copy of the window's flag, so
  // that a worker left running after its window went reads no memory of the window.
  std::atomic<int32_t> readAllDone_{0};
  TParamSnapshot readContext_;
  // Held by a read-all from its start to its end step: the printer is busy for everyone else.
  PrinterClaim readClaim_;  // UI thread only: the running read-all's claim
  int tab2Rows_ = 0;        // the rows PlaceTab2Rows placed
  QString rangeWord_;       // the word between the numbers of the density range ("lbl_to")
};
