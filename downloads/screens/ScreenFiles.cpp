#include "downloads/screens/ScreenFiles.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <functional>

#include "app/BoxSink.h"
#include "app/FileDialog.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/PacketRun.h"
#include "downloads/PageHost.h"
#include "downloads/PageWords.h"
#include "downloads/RunHold.h"
#include "downloads/files/XferController.h"
#include "downloads/xfer/PortSteps.h"
#include "downloads/xfer/XferAnnounce.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"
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

using dlwords::TitledBox;
using ui::Make;

QLabel* MakeScreenLabel(QWidget* parent, const char* name, int left, int top, int width,
                        const QString& text) {
  auto* label = Make<QLabel>(parent, name, left, top, width, 18);
  label->setText(text);
  return label;
}

// Double clicks on the group's two edits.
class EditDoubleClickFilter : public QObject {
 public:
  EditDoubleClickFilter(QObject* parent, std::function<void(QObject*)> onDoubleClick)
      : QObject(parent), onDoubleClick_(std::move(onDoubleClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) onDoubleClick_(watched);
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(QObject*)> onDoubleClick_;
};

// The tick's steps in the debug log, where a download can be followed block by block.
void TickTrace(const char* text) {
  WriteDebugLog(QString::fromUtf8(text));
}
void TickExit(const char* code) {
  WriteDebugLog(QStringLiteral("exit____x - ") + QLatin1String(code) + QStringLiteral("____x"));
}

// Which way out a refused packet or frame acknowledgement takes in the trace: short, a wrong
// echo or marker, or the printer's status bytes set.
const char* RefusedAckExit(const TXferBlock& block, const TBlockIo& io) {
  if (io.count != block.ackSize || io.ack.size() < block.ackSize) return "04";
  if (block.generation != 1 && io.readResult == 0 && io.ack.left(8) == block.bytes.left(8) &&
      (io.ack[8] != 0 || io.ack[9] != 0))
    return "06";
  return "05";
}

constexpr int kItemScreenFile = 0;
constexpr int kItemLogo = 1;
constexpr int kDfuItemResources = 1;
constexpr int kPollIntervalMs = 50;
constexpr uint32_t kStartPauseMs = 500;
constexpr int kStartAnswerReads = 21;
constexpr uint32_t kStartAnswerGapMs = 1000;
constexpr uint32_t kInstallPauseMs = 20;
constexpr uint32_t kShortBlockPauseMs = 50;
constexpr int kAckTries = 10;
constexpr int kAckIntervalMs = 300;
constexpr int kFileInfoReplySize = 3;
constexpr int kLogoCapacitySize = 4;
constexpr int64_t kDebugLogoCapacity = 20971520;  // what the debug answer lets through

// The pause after a block's write: short on a USB link of a model that asks for it.
void PauseAfterBlock() {
  const bool usbWait = FeatureSupported(FTNNo_Down_LcdResources_Wait01_Type01) && gGlobalVar &&
                       gGlobalVar->PortKind == 1 &&
                       (gGlobalVar->ModelPortKind == 1 || gGlobalVar->ModelPortKind == 2);
  if (usbWait)
    plat::Sleep(kShortBlockPauseMs);
  else
    WaitAfterWrite(QStringLiteral("DL"));
}

int32_t LittleEndian32(const QByteArray& b) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[i]);
  return static_cast<int32_t>(v);
}

// The text of a reply up to its first byte that is not above a blank.
QByteArray UntilControl(const QByteArray& bytes, int count) {
  QByteArray out;
  for (int i = 0; i < count && i < bytes.size() && static_cast<uint8_t>(bytes[i]) > 32; ++i) out += bytes[i];
  return out;
}

// A block's write and acknowledgement as this printer wants them: the pause of its link (short on
// a USB link of a model that asks for it) after frames as after packets, ten reads 300 ms apart,
// each step in the trace.
TBlockIo ExchangeBlock(const TXferBlock& block) {
  return SendBlock(block, TBlockExchange{kAckTries, kAckIntervalMs, PauseAfterBlock, TickTrace});
}

// The answer judged, the way out of a refused block in the trace.
TTickVerdict CheckBlock(TXferRun& run, const TXferBlock& block, const TBlockIo& io) {
  TBlockIo checked = io;
  // A frame's answer is judged by its bytes whatever the read reported.
  if (block.generation == 1) checked.readResult = 0;
  const TTickVerdict verdict = FinishBlock(run, block, checked);
  switch (verdict) {
    case TTickVerdict::WriteFailed:
      TickExit("03");
      break;
    case TTickVerdict::AckWrong:
      TickExit(RefusedAckExit(block, checked));
      break;
    case TTickVerdict::AckChecksum:
      TickExit("07");
      break;
    case TTickVerdict::Next:
    case TTickVerdict::Last:
      break;
  }
  return verdict;
}

}  // namespace

