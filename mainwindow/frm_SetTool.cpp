#include "mainwindow/frm_SetTool.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/ProgramMain.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "app/mdlOemClass.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/ParamHostAdapter.h"
#include "mainwindow/UiParts.h"
#include "parameters/PrtParaRows.h"
#include "platform/WorkingSet.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

QString gOptionFileName;
QString gAppDir;
QString gCbtBmpPath;
QString gCbtPngPath;
QString gToolType;
QString gOemCo;
QString gLengthUnit = QStringLiteral("mm");
QPointer<TfrmSetTool> frmSetTool;

namespace {

const QString kBigButtonModel = QStringLiteral("ZN115 PLUS");

// The printer object's creation, replaceable so that its failure can be shown.
PrinterObjectCreator& CreatorSlot() {
  static PrinterObjectCreator creator;
  return creator;
}

bool InList(const QString& list, const QString& name) {
  return list.contains(QLatin1Char(',') + name + QLatin1Char(','));
}

TOemClass* Edition() {
  return gGlobalVar ? gGlobalVar->EditionProfile.get() : nullptr;
}

TDevPrt* DevPrt() {
  return gKotugiVar ? gKotugiVar->DevPrt : nullptr;
}

// Hides the waiting panel when the work behind it ends, also by an error.
class WaitingPanelScope {
 public:
  WaitingPanelScope(QWidget* form, TPanel* panel, const QString& text) {
    if (gGlobalVar) gGlobalVar->ShowNotice(form, panel, 430, text);
  }
  ~WaitingPanelScope() {
    if (gGlobalVar) gGlobalVar->HideNotice();
  }
  WaitingPanelScope(const WaitingPanelScope&) = delete;
  WaitingPanelScope& operator=(const WaitingPanelScope&) = delete;
};

QString ErrorMessage(const std::exception& e) {
  return QString::fromUtf8(e.what());
}

}  // namespace

PrinterObjectCreator SetPrinterObjectCreator(PrinterObjectCreator creator) {
  PrinterObjectCreator previous = std::move(CreatorSlot());
  CreatorSlot() = std::move(creator);
  return previous;
}

int32_t CreatePrinterObject(const QString& model) {
  if (CreatorSlot()) return CreatorSlot()(model);
  return SdkPrinterCreate(model);
}

TfrmSetTool::TfrmSetTool(QWidget* parent) : QWidget(parent) {
  frmSetTool = this;
  BuildControls();
  ConnectHandlers();
  Guarded("frmSetTool.FormCreate", [this] {
    InitFormState();
    StartUp();
    QString shown, canonical;
    GetSelectedModelNames(shown, canonical);
    if (canonical == kBigButtonModel) {
      const QList<QToolButton*> buttons = ToolButtons();
      for (int i = 0; i < buttons.size(); ++i) buttons[i]->setIcon(imlTB_Blue->icon(i));
      ShowBigButtonBar();
    }
  });
}

TfrmSetTool::~TfrmSetTool() {
  Guarded("frmSetTool.FormDestroy", [this] { FreeFormState(); });
  if (frmSetTool == this) frmSetTool = nullptr;
}

QList<QToolButton*> TfrmSetTool::ToolButtons() const {
  return {btnT_Config, btnT_Fonts, btnT_Files, btnT_Test, btnT_CT, btnT_DFU, btnT_DownFontLib, btnT_System};
}

QList<QToolButton*> TfrmSetTool::BigButtons() const {
  return {btnT2_Config, btnT2_Fonts, btnT2_Files,       btnT2_Test,
          btnT2_CT,     btnT2_DFU,   btnT2_DownFontLib, btnT2_System};
}

QList<QWidget*> TfrmSetTool::PagePanels() const {
  return {pnlTest, pnlConfig, pnlCT, pnlSystem, pnlFiles, pnlFont, pnlDFU};
}

