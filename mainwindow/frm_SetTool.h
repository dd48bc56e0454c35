#pragma once
// The main window: the printer panel on the left, the tool bar of eight page buttons (or the
// big-button bar) on top, one page panel at a time to the right of the printer panel. This unit is
// the window as a shell: the controls every page shares, the state kept for all pages, creation and
// start-up, the start-up timers, page switching, the port-kind controls, the More and Test menus and
// the teardown that also ends the program's shared objects.
//
// The window's methods are spread over several files along their seams:
//   frm_SetTool.cpp           creation, timers, page switching, teardown
//   frm_SetTool_StartUp.cpp   the form state and the start-up, step by step
//   frm_SetTool_Build.cpp     the shell's controls and their design-time geometry, the pages' panels
//   frm_SetTool_Ports.cpp     port kind and port button
//   frm_SetTool_Menus.cpp     the More menu and its Test submenu, with that submenu's developer calls
//   frm_SetTool_Language.cpp  texts and language-dependent layout
//   frm_SetTool_Model.cpp     model application and the port probe
//   frm_SetTool_Layout.cpp    the layouts that follow the language and the chosen model
//   frm_SetTool_ParamShell.cpp   the window services of the parameter page and its advanced-settings
//                             button
//   frm_SetTool_ProductionLine.cpp  the opener of the production-line dialog
//   frm_SetTool_PrinterInfo.cpp  the printer-information and printer-state boxes, with the drain of
//                             a late reply before a status query
//   frm_SetTool_System.cpp    system options, about box, help and the length-unit switch
//   frm_SetTool_PageHost.cpp  what the download pages take from the window (downloads/PageHost.h)
// Each page builds, wires and owns its controls in the panel the window gives it: the fonts, files,
// download, firmware and screen-file pages are downloads/'s, the parameter page's shell is
// parameters/'s, the function-test and console pages are mainwindow/'s (FunctionTestPage,
// console/ConsolePage).
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "downloads/DownloadServices.h"
#include "downloads/PageHost.h"
#include "parameters/ParameterServices.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TFileDialog;
class TImageList;
class TObj_Ult_DynamicParaManage;
class TObj_Ult_PrtParaManage;
class TPanel;
class TPortSession;
class TFilesPage;
class TFontsPage;
class TFirmwareController;
class TScreenFileController;
class TXferController;
struct TModelRuleInput;
class TConsolePage;
class TFunctionTestPage;
class TParamPageShell;

// The device-data record of the parameter page: status, text, number and version.
class TDevData {
 public:
  TDevData() { Reset(); }
  void Reset() {
    Status = 0;
    Text.clear();
    Number = 0;
    Version = QStringLiteral("1.0.0.0");
  }
  int32_t Status = 0;
  QString Text;
  int32_t Number = 0;
  QString Version;
};

// Globals set by the window's start-up and read by its pages.
extern QString gOptionFileName;  // "Option.ini"
extern QString gAppDir;          // the program folder with a trailing "/"
extern QString gCbtBmpPath;      // gAppDir + "CBT.bmp"
extern QString gCbtPngPath;      // gAppDir + "CBT.png"
extern QString gToolType;        // the edition pair
extern QString gOemCo;
extern QString gLengthUnit;         // "mm" or "Inch"
extern int gLangComboIndex;         // index of the current language in cbbLanguageList
extern QString gSecondPrinterList;  // the edition's second model list

// The port-kind words: index 1 to 4 gives "USB", "COM", "LPT", "ETH" (the language object's fixed
// words), any other index the empty text; the text gives its index, any other text 0.
void PortTypeTextFromIndex(int index, QString& text);
int PortTypeIndexFromText(const QString& text);

class TfrmSetTool;
// The one main window while it exists.
extern QPointer<TfrmSetTool> frmSetTool;