TScreenFileController::TScreenFileController(QObject* parent)
    : QObject(parent), packets_(new TPacketRun(this, "TScreenFileController.destroy")) {}

void TScreenFileController::Bind(TPageHost& host) {
  host_ = &host;
}

void TScreenFileController::Build(QWidget* panel) {
  w.grpDownScreenFile = Make<QGroupBox>(panel, "grpDownScreenFile", 8, 270, 637, 150);
  w.grpDownScreenFile->setTitle(QStringLiteral("grpDownScreenFile"));
  QWidget* group = w.grpDownScreenFile;
  w.lblDFUType = MakeScreenLabel(group, "lblDFUType", 10, 22, 120, QStringLiteral("lblDFUType"));
  w.cmbDFUType = Make<QComboBox>(group, "cmbDFUType", 10, 46, 160, 22);
  w.logoNumberCaption = MakeScreenLabel(group, "lLID", 10, 22, 150, QStringLiteral("lLID"));
  w.logoNumber = Make<QLineEdit>(group, "Edit2", 10, 46, 160, 22);
  w.fileCaption = MakeScreenLabel(group, "Label3", 180, 22, 150, QStringLiteral("Label3"));
  w.chosenFile = Make<QLineEdit>(group, "Edit1", 180, 46, 300, 22);
  w.chosenFile->setReadOnly(true);
  w.chooseFile = Make<QPushButton>(group, "Button1", 482, 45, 80, 24);
  w.chooseFile->setText(QStringLiteral("..."));
  // The kind row under the file row.
  w.screenKind = Make<QComboBox>(group, "ComboBox1", 144, 78, 180, 22);
  w.kindCaption = Make<QLabel>(group, "Label8", 10, 80, 130, 18);
  // Both progress rows stay hidden until a download shows them.
  w.installCaption = MakeScreenLabel(group, "lU", 10, 104, 400, QString());
  w.installCaption->hide();
  w.installProgress = Make<QProgressBar>(group, "pU", 10, 124, 400, 16);
  w.installProgress->setTextVisible(false);
  w.installProgress->hide();
  w.blockCaption = MakeScreenLabel(group, "Label6", 420, 104, 150, QStringLiteral("Label6"));
  w.blockCaption->hide();
  w.blockProgress = Make<QProgressBar>(group, "ProgressBar1", 420, 124, 190, 16);
  w.blockProgress->setTextVisible(false);
  w.blockProgress->hide();
  // The tick belongs to the window, as its other timers do.
  w.tick = new QTimer(host_->HostWindow());
  w.tick->setObjectName(QStringLiteral("Timer1"));
  w.tick->setInterval(10);

  TPacketRun::Page page;
  page.timer = w.tick;
  page.caption = [this] { return w.blockCaption; };
  page.bar = [this] { return w.blockProgress; };
  page.generation = [this] { return generation_; };
  page.exchange = ExchangeBlock;
  page.check = CheckBlock;
  // The printer is given a moment after the last block before the install is asked.
  page.endPauseMs = kInstallPauseMs;
  page.failed = [this](const QString& textKey) { FailRun(textKey); };
  page.ended = [this] { AfterLastBlock(); };
  packets_->SetPage(std::move(page));

  ConnectGuarded(w.screenKind, &QComboBox::currentIndexChanged, this, "frmSetTool.ComboBox1Change",
                 [this] { ScreenKindChange(); });
  ConnectGuarded(w.chooseFile, &QPushButton::clicked, this, "frmSetTool.Button1Click",
                 [this] { ChooseFileClick(); });
  ConnectGuarded(w.tick, &QTimer::timeout, this, "frmSetTool.Timer1Timer", [this] { TickTimer(); });
  // Developers see which edit they double-clicked.
  auto* filter = new EditDoubleClickFilter(this, [this](QObject* edit) {
    if (edit == w.chosenFile)
      Guarded("frmSetTool.Edit1DblClick", [] {
        if (DebugModeOn()) gGlobalVar->ShowTestError(QStringLiteral("Edit1_xx"));
      });
    if (edit == w.logoNumber)
      Guarded("frmSetTool.Edit2DblClick", [] {
        if (DebugModeOn()) gGlobalVar->ShowTestError(QStringLiteral("Edit2_xx"));
      });
  });
  w.chosenFile->installEventFilter(filter);
  w.logoNumber->installEventFilter(filter);
}