void TfrmSetTool::ConnectHandlers() {
  const QList<QToolButton*> tools = ToolButtons();
  const QList<QToolButton*> bigs = BigButtons();
  for (int i = 0; i < tools.size(); ++i) {
    QToolButton* tool = tools[i];
    connect(tool, &QToolButton::clicked, this,
            [this, tool] { Guarded("frmSetTool.TBClick", [&] { TBClick(tool); }); });
    // A big button acts as the tool button of the same name part.
    connect(bigs[i], &QToolButton::clicked, this,
            [this, tool] { Guarded("frmSetTool.TBClick", [&] { TBClick(tool); }); });
  }
  connect(mitemDownFontLib, &QAction::triggered, this,
          [this] { Guarded("frmSetTool.mitemDownFontLibClick", [&] { mitemDownFontLibClick(); }); });
  connect(mitemResetPrinter, &QAction::triggered, this,
          [this] { Guarded("frmSetTool.mitemResetPrinterClick", [&] { mitemResetPrinterClick(); }); });
  connect(cbbPortType, &QComboBox::currentIndexChanged, this,
          [this] { Guarded("frmSetTool.cbbPortTypeChange", [&] { cbbPortTypeChange(); }); });
  connect(ComboBox5, &QComboBox::activated, this,
          [this] { Guarded("frmSetTool.ComboBox5Change", [&] { ComboBox5Change(); }); });
  connect(btnPortSet, &QPushButton::clicked, this,
          [this] { Guarded("frmSetTool.btnPortSetClick", [&] { btnPortSetClick(); }); });
  connect(btnAbout, &QPushButton::clicked, this,
          [this] { Guarded("frmSetTool.btnAboutClick", [&] { btnAboutClick(); }); });
  connect(btnAdvancedSettings, &QPushButton::clicked, this,
          [this] { Guarded("frmSetTool.btnAdvancedSettingsClick", [&] { btnAdvancedSettingsClick(); }); });
  connect(btnSysPara, &QPushButton::clicked, this,
          [this] { Guarded("frmSetTool.btnSysParaClick", [&] { btnSysParaClick(); }); });
  connect(btnUnlockIFace, &QPushButton::clicked, this,
          [this] { Guarded("frmSetTool.btnUnlockIFaceClick", [&] { btnUnlockIFaceClick(); }); });
  connect(btnMore, &QPushButton::clicked, this,
          [this] { Guarded("frmSetTool.btnMoreClick", [&] { btnMoreClick(); }); });
  connect(rdoInch, &QRadioButton::clicked, this,
          [this] { Guarded("frmSetTool.rdoInchClick", [&] { rdoInchClick(); }); });
  connect(rdoMM, &QRadioButton::clicked, this, [this] { Guarded("frmSetTool.rdoMMClick", [&] { rdoMMClick(); }); });
  connect(Timer2, &QTimer::timeout, this,
          [this] { Guarded("frmSetTool.Timer2Timer", [&] { Timer2Timer(); }); });
}

// ---- Creation ----

