#include "downloads/files/XferController.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/DownloadServices.h"
#include "downloads/PacketRun.h"
#include "downloads/PageHost.h"
#include "downloads/PageWords.h"
#include "downloads/RunHold.h"
#include "downloads/StorageSpace.h"
#include "downloads/files/FilesPage.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/xfer/XferAnnounce.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/UserFolders.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"

namespace {

using dlwords::Box;
using dlwords::FileNamePart;
using ui::Make;

// The pause after the last block, before the listing: the printer files what it received.
constexpr uint32_t kXferEndPauseMs = 1000;

}  // namespace

QString XferScratchBitmapPath() {
  const QString dir = plat::LocalAppDataDir() + QStringLiteral("/gemesok-utility/scratch");
  plat::MakePrivateDir(dir);
  return dir + QStringLiteral("/CBT.bmp");
}

TXferController::TXferController(QObject* parent)
    : QObject(parent), packets_(new TPacketRun(this, "TXferController.destroy")) {}

void TXferController::Build(TFilesPage& files) {
  QWidget* panel = files.Panel();
  w.btnDLFile = Make<QPushButton>(panel, "btnDLFile", 560, 100, 80, 28);
  // The page's controls are made before these: the button takes its place in Tab's order by hand.
  QWidget::setTabOrder(files.ChooseFileButton(), w.btnDLFile);
  w.progressCaption = Make<QLabel>(panel, "Label9", 10, 106, 400, 18);
  w.progressCaption->hide();
  w.progressBar = Make<QProgressBar>(panel, "ProgressBar2", 10, 128, 540, 16);
  w.progressBar->setTextVisible(false);
  w.progressBar->hide();
  w.blockTimer = new QTimer(this);
  w.blockTimer->setObjectName(QStringLiteral("timDFU"));
  w.blockTimer->setInterval(1);

  ConnectGuarded(w.btnDLFile, &QPushButton::clicked, this, "frmSetTool.btnDLFileClick",
                 [this] { btnDLFileClick(w.btnDLFile); });
  ConnectGuarded(w.blockTimer, &QTimer::timeout, "frmSetTool.timDFUTimer", [this] { blockTimerTick(); });
}

void TXferController::Bind(TPageHost& host, TFilesPage& files, TFontsPage& fonts) {
  host_ = &host;
  files_ = &files;
  fonts_ = &fonts;
  TPacketRun::Page page;
  page.timer = w.blockTimer;
  page.caption = [this] { return ProgressLabel(); };
  page.bar = [this] { return ProgressBar(); };
  page.generation = [this] { return generation_; };
  page.endPauseMs = kXferEndPauseMs;
  page.failed = [this](const QString& textKey) { Fail(textKey); };
  page.ended = [this] { EndStep(); };
  packets_->SetPage(std::move(page));
}

TXferController::~TXferController() {
  Stop();
}

void TXferController::Stop() {
  if (w.blockTimer) w.blockTimer->stop();
  if (stopped_) return;
  stopped_ = true;
  // The fonts page's controls may be gone already: the run is not stopped through them, only its
  // worker.
  const bool running = packets_->Running();
  packets_->StopWorker();
  // The window goes mid-transfer: the port the transfer held is given back, without a word.
  if (running) run_.EndQuiet();
}

void TXferController::ShowStartCaption() {
  w.btnDLFile->setText(LangFileText(QStringLiteral("msgDL")));
}

void TXferController::ApplyLanguage() {
  // The language step gives both buttons their first caption; a running download keeps its cancel
  // caption, now in the new language.
  if (QPushButton* running = RunningButton()) running->setText(CancelCaption());
}

QString TXferController::StartCaption() {
  return LangText(QStringLiteral("FormDownloadFont_btnDownload"));
}

QString TXferController::CancelCaption() {
  return LangText(QStringLiteral("FormDownloadFont_btnDownloadCancel"));
}

QPushButton* TXferController::PressedButton() const {
  return fontsRun_ ? fonts_->DownloadButton() : w.btnDLFile;
}

QLabel* TXferController::ProgressLabel() const {
  return fontsRun_ ? fonts_->DownloadProgressCaption() : w.progressCaption;
}

QProgressBar* TXferController::ProgressBar() const {
  return fontsRun_ ? fonts_->DownloadProgressBar() : w.progressBar;
}

