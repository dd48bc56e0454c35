/*
 * Runs the page that lists, prints, deletes and switches the printer's autoform templates and
 * downloads a new one from a file. A list action opens the port for its own duration, while a
 * download keeps the port and claims the printer through run_ until EndRun(). A start press reads
 * the whole file, fills the gXfer state and hands the announcement to packets_; timDFU then drives
 * its ticks, and it reports back through FailTransfer() or EndStep(). The captions of btnDLFile
 * and btnSwitchAutoform are state that the click handlers compare, so changing those texts changes
 * behaviour.
 */
#include "downloads/AutoTempFrame.h"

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

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/PacketRun.h"
#include "downloads/PageWords.h"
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

using dlwords::ErrorBox;
using dlwords::Feature;
using dlwords::FileNamePart;
using dlwords::InfoBox;

// Both the transfer state and the packet count use this size, so the two stay in step.
constexpr int kPacketBlockSize = 1024;
constexpr int kListReplySize = 1024;
constexpr uint32_t kOkWaitMs = 2000;
constexpr uint32_t kAnnounceOkWaitMs = 5000;
constexpr uint32_t kPollPauseMs = 50;
constexpr uint32_t kAutoEndPauseMs = 1000;
constexpr int kReadTries = 2;
constexpr int kReadIntervalMs = 100;
const char kKindAutoformWord[] = "\"autoform\"";

// Reads of `size` bytes until they begin with "OK" (exactly `size` bytes came) or the time is up.
bool PollForOk(int size, uint32_t limitMs) {
  // The limit is tested after a read, so at least one read is made. The unsigned difference stays
  // right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives 32.
  const uint32_t start = plat::GetTickCount();
  for (;;) {
    QByteArray buf(size, '\0');
    uint32_t count = 0;
    gLastPortResult = SdkPortReadTimed(buf.data(), size, count, kReadTries, kReadIntervalMs);
    // A shorter read is dropped, not joined with the next one, because each round starts with a
    // new buffer.
    if (count == static_cast<uint32_t>(size) && buf.startsWith("OK")) return true;
    if (plat::GetTickCount() - start >= limitMs) return false;
    plat::Sleep(kPollPauseMs);
  }
}

bool WaitForOk() {
  return PollForOk(2, kOkWaitMs);
}

}  // namespace

// Cuts out the four characters before the last four: "ABCDEFGHIJKL" gives "ABCD" + "IJKL". The
// lower bound of 0 matters for answers under 8 characters, since left() returns the whole string
// for a negative count; "ABCDEF" gives "CDEF".
QString AutoTemplateSingleName(const QString& answer) {
  return answer.left(std::max<qsizetype>(answer.size() - 8, 0)) + answer.right(4);
}

// Empty pieces are dropped, so "A,,B," gives A and B, and a trailing comma adds no blank row.
QStringList AutoTemplateNames(const QString& answer) {
  QStringList out;
  for (const QString& piece : answer.split(QLatin1Char(',')))
    if (!piece.isEmpty()) out << piece;
  return out;
}

// Replaces the last three characters, taken as the extension, and keeps the dot before them:
// "label.prn" with "ZPL" gives "label." + "zpl" + ".prn", that is "label.zpl.prn".
QString AutoTemplateAnnouncedName(const QString& fileName, const QString& languageWord) {
  return fileName.left(std::max<qsizetype>(fileName.size() - 3, 0)) + languageWord.toLower() +
         QStringLiteral(".prn");
}

// 2500 bytes give 2500 / 1024 + 1 = 3 packets. An exact multiple also gets the extra one, so 2048
// bytes give 3 as well; an empty file gives 0.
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
  lsbAutoTmp->setGeometry(8, 156, 440, 216);
  const auto button = [this](const char* name, int y) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(460, y, 164, 28);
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
  // One start gives one timeout, so the timer has to be started again for each further tick.
  timDFU->setSingleShot(true);
  TPacketRun::Page page;
  page.timer = timDFU;
  // The callbacks look up the widgets and the progress step when they are called, so a step
  // changed after construction is still seen.
  page.caption = [this] { return Label9; };
  page.bar = [this] { return ProgressBar2; };
  page.step = [] { return gXferProgressStep; };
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

  // Has to come before the index is set below, because it fills cmbFileType; an empty combo box
  // cannot take an index.
  ApplyLanguage();
  sgridA->hide();
  cmbFileType->setCurrentIndex(FFileTypeAutoform);
  // Called by hand because the constructor connects no signal of cmbFileType to it.
  cmbFileTypeChange();
  FFileTypeIndex = cmbFileType->currentIndex();
  // The type is fixed to autoform from here on, so the combo box only displays it.
  cmbFileType->setEnabled(false);
  cmbPPL->setCurrentIndex(0);
  lblPPL_File->hide();
  cmbPPL->hide();
  pagecA->hide();
  // Sized to the placed controls: 2 * 8 + 616 = 632 wide and 380 + 28 + 8 = 416 high.
  resize(2 * gpbDLFiles->x() + gpbDLFiles->width(), btnSwitchAutoform->y() + btnSwitchAutoform->height() + 8);
}

