/*
 * Runs the main window: it creates the page objects, joins them to each other, routes button
 * clicks to pages and takes everything down in a fixed order. Construction goes from page objects
 * to controls, then bindings, handlers and start-up work, each relying on the one before. A click
 * brings one page to the front and, for the pages that show storage, asks the printer first unless
 * a long run holds it. The lock list and the write-flag list are owned here and become null at
 * teardown. Teardown stops workers before it frees what they may touch, and carries on past
 * failures.
 */
#include "mainwindow/frm_SetTool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>
#include <string>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/UiWaits.h"
#include "app/LangSeam.h"
#include "app/WorkerStop.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/ProgramMain.h"
#include "downloads/StorageSpace.h"
#include "downloads/files/FilesPage.h"
#include "downloads/files/XferController.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/CaptionFit.h"
#include "mainwindow/FirmwareCheckControls.h"
#include "mainwindow/FunctionTestPage.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsolePage.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterServices.h"
#include "parameters/PrtParaRows.h"
#include "platform/WorkingSet.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/PrinterSession.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

QString gOptionFileName;
// File names are appended to this directly, as in gAppDir + gOptionFileName, so it has to end with
// a separator.
QString gAppDir;
QString gCbtBmpPath;
QString gCbtPngPath;
QString gToolType;
QString gOemCo;
QString gLengthUnit = QStringLiteral("mm");
// Set at the start of the window's constructor body and cleared in its destructor; as a QPointer
// it also turns null by itself if the window is deleted.
QPointer<TfrmSetTool> frmSetTool;

namespace {

QString ErrorMessage(const std::exception& e) {
  return QString::fromUtf8(e.what());
}

}  // namespace

// The page objects are created before BuildControls has run, so their constructors cannot count on
// the window's controls. They learn of each other only through the Bind calls in the body.
TfrmSetTool::TfrmSetTool(QWidget* parent)
    : QWidget(parent),
      fonts_(new TFontsPage(this)),
      files_(new TFilesPage(this)),
      firmware_(new TFirmwareController(this)),
      xfer_(new TXferController(this)),
      console_(new TConsolePage(*this)),
      screen_(new TScreenFileController(this)),
      paramShell_(new TParamPageShell(this)),
      functionTest_(new TFunctionTestPage(*this)) {
  // Set first, so that code reached from the rest of the constructor already finds the window
  // through the global pointer.
  frmSetTool = this;
  BuildControls();
  // The download page builds on the files page, beside its file choice.
  xfer_->Build(*files_);
  xfer_->Bind(*this, *files_, *fonts_);
  fonts_->Bind(*this, *xfer_);
  files_->Bind(*this, *xfer_, *fonts_);
  // Handlers are connected after the bindings and before the start-up work, so a control changed
  // by that work reaches a handler whose pages are already joined.
  ConnectHandlers();
  Guarded("frmSetTool.FormCreate", [this] {
    InitFormState();
    StartUp();
    QString shown, canonical;
    GetSelectedModelNames(shown, canonical);
    if (canonical == Zn115PlusModel) {
      const QList<QToolButton*> buttons = ToolButtons();
      // Icon i belongs to button i, so the order of ToolButtons must match the order of the image
      // list.
      for (int i = 0; i < buttons.size(); ++i) buttons[i]->setIcon(imlTB_Blue->icon(i));
      ShowBigButtonBar();
    }
  });
}

TfrmSetTool::~TfrmSetTool() {
  // Nothing of the window may run while it goes: its stops wait in place.
  const TWaitsInPlace destroying;
  // FreeFormState raises its first failure after all its steps, and a destructor must not let an
  // exception out, so the call goes through Guarded. The child widgets still exist here; Qt
  // deletes them after this body.
  Guarded("frmSetTool.FormDestroy", [this] { FreeFormState(); });
  // The test keeps the pointer of another window that may have been created since.
  if (frmSetTool == this) frmSetTool = nullptr;
}

