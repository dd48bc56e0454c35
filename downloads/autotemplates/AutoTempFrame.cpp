/*
 * Sends an auto-template file to the printer in packets, and lists, prints, deletes and switches
 * the templates stored there. A chosen file passes through TakeFile into the path field. A press
 * on the download button claims the printer, reads the whole file, announces its name and leaves
 * the packets to packets_, which the timer ticks and which reports back through FailTransfer or
 * EndStep. run_ holds the printer's claim from the press until the failure, the cancel or the end
 * step. The list buttons are locked meanwhile, because their actions use the same printer.
 */
#include "downloads/autotemplates/AutoTempFrame.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "app/FileDialog.h"
#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/PacketRun.h"
#include "downloads/PageWords.h"
#include "downloads/RunHold.h"
#include "downloads/autotemplates/AutoTemplateWidgets.h"
#include "downloads/xfer/XferAnnounce.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"
#include "printer/FTNClass.h"
#include "printer/PortOwner.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

using dlwords::FileNamePart;

// Passed to BeginTransferRun and used again to count the packets, so both work with the same size.
constexpr int kPacketBlockSize = 1024;
constexpr uint32_t kAnnounceOkWaitMs = 5000;
constexpr uint32_t kAutoEndPauseMs = 1000;
constexpr int kReadTries = 2;
constexpr int kReadIntervalMs = 100;
const char kKindAutoformWord[] = "\"autoform\"";

}  // namespace

// The last three characters are taken for the extension and its dot is kept: "Label.prn" with
// "ZPL" gives "Label." + "zpl" + ".prn", so "Label.zpl.prn". A name shorter than three characters
// is dropped whole; a negative length would make left() return the entire string.
QString AutoTemplateAnnouncedName(const QString& fileName, const QString& languageWord) {
  return fileName.left(std::max<qsizetype>(fileName.size() - 3, 0)) + languageWord.toLower() +
         QStringLiteral(".prn");
}

// Whole blocks plus one: 2500 bytes give 2 + 1 = 3 packets and 1024 bytes give 1 + 1 = 2. An empty
// file gives 0.
int32_t AutoTemplatePacketCount(int32_t fileSize) {
  if (fileSize <= 0) return 0;
  return fileSize / kPacketBlockSize + 1;
}