TfraDownAutoTempFile::~TfraDownAutoTempFile() {
  // Read before Stop(), because it decides below whether the port has to be given back. The worker
  // is stopped before that, so that no packet is still using the port.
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
  // Until the first transfer ends the button shows the download word of the window's messages.
  if (!Transferring()) btnDLFile->setText(t("msgDL"));
  {
    // Clearing and refilling change the current index; the blocker hides these passing changes,
    // and the index is put back from FFileTypeIndex.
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
  btnCloseSwitchAutoform->setVisible(Feature("FTNNo_AutoTemp_CloseSwitchType1"));
}

void TfraDownAutoTempFile::cmbFileTypeChange() {
  FFileTypeIndex = cmbFileType->currentIndex();
  cmbPPL->hide();
  lblPPL_File->hide();
  txtFilePath->clear();
  FDownloadKind = QString::fromLatin1(kKindAutoformWord);
}

bool TfraDownAutoTempFile::HasSelection() const {
  // In a list widget a row can be current without being selected, so both are checked; the callers
  // then use currentItem() without a null check.
  return lsbAutoTmp->currentRow() >= 0 && lsbAutoTmp->currentItem() &&
         lsbAutoTmp->currentItem()->isSelected();
}

void TfraDownAutoTempFile::NoSelectionBox() {
  dlwords::Box(BoxKind::Info, "_MSG_Title_Warn", LangText(QStringLiteral("msgSM")));
}

QString TfraDownAutoTempFile::SwitchCaptionFor(const QString& answer) const {
  // The caption names what a press will do, not the present mode: "on" gives the switch-off
  // caption. Any other answer, an empty one included, gives the switch-on caption.
  return answer == QLatin1String("on") ? FSwitchOffCaption : FSwitchOnCaption;
}

// ---- The list ----

void TfraDownAutoTempFile::LoadAutoTemplates() {
  TPortSession port;
  if (!port) return;
  QString drained;
  // Takes leftover input off the port first, so that it is not read as the start of the list.
  DrainInput(drained);
  FAutoformReply = GetValSized(QByteArray(kCmd_autoform), kListReplySize);
  // Without an answer the rows and FKnownNames stay as they were.
  if (!FAutoformReply.isEmpty()) {
    lsbAutoTmp->clear();
    FKnownNames.clear();
    const QStringList names = Feature("FTNNo_AutoTemp_GetType1")
                                  ? AutoTemplateNames(FAutoformReply)
                                  : QStringList{AutoTemplateSingleName(FAutoformReply)};
    lsbAutoTmp->addItems(names);
    FKnownNames = names;
    // The mode is asked only of a printer that answered the list.
    if (!Feature("FTNNo_AutoTemp_Switch1"))
      btnSwitchAutoform->setText(SwitchCaptionFor(GetVal(QByteArray(kCmd_autoform_switch))));
  }
}

// Refreshes the rows and the mode caption only. FKnownNames is left alone here; btnDLFileClick()
// runs LoadAutoTemplates() again before it checks a name.
void TfraDownAutoTempFile::ReloadAutoTemplateList() {
  TPortSession port;
  if (!port) return;
  const QString answer = GetVal(QByteArray(kCmd_autoform));
  if (answer.isEmpty()) return;
  lsbAutoTmp->clear();
  lsbAutoTmp->addItems(Feature("FTNNo_AutoTemp_GetType1") ? AutoTemplateNames(answer)
                                                          : QStringList{AutoTemplateSingleName(answer)});
  btnSwitchAutoform->setText(SwitchCaptionFor(GetVal(QByteArray(kCmd_autoform_switch))));
}

void TfraDownAutoTempFile::RemoveKnownName(const QString& name) {
  // Exact match, and a name held twice loses only its last entry. That suits btnDelAllTmpClick(),
  // which works from the last row upwards.
  const qsizetype at = FKnownNames.lastIndexOf(name);
  if (at >= 0) FKnownNames.removeAt(at);
}

bool TfraDownAutoTempFile::IsKnownAutoTemplate(const QString& name) const {
  // Letter case is ignored, so "label.prn" counts as present when the printer lists "LABEL.PRN".
  const QString wanted = name.toUpper();
  for (const QString& known : FKnownNames)
    if (known.toUpper() == wanted) return true;
  return false;
}

// The row removed is the current one, not one looked up by name, so the caller must pass the
// current row's text. The port must already be open.
void TfraDownAutoTempFile::DeleteAutoTemplate(const QString& name, bool& failed, QString& failureText) {
  failed = false;
  failureText.clear();
  SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_autoform), name);
  if (!Feature("FTNNo_AutoTemp_DelRetType1")) {
    // takeItem() hands the item over to the caller, so it has to be deleted here. This branch
    // expects no answer from the printer.
    delete lsbAutoTmp->takeItem(lsbAutoTmp->currentRow());
    return;
  }
  // Reads three bytes, "OK" and one more of any value. If they do not come in time, the row stays
  // and the caller shows the failure text.
  if (PollForOk(3, kOkWaitMs)) {
    delete lsbAutoTmp->takeItem(lsbAutoTmp->currentRow());
    RemoveKnownName(name);
    return;
  }
  failureText = LangText(QStringLiteral("FormDownloadFont_ErrIO"));
  failed = true;
}