// The order is a contract: position i here, in BigButtons and in the blue image list must mean the
// same page. ConnectHandlers indexes the big buttons by this list's size, so a button added here
// needs its partner there.
QList<QToolButton*> TfrmSetTool::ToolButtons() const {
  return {btnT_Config, btnT_Fonts, btnT_Files, btnT_Test, btnT_CT, btnT_DFU, btnT_DownFontLib, btnT_System};
}

QList<QToolButton*> TfrmSetTool::BigButtons() const {
  return {btnT2_Config, btnT2_Fonts, btnT2_Files,       btnT2_Test,
          btnT2_CT,     btnT2_DFU,   btnT2_DownFontLib, btnT2_System};
}

QList<QWidget*> TfrmSetTool::PagePanels() const {
  return {functionTest_->Panel(), paramShell_->Panel(), console_->Panel(), pnlSystem,
          files_->Panel(),        fonts_->Panel(),      firmware_->Panel()};
}

void TfrmSetTool::ConnectHandlers() {
  const QList<QToolButton*> tools = ToolButtons();
  const QList<QToolButton*> bigs = BigButtons();
  // Both buttons of a pair pass the tool button, because TBClick compares with tool buttons only.
  // For i = 2, a click on btnT2_Files runs TBClick(btnT_Files).
  for (int i = 0; i < tools.size(); ++i) {
    QToolButton* tool = tools[i];
    ConnectGuarded(tool, &QToolButton::clicked, "frmSetTool.TBClick", [this, tool] { TBClick(tool); });
    // A big button acts as the tool button of the same name part.
    ConnectGuarded(bigs[i], &QToolButton::clicked, "frmSetTool.TBClick", [this, tool] { TBClick(tool); });
  }
  ConnectGuarded(mitemDownFontLib, &QAction::triggered, "frmSetTool.mitemDownFontLibClick",
                 [this] { mitemDownFontLibClick(); });
  ConnectGuarded(mitemResetPrinter, &QAction::triggered, "frmSetTool.mitemResetPrinterClick",
                 [this] { mitemResetPrinterClick(); });
  ConnectGuarded(cbbPortType, &QComboBox::currentIndexChanged, "frmSetTool.cbbPortTypeChange",
                 [this] { cbbPortTypeChange(); });
  // The activated signal reports only a choice by the user, so code may fill or set this list
  // without running the handler. The port type above uses currentIndexChanged, which reports
  // changes made by code as well.
  ConnectGuarded(ComboBox5, &QComboBox::activated, "frmSetTool.ComboBox5Change", [this] {
    ComboBox5Change();
    FitCaptions(this);  // the model brings captions of its own
  });
  ConnectGuarded(cbbLanguageList, &QComboBox::activated, "frmSetTool.cbbLanguageListChange",
                 [this] { cbbLanguageListChange(); });
  ConnectGuarded(btnPortSet, &QPushButton::clicked, "frmSetTool.btnPortSetClick",
                 [this] { btnPortSetClick(); });
  ConnectGuarded(btnAbout, &QPushButton::clicked, "frmSetTool.btnAboutClick", [this] { btnAboutClick(); });
  ConnectGuarded(btnSysPara, &QPushButton::clicked, "frmSetTool.btnSysParaClick",
                 [this] { btnSysParaClick(); });
  ConnectGuarded(btnHelp, &QPushButton::clicked, "frmSetTool.btnHelpClick", [this] { btnHelpClick(); });
  // A radio button reports both its check and its uncheck; the switch runs once, for the new unit.
  ConnectGuarded(rdoInch, &QRadioButton::toggled, "frmSetTool.rdoInchClick", [this](bool checked) {
    if (checked) rdoInchClick();
  });
  ConnectGuarded(rdoMM, &QRadioButton::toggled, "frmSetTool.rdoMMClick", [this](bool checked) {
    if (checked) rdoMMClick();
  });
  ConnectGuarded(btnUnlockIFace, &QPushButton::clicked, "frmSetTool.btnUnlockIFaceClick",
                 [this] { btnUnlockIFaceClick(); });
  fwcheck::AttachMainWindowCheck(*this);
  ConnectGuarded(Timer2, &QTimer::timeout, "frmSetTool.Timer2Timer", [this] { Timer2Timer(); });
  ConnectPrinterInfoHandlers();
  paramShell_->ConnectButtons({.advancedSettings = [this] { btnAdvancedSettingsClick(); },
                               .more = [this] { btnMoreClick(); },
                               .rtc = [] { ParameterServices().ShowRtcDialog(); },
                               .productionLine = [this] { Button9Click(); }});
}