class TfrmSetTool : public QWidget, public TPageHost {
  Q_OBJECT
  // The pages, made before any control: each builds its controls into the panel the window gives it.
  TFontsPage* const fonts_;              // child of the window
  TFilesPage* const files_;              // child of the window
  TFirmwareController* const firmware_;  // child of the window
  TXferController* const xfer_;          // child of the window
  TConsolePage* const console_;          // child of the window
  TScreenFileController* const screen_;  // child of the window
  // The parameter page's shell, the window's first child made before any control; the parameter
  // page, made later, takes it through its host (see parameters/ParamPageShell.h).
  TParamPageShell* const paramShell_;
  TFunctionTestPage* const functionTest_;  // child of the window

 public:
  // FormCreate: the form state, then the start-up (an error in either is reported and the window
  // still comes up, as a form's creation event does).
  explicit TfrmSetTool(QWidget* parent = nullptr);
  // FormDestroy: the teardown (FreeFormState), its error reported.
  ~TfrmSetTool() override;

  // ---- Creation, start-up, teardown ----
  void InitFormState();
  void StartUp();
  void ShowBigButtonBar();
  // The teardown steps in their order. Every step runs even when one before it failed; the first
  // failure is then raised as "ERRNO:20200718_211401," + its (tagged) message. Runs once.
  void FreeFormState();
  void OnStartupTimer();
  void Timer2Timer();

  // ---- Pages ----
  void TBClick(QToolButton* button);
  void SetTBBS(QToolButton* button);
  void mitemDownFontLibClick();
  // The page panel in front (the one TBClick showed last).
  QWidget* CurrentPage() const { return currentPage_; }

  // ---- Port kind and port button ----
  void cbbPortTypeChange();
  void ApplyPortType();
  void btnPortSetClick();
  // The dialog of port kind 1 to 4 (the USB chooser, serial, parallel, TCP/IP) with the shown name as the
  // prefix of its key.
  void ShowPortDialog(int kind, const QString& shownName);

  // ---- Buttons of the shell ----
  void btnAboutClick();
  void btnAdvancedSettingsClick();
  void btnSysParaClick();
  // The help file beside the program, opened by the desktop; a missing file or no program to open
  // it is said in an error box.
  void btnHelpClick();
  // The length-unit switch (hidden radio buttons): converts the parameter page's five lengths between
  // millimetres and inches, all or none, and relabels their units.
  void rdoInchClick();
  void rdoMMClick();
  void btnUnlockIFaceClick();
  void btnMoreClick();
  void DebugErrorBox(const QString& text);
  void FreeRfidTestFrame();
  void FreeOwnedObjects();

  // ---- Menus ----
  void mitemResetPrinterClick();
  void mitemFrmTestMainClick();
  void mitemGetPrtBasNameClick();
  void mitemChangeCurPrtNameClick();
  void mitemSetDefPrtClick();
  void mitemFrmByte2StrClick();
  void mitemFs_fatfs_format_diskClick();
  void mitemMFWidthClick();
  void mitemTestInputDataClick();
  void mitemShowFrmSetTool2Click();
  void mitemPortCloseClick();
  void mitemPortOpenClick();
  void mitemClearReadBuffer_1Click();
  void mitem_QZ_GetVal_PARA_use_capacityClick();
  void mitemPaperWidthClick();
  void mitemNetSwitchGetClick();
  void mitemNetSwitchSetOnClick();
  void mitemNetSwitchSetOffClick();
  void mitemWSwitchGetClick();
  void mitemWKeyRequireGetClick();
  void mitemDownFontsClick();
  void mitemDownFonts_2Click();
  void mitemRwFlagSelAllToYClick();
  void mitemRwFlagSelAllToNClick();

  // ---- Key filters of numeric edits ----

  // ---- Write-enable check boxes, UI-lock list ----
  void HideRwFlags();
  void ShowRwFlags();
  void CheckAllRwFlags();
  void ClearRwFlags();
  void ClearLockList();
  void UnlockInterface();
  void AddLockedControl(QWidget* control, bool enabled);
  void LockInterface();

  // ---- Events of the hosted frames ----
  void OnFontLibFrameBusy();
  void OnFontLibFrameDone();
  void OnFirmwareFrameBusy();
  void OnFirmwareFrameDone();