void TfraDownAutoTempFile::btnGetAutoTmpClick() {
  if (RefuseWhenPrinterBusy()) return;
  LoadAutoTemplates();
}

void TfraDownAutoTempFile::btnPrintAutoTmpClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  if (!HasSelection()) {
    // Closed before the box, so that the port is not held while the user reads it.
    port.Close();
    return NoSelectionBox();
  }
  SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_autoform), lsbAutoTmp->currentItem()->text());
}

void TfraDownAutoTempFile::btnDeleteAutoTmpClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  if (!HasSelection()) {
    port.Close();
    return NoSelectionBox();
  }
  bool failed = false;
  QString failure;
  DeleteAutoTemplate(lsbAutoTmp->currentItem()->text(), failed, failure);
  if (failed) ErrorBox(failure);
}

void TfraDownAutoTempFile::btnDelAllTmpClick() {
  if (RefuseWhenPrinterBusy()) return;
  if (lsbAutoTmp->count() == 0) return;
  TPortSession port;
  if (!port) return;
  const bool waits = Feature("FTNNo_AutoTemp_DelRetType1");
  // From the bottom up, so that taking a row does not shift the rows still to come. The name is
  // copied first because the item is deleted within the round.
  for (int row = lsbAutoTmp->count() - 1; row >= 0; --row) {
    const QString name = lsbAutoTmp->item(row)->text();
    SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_autoform), name);
    if (waits) PollForOk(3, kOkWaitMs);  // a refused delete is not reported here
    // Exactly this row, whatever is selected.
    delete lsbAutoTmp->takeItem(row);
    RemoveKnownName(name);
  }
}

// Expects the port to be open already, as btnSwitchAutoformClick() leaves it. A row must be
// selected even for switching off.
void TfraDownAutoTempFile::ToggleAutoTemplateMode() {
  if (!HasSelection()) return NoSelectionBox();
  const QString before = btnSwitchAutoform->text();
  // The caption is the frame's only record of the mode: a write that never left puts it back.
  const auto written = [&](int32_t result) {
    if (result == kCmdWritten) return true;
    btnSwitchAutoform->setText(before);
    // These two results restore the caption without showing a box here.
    if (result != kCmdPortNotOpen && result != kCmdInvalidInput)
      ErrorBox(LangText(QStringLiteral("_Err_WriteData")));
    return false;
  };
  // Only the switch-off caption means that the mode is on; any other text takes the switch-on path
  // below.
  if (before == FSwitchOffCaption) {
    btnSwitchAutoform->setText(FSwitchOnCaption);
    written(SetValLower(QByteArray(kCmd_autoform_switch), QStringLiteral("off")));
    return;
  }
  // With this feature the caption is not changed, so another press switches on again instead of
  // off.
  if (!Feature("FTNNo_AutoTemp_SwitchCloseType1")) btnSwitchAutoform->setText(FSwitchOffCaption);
  FAutoformReply = lsbAutoTmp->currentItem()->text();
  if (Feature("FTNNo_AutoTemp_SwitchType1")) {
    // Here the value sent is the name of the selected template instead of "on", and the printer's
    // OK decides which box follows.
    if (!written(SetValLower(QByteArray(kCmd_autoform_switch), FAutoformReply))) return;
    if (WaitForOk())
      InfoBox(LangText(QStringLiteral("Lang_Word_AutoTempFileOpenSucc")));
    else
      ErrorBox(LangText(QStringLiteral("Lang_Word_AutoTempFileOpenFail")));
    return;
  }
  written(SetValLower(QByteArray(kCmd_autoform_switch), QStringLiteral("on")));
}