void TfrmSetTool::InitFormState() {
  // Key filters of the numeric edits.
  CheckImportNumber_(txtTearOff);
  CheckImportNumberOfOld1(txtZLabelTop);
  CheckImportNumberOfOld1(txtWIP4);

  lU->clear();
  FProbeWarned = false;
  FLoadDefaultsAnswer = true;
  FLoadDefaultsAsked = false;
  FModelIndex = -1;
  FFileTypeBitmaps = 0;
  FFileTypeLabels = 1;
  FFileTypeAutoform = 2;
  FPortTypeChangeEnabled = true;
  FSensorAutoSelect = true;

  FDevData = std::make_unique<TDevData>();
  FAutoTemplateList = std::make_unique<QStringList>();

  FFontLibFrame = DownloadServices().CreateFontLibFrame(
      this, [this] { Guarded("frmSetTool.OnFontLibFrameBusy", [&] { OnFontLibFrameBusy(); }); },
      [this] { Guarded("frmSetTool.OnFontLibFrameDone", [&] { OnFontLibFrameDone(); }); });
  if (FFontLibFrame) {
    FFontLibFrame->setParent(this);
    FFontLibFrame->setGeometry(pnlPrinter->geometry().right() + 1, pnlPrinter->y(),
                               width() - pnlPrinter->width(), height() - pnlPrinter->y());
    FFontLibFrame->setAutoFillBackground(true);
    FFontLibFrame->show();
  }
  FOtaFrame = DownloadServices().CreateFirmwareFrame(
      grpDownDFU, [this] { Guarded("frmSetTool.OnFirmwareFrameBusy", [&] { OnFirmwareFrameBusy(); }); },
      [this] { Guarded("frmSetTool.OnFirmwareFrameDone", [&] { OnFirmwareFrameDone(); }); });
  if (FOtaFrame) {
    // Filling the firmware group's client area.
    auto* layout = new QVBoxLayout(grpDownDFU);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(FOtaFrame);
  }

  timStartUp = new QTimer(this);
  timStartUp->setObjectName(QStringLiteral("timStartUp"));
  timStartUp->setInterval(500);
  connect(timStartUp, &QTimer::timeout, this,
          [this] { Guarded("frmSetTool.OnStartupTimer", [&] { OnStartupTimer(); }); });
  timDplParaRows = new QTimer(this);
  timDplParaRows->setObjectName(QStringLiteral("timDplParaRows"));
  timDplParaRows->setInterval(10);
  connect(timDplParaRows, &QTimer::timeout, this, [this] {
    // One deferred layout: the timer stops itself first, so an error cannot make it repeat.
    timDplParaRows->stop();
    Guarded("frmSetTool.timDplParaRowsTimer", [&] { ParameterServices().LayoutDplParameterRows(*this); });
  });

  // The parameter page's own controls come first: the write-enable list below registers its boxes.
  ParameterServices().AttachPage(*this, MakeParamHost(*this));
  for (QWidget* frame : ParameterServices().CreateIntelligentVarFrames(*this))
    FIntelligentVarFrames.append(frame);
  FRfidTestFrame = ParameterServices().CreateRfidTestFrame(*this);

  FLockList = std::make_unique<QList<TTyp_UlkIFace*>>();
  FRwFlagList = std::make_unique<QList<TTyp_RwFlag*>>();
  ParameterServices().RegisterRwFlags(*this, *FRwFlagList);
  FCharSetList = std::make_unique<QStringList>();
  FFileLoadMethodList = std::make_unique<QStringList>();
  FCodePageList = std::make_unique<QStringList>();
  if (!FDynamicParaManage) FDynamicParaManage = std::make_unique<TObj_Ult_DynamicParaManage>();
  if (!FDplRowManage) FDplRowManage = std::make_unique<TObj_Ult_PrtParaManage>();

  lblWPWDLen->hide();
  HideRwFlags();
  const bool factory = gAccessLevel == 0;
  chkRwFlag_EthMacAddr->setVisible(factory);
  if (IsDebugLogOn()) ShowRwFlags();
  CheckAllRwFlags();
  chkRwFlag_EthMacAddr->setChecked(false);

  SizeRfidTestButton();

  Button9->setVisible(factory);
  btnSwtToTstPgm->setVisible(factory);
  Button11->setVisible(factory);
  txtNO->setEnabled(factory);
  for (QLineEdit* edit : EthMacEdits) edit->setEnabled(factory);
  UpdateAutoLearnButtons();
  ParameterServices().SetEthMacEditable(*this, false);

  if (gConstLangV) gLangId = gConstLangV->CommandLineLanguage();
  stbSS->setCurrentWidget(tabComSet);
  InitFormTables();

  // The big-button bar and the waiting panel leave their design-time tabs.
  pnlUtility->setParent(this);
  pnlUtility->setGeometry(0, 0, width(), pnlUtility->height());
  pnlUtility->show();
  pnlWaiting->setParent(this);
  pnlWaiting->hide();
  pagecA->hide();
  for (QWidget* page : PagePanels()) static_cast<QFrame*>(page)->setFrameShape(QFrame::NoFrame);
  static_cast<QFrame*>(pnlAbout)->setFrameShape(QFrame::NoFrame);
  sboxTest->setFrameShape(QFrame::NoFrame);

  lblSpace->clear();
  if (gGlobalFunc) {
    gGlobalFunc->SetEditReadOnly(txtSupport_BtSimplePairing);
    gGlobalFunc->SetEditReadOnly(edtlbl_CharSet);
    gGlobalFunc->SetEditReadOnly(edtlbl_FileLoadMethod);
  }
  mmoDPL1->hide();
  {
    QPalette pal = sboxDPL->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    sboxDPL->setPalette(pal);
    sboxDPL->widget()->setPalette(pal);
    sboxDPL->widget()->setAutoFillBackground(true);
  }

  // Both of the next two belong to debug mode, which only an OK to the start-up question turns on:
  // the marker file alone must not change the names the parameter page sends.
  if (gDModeAnswer == 1) {
    rtTestText->setText(QStringLiteral("[設置機器碼abc测试123def設置機器碼][Установить машинный код]"));
    const QString controlCodes = QStringLiteral("control_codes");
    FDplSohCodeName = controlCodes;
    FDplStxCodeName = controlCodes;
    FDplCrCodeName = controlCodes;
    FDplCntByCodeName = controlCodes;
  }
}