void TfrmSetTool::ShowBigButtonBar() {
  pnlUtility->show();
  pnlUtility->raise();
  tlbUtility->hide();
  const QList<QToolButton*> bigs = BigButtons();
  for (int i = 0; i < bigs.size(); ++i) bigs[i]->setIcon(imlTB_Blue->icon(i));
}

void TfrmSetTool::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  btnGetState->setFocus();
}

bool TfrmSetTool::event(QEvent* event) {
  // While a read-all of the parameter page runs the window stays behind the others.
  if (event->type() == QEvent::WindowActivate && gReadAllProgress.load() != 0) lower();
  return QWidget::event(event);
}

// ---- Timers ----

void TfrmSetTool::OnStartupTimer() {
  // Stopped before the work, so that the start-up runs once however long the port probe takes.
  timStartUp->stop();
  // Read once, so the test form and the version query go by the same answer although the probe
  // runs between them.
  const bool debug = DebugModeOn();
  if (debug) CreateTestMainForm();
  {
    // The inner braces limit the waiting panel to the port probe; it is gone before the debug
    // extras and the firmware check begin.
    const auto waiting = shell::WaitingPanelScope(this, pnlWaiting,
                                                  LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
    ProbePrinterPort();
  }
  ApplyDebugExtras();
  if (debug && gKotugiVar) gKotugiVar->DebugQueryVersion();
  fwcheck::CheckFirmwareAtStart(*this);
}

void TfrmSetTool::Timer2Timer() {
  // Makes each start of the timer good for one trim only.
  Timer2->stop();
  plat::TrimWorkingSet();
}

// ---- Pages ----

void TfrmSetTool::SetTBBS(QToolButton* button) {
  // Unchecks every other button in the same pass. Setting the check by code does not emit clicked,
  // so this cannot lead back into TBClick.
  for (QToolButton* tool : ToolButtons()) tool->setChecked(tool == button);
}

void TfrmSetTool::ShowPage(QWidget* page, QToolButton* button) {
  // In Qt right() is left + width - 1, hence the + 1: a panel at 0 that is 200 wide has right()
  // 199 and the page starts at 200. Earlier pages are not hidden but covered, so raising the new
  // one is what makes the switch visible.
  page->move(pnlPrinter->geometry().right() + 1, pnlPrinter->y());
  page->show();
  page->raise();
  currentPage_ = page;
  SetTBBS(button);
}

void TfrmSetTool::ReadSpaceBehindWaitingPanel(bool withLanguage) {
  // A long run holds the port: asking now would close and reopen it under the run. The page shows
  // what it showed before.
  if (PrinterBusy()) return;
  const auto waiting =
      shell::WaitingPanelScope(this, pnlWaiting, LangText(QStringLiteral("Lang_Word_Waiting")));
  // Both questions share one opening of the port instead of opening it for each.
  RunWithSharedPortOpen([&] {
    AskStorageSpace();
    if (withLanguage) DownloadServices().GetPPl(*files_);
  });
}

void TfrmSetTool::TBClick(QToolButton* button) {
  if (button == btnT_Config) {
    ShowPage(paramShell_->Panel(), btnT_Config);
  } else if (button == btnT_Test) {
    ShowPage(functionTest_->Panel(), btnT_Test);
  } else if (button == btnT_CT) {
    ShowPage(console_->Panel(), btnT_CT);
  } else if (button == btnT_System) {
    ShowPage(pnlSystem, btnT_System);
    QString shown, canonical;
    GetSelectedModelNames(shown, canonical);
    // An absolute position, so entering the page again does not move the button further.
    if (IsModelInList(canonical, SysParaRaisedModels)) btnSysPara->move(btnSysPara->x(), 80);
  } else if (button == btnT_Files) {
    ShowPage(files_->Panel(), btnT_Files);
    // The page is already on show, so the user sees it change while the printer answers. The file
    // type is chosen only after the read.
    ReadSpaceBehindWaitingPanel(true);
    DownloadServices().EnsureFileTypeSelected(*files_, false);
  } else if (button == btnT_Fonts) {
    ShowPage(fonts_->Panel(), btnT_Fonts);
    fonts_->SelectFontId(FFontStoreNameE);
    ReadSpaceBehindWaitingPanel(true);
  } else if (button == btnT_DFU) {
    ShowPage(firmware_->Panel(), btnT_DFU);
    // The language query is left out here. The free capacity is recorded after this read, so that
    // it reflects the latest answer; when the printer is busy no new answer comes.
    ReadSpaceBehindWaitingPanel(false);
    RecordFreeCapacity(kFirmwarePageFreeCapacity);
    screen_->Enter();
  } else if (button == btnT_DownFontLib) {
    mitemDownFontLibClick();
  }
  // A page entry may have recaptioned its controls (the model's own texts).
  FitCaptions(this);
}

void TfrmSetTool::mitemDownFontLibClick() {
  // The space is asked for even if there is no font library frame to show; without one the current
  // page and the checked button stay as they are.
  if (!PrinterBusy()) RunWithSharedPortOpen([] { AskStorageSpace(); });
  if (!FFontLibFrame) return;
  // Unlike the pages of ShowPage, this frame is also resized to fill what is left of the window.
  // With a window 1000 wide and the printer panel at 0 and 200 wide, it starts at 200 and is 800
  // wide.
  FFontLibFrame->setGeometry(pnlPrinter->geometry().right() + 1, pnlPrinter->y(),
                             width() - (pnlPrinter->x() + pnlPrinter->width()), height() - pnlPrinter->y());
  FFontLibFrame->show();
  FFontLibFrame->raise();
  currentPage_ = FFontLibFrame;
  SetTBBS(btnT_DownFontLib);
}

// ---- Key filters ----

// ---- Write-enable check boxes and the UI-lock list ----

void TfrmSetTool::HideRwFlags() {
  // The list is null once FreeFormState has released it, and an entry may have no check box; the
  // other methods on this list make the same two tests.
  if (!FRwFlagList) return;
  for (TTyp_RwFlag* flag : *FRwFlagList)
    if (flag && flag->CheckBox) flag->CheckBox->hide();
}

void TfrmSetTool::ShowRwFlags() {
  if (!FRwFlagList) return;
  for (TTyp_RwFlag* flag : *FRwFlagList)
    if (flag && flag->CheckBox) flag->CheckBox->show();
}

void TfrmSetTool::CheckAllRwFlags() {
  if (!FRwFlagList) return;
  for (TTyp_RwFlag* flag : *FRwFlagList)
    if (flag && flag->CheckBox) flag->CheckBox->setChecked(true);
}

void TfrmSetTool::ClearRwFlags() {
  if (!FRwFlagList) return;
  // The list owns its entries through raw pointers, so they are deleted first and the list is
  // emptied at once, before anyone can follow a dangling one. The list itself stays ready for
  // refilling.
  qDeleteAll(*FRwFlagList);
  FRwFlagList->clear();
}

void TfrmSetTool::mitemRwFlagSelAllToYClick() {
  CheckAllRwFlags();
}

void TfrmSetTool::mitemRwFlagSelAllToNClick() {
  if (!FRwFlagList) return;
  for (TTyp_RwFlag* flag : *FRwFlagList)
    if (flag && flag->CheckBox) flag->CheckBox->setChecked(false);
}

// The flag is the state UnlockInterface will restore, not one applied now; nothing is disabled
// until LockInterface runs. The list must exist, so this may not be called after teardown. If a
// control is added twice, the later entry decides its final state.
void TfrmSetTool::AddLockedControl(QWidget* control, bool enabled) {
  auto* entry = new TTyp_UlkIFace;
  entry->Control = control;
  entry->Enabled = enabled;
  FLockList->append(entry);
}

void TfrmSetTool::LockInterface() {
  for (TTyp_UlkIFace* entry : *FLockList)
    if (entry && entry->Control) entry->Control->setEnabled(false);
  // In debug mode the unlock button is brought to the front as a manual way out of the lock.
  if (DebugModeOn()) {
    btnUnlockIFace->show();
    btnUnlockIFace->raise();
  }
}

void TfrmSetTool::ClearLockList() {
  if (!FLockList) return;
  qDeleteAll(*FLockList);
  FLockList->clear();
}

// Gives each control its recorded state rather than enabling all: one added with false stays
// disabled. The list is emptied afterwards, so a second call changes no control and the next lock
// has to register its controls again.
void TfrmSetTool::UnlockInterface() {
  if (FLockList) {
    for (TTyp_UlkIFace* entry : *FLockList)
      if (entry && entry->Control) entry->Control->setEnabled(entry->Enabled);
  }
  ClearLockList();
  btnUnlockIFace->hide();
}

void TfrmSetTool::btnUnlockIFaceClick() {
  UnlockInterface();
}

// ---- Frames' events ----

void TfrmSetTool::OnFontLibFrameBusy() {
  if (FFontLibFrame)
    DownloadServices().FontLibLockControls(*FFontLibFrame, {tlbUtility, pnlUtility, pnlPrinter});
}

void TfrmSetTool::OnFontLibFrameDone() {}

// Blocks the bars and the printer panel so that the user cannot change page or printer settings
// there during the frame's work. Calls are not counted: a single OnFirmwareFrameDone lifts the
// block, and without one the window stays disabled with the wait cursor.
void TfrmSetTool::OnFirmwareFrameBusy() {
  for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter})
    if (w) w->setEnabled(false);
  firmware_->SetOtaFrameBusy(true);
  setCursor(Qt::WaitCursor);
}