TfraDownAutoTempFile::TfraDownAutoTempFile(QWidget* parent)
    : QFrame(parent), packets_(new TPacketRun(this, "TfraDownAutoTempFile.destroy")) {
  setObjectName(QStringLiteral("fraDownAutoTempFile"));
  gpbDLFiles = new QGroupBox(this);
  gpbDLFiles->setObjectName(QStringLiteral("gpbDLFiles"));
  gpbDLFiles->setGeometry(8, 8, 616, 120);
  lblFT_File = new QLabel(gpbDLFiles);
  lblFT_File->setGeometry(10, 24, 110, 20);
  cmbFileType = new QComboBox(gpbDLFiles);
  cmbFileType->setObjectName(QStringLiteral("cmbFileType"));
  cmbFileType->setGeometry(124, 22, 200, 24);
  lblPPL_File = new QLabel(gpbDLFiles);
  lblPPL_File->setGeometry(336, 24, 80, 20);
  cmbPPL = new QComboBox(gpbDLFiles);
  cmbPPL->setGeometry(420, 22, 90, 24);
  cmbPPL->addItems(
      {QStringLiteral("ZPL"), QStringLiteral("DPL"), QStringLiteral("EPL"), QStringLiteral("TSPL")});
  lblFN_File = new QLabel(gpbDLFiles);
  lblFN_File->setGeometry(10, 56, 110, 20);
  txtFilePath = new QLineEdit(gpbDLFiles);
  txtFilePath->setObjectName(QStringLiteral("txtFilePath"));
  txtFilePath->setGeometry(124, 54, 440, 24);
  txtFilePath->setReadOnly(true);
  txtFilePath->setEnabled(false);
  Button7 = new QPushButton(QStringLiteral("..."), gpbDLFiles);
  Button7->setObjectName(QStringLiteral("Button7"));
  Button7->setGeometry(570, 53, 36, 26);
  btnDLFile = new QPushButton(gpbDLFiles);
  btnDLFile->setObjectName(QStringLiteral("btnDLFile"));
  btnDLFile->setGeometry(124, 86, 140, 26);
  Label9 = new QLabel(gpbDLFiles);
  Label9->setObjectName(QStringLiteral("Label9"));
  Label9->setGeometry(272, 84, 120, 20);
  Label9->hide();
  ProgressBar2 = new QProgressBar(gpbDLFiles);
  ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
  ProgressBar2->setGeometry(396, 88, 210, 18);
  ProgressBar2->setTextVisible(false);
  ProgressBar2->hide();
  pagecA = new QTabWidget(this);
  pagecA->setGeometry(8, 136, 10, 10);
  sgridA = new QTableWidget(pagecA);
  lblSpace_File = new QLabel(this);
  lblSpace_File->hide();

  lblAutoTmp_File = new QLabel(this);
  lblAutoTmp_File->setGeometry(8, 136, 300, 18);
  lsbAutoTmp = new QListWidget(this);
  lsbAutoTmp->setObjectName(QStringLiteral("lsbAutoTmp"));
  lsbAutoTmp->setGeometry(8, 156, 408, 216);
  const auto button = [this](const char* name, int y) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(424, y, 200, 28);
    return b;
  };
  btnGetAutoTmp = button("btnGetAutoTmp", 156);
  btnPrintAutoTmp = button("btnPrintAutoTmp", 190);
  btnDeleteAutoTmp = button("btnDeleteAutoTmp", 224);
  btnDelAllTmp = button("btnDelAllTmp", 258);
  btnSwitchAutoform = new QPushButton(this);
  btnSwitchAutoform->setObjectName(QStringLiteral("btnSwitchAutoform"));
  btnSwitchAutoform->setGeometry(8, 380, 200, 28);
  btnCloseSwitchAutoform = new QPushButton(this);
  btnCloseSwitchAutoform->setObjectName(QStringLiteral("btnCloseSwitchAutoform"));
  btnCloseSwitchAutoform->setGeometry(216, 380, 200, 28);
  timDFU = new QTimer(this);
  timDFU->setInterval(1);
  // Single-shot, so one start of the timer gives one tick, and the next tick needs another start.
  timDFU->setSingleShot(true);
  TPacketRun::Page page;
  page.timer = timDFU;
  page.caption = [this] { return Label9; };
  page.bar = [this] { return ProgressBar2; };
  page.endPauseMs = kAutoEndPauseMs;
  page.failed = [this](const QString& textKey) { FailTransfer(textKey); };
  page.ended = [this] { EndStep(); };
  packets_->SetPage(std::move(page));

  ConnectGuarded(btnGetAutoTmp, &QPushButton::clicked, "btnGetAutoTmpClick",
                 [this] { btnGetAutoTmpClick(); });
  ConnectGuarded(btnPrintAutoTmp, &QPushButton::clicked, "btnPrintAutoTmpClick",
                 [this] { btnPrintAutoTmpClick(); });
  ConnectGuarded(btnDeleteAutoTmp, &QPushButton::clicked, "btnDeleteAutoTmpClick",
                 [this] { btnDeleteAutoTmpClick(); });
  ConnectGuarded(btnDelAllTmp, &QPushButton::clicked, "btnDelAllTmpClick", [this] { btnDelAllTmpClick(); });
  ConnectGuarded(btnSwitchAutoform, &QPushButton::clicked, "btnSwitchAutoformClick",
                 [this] { btnSwitchAutoformClick(); });
  ConnectGuarded(btnCloseSwitchAutoform, &QPushButton::clicked, "btnCloseSwitchAutoformClick",
                 [this] { btnCloseSwitchAutoformClick(); });
  ConnectGuarded(Button7, &QPushButton::clicked, "Button7Click", [this] { Button7Click(); });
  ConnectGuarded(btnDLFile, &QPushButton::clicked, "btnDLFileClick", [this] { btnDLFileClick(); });
  ConnectGuarded(timDFU, &QTimer::timeout, "timDFUTimer", [this] { timDFUTimer(); });

  // Fills the type combo, so it must come before the index is chosen below; on an empty combo that
  // choice would have no effect.
  ApplyLanguage();
  sgridA->hide();
  cmbFileType->setCurrentIndex(FFileTypeAutoform);
  cmbFileTypeChange();
  FFileTypeIndex = cmbFileType->currentIndex();
  cmbFileType->setEnabled(false);
  cmbPPL->setCurrentIndex(0);
  lblPPL_File->hide();
  cmbPPL->hide();
  pagecA->hide();
  resize(2 * gpbDLFiles->x() + gpbDLFiles->width(), btnSwitchAutoform->y() + btnSwitchAutoform->height() + 8);
}