void TScreenFileController::BuildButtons() {
  // Beside the file's "..." button, under it: the start and the erase of a logo.
  QWidget* group = w.grpDownScreenFile;
  w.startDownload = Make<QPushButton>(group, "Button4", 520, 76, 106, 26);
  w.startDownload->setEnabled(false);
  w.eraseLogo = Make<QPushButton>(group, "Button5", 410, 76, 106, 26);
  w.eraseLogo->hide();
  ConnectGuarded(w.startDownload, &QPushButton::clicked, this, "frmSetTool.Button4Click",
                 [this] { StartDownloadClick(); });
  ConnectGuarded(w.eraseLogo, &QPushButton::clicked, this, "frmSetTool.Button5Click",
                 [this] { EraseLogoClick(); });
}

void TScreenFileController::LayoutGroup() {
  // The alternative controls share the places of the firmware-method row.
  w.logoNumberCaption->move(w.lblDFUType->pos());
  w.logoNumberCaption->hide();
  w.cmbDFUType->move(w.lblDFUType->x(), w.lblDFUType->geometry().bottom() + 1 + 6);
  w.logoNumber->move(w.cmbDFUType->pos());
  w.logoNumber->hide();
  w.fileCaption->move(w.cmbDFUType->geometry().right() + 1 + 5, w.lblDFUType->y());
  w.chosenFile->move(w.cmbDFUType->geometry().right() + 1 + 5, w.cmbDFUType->y());
  w.chooseFile->move(w.chosenFile->geometry().right() + 1 + 2, w.chosenFile->y() - 1);
}

void TScreenFileController::ApplyLanguage() {
  const auto text = [](const char* key) { return LangFileText(QString::fromLatin1(key)); };
  w.grpDownScreenFile->setTitle(text("FormScreen_pnl1"));
  w.lblDFUType->setText(text("lblDFUType"));
  w.logoNumberCaption->setText(text("FormScreen_lLID"));
  w.fileCaption->setText(text("lblSelectFile"));
  w.kindCaption->setText(text("FormScreen_Label1"));
  w.eraseLogo->setText(text("FormScreen_btnDel"));
  // The caption is the run's state: a running download keeps its cancel, in the new language.
  w.startDownload->setText(running_ ? RunningCaption() : text("msgDL"));
}

void TScreenFileController::ApplyModel(const TModelRuleInput& facts) {
  w.grpDownScreenFile->setVisible(facts.Ftn(FTNNo_IsScreenFile));
}

void TScreenFileController::ApplyModelTypes(const TModelRuleInput& facts) {
  QStringList types{LangFileText(QStringLiteral("cmbDFUType_Item2")),
                    LangFileText(QStringLiteral("cmbDFUType_Item3"))};
  if (facts.In(ThirdDfuMethodModels)) types << LangFileText(QStringLiteral("cmbDFUType_Item5"));
  FillTypes(types);
}

void TScreenFileController::FillTypes(const QStringList& types) {
  const QSignalBlocker block(w.cmbDFUType);
  w.cmbDFUType->clear();
  w.cmbDFUType->addItems(types);
  w.cmbDFUType->setCurrentIndex(0);
}

void TScreenFileController::FillKinds(const QStringList& kinds) {
  // A new language renames the kinds: the one chosen stays chosen (a running logo stays a logo, and
  // its choice still fits it).
  const int chosen = w.screenKind->currentIndex();
  const QSignalBlocker block(w.screenKind);
  w.screenKind->clear();
  w.screenKind->addItems(kinds);
  if (chosen >= 0 && chosen < kinds.size()) w.screenKind->setCurrentIndex(chosen);
}

void TScreenFileController::Enter() {
  // A running download's progress rows and kind are its own until it ends.
  if (running_) return;
  w.installCaption->hide();
  w.installProgress->hide();
  w.blockCaption->hide();
  w.blockProgress->hide();
  w.screenKind->setCurrentIndex(kItemScreenFile);
}

void TScreenFileController::ClearInstallCaption() {
  w.installCaption->clear();
}

QList<QWidget*> TScreenFileController::LockedInputs() const {
  // The start stays free: its running caption is the cancel.
  return {w.screenKind, w.cmbDFUType, w.chosenFile, w.chooseFile};
}

