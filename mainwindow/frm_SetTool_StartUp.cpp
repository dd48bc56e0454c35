// The window's creation and start-up, each a sequence of named steps in their fixed order: the form
// state (InitFormState) and the start-up (StartUp), which ends with the start-up timer running.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "app/ui/ProgramMain.h"
#include "downloads/files/FilesPage.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/FunctionTestPage.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/ParamHostAdapter.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsolePage.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/frm_SetTool2.h"
#include "parameters/ParamPageShell.h"
#include "parameters/PrtParaRows.h"
#include "printer/ModelLists.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"

using shell::DeviceChannel;
using shell::Edition;

// ---- Form state ----

void TfrmSetTool::InitFormState() {
  paramShell_->InstallNumberFilters();
  ResetFormFields();
  // The objects, frames and timers come before the flag boxes and mode rules, which work on what
  // these steps create.
  CreateFormObjects();
  CreateDownloadFrames();
  CreateStartupTimers();
  CreateParameterFrames();
  CreateFormLists();
  // Needs FRwFlagList, which CreateFormLists has just created and filled.
  InitRwFlagBoxes();
  functionTest_->SizeRfidTestButton();
  ApplyFactoryModeControls();
  InitLanguageTables();
  PlaceSharedPanels();
  ApplyReadOnlyLooks();
  ApplyDebugAnswerTexts();
}

// Gives every field that later steps read a known start value. The model index starts below zero,
// outside the range of a list index, and the three file types get the distinct numbers 0, 1 and 2.
void TfrmSetTool::ResetFormFields() {
  screen_->ClearInstallCaption();
  FProbeWarned = false;
  FLoadDefaultsAnswer = true;
  FLoadDefaultsAsked = false;
  FModelIndex = -1;
  FFileTypeBitmaps = 0;
  FFileTypeLabels = 1;
  FFileTypeAutoform = 2;
  FPortTypeChangeEnabled = true;
  FSensorAutoSelect = true;
  // The resolution a printer gave belongs to the window that asked it.
  ForgetPrinterDpi();
}

void TfrmSetTool::CreateFormObjects() {
  FDevData = std::make_unique<TDevData>();
  FAutoTemplateList = std::make_unique<QStringList>();
}

// Either frame may come back null, and the window then goes on without it. The busy and done
// callbacks run inside Guarded under their own names, as the timer and button handlers do.
void TfrmSetTool::CreateDownloadFrames() {
  FFontLibFrame = DownloadServices().CreateFontLibFrame(
      this, [this] { Guarded("frmSetTool.OnFontLibFrameBusy", [&] { OnFontLibFrameBusy(); }); },
      [this] { Guarded("frmSetTool.OnFontLibFrameDone", [&] { OnFontLibFrameDone(); }); });
  if (FFontLibFrame) {
    FFontLibFrame->setParent(this);
    // QRect::right() is the last column inside the panel, hence the + 1. With a panel at x 0 and
    // 200 wide in a window of 1000, right() is 199, the frame starts at 200 and is 800 wide.
    FFontLibFrame->setGeometry(pnlPrinter->geometry().right() + 1, pnlPrinter->y(),
                               width() - pnlPrinter->width(), height() - pnlPrinter->y());
    FFontLibFrame->setAutoFillBackground(true);
    FFontLibFrame->show();
  }
  FOtaFrame = DownloadServices().CreateFirmwareFrame(
      firmware_->FirmwareGroup(),
      [this] { Guarded("frmSetTool.OnFirmwareFrameBusy", [&] { OnFirmwareFrameBusy(); }); },
      [this] { Guarded("frmSetTool.OnFirmwareFrameDone", [&] { OnFirmwareFrameDone(); }); });
  if (FOtaFrame) {
    // Filling the firmware group's client area.
    auto* layout = new QVBoxLayout(firmware_->FirmwareGroup());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(FOtaFrame);
  }
}