TfraDownAutoTempFile::~TfraDownAutoTempFile() {
  // Read before Stop, because the answer is needed once the transfer has been stopped. The run's
  // hold gives back only the claim when it is destroyed, so the port has to be closed here, after
  // the worker has been stopped.
  const bool running = packets_->Running();
  packets_->Stop();
  packets_->StopWorker();
  // The window goes mid-transfer: the port the transfer held is given back, without a word.
  if (running) run_.EndQuiet();
}

void TfraDownAutoTempFile::ApplyLanguage() {
  const auto t = [](const char* key) { return LangText(QString::fromLatin1(key)); };
  FMsgSelectPpl = t("_Err_Select_PPL");
  FSwitchOnCaption = t("btnSwitchAutoform1");
  FSwitchOffCaption = t("btnSwitchAutoform2");
  gpbDLFiles->setTitle(t("gpbDLFiles"));
  lblPPL_File->setText(t("lblPPL_File"));
  lblFT_File->setText(t("lblDFUType"));
  lblFN_File->setText(t("lblSelectFile"));
  // Until the first transfer ends the button shows the download word of the window's messages; a
  // running transfer keeps its cancel, in the new language.
  btnDLFile->setText(Transferring() ? t("FormDownloadFont_btnDownloadCancel") : t("msgDL"));
  {
    // Refilling the combo resets its index, so the index is put back from FFileTypeIndex, and the
    // signals are blocked to keep the changes in between from any slot.
    const QSignalBlocker quiet(cmbFileType);
    cmbFileType->clear();
    cmbFileType->addItems({t("cmbFileType_1"), t("cmbFileType_2"), t("cmbFileType_3")});
    cmbFileType->setCurrentIndex(FFileTypeIndex);
  }
  lblAutoTmp_File->setText(t("cmbFileType_3"));
  btnGetAutoTmp->setText(t("btnGetAutoTmp"));
  btnPrintAutoTmp->setText(t("btnPrintAutoTmp"));
  btnDeleteAutoTmp->setText(t("btnDeleteAutoTmp"));
  btnDelAllTmp->setText(t("btnDelAllTmp"));
  btnSwitchAutoform->setText(t("btnSwitchAutoform"));
  btnCloseSwitchAutoform->setText(t("btnSwitchAutoform2"));
}

void TfraDownAutoTempFile::UpdateCloseSwitchButton() {
  btnCloseSwitchAutoform->setVisible(FeatureSupported(QStringLiteral("FTNNo_AutoTemp_CloseSwitchType1")));
}