void TXferController::btnDLFileClick(QObject* sender) {
  if (stopped_) return;
  if (Running()) {
    // While a transfer runs only its own button speaks, as its cancel; any other start is refused
    // before it changes anything of the run.
    if (sender != PressedButton()) {
      SayPrinterBusy();
      return;
    }
    Cancel();
    return;
  }
  // The one question before any query, state change or file-name assignment.
  if (!run_.Begin()) return;
  {
    const TRunScope scope(run_.Claim());
    Start(sender);
  }
  // A start that got no further gives the printer back (and the port it may have opened).
  if (!Running() && run_.Claimed()) run_.End();
}

void TXferController::Cancel() {
  // The running button's press is the cancel, before anything else: the printer is asked nothing
  // and told nothing. The page is the user's again at once; the port is closed quietly once the
  // block on its way is back (a printer that stopped reading keeps it until its job gives up).
  QPushButton* button = PressedButton();
  QWidget* caption = ProgressLabel();
  QProgressBar* bar = ProgressBar();
  packets_->Stop([claim = run_.Take()] { TRunHold::EndQuietWith(claim); });
  button->setText(StartCaption());
  caption->hide();
  bar->hide();
}

void TXferController::FailQuiet() {
  packets_->Stop();
  run_.End();
  PressedButton()->setText(StartCaption());
}

void TXferController::Fail(const QString& textKey) {
  packets_->Stop();
  ShowErrorBox(LangText(textKey));
  run_.End();
  PressedButton()->setText(StartCaption());
}

int TXferController::DetectGenerationAndDpi() {
  return DetectAndShow(host_->ChosenModel(), TDetectQueries::VersionAndDpi,
                       [this](const TDetection& found) { host_->ShowDetection(found); });
}

