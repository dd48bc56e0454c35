/*
 * Runs a small window with a combo of printer models on top and the auto-template download frame
 * below it. The constructor creates the controls and then calls InitWindow, which makes the frame,
 * performs the shared start-up if no window has done it yet, sets the texts, fills the combo and
 * applies the first model. A chosen model goes into gKotugiVar and gCurrentFtnModel, which outlive
 * the window, so the modal opener saves the model values and puts them back. The destructor ends
 * the printer run before it deletes the frame.
 */
#include "mainwindow/frm_SetTool2.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QListWidget>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlConstLangVar.h"
#include "downloads/autotemplates/AutoTempFrame.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlPort.h"
#include "printer/PortOwner.h"

bool gStartUpDone = false;

namespace {
constexpr int kTopStripHeight = 29;
constexpr int kMinWidth = 648;
}  // namespace

TfrmSetTool2::TfrmSetTool2(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmSetTool2"));
  setWindowTitle(QStringLiteral("x 标签设置工具"));
  scrollbT = new QFrame(this);
  scrollbT->setObjectName(QStringLiteral("scrollbT"));
  scrollbT->setFixedHeight(kTopStripHeight);
  cmbPrts = new QComboBox(scrollbT);
  cmbPrts->setObjectName(QStringLiteral("cmbPrts"));
  cmbPrts->setGeometry(4, 3, 200, 23);
  scrollbC = new QFrame(this);
  scrollbC->setObjectName(QStringLiteral("scrollbC"));
  scrollbCl = new QFrame(scrollbC);
  scrollbCl->setObjectName(QStringLiteral("scrollbCl"));
  treevA = new QTreeWidget(scrollbCl);
  scrollbCc = new QFrame(scrollbC);
  scrollbCc->setObjectName(QStringLiteral("scrollbCc"));
  pagecA = new QTabWidget(scrollbCc);
  pagecA->setObjectName(QStringLiteral("pagecA"));
  tabsA = new QWidget();
  tabsB = new QWidget();
  pagecA->addTab(tabsA, QString());
  pagecA->addTab(tabsB, QString());
  pnlDownAutoTempFile = new QFrame(tabsA);
  pnlDownAutoTempFile->setObjectName(QStringLiteral("pnlDownAutoTempFile"));
  auto* tabLayout = new QVBoxLayout(tabsA);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  tabLayout->addWidget(pnlDownAutoTempFile);
  auto* centre = new QHBoxLayout(scrollbC);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(scrollbCl);
  centre->addWidget(scrollbCc, 1);
  auto* cc = new QVBoxLayout(scrollbCc);
  cc->setContentsMargins(0, 0, 0, 0);
  cc->addWidget(pagecA);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(scrollbT);
  outer->addWidget(scrollbC, 1);
  resize(631, 314);
  // InitWindow changes the combo under signal blockers and then calls the handler itself, so
  // opening the window applies a model once instead of once per change.
  ConnectGuarded(cmbPrts, &QComboBox::currentIndexChanged, this, "cmbPrtsChange",
                 [this] { cmbPrtsChange(); });
  InitWindow();
}

TfrmSetTool2::~TfrmSetTool2() {
  // The run that holds the printer ends with the window.
  EndRunForShutdown();
  // The frame still exists while the run is being ended. Deleting it here also takes it out of its
  // parent, so Qt does not delete it again with the child widgets.
  FreeAutoTempFrame();
}

// The order matters: ApplyLanguage and the minimum height use the frame, and the caption uses the
// gToolType and gOemCo that StartUp asks for.
void TfrmSetTool2::InitWindow() {
  CreateAutoTempFrame();
  StartUp();
  ApplyLanguage();
  FillPrinterList();
  // With a list at y 40 and 300 high this gives 29 + 40 + 300 + 80 = 449, so the initial 631 x 314
  // grows to 648 x 449.
  FMinHeight = kTopStripHeight + FAutoTempFrame->lsbAutoTmp->y() + FAutoTempFrame->lsbAutoTmp->height() + 80;
  FMinWidth = kMinWidth;
  pagecA->setCurrentWidget(tabsA);
  pagecA->tabBar()->setTabVisible(1, false);
  scrollbCl->hide();
  resize(std::max(width(), FMinWidth), std::max(height(), FMinHeight));
  if (cmbPrts->count() > 0) {
    const QSignalBlocker quiet(cmbPrts);
    cmbPrts->setCurrentIndex(0);
  }
  // Runs for an empty combo too; the model is then set to an empty text.
  cmbPrtsChange();
}

void TfrmSetTool2::CreateAutoTempFrame() {
  if (FAutoTempFrame) return;
  FAutoTempFrame = new TfraDownAutoTempFile(pnlDownAutoTempFile);
  auto* layout = new QVBoxLayout(pnlDownAutoTempFile);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FAutoTempFrame);
}

void TfrmSetTool2::FreeAutoTempFrame() {
  delete FAutoTempFrame;
  FAutoTempFrame = nullptr;
}