// Empties the path, so a file chosen under another type is not sent under the new one; the kind is
// the auto-template word whichever entry is selected.
void TfraDownAutoTempFile::cmbFileTypeChange() {
  FFileTypeIndex = cmbFileType->currentIndex();
  cmbPPL->hide();
  lblPPL_File->hide();
  txtFilePath->clear();
  FDownloadKind = QString::fromLatin1(kKindAutoformWord);
}

TAutoTemplateWidgets TfraDownAutoTempFile::AutoTemplateView() {
  return TAutoTemplateWidgets(lsbAutoTmp, btnSwitchAutoform, FSwitchOnCaption, FSwitchOffCaption);
}

// ---- The list ----

void TfraDownAutoTempFile::btnGetAutoTmpClick() {
  TAutoTemplateWidgets view = AutoTemplateView();
  FAutoTemplates.List(view);
}

void TfraDownAutoTempFile::btnPrintAutoTmpClick() {
  TAutoTemplateWidgets view = AutoTemplateView();
  FAutoTemplates.Print(view);
}

void TfraDownAutoTempFile::btnDeleteAutoTmpClick() {
  TAutoTemplateWidgets view = AutoTemplateView();
  FAutoTemplates.Delete(view);
}

void TfraDownAutoTempFile::btnDelAllTmpClick() {
  TAutoTemplateWidgets view = AutoTemplateView();
  FAutoTemplates.DeleteAll(view);
}

void TfraDownAutoTempFile::btnSwitchAutoformClick() {
  TAutoTemplateWidgets view = AutoTemplateView();
  FAutoTemplates.Switch(view);
}

void TfraDownAutoTempFile::btnCloseSwitchAutoformClick() {
  FAutoTemplates.SwitchOff();
}

// ---- The file and the download ----

bool TfraDownAutoTempFile::TakeFile(const QString& path) {
  // The checks run on the name alone and stop at the first refusal with its box. A refused file
  // leaves the path chosen before in place, since the field is set only after they pass.
  const QString fileName = FileNamePart(path);
  // A quote, a semicolon or a comma would end the name of the download command early.
  for (const QString& refused : {CheckAsciiFileName(fileName), UnsendableFileNameText(fileName)}) {
    if (!refused.isEmpty()) {
      ShowErrorBox(refused);
      return false;
    }
  }
  // The limit is 31 characters when gKotugiVar is null; a name of exactly the limit passes and one
  // character more is refused.
  const int max = gKotugiVar ? gKotugiVar->MaxFileNameLen : 31;
  if (fileName.size() > max) {
    ShowErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                     .replace(QStringLiteral("%s"), QString::number(max)));
    return false;
  }
  txtFilePath->setText(path);
  FDownloadKind = QString::fromLatin1(kKindAutoformWord);
  return true;
}

void TfraDownAutoTempFile::Button7Click() {
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  request.filter = FeatureSupported(QStringLiteral("FTNNo_AutoTemp_Filter1"))
                       ? NamedFilter("Lang_Filter_Formats", QStringLiteral("*.FMT")) + QLatin1Char('|') +
                             NamedFilter("Lang_Filter_Templates", QStringLiteral("*.prn")) + QLatin1Char('|') +
                             NamedFilter("Lang_Filter_AllFiles", QStringLiteral("*.*"))
                       : NamedFilter("Lang_Filter_Templates", QStringLiteral("*.prn"));
  const QString path = ShowBox(request).text;
  // No file chosen keeps the earlier path. The result of TakeFile is not needed, as it shows its
  // own box on a refusal.
  if (path.isEmpty()) return;
  TakeFile(path);
}

bool TfraDownAutoTempFile::QueryStorageSpace() {
  // Quiet, so that the box for a port that did not open is the one shown below; a refused port
  // returns with no box from here.
  TPortSession port(PortBox::Quiet);
  if (port.refused()) return false;
  if (!port) {
    ShowErrorBox(LangText(QStringLiteral("_Err_OpenPort")));
    return false;
  }
  // A clean start for the announcement; the port stays open for the run.
  port.Reopen();
  port.Keep();
  // This printer family does not report its space; no file is refused for it.
  RecordFreeCapacity(kUnreportedFreeCapacity);
  if (DebugModeOn()) gGlobalVar->ShowTestError(QStringLiteral("提醒:暂时屏蔽了查询剩余空间大小"));
  return true;
}