// ---- Start-up ----

void TfrmSetTool::StartUp() {
  const int32_t created = CreatePrinterObject(QStringLiteral("QJ459"));
  gLastPortResult = created;
  if (TDevPrt* dev = DevPrt()) dev->Handle = gPrinterHandle.load();
  if (created != 0) {
    if (TDevPrt* dev = DevPrt()) dev->Created = 0;
    BoxRequest box;
    box.kind = BoxKind::Error;
    box.title = LangText(QStringLiteral("_MSG_Title_Error"));
    box.text = LangText(QStringLiteral("_Err_CreatePrinter")) + QLatin1Char(':') + QString::number(created);
    ShowBox(box);
  } else if (TDevPrt* dev = DevPrt()) {
    dev->Created = 1;
  }

  LayoutByLanguage();

  gLangFileName = QString::fromLatin1(kLangMasterFileName);
  if (gConstLangV) gConstLangV->InitLangFileName();
  gOptionFileName = QStringLiteral("Option.ini");
  gAppDir = gGlobalVar ? gGlobalVar->AppDir : GetExeDir();
  gLangDir = gAppDir;
  gCbtBmpPath = gAppDir + QStringLiteral("CBT.bmp");
  gCbtPngPath = gAppDir + QStringLiteral("CBT.png");

  if (gGlobalVar) {
    uint8_t ready = 0;
    gGlobalVar->GetToolTypeAndOemCo(gToolType, gOemCo, ready);
  }
  if (gKotugiVar) gKotugiVar->EditionCode = gOemCo;

  if (gConstLangV) {
    QString id, name;
    gConstLangV->SelectLanguage(id, name);
    gLangId = id;
  }
  LoadCommonLangMessages();
  btnRTC->hide();
  if (gConstLangV) gConstLangV->LoadAllTexts();

  ApplyLanguage();
  if (!btnPortSet->isEnabled()) btnPortSet->setText(FPortAutoUsbCaption);
  if (FFontLibFrame) DownloadServices().FontLibInitPage(*FFontLibFrame);
  btnHelp->setEnabled(QFile::exists(gAppDir + QStringLiteral("Help.chm")));

  gPortOpenFlag = 0;
  cmbImageTimes->setCurrentIndex(0);
  cmbPPL->setCurrentIndex(0);
  gLastUsbPortText = QStringLiteral("USB");
  gLengthUnit = QStringLiteral("mm");
  FConsoleHexMode = false;

  // Screen-file group: the alternative controls share the places of the firmware-method row.
  lLID->move(lblDFUType->pos());
  lLID->hide();
  cmbDFUType->move(lblDFUType->x(), lblDFUType->geometry().bottom() + 1 + 6);
  Edit2->move(cmbDFUType->pos());
  Edit2->hide();
  Label3->move(cmbDFUType->geometry().right() + 1 + 5, lblDFUType->y());
  Edit1->move(cmbDFUType->geometry().right() + 1 + 5, cmbDFUType->y());
  Button1->move(Edit1->geometry().right() + 1 + 2, Edit1->y() - 1);

  Di0();

  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  const QString icon =
      canonical == kBigButtonModel ? QStringLiteral("icon/c.ico") : QStringLiteral("icon/icon16.ico");
  if (QFile::exists(gAppDir + icon)) setWindowIcon(QIcon(gAppDir + icon));

  TBClick(btnT_Config);

  TOemClass* edition = Edition();
  if (edition && edition->LogoUse != 0 && !edition->LogoFile.isEmpty() &&
      QFile::exists(gAppDir + QStringLiteral("icon/") + edition->LogoFile)) {
    if (canonical == QStringLiteral("TT3289Z")) Image1->clear();
    QPixmap logo;
    if (logo.load(gAppDir + QStringLiteral("icon/") + edition->LogoFile, "PNG")) {
      Image1->setPixmap(logo);
      Image1->setScaledContents(true);
      ApplyAboutPanelRule();
      Image1->resize(Image1->width(), 124);
    } else if (edition->LogoClearOnError == 1) {
      Image1->clear();
    }
  }

  if (edition) {
    if (edition->AboutPanelSet == 1)
      pnlAbout->setVisible(edition->AboutPanelVisible == 1);
    else
      pnlAbout->setVisible(ReadLangString(gLangFileName, QString::fromLatin1(kLangSectionGlobal),
                                          QStringLiteral("_NoAbout")) != QStringLiteral("1"));
    if (edition->AppTitleMode == 1) {
      QApplication::setApplicationDisplayName(edition->AppTitle);
    } else {
      edition->AppTitle =
          ReadLangString(gLangFileName, QString::fromLatin1(kLangSectionGlobal), QStringLiteral("_AppTitle"));
      QApplication::setApplicationDisplayName(edition->AppTitle);
    }
    lblCI->setVisible(edition->CompanyTextVisible == 1);
    btnAbout->setVisible(edition->AboutButtonVisible == 1);
  }

  RegisterCmdDllCallbacks();
  timStartUp->start();

  if (InList(QStringLiteral(",ZS03,MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,,KM172,VG-MVZ-G55,DS139,,"), canonical)) {
    btnAbout->hide();
    btnHelp->hide();
    lblCI->hide();
    btnSysPara->move(btnSysPara->x(), 80);
    gpbCI->move(gpbCI->x(), 40);
    Image1->resize(390, Image1->height());
  }
  if (InList(QStringLiteral(",TT3289Z,DS139,DZM-615V,"), canonical)) {
    btnAbout->hide();
    btnHelp->hide();
    lblCI->hide();
    btnSysPara->move(btnSysPara->x(), 80);
    gpbCI->move(gpbCI->x(), 40);
    Image1->resize(396, 120);
  }
  if (InList(
          QStringLiteral(",RUBEKA,CF-595,,MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,,KM172,kB8W,ZN115 PLUS,VG-MVZ-G55,"
                         "DS139,DZM-615V,dW0R,TT3289Z,QS10,C971,DS139,WCK6448,,WN1P,wT6781,QZ47J,"
                         "ROKAKO XK71 LCD USE,ROKAKO XK71 USE,W735,QW916,PK941,N198,nKN-870,VZ536,"),
          canonical))
    btnSysPara->hide();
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
  timStartUp->stop();
  const bool debug = gGlobalVar && gGlobalVar->DebugMode != 0;
  if (debug) CreateTestMainForm();
  {
    WaitingPanelScope waiting(this, pnlWaiting, LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
    ProbePrinterPort();
  }
  ApplyDebugExtras();
  if (debug && gKotugiVar) gKotugiVar->DebugQueryVersion();
}

void TfrmSetTool::Timer2Timer() {
  Timer2->stop();
  plat::TrimWorkingSet();
  QCoreApplication::processEvents();
}

// ---- Pages ----

void TfrmSetTool::SetTBBS(QToolButton* button) {
  for (QToolButton* tool : ToolButtons()) tool->setChecked(tool == button);
}

void TfrmSetTool::ShowPage(QWidget* page, QToolButton* button) {
  page->move(pnlPrinter->geometry().right() + 1, pnlPrinter->y());
  page->show();
  page->raise();
  currentPage_ = page;
  SetTBBS(button);
}

void TfrmSetTool::ReadSpaceBehindWaitingPanel(bool withLanguage) {
  WaitingPanelScope waiting(this, pnlWaiting, LangText(QStringLiteral("Lang_Word_Waiting")));
  if (OpenPortIfClosed()) {
    GetSpace();
    if (withLanguage) GetPPl();
    ClosePortIfOpen();
  }
}

void TfrmSetTool::TBClick(QToolButton* button) {
  if (button == btnT_Config) {
    ShowPage(pnlConfig, btnT_Config);
  } else if (button == btnT_Test) {
    ShowPage(pnlTest, btnT_Test);
  } else if (button == btnT_CT) {
    ShowPage(pnlCT, btnT_CT);
  } else if (button == btnT_System) {
    ShowPage(pnlSystem, btnT_System);
    QString shown, canonical;
    GetSelectedModelNames(shown, canonical);
    if (InList(QStringLiteral(",KP7038,ZN115 PLUS,KM172,Luneti-L,W735,"), canonical))
      btnSysPara->move(btnSysPara->x(), 80);
  } else if (button == btnT_Files) {
    ShowPage(pnlFiles, btnT_Files);
    ReadSpaceBehindWaitingPanel(true);
    EnsureFileTypeSelected(false);
  } else if (button == btnT_Fonts) {
    ShowPage(pnlFont, btnT_Fonts);
    SelectFontId(FFontStoreNameE);
    ReadSpaceBehindWaitingPanel(true);
  } else if (button == btnT_DFU) {
    ShowPage(pnlDFU, btnT_DFU);
    ReadSpaceBehindWaitingPanel(false);
    gFreeCapacity = 30000000;
    lU->hide();
    pU->hide();
    Label6->hide();
    ProgressBar1->hide();
    ComboBox1->setCurrentIndex(0);
  } else if (button == btnT_DownFontLib) {
    mitemDownFontLibClick();
  }
}

void TfrmSetTool::mitemDownFontLibClick() {
  if (OpenPortIfClosed()) {
    GetSpace();
    ClosePortIfOpen();
  }
  if (!FFontLibFrame) return;
  FFontLibFrame->setGeometry(pnlPrinter->geometry().right() + 1, pnlPrinter->y(),
                             width() - (pnlPrinter->x() + pnlPrinter->width()), height() - pnlPrinter->y());
  FFontLibFrame->show();
  FFontLibFrame->raise();
  currentPage_ = FFontLibFrame;
  SetTBBS(btnT_DownFontLib);
}

// ---- Key filters ----

void TfrmSetTool::CheckImportNumber_(QWidget* edit) {
  if (!edit) return;
  edit->setProperty("gemNumberFilter", 1);
  edit->installEventFilter(this);
}

void TfrmSetTool::CheckImportNumberOfOld1(QWidget* edit) {
  if (!edit) return;
  edit->setProperty("gemNumberFilter", 2);
  edit->installEventFilter(this);
}

bool TfrmSetTool::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int filter = watched->property("gemNumberFilter").toInt();
    if (filter != 0) {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
          return false;
        default:
          break;
      }
      const QString text = key->text();
      if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) return false;
      if (filter == 1 && text == QStringLiteral("-")) return false;
      // Navigation keys carry no text and are left alone; every other character is dropped.
      if (text.isEmpty() || !text[0].isPrint()) return false;
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Write-enable check boxes and the UI-lock list ----