// Both timers are only prepared here. timStartUp is started near the end of StartUp, so its
// handler finds the window set up; it repeats every 500 ms until something stops it.
void TfrmSetTool::CreateStartupTimers() {
  timStartUp = new QTimer(this);
  timStartUp->setObjectName(QStringLiteral("timStartUp"));
  timStartUp->setInterval(500);
  ConnectGuarded(timStartUp, &QTimer::timeout, "frmSetTool.OnStartupTimer", [this] { OnStartupTimer(); });
  timDplParaRows = new QTimer(this);
  timDplParaRows->setObjectName(QStringLiteral("timDplParaRows"));
  timDplParaRows->setInterval(10);
  ConnectGuarded(timDplParaRows, &QTimer::timeout, "frmSetTool.timDplParaRowsTimer", [this] {
    // One deferred layout: the timer stops itself first, so an error cannot make it repeat.
    timDplParaRows->stop();
    ParameterServices().LayoutDplParameterRows(*this);
  });
}

void TfrmSetTool::CreateParameterFrames() {
  // The parameter page's own controls come first: the write-enable list registers its boxes.
  ParameterServices().AttachPage(*this, MakeParamHost(*this));
  for (QWidget* frame : ParameterServices().CreateIntelligentVarFrames(*this))
    FIntelligentVarFrames.append(frame);
  FRfidTestFrame = ParameterServices().CreateRfidTestFrame(*this);
}

// The lists hold plain pointers, so replacing a list frees the list but not the entries it points
// to. RegisterRwFlags needs the new FRwFlagList, and the parameter page must be attached by then.
void TfrmSetTool::CreateFormLists() {
  FLockList = std::make_unique<QList<TTyp_UlkIFace*>>();
  FRwFlagList = std::make_unique<QList<TTyp_RwFlag*>>();
  ParameterServices().RegisterRwFlags(*this, *FRwFlagList);
  FCharSetList = std::make_unique<QStringList>();
  FFileLoadMethodList = std::make_unique<QStringList>();
  FCodePageList = std::make_unique<QStringList>();
  // Unlike the lists above, the two managers are kept when they already exist, so rows they hold
  // survive a second call.
  if (!FDynamicParaManage) FDynamicParaManage = std::make_unique<TObj_Ult_DynamicParaManage>();
  if (!FDplRowManage) FDplRowManage = std::make_unique<TObj_Ult_PrtParaManage>();
}

// The order decides the result: the boxes are hidden first and shown again only with debug logging
// on, and the MAC box is unticked last so that CheckAllRwFlags cannot tick it again.
void TfrmSetTool::InitRwFlagBoxes() {
  paramShell_->HidePasswordLength();
  HideRwFlags();
  paramShell_->ShowMacWriteBox(gAccessLevel == 0);
  if (IsDebugLogOn()) ShowRwFlags();
  CheckAllRwFlags();
  paramShell_->UntickMacWriteBox();
}

// Access level 0 means factory mode; any other level hides Button11 and disables txtNO. The
// Ethernet MAC starts locked against editing in either mode.
void TfrmSetTool::ApplyFactoryModeControls() {
  const bool factory = gAccessLevel == 0;
  paramShell_->ApplyFactoryMode(factory);
  firmware_->ApplyFactoryMode(factory);
  Button11->setVisible(factory);
  txtNO->setEnabled(factory);
  functionTest_->UpdateAutoLearnButtons();
  ParameterServices().SetEthMacEditable(*this, false);
}

// A provisional language from the command line, enough for the form tables; LoadLanguageTexts
// later replaces gLangId with the id SelectLanguage returns.
void TfrmSetTool::InitLanguageTables() {
  if (gConstLangV) gLangId = gConstLangV->CommandLineLanguage();
  paramShell_->ShowFirstTab();
  InitFormTables();
}

void TfrmSetTool::PlaceSharedPanels() {
  // The big-button bar and the waiting panel leave their design-time tabs.
  pnlUtility->setParent(this);
  pnlUtility->setGeometry(0, 0, width(), pnlUtility->height());
  // Qt hides a widget when its parent changes, so the bar must be shown again explicitly.
  pnlUtility->show();
  pnlWaiting->setParent(this);
  pnlWaiting->hide();
  // Hidden only after both panels have moved out, since children of a hidden widget are not
  // visible either.
  pagecA->hide();
  // The cast is unchecked: every widget that PagePanels returns has to be a QFrame.
  for (QWidget* page : PagePanels()) static_cast<QFrame*>(page)->setFrameShape(QFrame::NoFrame);
  static_cast<QFrame*>(pnlAbout)->setFrameShape(QFrame::NoFrame);
  functionTest_->DropScrollFrame();
}