void TfraDownAutoTempFile::btnSwitchAutoformClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  ToggleAutoTemplateMode();
}

void TfraDownAutoTempFile::btnCloseSwitchAutoformClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  const bool written = SetValLower(QByteArray(kCmd_autoform_switch), QStringLiteral("off")) == 0;
  // A write that never left cannot have been confirmed.
  if (written && WaitForOk())
    InfoBox(LangText(QStringLiteral("Lang_Word_AutoTempFileCloseSucc")));
  else
    ErrorBox(LangText(QStringLiteral("Lang_Word_AutoTempFileCloseFail")));
}

// ---- The file and the download ----

bool TfraDownAutoTempFile::TakeFile(const QString& path) {
  // All checks come before anything is stored, so a refused file leaves the earlier choice in
  // place.
  const QString fileName = FileNamePart(path);
  // A quote, a semicolon or a comma would end the name of the download command early.
  for (const QString& refused : {CheckAsciiFileName(fileName), UnsendableFileNameText(fileName)}) {
    if (!refused.isEmpty()) {
      ErrorBox(refused);
      return false;
    }
  }
  // The limit counts the extension too. With the fallback of 31, a name of 31 characters passes
  // and one of 32 is refused.
  const int max = gKotugiVar ? gKotugiVar->MaxFileNameLen : 31;
  if (fileName.size() > max) {
    ErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                 .replace(QStringLiteral("%s"), QString::number(max)));
    return false;
  }
  txtFilePath->setText(path);
  gXferFileName = fileName;
  FDownloadKind = QString::fromLatin1(kKindAutoformWord);
  return true;
}

void TfraDownAutoTempFile::Button7Click() {
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  request.filter = Feature("FTNNo_AutoTemp_Filter1")
                       ? QStringLiteral("FMT file(*.FMT)|*.FMT|prn file(*.prn)|*.prn|all file(*.*)|*.*")
                       : QStringLiteral("*.prn|*.prn");
  const QString path = ShowBox(request).text;
  // No path means that nothing was chosen, and the earlier file stays.
  if (path.isEmpty()) return;
  TakeFile(path);
}

bool TfraDownAutoTempFile::QueryStorageSpace() {
  TPortSession port(PortBox::Quiet);
  if (!port) {
    ErrorBox(LangText(QStringLiteral("_Err_OpenPort")));
    return false;
  }
  // A clean start for the announcement; the port stays open for the run.
  port.Reopen();
  // Keeps the port open beyond the end of this session object, which lives only in this function.
  port.Keep();
  // This printer family does not report its space; no file is refused for it.
  gFreeCapacity = 2147483647;
  if (gGlobalVar && gGlobalVar->DebugMode)
    gGlobalVar->ShowTestError(QStringLiteral("提醒:暂时屏蔽了查询剩余空间大小"));
  return true;
}