void TfrmSetTool::HideRwFlags() {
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

void TfrmSetTool::ClearLockList() {
  if (!FLockList) return;
  qDeleteAll(*FLockList);
  FLockList->clear();
}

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

void TfrmSetTool::OnFirmwareFrameBusy() {
  for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter, grpDownScreenFile, grpCheckPrtFwVer})
    w->setEnabled(false);
}

void TfrmSetTool::OnFirmwareFrameDone() {
  for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter, grpDownScreenFile, grpCheckPrtFwVer})
    w->setEnabled(true);
}

// ---- Service calls on this window ----

void TfrmSetTool::GetSpace() {
  DownloadServices().GetSpace(*this);
}

void TfrmSetTool::GetPPl() {
  DownloadServices().GetPPl(*this);
}

void TfrmSetTool::EnsureFileTypeSelected(bool refresh) {
  DownloadServices().EnsureFileTypeSelected(*this, refresh);
}

void TfrmSetTool::UpdateFileTypeControls() {
  DownloadServices().UpdateFileTypeControls(*this);
}

void TfrmSetTool::StopDfuType1Thread() {
  DownloadServices().StopDfuType1Thread(*this);
}

void TfrmSetTool::DebugErrorBox(const QString& text) {
  if (!gGlobalVar || gGlobalVar->DebugMode == 0) return;
  BoxRequest box;
  box.kind = BoxKind::Error;
  box.title = LangText(QStringLiteral("_MSG_Title_Error"));
  box.text = text;
  ShowBox(box);
}