void TScreenFileController::SetGroupEnabled(bool enabled) {
  w.grpDownScreenFile->setEnabled(enabled);
}

void TScreenFileController::SetGroupBusyCursor(bool busy) {
  if (busy)
    w.grpDownScreenFile->setCursor(Qt::WaitCursor);
  else
    w.grpDownScreenFile->unsetCursor();
}

void TScreenFileController::ChooseFileClick() {
  if (stopped_) return;
  TFileDialog& dialog = host_->OpenDialog();
  dialog.Filter = FileFilter();
  if (!dialog.Execute()) return;
  FileChosen(dialog.FileName);
}

TScreenFileController::~TScreenFileController() {
  Stop();
}

void TScreenFileController::Shutdown() {
  w.tick->stop();
  Stop();  // waits for an exchange on its way
}

void TScreenFileController::Stop() {
  if (stopped_) return;
  stopped_ = true;
  ++serial_;
  // The window's timer may be gone already: only the worker is stopped, not the run through it.
  packets_->StopWorker();
  // The window goes mid-run: the port the run held is given back, without a word.
  if (running_) run_.EndQuiet();
}

QString TScreenFileController::IdleCaption() {
  return LangText(QStringLiteral("msgDL"));
}

QString TScreenFileController::RunningCaption() {
  return LangText(QStringLiteral("msgCC"));
}

QString TScreenFileController::LogoPngPath() {
  return QFileInfo(XferScratchBitmapPath()).absolutePath() + QStringLiteral("/CBT.png");
}

void TScreenFileController::ScreenKindChange() {
  if (stopped_) return;
  const bool screenFile = w.screenKind->currentIndex() == kItemScreenFile;
  w.lblDFUType->setVisible(screenFile);
  w.cmbDFUType->setVisible(screenFile);
  w.logoNumberCaption->setVisible(!screenFile);
  w.logoNumber->setVisible(!screenFile);
  // A file chosen for the other kind is no choice for this one: a picture is no display firmware,
  // and a screen file (or a logo converted before) no logo. A running download keeps what it took.
  if (!running_ && !ChoiceFitsKind()) DropChoice();
}

bool TScreenFileController::ChoiceFitsKind() const {
  return !w.chosenFile->text().isEmpty() && chosenFor_ == w.screenKind->currentIndex();
}

void TScreenFileController::DropChoice() {
  w.chosenFile->clear();
  chosenFor_ = -1;
  w.startDownload->setEnabled(false);
}

QString TScreenFileController::FileFilter() const {
  return w.screenKind->currentIndex() != kItemScreenFile
             ? NamedFilter("Lang_Filter_Pictures", QStringLiteral("*.bmp;*.jpg;*.gif;*.png"))
             : NamedFilter("Lang_Filter_ScreenFiles", QStringLiteral("*.img;*.bin"));
}

void TScreenFileController::FileChosen(const QString& path) {
  if (stopped_) return;
  // A refused choice leaves nothing to start: an earlier good file must not go in its place.
  const auto refuse = [this](const QString& text, const char* titleKey = "_MSG_Title_Error") {
    if (!running_) DropChoice();
    TitledBox(BoxKind::Error, LangText(titleKey), text);
  };
  // The name goes inside quotes and into the announcement's lists: a character that ends either
  // early is refused here.
  if (const QString refused = UnsendableFileNameText(QFileInfo(path).fileName()); !refused.isEmpty())
    return refuse(refused);
  // A choice while a download runs is the group's next one: the run keeps what it took, and its
  // progress, its cancel and its converted logo stay as they are.
  if (running_) {
    w.chosenFile->setText(path);
    chosenFor_ = -1;  // not checked: the start asks for a choice made while the group is free
    return;
  }
  w.chosenFile->setText(path);
  chosenFor_ = w.screenKind->currentIndex();
  w.blockProgress->hide();
  w.blockCaption->hide();
  w.installProgress->hide();
  w.installCaption->hide();
  if (w.screenKind->currentIndex() == kItemLogo) {
    switch (PictureToPng(path, LogoPngPath())) {
      case TPictureToPng::Written:
        break;
      case TPictureToPng::Missing:
        return refuse(LangText(QStringLiteral("_Err_FileNotExist")));
      case TPictureToPng::Unsupported:
      case TPictureToPng::Failed:
        return refuse(LangText(QStringLiteral("_E_IC")));
    }
    const QImage png(LogoPngPath());
    if (png.width() > kLcdLogoMaxWidth) return refuse(host_->LogoTooWideText());
    if (png.height() > kLcdLogoMaxHeight) return refuse(host_->LogoTooHighText());
  }
  const qint64 size = QFileInfo(path).size();
  if (size > gFreeCapacity.load()) return refuse(LangText(QStringLiteral("_E_MRS")), "_MSG_Title_Warn");
  w.startDownload->setEnabled(true);
}