void TXferController::Start(QObject* sender) {
  const TFileKinds kinds = host_->FileKinds();

  // The generation on every start.
  DetectGenerationAndDpi();
  if (gCmdGeneration == 0) {
    ShowErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    run_.End();
    return;
  }
  const int generation = gCmdGeneration;

  // The first command language; the kind and the announced name from the pressed page, taken now
  // into the run's own state.
  files_->PplCombo()->setCurrentIndex(0);
  QString kind;
  QString announced;
  if (sender == fonts_->DownloadButton()) {
    kind = QString::fromLatin1(kKindFonts);
  } else {
    const int type = files_->FileTypeIndex();
    kind = type == kinds.bitmaps  ? QString::fromLatin1(kKindBitmaps)
           : type == kinds.labels ? QString::fromLatin1(kKindLabels)
                                  : QString::fromLatin1(kKindAutoform);
    announced = FileNamePart(files_->FilePath());
  }
  const bool fonts = kind == QLatin1String(kKindFonts);

  // Pictures for a printer that speaks a label language take the label-language download.
  if (kind == QLatin1String(kKindBitmaps) &&
      HandsOffToLabelLanguage(kind, DownloadServices().CurrentPpl(), AppliedModel())) {
    DownloadServices().downloadStandardPPL(*files_);
    return;
  }

  // The printer name; a font carries its storage on the second generation.
  QString printerName;
  if (fonts) {
    const QString bare = FileNamePart(fonts_->FilePath());
    const QString storeRName = host_->FontStoreRamName();
    const bool storeR = !storeRName.isEmpty() && fonts_->ChosenStore() == storeRName;
    printerName = generation == 2 ? (storeR ? QStringLiteral("R_") : QStringLiteral("E_")) + bare : bare;
    announced = printerName;
  } else {
    printerName = FileNamePart(files_->FilePath());
  }

  // A template needs its command language.
  const bool pictures = !fonts && files_->FileTypeIndex() == kinds.bitmaps;
  if (files_->PplCombo()->currentText().isEmpty() && sender != fonts_->DownloadButton() &&
      files_->FileTypeIndex() != kinds.bitmaps) {
    ShowErrorBox(LangText(QStringLiteral("_Err_Select_PPL")));
    return;
  }

  QPushButton* button = fonts ? fonts_->DownloadButton() : w.btnDLFile;

  // Nothing chosen.
  const QString source = fonts ? fonts_->FilePath() : files_->FilePath();
  if (source.isEmpty()) return;

  // The button offers the cancel from here on; a missing file gives it back at once.
  fontsRun_ = fonts;
  generation_ = generation;
  button->setText(CancelCaption());
  if (!QFile::exists(source)) {
    button->setText(StartCaption());
    ShowErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
    return;
  }
  // A quote, a semicolon or a comma would end the name early and a control byte the command line:
  // such a name is refused before anything of the file is sent.
  if (const QString refused = UnsendableFileNameText(FileNamePart(source)); !refused.isEmpty()) {
    button->setText(StartCaption());
    ShowErrorBox(refused);
    return;
  }

  // The port stays open for the whole transfer.
  if (!TRunHold::OpenPort()) {
    button->setText(StartCaption());
    return;
  }

  // A picture goes as a 1-bit bitmap no wider than the printer prints.
  QString dataPath = source;
  if (pictures) {
    announced = PictureAnnounceName(announced);
    printerName = PictureAnnounceName(printerName);
    dataPath = XferScratchBitmapPath();
    const double scale = files_->ImageScaleText().toDouble();
    bool converted = false;
    try {
      converted = ConvertImageToMonoBmp(source, dataPath, scale);
    } catch (const std::exception&) {
      converted = false;  // its box has told the user
    }
    if (!converted) return FailQuiet();
    int32_t dpi = 0;
    // A resolution that did not come ends the start without a word, as the key read shows none.
    if (!ReadPictureDpi(generation, AppliedModel(), dpi)) return FailQuiet();
    if (!CheckBitmapWidth(dataPath, ResolutionRuleFor(dpi).maxPrintWidthDots)) return FailQuiet();
  }

  // The free storage, asked on every start.
  // An answer that is no number has said so in its own box: one box, not two.
  if (bool boxed = false; !AskStorageSpace(&boxed))
    return boxed ? FailQuiet() : Fail(QStringLiteral("Lang_Xfer_SpaceUnknown"));

  // The whole file, once.
  QByteArray data;
  {
    QFile file(dataPath);
    if (!file.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("Lang_Xfer_FileUnreadable"));
    data = file.readAll();
  }

  // A file larger than the free storage is refused before the announcement.
  if (static_cast<int64_t>(data.size()) > gFreeCapacity.load()) {
    w.blockTimer->stop();
    Box(BoxKind::Error, "_MSG_Title_Warn", LangText(QStringLiteral("_E_MRS")));
    run_.End();
    button->setText(StartCaption());
    return;
  }

  // Templates carry their command language on the second generation.
  if (!fonts && !pictures && !FeatureSupported(FTNNo_Tmp_FileNameWithPPLStyle__01_IsN)) {
    if (generation == 2) {
      announced = TemplateAnnounceName(announced, files_->PplCombo()->currentText());
      printerName = TemplateAnnounceName(printerName, files_->PplCombo()->currentText());
    } else {
      printerName = announced;
    }
  }

  // The announcement, then the transfer state from the start.
  int32_t blockSize = 0;
  if (generation == 1) {
    blockSize = QueryPackLength();
    if (!AnnounceFileInfo(static_cast<int32_t>(data.size()), kind, announced))
      return Fail(QStringLiteral("FormDownloadFont_ErrIO"));
  } else {
    if (!RequestPacketDownload(kind, printerName)) return Fail(QStringLiteral("FormDownloadFont_ErrIO"));
    blockSize = PacketSizeForModel(AppliedModel());
  }
  TXferRun state = BeginTransferRun(data, blockSize);
  state.fileName = announced;
  state.kind = kind;
  BeginTransferState(state);

  // One progress step a block; the timer sends them.
  ProgressBar()->setMaximum(std::max(state.blockCount, 1));
  ProgressBar()->setValue(0);
  packets_->Begin(run_.Claim(), std::move(state));
}

void TXferController::blockTimerTick() {
  DownloadFile();
}

void TXferController::DownloadFile() {
  if (stopped_) return;
  packets_->Tick();
}

bool TXferController::Running() const {
  return !stopped_ && packets_->Running();
}

void TXferController::EndStep() {
  // The listings below are the page's own, as after a press.
  run_.Release();
  const QString kind = packets_->State().kind;
  if (kind == QLatin1String(kKindBitmaps)) {
    DownloadServices().ListImages(*files_);
  } else if (kind == QLatin1String(kKindLabels) || kind == QLatin1String(kKindAutoform)) {
    if (FeatureSupported(FTNNo_Tmp_Down_CleanBufWhenFinishStyle__01_IsY)) {
      QString drained;
      DrainInput(drained);
    }
    if (kind == QLatin1String(kKindLabels))
      DownloadServices().ReadTemplateList(*files_, 1, 2);
    else
      DownloadServices().ListAutoTemplates(*files_);
  } else {
    DownloadServices().GetAllFonts(*fonts_);
    AskStorageSpace();
    fonts_->DownloadProgressCaption()->hide();
    fonts_->DownloadProgressBar()->hide();
  }
  w.progressCaption->hide();
  w.progressBar->hide();
  run_.End();
  fonts_->DownloadButton()->setText(StartCaption());
  w.btnDLFile->setText(StartCaption());
  Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("_DownloadSuccess")));
}