  // ---- Texts and language-dependent layout ----
  void InitFormTables();
  // Every caption, list and message text of the window in the current language, then the start
  // model selected and applied.
  void ApplyLanguage();
  // The language chosen in cbbLanguageList made current: saved, every text reloaded and applied
  // (with one model application), btnSet disabled until the parameters are read again.
  void SwitchLanguage();
  void cbbLanguageListChange();
  void LayoutByLanguage();
  void LayoutParameterPage();
  // The printer panel's rules for the model: the cut counter and its caption, the mileage captions
  // of ZN115 PLUS, the state box read-only.
  void ApplyPrinterPanelModel(const TModelRuleInput& f);
  // The two basic tabs of the parameter shell captioned with their page numbers.
  void ShowDebugSettingsTab();
  void Di0();
  void UpdateDplCodeButtons();
  void PrinterLangToUiName(const QString& name, QString& result) const;
  void UiLangToPrinterName(const QString& name, QString& result) const;

  // ---- Model application and the port probe ----
  void ApplySelectedModel();
  void ComboBox5Change();
  void ProbePrinterPort();
  // The production-line dialog of factory mode (frm_SetTool_ProductionLine.cpp).
  void Button9Click();
  void ApplyDebugExtras();
  void GetSelectedModelNames(QString& shownName, QString& canonicalName) const;
  void GetModelNamesByIndex(int index, QString& shownName) const;
  void SelectModelByName(const QString& shownName);
  void SelectModelIfNone(const QString& shownName);
  void SavePortTypeForModel(const QString& shownName, int portKindIndex);
  void SelectPortTypeByText(const QString& text);
  // The version query and rule; the reply is shown in txtVersion and edtPFwCurrVer. gCmdGeneration :=
  // the result (0 when the printer did not answer), or with OnAnswer only when the version answered.
  int DetectCmdGeneration(TKeepGeneration keep = TKeepGeneration::Always);
  // The same, then the resolution (gDpiText, gPrinterDpi, the dots per mm and the print width, the
  // "DPI" record, cmbDpi); 0 when either query got no answer. gCmdGeneration := the result.
  int DetectCmdGenerationAndDpi();
  void GetReprintAfterErrorSupport(bool& style1, bool& style2) const;
  // The print speeds the basic tab offers for the model and the resolution (cmbPrintSpeed).
  void FillPrintSpeedList();
  // Once per run: the question about the last run's probe when it failed or never returned.
  void WarnIfLastProbeFailed();
  // Factory mode: the parameter page takes the model's default settings (in debug mode only after
  // the once-asked question was answered OK). Called in the sequence of the model-dependent controls.
  void LoadFactoryDefaultSettings();

  // ---- Model-dependent controls (ModelControls.cpp) ----
  // The file-type list, then the code-page choice of the model.
  void FillCodepageList();

  // ---- Printer information and state (the boxes of the printer panel) ----
  void btnGetStateClick();
  void btnGetPrinterInfoClick();
  // The reads of the information box on an open port; a query without an answer ends the reading
  // there and leaves the later boxes as they were.
  void ReadPrinterInfo();
  // Writes the serial number typed into txtNO, saves the parameter zone and restarts the printer.
  void WriteSerialNo();
  // Opens the port when it is closed and drops what the printer still sends (up to 256 bytes, two
  // reads 100 ms apart); the result goes into gLastPortResult and the port stays open.
  void DrainPrinterReply();
  void ApplyPrinterInfoLanguage();

  // ---- Calls into the window's other pages ----
  void ApplyAboutPanelRule();  // model-dependent controls: the about panel's picture and text
  void CreateTestMainForm();   // developer windows
  void DebugGetValRaw(const QString& name);