void TScreenFileController::StartDownloadClick() {
  if (stopped_) return;
  // The running caption's press is the run's own cancel, before anything else: nothing is opened,
  // asked or sent.
  if (running_) return Cancel();
  // The one question of a start, before the window locks or anything is asked.
  if (!run_.Begin()) return;
  {
    const TRunScope scope(run_.Claim());
    Press();
  }
  // A start that got no further gives the printer back (and the port it opened).
  if (!running_ && run_.Claimed()) run_.End();
}

void TScreenFileController::Press() {
  // A port that cannot be opened ends the press with its box.
  if (!TRunHold::OpenPort()) return;
  // A start locks the window for the whole transfer.
  host_->LockOthers(THostLock::ScreenDownload);
  // Screen resources go on the second port kind, with the edition's hint first where it has one.
  const bool resources =
      w.screenKind->currentIndex() == kItemScreenFile && w.cmbDFUType->currentIndex() == kDfuItemResources;
  if (resources) {
    if (gGlobalVar) gGlobalVar->PortKind = 1;
    if (FeatureSupported(FTNNo_LcdScreenRes_DownBeforeTipStyle__01_IsY))
      TitledBox(BoxKind::Info, QStringLiteral("Info"), LangText(QStringLiteral("Lang_All_00210249_11")));
  }
  try {
    if (!Start()) return;
  } catch (const std::exception& e) {
    FailStart(QString::fromUtf8(e.what()));
  }
}

void TScreenFileController::Cancel() {
  ++serial_;
  running_ = false;
  // The port is closed once the exchange on its way is back (a printer that stopped reading keeps
  // it until then); the window is the user's again at once.
  packets_->Stop([claim = run_.Take()] {
    const TRunScope scope(claim);
    EndRunPort();
  });
  w.blockProgress->hide();
  w.blockCaption->hide();
  w.installCaption->hide();
  w.installProgress->hide();
  w.eraseLogo->show();
  w.startDownload->setText(IdleCaption());
  host_->UnlockOthers(THostLock::ScreenDownload);
}

void TScreenFileController::FailStart(const QString& text) {
  ++serial_;
  running_ = false;
  packets_->Stop();
  w.startDownload->setText(IdleCaption());
  run_.End();
  host_->UnlockOthers(THostLock::ScreenDownload);
  if (!text.isEmpty()) ShowErrorBox(text);
}