void TfraDownAutoTempFile::btnDLFileClick() {
  // A running transfer's press is its own cancel, before anything else: the list is not read and
  // nothing is sent.
  if (Transferring()) return CancelDownload();
  // The one question of a start, before the name check reads the list.
  if (!run_.Begin()) return;
  {
    // The scope covers the whole press, so the port calls in it run under this run's claim and are
    // not refused as another handler's would be.
    const TRunScope scope(run_.Claim());
    // Some failed paths in it have already called EndRun, which empties the claim; the Claimed
    // test below keeps the run from being ended twice.
    PressDownload();
  }
  // A start that got no further gives the printer back (and the port it may have opened).
  if (!Transferring() && run_.Claimed()) EndRun(false);
}

// Take moves the claim out of run_ into the callback, so run_ is empty at once while the printer
// stays claimed until the callback has closed the port. A new press before that is turned away by
// Begin. EndRun is not called, as run_ has no claim left to end; the widgets are put back here
// instead.
void TfraDownAutoTempFile::CancelDownload() {
  // The packet on its way ends before the port closes; the frame is the user's again at once.
  packets_->Stop([claim = run_.Take()] { TRunHold::EndQuietWith(claim); });
  btnDLFile->setText(LangText(QStringLiteral("FormDownloadFont_btnDownload")));
  Label9->hide();
  ProgressBar2->hide();
  SetListButtonsEnabled(true);
}

void TfraDownAutoTempFile::PressDownload() {
  const QString start = LangText(QStringLiteral("FormDownloadFont_btnDownload"));
  const QString cancel = LangText(QStringLiteral("FormDownloadFont_btnDownloadCancel"));
  // With this feature a name the printer already holds is refused, and List runs first so that
  // Holds looks at a list just read. The caption is still unchanged here, so this return restores
  // nothing, and btnDLFileClick gives the claim back.
  if (FeatureSupported(QStringLiteral("FTNNo_AutoTemp_DownRetOk1"))) {
    TAutoTemplateWidgets view = AutoTemplateView();
    FAutoTemplates.List(view);
    const QString name = FileNamePart(txtFilePath->text());
    if (FAutoTemplates.Holds(name)) {
      dlwords::Box(
          BoxKind::Info, "_MSG_Title_Warn",
          LangText(QStringLiteral("Lang_Word_AutoTempFileExistsD1")).replace(QStringLiteral("%s"), name));
      return;
    }
  }
  // From here on the caption reads cancel, so each early return below has to set the start caption
  // again.
  btnDLFile->setText(cancel);
  const QString path = txtFilePath->text();
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    btnDLFile->setText(start);
    ShowErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
    return;
  }
  if (!TRunHold::OpenPort()) {
    btnDLFile->setText(start);
    return;
  }
  // Records the capacity that the size check below compares with, so it must come before that
  // check.
  QueryStorageSpace();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    btnDLFile->setText(start);
    EndRun(false);
    ShowErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
    return;
  }
  // Every start press is checked, whichever caption the button showed before it.
  if (file.size() > gFreeCapacity.load()) {
    file.close();
    btnDLFile->setText(start);
    dlwords::Box(BoxKind::Error, "_MSG_Title_Warn", LangText(QStringLiteral("_E_MRS")));
    EndRun(false);
    return;
  }
  // The whole file is read into memory, so the transfer no longer depends on the file or the path
  // field, and Button7 can stay enabled during it.
  const QByteArray data = file.readAll();
  file.close();
  // The run's own state; the name derived anew from the path on every start, so a second try
  // announces the same name.
  TXferRun state = BeginTransferRun(data, kPacketBlockSize);
  state.fileName = FileNamePart(path);
  if (!FeatureSupported(QStringLiteral("FTNNo_AutoTemp_FileNType1")))
    state.fileName = AutoTemplateAnnouncedName(state.fileName, cmbPPL->currentText());
  state.kind = QString::fromLatin1(kKindAutoformWord);
  state.blockCount = AutoTemplatePacketCount(state.fileSize);
  BeginTransferState(state);
  // An empty file has 0 packets, and a QProgressBar running from 0 to 0 shows a busy indicator, so
  // the maximum is at least 1.
  ProgressBar2->setMaximum(std::max(state.blockCount, 1));
  ProgressBar2->setValue(0);

  SetListButtonsEnabled(false);
  // Copied before the state is moved into Announce. The callback below captures only this name and
  // the flag, so it reads nothing of the frame.
  const QString name = state.fileName;
  const bool pollsForOk = FeatureSupported(QStringLiteral("FTNNo_AutoTemp_DownRetOk1"));
  packets_->Announce(run_.Claim(), std::move(state), [name, pollsForOk] {
    SendDoArgs(QByteArray(kCmd_download), QByteArray(kCmd_autoform), name);
    bool ok = false;
    // The feature that asks for the name check also chooses how the answer is read: PollForOk with
    // a wait of 5000 ms, or ReadDownloadOk with 2 tries at 100 ms.
    if (pollsForOk) {
      ok = PollForOk(2, kAnnounceOkWaitMs);
    } else {
      ok = ReadDownloadOk(kReadTries, kReadIntervalMs);
    }
    return ok;
  });
}