  // ---- Controls directly under the window ----
  QToolBar* tlbUtility = nullptr;
  QToolButton* btnT_Config = nullptr;
  QToolButton* btnT_Fonts = nullptr;
  QToolButton* btnT_Files = nullptr;
  QToolButton* btnT_Test = nullptr;
  QToolButton* btnT_CT = nullptr;
  QToolButton* btnT_DFU = nullptr;
  QToolButton* btnT_DownFontLib = nullptr;
  QToolButton* btnT_System = nullptr;
  QTabWidget* pagecA = nullptr;  // design-time holder of the two panels below; hidden
  QWidget* pnlUtility = nullptr;
  QToolButton* btnT2_Config = nullptr;
  QToolButton* btnT2_Fonts = nullptr;
  QToolButton* btnT2_Files = nullptr;
  QToolButton* btnT2_Test = nullptr;
  QToolButton* btnT2_CT = nullptr;
  QToolButton* btnT2_DFU = nullptr;
  QToolButton* btnT2_DownFontLib = nullptr;
  QToolButton* btnT2_System = nullptr;
  TPanel* pnlWaiting = nullptr;
  QPushButton* btnUnlockIFace = nullptr;

  // Printer panel.
  QWidget* pnlPrinter = nullptr;
  QGroupBox* grpPort = nullptr;
  QComboBox* ComboBox5 = nullptr;
  QComboBox* cbbPortType = nullptr;
  QPushButton* btnPortSet = nullptr;
  QLineEdit* txtVersion = nullptr;
  QLineEdit* txtNO = nullptr;
  QPushButton* Button11 = nullptr;  // serial number set
  QLineEdit* txtCutTimes1 = nullptr;
  QLineEdit* txtMileage1 = nullptr;
  QPushButton* btnGetPrinterInfo = nullptr;
  QTextEdit* REStatus = nullptr;
  QPushButton* btnGetState = nullptr;

  // The parameter, fonts, files, function-test, console and firmware pages' controls are their
  // pages' (below).

  // System page.
  QWidget* pnlSystem = nullptr;
  QComboBox* cbbLanguageList = nullptr;
  QRadioButton* rdoMM = nullptr;
  QRadioButton* rdoInch = nullptr;
  QPushButton* btnSysPara = nullptr;
  QPushButton* btnAbout = nullptr;
  QPushButton* btnHelp = nullptr;
  QGroupBox* gpbCI = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* lblCI = nullptr;

  // Menus, dialogs, image lists, timers.
  QMenu* PMenuMore = nullptr;
  QAction* mitemResetPrinter = nullptr;
  QAction* mitemSpTest = nullptr;
  QMenu* mitemTest = nullptr;
  TFileDialog* dlgOpen = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* timStartUp = nullptr;

  // ---- State shared by the pages, as other code reads it ----
  // The hosted frames of the firmware, font-library, RFID and intelligent-variable pages.
  const QPointer<QWidget>& FontLibFrame() const { return FFontLibFrame; }
  const QPointer<QWidget>& OtaFrame() const { return FOtaFrame; }
  const QPointer<QWidget>& RfidTestFrame() const { return FRfidTestFrame; }
  const QList<QPointer<QWidget>>& IntelligentVarFrames() const { return FIntelligentVarFrames; }
  const QList<TTyp_UlkIFace*>* LockList() const { return FLockList.get(); }
  QList<TTyp_RwFlag*>* RwFlagList() const { return FRwFlagList.get(); }
  const QStringList* FileLoadMethodList() const { return FFileLoadMethodList.get(); }
  const QStringList* PrinterNameList() const { return FPrinterNameList.get(); }
  const QStringList& LangIdList() const { return FLangIdList; }
  // Whether a change of the port kind is taken (off while the window sets it itself).
  void SetPortTypeChangeEnabled(bool enabled) { FPortTypeChangeEnabled = enabled; }
  // Whether the model application may take the port kind saved for the model.
  bool SavedPortAllowed() const { return FSavedPortAllowed; }
  void SetSavedPortAllowed(bool allowed) { FSavedPortAllowed = allowed; }
  // Whether the model's code page may be read and written (set by the code-page choice).
  bool CodePageReadable() const { return FCodePageReadable; }
  bool CodePageWritable() const { return FCodePageWritable; }
  void SetCodePageReadable(bool readable) { FCodePageReadable = readable; }
  void SetCodePageWritable(bool writable) { FCodePageWritable = writable; }
  // The indexes of the files page's kinds in cmbFileType.
  int32_t FileTypeBitmaps() const { return FFileTypeBitmaps; }
  int32_t FileTypeLabels() const { return FFileTypeLabels; }
  int32_t FileTypeAutoform() const { return FFileTypeAutoform; }
  // 0 while the read-all worker runs, -1 once it ended (the parameter engine sets it).
  std::atomic<int32_t>& ReadAllDone() { return FReadAllDone; }
  // Language texts kept for the pages.
  const QString& PortAutoUsbCaption() const { return FPortAutoUsbCaption; }
  const QString& PortSetCaption() const { return FPortSetCaption; }
  const QString& MsgPrintCfgSame() const { return FMsgPrintCfgSame; }
  const QString& TxtBtVersion() const { return FTxtBtVersion; }