bool TScreenFileController::Start() {
  // A file is needed, chosen for the kind in force, and a logo needs its number, digits only.
  const bool logo = w.screenKind->currentIndex() != kItemScreenFile;
  if (w.chosenFile->text().trimmed().isEmpty() || !ChoiceFitsKind()) {
    DropChoice();
    host_->UnlockOthers(THostLock::ScreenDownload);
    return false;
  }
  // The name announced is the shown file's, taken now into the run's own state.
  const QString announced = QFileInfo(w.chosenFile->text()).fileName();
  const QString number = w.logoNumber->text().trimmed();
  if (logo && number.isEmpty()) {
    host_->UnlockOthers(THostLock::ScreenDownload);
    ShowErrorBox(LangText(QStringLiteral("mNID")));
    return false;
  }
  // The number travels inside quotes: anything but digits could end them early.
  if (logo && !IsLogoNumber(number)) {
    host_->UnlockOthers(THostLock::ScreenDownload);
    ShowErrorBox(LangText(QStringLiteral("Lang_Screen_LogoNumberDigits")));
    return false;
  }
  // Sending, not polling; the kind of file decides the announcement.
  FScreenPolling = 0;
  w.startDownload->setText(RunningCaption());
  if (!TRunHold::OpenPort()) {
    w.startDownload->setText(IdleCaption());
    host_->UnlockOthers(THostLock::ScreenDownload);
    return false;
  }
  const int dfuItem = w.cmbDFUType->currentIndex();
  const TScreenFileKind kind = logo                           ? TScreenFileKind::Logo
                               : dfuItem == 0                 ? TScreenFileKind::LcdFirmware
                               : dfuItem == kDfuItemResources ? TScreenFileKind::LcdResources
                                                              : TScreenFileKind::LabellerFirmware;
  FScreenFileKind = static_cast<int32_t>(kind);

  // The bytes to send: a logo converted, any other file as it is.
  QByteArray data;
  const bool debug = DebugModeOn();
  // In debug mode a picture may go as it is, unconverted, like a screen file.
  const bool raw = logo && debug &&
                   gGlobalVar->AskMsgForm(QStringLiteral("test - set pic file type？"),
                                          gGlobalVar->MsgBoxHeight, gGlobalVar->MsgBoxWidth);
  if (logo && !raw) {
    if (!PrepareLogo(data, debug)) return false;
  } else {
    QFile file(w.chosenFile->text());
    if (!file.open(QIODevice::ReadOnly)) {
      FailStart(LangText(QStringLiteral("Lang_Xfer_FileUnreadable")));
      return false;
    }
    data = file.readAll();
  }
  const auto size = static_cast<int32_t>(data.size());

  // The announcement of the generation, and the block size it brings.
  generation_ = gCmdGeneration;
  int32_t blockSize = kDefaultBlockSize;
  if (generation_ == 1) {
    blockSize = QueryPackLength();
    if (!AnnounceFirstGeneration(size, announced)) return false;
  } else {
    blockSize = PacketSizeForModel(AppliedModel());
    if (!AnnounceSecondGeneration(size, announced)) return false;
  }
  TXferRun state = BeginTransferRun(data, blockSize);
  state.fileName = announced;
  state.progressStep = ScreenProgressStep(blockSize);
  BeginTransferState(state);

  // The progress from zero, the back button hidden until the end.
  w.blockProgress->setMaximum(std::max(1, state.blockCount * state.progressStep));
  w.blockProgress->setValue(0);
  w.blockProgress->show();
  w.blockCaption->show();
  w.installCaption->clear();
  w.installProgress->setValue(0);
  w.eraseLogo->hide();
  poll_.reset();
  running_ = true;
  ++serial_;
  packets_->Begin(run_.Claim(), std::move(state));
  return true;
}

bool TScreenFileController::PrepareLogo(QByteArray& data, bool debug) {
  const QString png = LogoPngPath();
  QByteArray head;
  {
    QFile file(png);
    if (file.open(QIODevice::ReadOnly)) head = file.read(32);
  }
  const TPngHeader header = ReadPngHeader(head);
  QByteArray reply;
  const int count =
      GetValArg(QByteArray(kCmd_lcd_logo_capacity), w.logoNumber->text().trimmed(), reply, kLogoCapacitySize);
  int64_t capacity = count >= 0 && reply.size() >= 4 ? static_cast<uint32_t>(LittleEndian32(reply)) : 0;
  if (debug) {
    gGlobalVar->ShowMsgFormSized(QStringLiteral("PARA_lcd_logo_capacity:") + QString::number(capacity),
                                 gGlobalVar->MsgBoxHeight, gGlobalVar->MsgBoxWidth);
    if (gGlobalVar->AskMsgForm(QStringLiteral("忽略空间大小不足判断吗？"), gGlobalVar->MsgBoxHeight,
                               gGlobalVar->MsgBoxWidth))
      capacity = kDebugLogoCapacity;
  }
  const QImage image(png);
  if (image.isNull() || !header.ok) {
    FailStart(LangText(QStringLiteral("_E_IC")));
    return false;
  }
  const int32_t size = LcdLogoImageSize(image.width(), image.height());
  if (size > capacity) {
    FailStart(LangText(QStringLiteral("mNoSP")));
    return false;
  }
  data = LcdLogoHead(image.width(), image.height(), PngColourTypeHasAlpha(header.colourType)) +
         LcdLogoPixels(image);
  return true;
}

bool TScreenFileController::AnnounceFirstGeneration(int32_t size, const QString& name) {
  QByteArray reply;
  const int count =
      SetValAndRead(QByteArray(kCmd_file_info),
                    ScreenFileInfoValue(static_cast<TScreenFileKind>(FScreenFileKind), size, name), reply,
                    kFileInfoReplySize);
  if (count != kFileInfoReplySize || !reply.startsWith("OK")) {
    FailStart(LangText(QStringLiteral("msgPNR")));
    return false;
  }
  w.blockCaption->setText(LangText(QStringLiteral("Lang_Word_Waiting")));
  w.blockCaption->show();
  return true;
}