void TfraDownAutoTempFile::btnDLFileClick() {
  const QString start = LangText(QStringLiteral("FormDownloadFont_btnDownload"));
  const QString cancel = LangText(QStringLiteral("FormDownloadFont_btnDownloadCancel"));
  // The name check reads the list, which opens and closes the port: never while a transfer uses it
  // (the press then cancels).
  if (!Transferring() && Feature("FTNNo_AutoTemp_DownRetOk1")) {
    LoadAutoTemplates();
    const QString name = FileNamePart(txtFilePath->text());
    if (IsKnownAutoTemplate(name)) {
      dlwords::Box(
          BoxKind::Info, "_MSG_Title_Warn",
          LangText(QStringLiteral("Lang_Word_AutoTempFileExistsD1")).replace(QStringLiteral("%s"), name));
      return;
    }
  }
  const QString remembered = btnDLFile->text();
  // The caption decides whether this press starts or cancels.
  if (remembered == cancel) {
    // The order matters: no further packets, then the wait for the one under way, and only then
    // EndRun(), which gives up the port.
    packets_->Stop();
    packets_->Worker().WaitIdle();  // the packet on its way ends before the port closes
    btnDLFile->setText(start);
    Label9->hide();
    ProgressBar2->hide();
    EndRun(true);
    return;
  }
  btnDLFile->setText(cancel);
  const QString path = txtFilePath->text();
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    btnDLFile->setText(start);
    ErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
    return;
  }
  if (!TRunHold::OpenPort()) return;
  QueryStorageSpace();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    btnDLFile->setText(start);
    // The run ends before the box opens, so the port is not held while the user reads it.
    EndRun(false);
    ErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
    return;
  }
  // Every start press is checked, whichever caption the button showed before it.
  if (file.size() > gFreeCapacity.load()) {
    file.close();
    dlwords::Box(BoxKind::Error, "_MSG_Title_Warn", LangText(QStringLiteral("_E_MRS")));
    EndRun(false);
    return;
  }
  // The whole file is held in memory, so later changes to it on disk do not affect the transfer.
  const QByteArray data = file.readAll();
  file.close();
  // Derived anew from the path on every start, so a second try announces the same name.
  gXferFileName = FileNamePart(path);
  if (!Feature("FTNNo_AutoTemp_FileNType1"))
    gXferFileName = AutoTemplateAnnouncedName(gXferFileName, cmbPPL->currentText());
  // Must come before the packet count, which is worked out from the gXferFileSize it sets.
  BeginTransferState(data, kPacketBlockSize);
  gXferBlockCount = AutoTemplatePacketCount(gXferFileSize);
  // An empty file has 0 packets, and a progress bar with the range 0 to 0 would show a busy
  // animation; hence at least 1.
  ProgressBar2->setMaximum(std::max(gXferBlockCount, 1));
  ProgressBar2->setValue(0);

  run_.Claim();
  SetListButtonsEnabled(false);
  // The name and the feature flag are copied into the closure, so the announcement reads neither
  // the frame nor gXferFileName when it runs.
  const QString name = gXferFileName;
  const bool pollsForOk = Feature("FTNNo_AutoTemp_DownRetOk1");
  packets_->Announce([name, pollsForOk] {
    SendDoArgs(QByteArray(kCmd_download), QByteArray(kCmd_autoform), name);
    bool ok = false;
    if (pollsForOk) {
      ok = PollForOk(2, kAnnounceOkWaitMs);
    } else {
      // Without polling there is one fixed wait and one timed read, and the answer must be exactly
      // the two bytes "OK".
      WaitAfterWrite(QStringLiteral("DL"));
      QByteArray buf(2, '\0');
      uint32_t count = 0;
      gLastPortResult = SdkPortReadTimed(buf.data(), 2, count, kReadTries, kReadIntervalMs);
      ok = count == 2 && buf == "OK";
    }
    return ok;
  });
}

void TfraDownAutoTempFile::FailTransfer(const QString& textKey) {
  ErrorBox(LangText(textKey));
  EndRun(false);
}

void TfraDownAutoTempFile::SetListButtonsEnabled(bool enabled) {
  // btnDLFile is not among these, because it has to stay usable for cancelling the transfer.
  for (QPushButton* b : {btnGetAutoTmp, btnPrintAutoTmp, btnDeleteAutoTmp, btnDelAllTmp, btnSwitchAutoform,
                         btnCloseSwitchAutoform})
    b->setEnabled(enabled);
}

void TfraDownAutoTempFile::EndRun(bool quiet) {
  // Quiet is used for the user's own cancel; failures and the normal end take the other way. The
  // list buttons come back in both cases.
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

void TfraDownAutoTempFile::EndStep() {
  // The printer is the frame's again: the list below is read as a press would read it.
  run_.Release();
  SetListButtonsEnabled(true);
  if (Feature("FTNNo_AutoTemp_DownOkSearch1")) {
    // With this feature the printer is not asked again; the announced name is added in upper case
    // to both the rows and FKnownNames.
    lsbAutoTmp->addItem(gXferFileName.toUpper());
    FKnownNames << gXferFileName.toUpper();
  } else {
    ReloadAutoTemplateList();
  }
  Label9->hide();
  ProgressBar2->hide();
  EndRun(false);
  // The start word is back before the success box appears, so the frame is ready for the next
  // download by then.
  btnDLFile->setText(LangText(QStringLiteral("FormDownloadFont_btnDownload")));
  InfoBox(LangText(QStringLiteral("_DownloadSuccess")));
}