  // The DPL control-code set ("standard", "alternate", "alternate-2"), its bytes and one-character
  // texts, and the parameter names the parameter page quotes for it.
  const QString& DplCodeSet() const { return FDplCodeSet; }
  // The set made current: its bytes, its texts and the code buttons follow.
  void SetDplCodeSet(const QString& set);
  uint8_t DplStxByte() const { return FDplStxByte; }
  uint8_t DplCrByte() const { return FDplCrByte; }
  uint8_t DplSohByte() const { return FDplSohByte; }
  const QString& DplSohCodeName() const { return FDplSohCodeName; }
  const QString& DplStxCodeName() const { return FDplStxCodeName; }
  const QString& DplCrCodeName() const { return FDplCrCodeName; }
  const QString& DplCntByCodeName() const { return FDplCntByCodeName; }
  const QString& DplSohText() const { return FDplSohText; }
  const QString& DplStxText() const { return FDplStxText; }
  const QString& DplCrText() const { return FDplCrText; }
  const QString& DplEscText() const { return FDplEscText; }
  const QString& DplCountByText() const { return FDplCountByText; }

  // ---- What the download pages take from the window (frm_SetTool_PageHost.cpp) ----
  QWidget* HostWindow() override { return this; }
  TFileDialog& OpenDialog() override { return *dlgOpen; }
  TDplCodes DplCodes() const override;
  TFileKinds FileKinds() const override;
  QString FontStoreRamName() const override { return FFontStoreNameR; }
  QString FontStoreFlashName() const override { return FFontStoreNameE; }
  QString DeleteFontFailText() const override { return FMsgDeleteFontFail; }
  QString AutoformSwitchOnCaption() const override { return FAutoformSwitchOnCaption; }
  QString AutoformSwitchOffCaption() const override { return FAutoformSwitchOffCaption; }
  QString ScreenWritingProgressText() const override { return FScreenProgressText2; }
  QString ScreenInstallingProgressText() const override { return FScreenProgressText1; }
  QString LogoTooWideText() const override { return FMsgLogoTooWide; }
  QString LogoTooHighText() const override { return FMsgLogoTooHigh; }
  void LockOthers(THostLock which) override;
  void UnlockOthers(THostLock which) override;
  void TestLog(const QString& line) override;
  void ReadPrinterLanguage() override;
  void WritePrinterLanguage(QComboBox* combo) override;
  void PrinterLanguageChanged() override;
  const QStringList* CharSetList() const override;
  QString ChosenModel() const override;
  void ShowDetection(const TDetection& found) override;
  QString ProgramFolder() const override;
  QString ChosenModelShown() const override;