bool TScreenFileController::AnnounceSecondGeneration(int32_t size, const QString& name) {
  const auto kind = static_cast<TScreenFileKind>(FScreenFileKind);
  int sent = kCmdWritten;
  switch (kind) {
    case TScreenFileKind::LcdFirmware:
      sent = SendDoArgs(QByteArray(kCmd_download), QByteArray(kCmd_lcd_firmware), name);
      break;
    case TScreenFileKind::LcdResources:
      sent = SendDoArgs(QByteArray(kCmd_download), QByteArray(kCmd_lcd_resources), name);
      break;
    case TScreenFileKind::LabellerFirmware:
      sent = SendDoArgs(QByteArray(kCmd_download), QByteArray(kCmd_labeller_firmware), name);
      break;
    case TScreenFileKind::Logo:
      sent = SendDoArgs(QByteArray(kCmd_lcd_logo_download),
                        '"' + w.logoNumber->text().trimmed().toLatin1() + '"', QString::number(size));
      break;
  }
  // A request that never left (no port, a name holding a line end) has said so in its own box.
  if (sent == kCmdPortNotOpen || sent == kCmdInvalidInput) {
    FailStart(QString());
    return false;
  }
  if (kind != TScreenFileKind::Logo) {
    // The name and size follow the request as they are, one byte per character.
    SendScreenNameAndSize(name, size);
  }
  plat::Sleep(kStartPauseMs);
  if (FeatureSupported(FTNNo_Down_LcdResources_Wait01_Type01)) {
    w.blockCaption->setText(LangText(QStringLiteral("Lang_Word_Waiting")));
    w.blockCaption->show();
    w.blockCaption->repaint();
  } else {
    plat::Sleep(kStartPauseMs);
  }
  const TPortReply answer = ReadScreenStartAnswer(kStartAnswerReads, kStartAnswerGapMs);
  if (answer.count == 0 || UntilControl(answer.bytes, answer.count) != "OK") {
    FailStart(LangText(QStringLiteral("msgPNR")));
    return false;
  }
  return true;
}

void TScreenFileController::TickTimer() {
  w.tick->stop();
  if (stopped_ || !running_) return;
  const TRunScope scope(run_.Claim());
  TickTrace("Timer1Timer____x - enter____x");
  host_->TestLog(QStringLiteral("Timer1Timer____x - enter____x"));
  // After the last block the timer polls the printer's installation instead of sending.
  const TXferRun& state = packets_->State();
  if (state.blockIndex == state.blockCount && FScreenPolling == 0) {
    FScreenPolling = -1;
    w.tick->setInterval(kPollIntervalMs);
    poll_ = std::make_unique<TScreenPoll>(generation_, state.fileSize);
    lastAnswerTick_ = plat::GetTickCount();
  }
  if (FScreenPolling == 0) {
    TickTrace(generation_ == 1 ? "Timer1Timer____x - 下载 - 阶段-01____x- enter"
                               : "Timer1Timer____x - 下载 - 阶段-01____x - enter");
    packets_->Tick();
  } else {
    TickTrace("Timer1Timer____x - 下载 - 阶段-02____x - enter");
    Poll();
  }
}

void TScreenFileController::FailRun(const QString& textKey) {
  // A refused block, a failed install or a silent printer ends the run as a failure ends every
  // other page's: the window is the user's again, the port closed and the printer free before the
  // box says why. Nothing is left locked waiting for a cancel that would send nothing anyway. The
  // progress rows keep showing how far the file got, until the next choice or start.
  ++serial_;
  running_ = false;
  w.tick->stop();
  packets_->Stop();
  run_.End();
  w.startDownload->setText(IdleCaption());
  w.eraseLogo->setVisible(w.screenKind->currentIndex() == kItemLogo);
  host_->UnlockOthers(THostLock::ScreenDownload);
  ShowErrorBox(LangText(textKey));
}

void TScreenFileController::AfterLastBlock() {
  // After the pause, the install command where the kind and model ask for one.
  const TScreenInstall install =
      ScreenInstallStep(generation_, static_cast<TScreenFileKind>(FScreenFileKind),
                        FeatureSupported(FTNNo_Down_LcdFirmware__AfterStage01FinishCmd__Type01),
                        FeatureSupported(FTNNo_Down_LcdResources__AfterStage01FinishCmd__Type01));
  if (!install.command.isEmpty()) {
    const int sent = SendDoKeepOpen(install.command);
    if (sent != kCmdWritten) {
      TickExit("03");
      return FailRun(QStringLiteral("_Err_WriteData"));
    }
  }
  if (install.endAtOnce) return EndDownload(true);
  // The next tick turns to the printer's installation progress.
  w.tick->start();
}