void TfrmSetTool::OnFirmwareFrameDone() {
  for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter})
    if (w) w->setEnabled(true);
  firmware_->SetOtaFrameBusy(false);
  unsetCursor();
}

// ---- Debug box and owned objects ----

void TfrmSetTool::DebugErrorBox(const QString& text) {
  if (DebugModeOn()) ShowErrorBox(text);
}

void TfrmSetTool::FreeRfidTestFrame() {
  // Deleting a null pointer does nothing, so a repeated call does no harm.
  delete FRfidTestFrame.data();
  FRfidTestFrame = nullptr;
}

void TfrmSetTool::FreeOwnedObjects() {
  for (int i = FIntelligentVarFrames.size() - 1; i >= 0; --i) delete FIntelligentVarFrames[i].data();
  FIntelligentVarFrames.clear();
}

// ---- Teardown ----

namespace {
// How long the window's end waits for a worker left behind before it leaves the shared objects to
// be freed after it: moments, once the run's port was taken away.
constexpr int kShutdownWorkerWaitMs = 500;
}  // namespace

void TfrmSetTool::FreeFormState() {
  // The flag is set before any work, so a second call returns at once, even if the first one ended
  // in an exception.
  if (formStateFreed_) return;
  formStateFreed_ = true;
  // The run that holds the printer ends with the window: a worker waiting on a printer that stopped
  // reading gives up at once instead of outliving the window's stops.
  EndRunForShutdown();
  xfer_->Stop();  // waits for a block on its way
  screen_->Shutdown();
  // The timers stop before anything is freed, because a tick served during one of the waits below
  // would find half-released state.
  timStartUp->stop();
  timDplParaRows->stop();

  // Every step runs; the first failure is kept and raised at the end.
  QString firstError;
  bool failed = false;
  // Runs one teardown step and keeps its exception from skipping the rest. If the second and
  // fourth steps both fail, only the second's tag and text are kept.
  auto step = [&](const char* tag, const std::function<void()>& body) {
    try {
      body();
    } catch (const std::exception& e) {
      if (!failed) {
        firstError = QString::fromLatin1(tag) + ErrorMessage(e);
        failed = true;
      }
    } catch (...) {
      if (!failed) {
        firstError = QString::fromLatin1(tag) + QStringLiteral("unknown error");
        failed = true;
      }
    }
  };

  // The parameter page's workers stop first, while every control they touch still exists.
  step("", [&] { ParameterServices().StopPageWorkers(*this); });
  step("ERRNO:20200718_211001,", [&] {
    if (FFontLibFrame) DownloadServices().FontLibStopType2Download(*FFontLibFrame);
  });
  step("ERRNO:20200718_211101,", [&] {
    if (!FFontLibFrame) return;
    // The member is cleared before the stop calls, so whatever runs meanwhile finds no frame. The
    // guard deletes the frame on every way out, also when a stop raises, and the local QPointer
    // turns null if the frame was deleted in between.
    QPointer<QWidget> frame = FFontLibFrame;
    FFontLibFrame = nullptr;
    const auto free = qScopeGuard([&frame] { delete frame.data(); });
    DownloadServices().FontLibStopType1Download(*frame);
    DownloadServices().FontLibDonePage(*frame);
  });
  step("ERRNO:20200718_211201,", [&] {
    if (!FOtaFrame) return;
    // Same pattern as for the font library: clear the member, stop the thread, then let the guard
    // delete the frame even on failure.
    QPointer<QWidget> frame = FOtaFrame;
    FOtaFrame = nullptr;
    const auto free = qScopeGuard([&frame] { delete frame.data(); });
    DownloadServices().FirmwareStopOtaThread(*frame);
  });
  step("ERRNO:20200718_211301,", [&] {
    // Every upgrade worker stops, its calls served while it does.
    firmware_->StopAll();
    DownloadServices().StopDfuType1Thread(*this);
  });
  step("", [&] { FDevData.reset(); });
  step("", [&] { FPrinterNameList.reset(); });
  step("", [&] { FreeOwnedObjects(); });
  step("", [&] {
    // Resetting the list alone would not delete the entries, which it holds as raw pointers, so
    // they go first. The write flags below follow the same order.
    ClearLockList();
    FLockList.reset();
  });
  step("", [&] {
    ClearRwFlags();
    FRwFlagList.reset();
  });
  step("", [&] { FreeRfidTestFrame(); });
  // A worker left behind by a stop may still reach the shared objects: they go after it.
  step("", [&] { AfterDetachedWorkers([] { FreeGlobalObjects(); }, kShutdownWorkerWaitMs); });
  step("", [&] {
    FAutoTemplateList.reset();
    FCharSetList.reset();
    FFileLoadMethodList.reset();
    FCodePageList.reset();
    FDynamicParaManage.reset();
    FDplRowManage.reset();
  });

  // Raised only after every step has run, so the caller gets an error but the state is already
  // released. The text is this method's tag, then the failing step's tag if it has one, then the
  // error's own message.
  if (failed) throw std::runtime_error(("ERRNO:20200718_211401," + firstError).toStdString());
}