  // The pages the window holds; each builds, wires and owns its controls.
  TFontsPage& Fonts() const { return *fonts_; }
  TFilesPage& Files() const { return *files_; }
  TXferController& Transfer() const { return *xfer_; }
  TFirmwareController& Firmware() const { return *firmware_; }
  TScreenFileController& ScreenFiles() const { return *screen_; }
  TFunctionTestPage& FunctionTest() const { return *functionTest_; }
  TConsolePage* Console() const { return console_; }
  // The parameter page's shell controls, which the parameter page takes through its host.
  TParamPageShell* ParamShell() const { return paramShell_; }
  // The parameter page's records and row managers, and the code pages the model offers.
  TDevData* DevData() const { return FDevData.get(); }
  TObj_Ult_DynamicParaManage* DynamicParaManage() const { return FDynamicParaManage.get(); }
  TObj_Ult_PrtParaManage* DplRowManage() const { return FDplRowManage.get(); }
  QStringList* CodePageList() const { return FCodePageList.get(); }
  // Whether a change of the paper sensor may set the sensor choice itself.
  bool& SensorAutoSelect() { return FSensorAutoSelect; }

 private:
  // The window's own controls and fields: its pages reach theirs through their own objects, other
  // code through the public names above.

  // ---- Controls directly under the window ----
  QWidget* tabsUtility = nullptr;
  QWidget* tabsWaiting = nullptr;

  // Printer panel.
  QLabel* Label15 = nullptr;  // "打印机："
  QGroupBox* grbPrinterInfo = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblNO = nullptr;
  QLabel* lblCutTimes = nullptr;
  QLabel* Label37 = nullptr;  // unit of the cutter counter when it shows a length
  QLabel* lblPrtL = nullptr;
  QLabel* Label2 = nullptr;  // unit of the printed length
  QGroupBox* grbPrinterState = nullptr;

  // System page.
  QLabel* lblLanguage = nullptr;
  QLabel* lblUnit = nullptr;
  QWidget* pnlAbout = nullptr;

  // Menus, dialogs, image lists, timers.
  QAction* mitemDownFontLib = nullptr;
  TFileDialog* dlgSF = nullptr;
  TImageList* imlTB = nullptr;
  TImageList* imlTB_Blue = nullptr;
  QTimer* Timer4 = nullptr;
  QTimer* timDplParaRows = nullptr;

  // ---- State shared by the pages ----
  QPointer<QWidget> FFontLibFrame;
  QPointer<QWidget> FOtaFrame;
  QPointer<QWidget> FRfidTestFrame;
  QList<QPointer<QWidget>> FIntelligentVarFrames;
  std::unique_ptr<QList<TTyp_UlkIFace*>> FLockList;
  std::unique_ptr<QList<TTyp_RwFlag*>> FRwFlagList;
  std::unique_ptr<QStringList> FFileLoadMethodList;
  std::unique_ptr<QStringList> FPrinterNameList;
  QStringList FLangIdList;

  bool FPortTypeChangeEnabled = true;
  bool FSavedPortAllowed = false;
  bool FCodePageReadable = false;
  bool FCodePageWritable = false;
  QString FFontStoreNameR;
  QString FFontStoreNameE;
  int32_t FFileTypeBitmaps = 0;
  int32_t FFileTypeLabels = 1;
  int32_t FFileTypeAutoform = 2;
  std::atomic<int32_t> FReadAllDone{0};  // 0 while the read-all worker runs, -1 once it ended

  std::unique_ptr<TDevData> FDevData;
  std::unique_ptr<TObj_Ult_DynamicParaManage> FDynamicParaManage;
  std::unique_ptr<TObj_Ult_PrtParaManage> FDplRowManage;
  std::unique_ptr<QStringList> FCodePageList;
  std::unique_ptr<QStringList> FAutoTemplateList;
  std::unique_ptr<QStringList> FCharSetList;

  int32_t FPortTypeIndex = -1;  // the port-kind item in force (a refused change goes back to it)
  int32_t FModelIndex = -1;
  bool FProbeWarned = false;
  bool FLoadDefaultsAsked = false;
  bool FLoadDefaultsAnswer = true;
  bool FSensorAutoSelect = true;

  QStringList FPplUiNames;
  QStringList FPplPrinterNames;
  bool FDefLangApplied = false;
  bool FWindowCentred = false;