void TfrmSetTool::FreeRfidTestFrame() {
  delete FRfidTestFrame.data();
  FRfidTestFrame = nullptr;
}

void TfrmSetTool::FreeOwnedObjects() {
  for (int i = FIntelligentVarFrames.size() - 1; i >= 0; --i) delete FIntelligentVarFrames[i].data();
  FIntelligentVarFrames.clear();
}

// ---- Teardown ----

void TfrmSetTool::FreeFormState() {
  if (formStateFreed_) return;
  formStateFreed_ = true;
  timStartUp->stop();
  timDplParaRows->stop();

  // Every step runs; the first failure is kept and raised at the end.
  QString firstError;
  bool failed = false;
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
    QPointer<QWidget> frame = FFontLibFrame;
    FFontLibFrame = nullptr;
    struct Free {
      QPointer<QWidget>& f;
      ~Free() { delete f.data(); }
    } free{frame};
    DownloadServices().FontLibStopType1Download(*frame);
    DownloadServices().FontLibDonePage(*frame);
  });
  step("ERRNO:20200718_211201,", [&] {
    if (!FOtaFrame) return;
    QPointer<QWidget> frame = FOtaFrame;
    FOtaFrame = nullptr;
    struct Free {
      QPointer<QWidget>& f;
      ~Free() { delete f.data(); }
    } free{frame};
    DownloadServices().FirmwareStopOtaThread(*frame);
  });
  step("ERRNO:20200718_211301,", [&] { StopDfuType1Thread(); });
  step("", [&] { FDevData.reset(); });
  step("", [&] { FPrinterNameList.reset(); });
  step("", [&] { FreeOwnedObjects(); });
  step("", [&] {
    ClearLockList();
    FLockList.reset();
  });
  step("", [&] {
    ClearRwFlags();
    FRwFlagList.reset();
  });
  step("", [&] { FreeRfidTestFrame(); });
  step("", [&] { FreeGlobalObjects(); });
  step("", [&] {
    FAutoTemplateList.reset();
    FCharSetList.reset();
    FFileLoadMethodList.reset();
    FCodePageList.reset();
    FDynamicParaManage.reset();
    FDplRowManage.reset();
  });

  if (failed) throw std::runtime_error(("ERRNO:20200718_211401," + firstError).toStdString());
}