void TfrmSetTool::ApplyReadOnlyLooks() {
  firmware_->ClearStorageCaption();
  paramShell_->ApplyReadOnlyLooks();
  if (gGlobalFunc) console_->MarkLoadMethodCaptionReadOnly();
}

void TfrmSetTool::ApplyDebugAnswerTexts() {
  // Both belong to debug mode, which only an OK to the start-up question turns on: the marker file
  // alone must not change the names the parameter page sends.
  if (gDModeAnswer != 1) return;
  fonts_->ShowDebugTestText();
  const QString controlCodes = QStringLiteral("control_codes");
  // All four control-code parameters get the same name, so they can no longer be told apart by it.
  FDplSohCodeName = controlCodes;
  FDplStxCodeName = controlCodes;
  FDplCrCodeName = controlCodes;
  FDplCntByCodeName = controlCodes;
}

// ---- Start-up ----

void TfrmSetTool::StartUp() {
  CreatePrinterObjectAtStart();
  LayoutByLanguage();
  // Must precede the language and edition steps: the title is read from gLangFileName, and the
  // icon, logo and help file are looked up under gAppDir.
  SetProgramPaths();
  TakeEditionPair();
  LoadLanguageTexts();
  // The language step ends with the first application of the model and its port probe.
  ApplyLanguage();
  ApplyLanguageDependentControls();
  ResetPortAndUnits();
  screen_->LayoutGroup();
  Di0();
  SetWindowIconForModel();
  TBClick(btnT_Config);
  ApplyEditionLogo();
  ApplyEditionAboutAndTitle();
  RegisterCmdDllCallbacks();
  // The first tick needs a running event loop and 500 ms, so the remaining steps normally finish
  // before it.
  timStartUp->start();
  // Comes after the edition steps so that the model has the last word: an about button the edition
  // shows is hidden again for a model in the about-hidden lists.
  ApplySystemPageForModel();
  gStartUpDone = true;
}

// Result 0 means success and sets Created to 1; any other result sets 0 and appears in the error
// box after a colon, for example ":5" for result 5.
void TfrmSetTool::CreatePrinterObjectAtStart() {
  const int32_t created = CreatePrinterObject(QStringLiteral("QJ459"));
  gLastPortResult = created;
  TDevPrt* dev = DeviceChannel();
  if (dev) dev->Created = created == 0 ? 1 : 0;
  // Start-up goes on: the window comes up, and the probe then leaves the port alone.
  if (created != 0)
    ShowErrorBox(LangText(QStringLiteral("_Err_CreatePrinter")) + QLatin1Char(':') +
                 QString::number(created));
}

void TfrmSetTool::SetProgramPaths() {
  gLangFileName = QString::fromLatin1(kLangMasterFileName);
  if (gConstLangV) gConstLangV->InitLangFileName();
  gOptionFileName = QStringLiteral("Option.ini");
  // File names are appended directly, here and in the other steps, so the folder must end with a
  // separator.
  gAppDir = gGlobalVar ? gGlobalVar->AppDir : GetExeDir();
  // The routines read the folder the language object reads, so that both see the same files.
  gLangDir = gConstLangV ? gConstLangV->LangDir : gAppDir;
  gCbtBmpPath = gAppDir + QStringLiteral("CBT.bmp");
  gCbtPngPath = gAppDir + QStringLiteral("CBT.png");
}

// Without gGlobalVar the tool type and edition keep their earlier values, and EditionCode still
// receives gOemCo.
void TfrmSetTool::TakeEditionPair() {
  if (gGlobalVar) {
    uint8_t ready = 0;
    gGlobalVar->GetToolTypeAndOemCo(gToolType, gOemCo, ready);
  }
  if (gKotugiVar) gKotugiVar->EditionCode = gOemCo;
}

// The language is selected before any text is loaded, so that the loaders work with the new
// gLangId.
void TfrmSetTool::LoadLanguageTexts() {
  if (gConstLangV) {
    QString id, name;
    gConstLangV->SelectLanguage(id, name);
    gLangId = id;
  }
  LoadCommonLangMessages();
  paramShell_->HideRtcButton();
  if (gConstLangV) gConstLangV->LoadAllTexts();
}