  // DPL control-code set and the parameter names the parameter page quotes for it.
  QString FDplCodeSet;
  uint8_t FDplStxByte = 0x02;
  uint8_t FDplCrByte = 0x0D;
  uint8_t FDplSohByte = 0x01;
  QString FDplSohCodeName = QStringLiteral("soh_code");
  QString FDplStxCodeName = QStringLiteral("stx_code");
  QString FDplCrCodeName = QStringLiteral("cr_code");
  QString FDplCntByCodeName = QStringLiteral("cntby_code");
  QString FDplSohText = QString(QChar(0x01));
  QString FDplStxText = QString(QChar(0x02));
  QString FDplCrText = QString(QChar(0x0D));
  QString FDplEscText = QString(QChar(0x1B));
  QString FDplCountByText = QStringLiteral("^");

  // Language texts kept for the pages (set by the language step).
  QString FPortAutoUsbCaption;
  QString FPortSetCaption;
  QString FAutoformSwitchOnCaption;
  QString FAutoformSwitchOffCaption;
  QString FScreenProgressText1;
  QString FScreenProgressText2;
  QString FMsgLogoTooWide;
  QString FMsgLogoTooHigh;
  QString FMsgPrintCfgSame;
  QString FMsgDeleteFontFail;
  QString FTxtBtVersion;
  QString FMsgSelectPpl;
  QString FMsgMaxLenNotNum;
  QString FMsgDensityRange;
  QString FMsgEnvVarEmpty;
  QString FMsgEnvFileMissing;
  QString FMsgDownFontLib;
  QString FMsgPaperGapSensor;
  QString FMsgPaperBlackSensor;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildControls();
  void BuildPrinterPanel();
  void BuildToolBars();
  void BuildConfigPage();
  void BuildFontAndFilePages();
  void BuildTestAndConsolePages();
  void BuildFirmwarePage();
  void BuildSystemPage();
  void BuildMenus();
  void BuildTimers();
  void ConnectHandlers();
  // The steps of InitFormState, in their order.
  void ResetFormFields();
  void CreateFormObjects();
  void CreateDownloadFrames();
  void CreateStartupTimers();
  void CreateParameterFrames();
  void CreateFormLists();
  void InitRwFlagBoxes();
  void ApplyFactoryModeControls();
  void InitLanguageTables();
  void PlaceSharedPanels();
  void ApplyReadOnlyLooks();
  void ApplyDebugAnswerTexts();
  // The steps of StartUp (around LayoutByLanguage, ApplyLanguage, Di0 and TBClick), in their order.
  void CreatePrinterObjectAtStart();
  void SetProgramPaths();
  void TakeEditionPair();
  void LoadLanguageTexts();
  void ApplyLanguageDependentControls();
  void ResetPortAndUnits();
  void SetWindowIconForModel();
  void ApplyEditionLogo();
  void ApplyEditionAboutAndTitle();
  void ApplySystemPageForModel();
  // The steps of ApplyLanguage, in their order; it ends with the model applied (ComboBox5Change).
  void ApplyWindowCaption();
  void ApplyPageButtonTexts();
  void ApplyLanguageList();
  void ApplyUnitTexts();
  void ApplyPortBoxTexts();
  void ApplyCaptionRule();
  void FillLanguageLists();
  void TakeLanguageGlobals();
  void FillModelList();
  void PassLanguageToStore();
  void ApplyStoreTexts();
  void FillSwitchLists();
  void ApplyFrameLanguagesAndBoxTitles();
  void ApplyFirmwareCheckTexts();
  void SelectStartModel();
  void ConnectPrinterInfoHandlers();
  // Shows a page panel in front at the right of the printer panel.
  void ShowPage(QWidget* page, QToolButton* button);
  void SwitchLengthUnit(bool toInch);
  // The work behind the waiting panel of the files, fonts and firmware pages.
  void ReadSpaceBehindWaitingPanel(bool withLanguage);
  QList<QToolButton*> ToolButtons() const;
  QList<QToolButton*> BigButtons() const;
  QList<QWidget*> PagePanels() const;

  QPointer<QWidget> currentPage_;
  bool formStateFreed_ = false;
};