void TScreenFileController::Poll() {
  const int size = generation_ == 1 ? kLcdProgressSize1 : kLcdProgressAsk2;
  const quint64 serial = serial_;
  QPointer<TScreenFileController> self(this);
  packets_->Worker().Post(
      [self, serial, size] {
        const TPortReply reply = ReadReply(size);
        TDownloadPortThread::Reply([self, serial, bytes = reply.bytes, count = reply.count] {
          if (self) self->OnPollDone(serial, bytes, count);
        });
      },
      run_.Claim());
}

void TScreenFileController::OnPollDone(quint64 serial, const QByteArray& bytes, int count) {
  if (serial != serial_ || !running_ || !poll_) return;
  const TRunScope scope(run_.Claim());
  const TScreenPoll::Result r = poll_->Take(bytes, count);
  const QString text =
      generation_ == 1 ? host_->ScreenWritingProgressText() : host_->ScreenInstallingProgressText();
  const auto show = [&] {
    w.installCaption->setText(ScreenProgressCaption(text, r.progress, r.total));
    w.installProgress->setValue(std::clamp(r.progress, 0, w.installProgress->maximum()));
  };
  switch (r.verdict) {
    case TScreenPoll::Verdict::NoAnswer:
      // A printer that stopped reporting would keep the window locked for good.
      if (plat::GetTickCount() - lastAnswerTick_ >= kSilenceLimitMs) {
        TickExit("03");
        return FailRun(QStringLiteral("FormDownloadFont_ErrIO"));
      }
      break;
    case TScreenPoll::Verdict::Failed:
      TickExit("03");
      return FailRun(QStringLiteral("FormDownloadFont_ErrIO"));
    case TScreenPoll::Verdict::Total:
      w.installProgress->setMaximum(std::max(1, r.total));
      w.installCaption->show();
      w.installProgress->show();
      if (generation_ == 1) show();
      break;
    case TScreenPoll::Verdict::Progress:
      show();
      break;
    case TScreenPoll::Verdict::Done:
      show();
      return EndDownload(false);
  }
  if (r.verdict != TScreenPoll::Verdict::NoAnswer) lastAnswerTick_ = plat::GetTickCount();
  TickExit("02");
  w.tick->start();
}

void TScreenFileController::EndDownload(bool atOnce) {
  TickExit("01");
  ++serial_;
  running_ = false;
  // The port stays open (the next start opens it again anyway); the printer is free.
  run_.Release();
  packets_->Stop();
  FinishScreenDownload();
  host_->UnlockOthers(THostLock::ScreenDownload);
  QString text = LangText(QStringLiteral("_DownloadSuccess"));
  if (atOnce) {
    const char* item =
        FScreenFileKind == static_cast<int32_t>(TScreenFileKind::LcdFirmware)    ? "cmbDFUType_Item2"
        : FScreenFileKind == static_cast<int32_t>(TScreenFileKind::LcdResources) ? "cmbDFUType_Item3"
                                                                                 : "cmbDFUType_Item5";
    text = QLatin1Char('[') + LangText(item) + QLatin1Char(']') + text +
           LangText(QStringLiteral("Lang_All_00210081_14"));
  }
  TitledBox(BoxKind::Info, LangText(QStringLiteral("_MSG_Title_Message")), text);
}

void TScreenFileController::FinishScreenDownload() {
  if (stopped_) return;
  w.startDownload->setText(IdleCaption());
  w.blockProgress->hide();
  w.blockCaption->hide();
  w.installCaption->hide();
  w.installProgress->hide();
  w.eraseLogo->setVisible(w.screenKind->currentIndex() == kItemLogo);
}

void TScreenFileController::EraseLogoClick() {
  if (stopped_) return;
  const QString number = w.logoNumber->text().trimmed();
  if (!IsLogoNumber(number)) return ShowErrorBox(LangText(QStringLiteral("Lang_Screen_LogoNumberDigits")));
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  try {
    const int sent = SendDoArg(QByteArray(kCmd_lcd_logo_eraser), number);
    if (sent == kCmdWriteFailed) {
      port.Close();
      return ShowErrorBox(LangText(QStringLiteral("_Err_WriteData")));
    }
    if (sent != kCmdWritten) return;  // its own box has said why
    TitledBox(BoxKind::Info, LangText(QStringLiteral("_MSG_Title_Warn")), LangText(QStringLiteral("msgDS")));
    port.Close();
  } catch (const std::exception& e) {
    port.Close();
    ShowErrorBox(QString::fromUtf8(e.what()));
  }
}