void TfraDownAutoTempFile::FailTransfer(const QString& textKey) {
  // The next press starts again: the button has its start caption back.
  btnDLFile->setText(LangText(QStringLiteral("FormDownloadFont_btnDownload")));
  ShowErrorBox(LangText(textKey));
  EndRun(false);
}

// These buttons start printer actions of their own, which must not mix with the packets. btnDLFile
// is left out because it is the cancel button during a transfer.
void TfraDownAutoTempFile::SetListButtonsEnabled(bool enabled) {
  for (QPushButton* b : {btnGetAutoTmp, btnPrintAutoTmp, btnDeleteAutoTmp, btnDelAllTmp, btnSwitchAutoform,
                         btnCloseSwitchAutoform})
    b->setEnabled(enabled);
}

void TfraDownAutoTempFile::EndRun(bool quiet) {
  if (quiet)
    run_.EndQuiet();
  else
    run_.End();
  SetListButtonsEnabled(true);
}

void TfraDownAutoTempFile::timDFUTimer() {
  SendDownloadPacket();
}

bool TfraDownAutoTempFile::Transferring() const {
  return packets_->Running();
}

void TfraDownAutoTempFile::SendDownloadPacket() {
  packets_->Tick();
}

// Release gives up the claim but leaves the port open for the listing, and EndRun closes the port
// once the list is done. The state kept by packets_ is still read here, for the name that was
// announced, which may differ from the name of the file on disk.
void TfraDownAutoTempFile::EndStep() {
  // The printer is the frame's again: the list below is read as a press would read it.
  run_.Release();
  SetListButtonsEnabled(true);
  TAutoTemplateWidgets view = AutoTemplateView();
  if (FeatureSupported(QStringLiteral("FTNNo_AutoTemp_DownOkSearch1")))
    FAutoTemplates.AddDownloaded(view, packets_->State().fileName.toUpper());
  else
    FAutoTemplates.ListAfterDownload(view);
  Label9->hide();
  ProgressBar2->hide();
  EndRun(false);
  btnDLFile->setText(LangText(QStringLiteral("FormDownloadFont_btnDownload")));
  ShowInfoBox(LangText(QStringLiteral("_DownloadSuccess")));
}