void TfrmSetTool2::StartUp() {
  if (gStartUpDone) return;
  gLangFileName = QString::fromLatin1(kLangMasterFileName);
  if (gConstLangV) gConstLangV->InitLangFileName();
  gOptionFileName = QStringLiteral("Option.ini");
  // gAppDir has to be set before gLangDir, which falls back to it. The file names are appended
  // without a separator, so the directory must end with one.
  gAppDir = gGlobalVar ? gGlobalVar->AppDir : GetExeDir();
  gLangDir = gConstLangV ? gConstLangV->LangDir : gAppDir;
  gCbtBmpPath = gAppDir + QStringLiteral("CBT.bmp");
  gCbtPngPath = gAppDir + QStringLiteral("CBT.png");
  if (gGlobalVar) {
    uint8_t ready = 0;
    gGlobalVar->GetToolTypeAndOemCo(gToolType, gOemCo, ready);
  }
  if (gConstLangV) {
    QString id, name;
    gConstLangV->SelectLanguage(id, name);
    gLangId = id;
  }
  LoadCommonLangMessages();
  // The texts of the window and its frame come from the language object's table.
  if (gConstLangV) gConstLangV->LoadAllTexts();
  // Zero means success here, while the device's Created flag is 1 for success, hence the inversion
  // below.
  const int32_t created = CreatePrinterObject(QStringLiteral("QJ459"));
  gLastPortResult = created;
  if (TDevPrt* dev = shell::DeviceChannel()) dev->Created = created == 0 ? 1 : 0;
  // The window opens anyway; every port action fails later with its own message.
  if (created != 0)
    ShowErrorBox(LangText(QStringLiteral("_Err_CreatePrinter")) + QLatin1Char(':') +
                 QString::number(created));
  ResetPortFlagAtStartUp();
  // Set after a failed creation as well, so a later window does not repeat the start-up.
  gStartUpDone = true;
}

void TfrmSetTool2::ApplyLanguage() {
  LoadCommonLangMessages();
  if (FAutoTempFrame) FAutoTempFrame->ApplyLanguage();
  const QString version = shell::CaptionVersionText();
  const TOemClass* edition = shell::Edition();
  // Without an edition the style is 0, which keeps the style 1 branch from reading a null edition.
  const int style = edition ? edition->CaptionStyle : 0;
  const QString title = LangText(QStringLiteral("Lang_Word_PrtSetTool"));
  QString caption = title + QStringLiteral("  ") + version;
  if (style == 2) {
    caption += QStringLiteral("  ") + LangText(QStringLiteral("Lang_CaptionPartComp"));
  } else if (style == 1 && gOemCo != QLatin1String("gemesok_Mukonur") &&
             gOemCo != QLatin1String("gemesok_NP_G537")) {
    caption += QStringLiteral("  (") + edition->CaptionSuffix + QLatin1Char(')');
  }
  // With title T, version V, style 1, suffix S, tool type A and gOemCo B, debug mode ends up with
  // "T  V  (S) (A B)".
  if (DebugModeOn())
    caption += QStringLiteral(" (") + gToolType + QLatin1Char(' ') + gOemCo + QLatin1Char(')');
  setWindowTitle(caption);
  pagecA->setTabText(0, LangText(QStringLiteral("gpbDLFiles")));
  LoadWindowLangMessages();
}

void TfrmSetTool2::FillPrinterList() {
  // Clearing the combo and adding its first item both change the current index; unblocked,
  // cmbPrtsChange would run on a half-filled list.
  const QSignalBlocker quiet(cmbPrts);
  cmbPrts->clear();
  if (!gKotugiVar) return;
  QStringList list;
  QString langFileList, editionList;
  gKotugiVar->GetPrinterList(list, langFileList, editionList);
  for (const QString& model : list)
    if (!model.isEmpty()) cmbPrts->addItem(model);
}

void TfrmSetTool2::cmbPrtsChange() {
  if (gKotugiVar) {
    gKotugiVar->SetPrtModel(cmbPrts->currentText());
    // Read back from the store instead of the combo, so the global follows what the store reports.
    gCurrentFtnModel = gKotugiVar->GetPrtModel();
  }
  if (FAutoTempFrame) FAutoTempFrame->UpdateCloseSwitchButton();
}

void TfrmSetTool2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize want(std::max(width(), FMinWidth), std::max(height(), FMinHeight));
  // The nested resize raises this event again, but by then the size fits and the recursion ends.
  // With minima of 648 x 449, a request for 600 x 500 becomes 648 x 500.
  if (want != size()) resize(want);
}

void ShowSetTool2Modal(QWidget* owner) {
  // The reduced window picks its own model; the full window's choice comes back when it closes.
  const QString model = AppliedModel();
  // Must be saved before the window is constructed, because its constructor already applies a
  // model.
  const QString ftnModel = gCurrentFtnModel;
  {
    // The inner block destroys the dialog, and the window with it, before the saved models are
    // restored.
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("dlgSetTool2"));
    auto* window = new TfrmSetTool2(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    dialog.setWindowTitle(window->windowTitle());
    dialog.resize(window->size());
    dialog.setMinimumSize(window->MinWidth(), window->MinHeight());
    dialog.exec();
  }
  if (gKotugiVar) gKotugiVar->SetPrtModel(model);
  gCurrentFtnModel = ftnModel;
}