void TfrmSetTool::ApplyLanguageDependentControls() {
  // A disabled port button leaves no choice to the user, so it carries the automatic USB caption.
  if (!btnPortSet->isEnabled()) btnPortSet->setText(FPortAutoUsbCaption);
  if (FFontLibFrame) DownloadServices().FontLibInitPage(*FFontLibFrame);
  btnHelp->setEnabled(QFile::exists(gAppDir + QStringLiteral("Help.chm")));
}

// The unit text must match the ones SwitchLengthUnit writes, "mm" and "Inch".
void TfrmSetTool::ResetPortAndUnits() {
  ResetPortFlagAtStartUp();
  files_->ResetChoices();
  gLastUsbPortText = QStringLiteral("USB");
  gLengthUnit = QStringLiteral("mm");
}

// The canonical name decides, not the shown one, so a renamed model still gets its icon. A missing
// file leaves the present icon.
void TfrmSetTool::SetWindowIconForModel() {
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  const QString icon =
      canonical == Zn115PlusModel ? QStringLiteral("icon/c.ico") : QStringLiteral("icon/icon16.ico");
  if (QFile::exists(gAppDir + icon)) setWindowIcon(QIcon(gAppDir + icon));
}

// Every early return leaves the present picture alone: no edition, logo use 0, no file name or no
// such file.
void TfrmSetTool::ApplyEditionLogo() {
  TOemClass* edition = Edition();
  if (!edition || edition->LogoUse == 0 || edition->LogoFile.isEmpty()) return;
  const QString file = gAppDir + QStringLiteral("icon/") + edition->LogoFile;
  if (!QFile::exists(file)) return;
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  // For this model the old picture goes before the load, so a failed load leaves the place empty.
  // For others it stays unless LogoClearOnError is 1.
  if (canonical == QStringLiteral("TT3289Z")) Image1->clear();
  QPixmap logo;
  // The format is forced, so the file must hold PNG data whatever its suffix.
  if (logo.load(file, "PNG")) {
    Image1->setPixmap(logo);
    Image1->setScaledContents(true);
    ApplyAboutPanelRule();
    // Set after ApplyAboutPanelRule so that the height of 124 stands whatever that call did to the
    // image.
    Image1->resize(Image1->width(), 124);
  } else if (edition->LogoClearOnError == 1) {
    Image1->clear();
  }
}

void TfrmSetTool::ApplyEditionAboutAndTitle() {
  TOemClass* edition = Edition();
  if (!edition) return;
  const QString global = QString::fromLatin1(kLangSectionGlobal);
  // With AboutPanelSet 1 the edition decides. Otherwise the language file does, and only the exact
  // text "1" hides the panel; an empty or other value shows it.
  if (edition->AboutPanelSet == 1)
    pnlAbout->setVisible(edition->AboutPanelVisible == 1);
  else
    pnlAbout->setVisible(ReadLangString(gLangFileName, global, QStringLiteral("_NoAbout")) !=
                         QStringLiteral("1"));
  // In any mode but 1 the title from the language file overwrites the edition's own.
  if (edition->AppTitleMode != 1)
    edition->AppTitle = ReadLangString(gLangFileName, global, QStringLiteral("_AppTitle"));
  // The title stays the edition's record only: as Qt's display name it would end every window title
  // in that one text, in whatever language the window is.
  lblCI->setVisible(edition->CompanyTextVisible == 1);
  btnAbout->setVisible(edition->AboutButtonVisible == 1);
}

void TfrmSetTool::ApplySystemPageForModel() {
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  const auto hideAbout = [this] {
    btnAbout->hide();
    btnHelp->hide();
    lblCI->hide();
    btnSysPara->move(btnSysPara->x(), 80);
    gpbCI->move(gpbCI->x(), 40);
  };
  // The list checks are independent, and a model may be in several. After a loaded logo, a match
  // here gives 390 by 124; a match in the next list as well ends at 396 by 120.
  if (IsModelInList(canonical, AboutHiddenModels)) {
    hideAbout();
    Image1->resize(390, Image1->height());
  }
  if (IsModelInList(canonical, AboutHiddenTallLogoModels)) {
    hideAbout();
    Image1->resize(396, 120);
  }
  if (IsModelInList(canonical, SysParaHiddenModels)) btnSysPara->hide();
}
