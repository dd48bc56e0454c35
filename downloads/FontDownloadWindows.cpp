/*
 * Sends font files to the printer and lists, deletes and test-prints the fonts stored there, from
 * a full frame and a compact one that each sit in a dialog. A download press builds the target
 * name, asks for the free storage, loads the file into memory and hands over to the packet run,
 * which is ticked by a timer and calls back on success or failure. The caption of the download
 * button is the state that decides between start and cancel. The translated names of the two
 * stores double as data: comparing a combo entry or list row with them picks the R_ or E_ prefix.
 * The list, delete and test handlers refuse while the printer is busy, then wait for the packet
 * worker, then open the port.
 */
#include "downloads/FontDownloadWindows.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/PacketRun.h"
#include "downloads/PageWords.h"
#include "downloads/XferController.h"
#include "downloads/xfer/FontSnippets.h"
#include "downloads/xfer/XferAnnounce.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"
#include "printer/FTNClass.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

using dlwords::ErrorBox;
using dlwords::FileNamePart;

// Used both to set up the transfer and to count its blocks, so the two must keep using the same
// value.
constexpr int32_t kPacketSize = 1024;
constexpr uint32_t kWindowEndPauseMs = 1000;
constexpr uint32_t kWindowDeletePauseMs = 800;
constexpr uint32_t kAfterWindowDeletePauseMs = 500;
constexpr int kDeleteBufferSize = 256;
constexpr int kDeleteReplyLimit = 128;
constexpr int kFullWidth = 771;
constexpr int kFullHeight = 509;
constexpr int kCompactClientHeight = 116;
const QString kFontFilter = QStringLiteral("*.ttf,*.prtf|*.ttf;*.prtf");

using ui::Make;

bool DebugMode() {
  return gGlobalVar && gGlobalVar->DebugMode != 0;
}

// A number with thousands separators; a text that is no number is reported with its tag.
QString Grouped(const QString& number, const char* tag, bool quiet) {
  // A failed conversion doesn't reach the caller as an error: whatever text came back is returned,
  // and quiet suppresses the box alone. Code that needs a real number has to parse it itself, as
  // QueryStorageSpace does for the free space.
  QString error;
  const QString text = FormatThousands(number, error);
  if (!error.isEmpty() && !quiet)
    dlwords::Box(BoxKind::Info, "_MSG_Title_Message",
                 LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') + error +
                     QString::fromLatin1(tag));
  return text;
}

}  // namespace

// ---- The frame ----

TfraDownFonts::TfraDownFonts(QWidget* parent, bool compact)
    : QFrame(parent), compact_(compact), packets_(new TPacketRun(this, "TfraDownFonts.destroy")) {
  setObjectName(compact ? QStringLiteral("fraDownFontsCompact") : QStringLiteral("fraDownFonts"));
  pnlFont = Make<QWidget>(this, "pnlFont", 8, 8, 755, 493);
  lblSelectFont = Make<QLabel>(pnlFont, "lblSelectFont", 0, 4, 110, 18);
  txtFilePath_F = Make<QLineEdit>(pnlFont, "txtFilePath_F", 112, 2, 520, 22);
  txtFilePath_F->setReadOnly(true);
  Button2 = Make<QPushButton>(pnlFont, "Button2", 640, 1, 40, 24);
  Button2->setText(QStringLiteral("..."));
  btnDLFont = Make<QPushButton>(pnlFont, "btnDLFont", 112, 30, 110, 26);
  lblFontID = Make<QLabel>(pnlFont, "lblFontID", 240, 34, 110, 18);
  cmbFontID = Make<QComboBox>(pnlFont, "cmbFontID", 350, 32, 160, 22);
  lblProgressInfo_F = Make<QLabel>(pnlFont, "lblProgressInfo_F", 0, 60, 400, 16);
  lblProgressInfo_F->hide();
  proDLFont = Make<QProgressBar>(pnlFont, "proDLFont", 0, 76, 680, 8);
  proDLFont->setTextVisible(false);
  proDLFont->hide();
  lblSpace_Font = Make<QLabel>(pnlFont, "lblSpace_Font", 0, 84, 680, 16);
  lblSpace_Font->hide();
  lvFonts = Make<QTreeWidget>(pnlFont, "lvFonts", 0, 108, 680, 260);
  lvFonts->setColumnCount(2);
  lvFonts->setRootIsDecorated(false);
  lvFonts->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvFonts->header()->resizeSection(0, 200);
  btnGetAllFont = Make<QPushButton>(pnlFont, "btnGetAllFont", 0, 374, 130, 26);
  btnDeleteCurFont = Make<QPushButton>(pnlFont, "btnDeleteCurFont", 136, 374, 130, 26);
  btnDeleteAllFont = Make<QPushButton>(pnlFont, "btnDeleteAllFont", 272, 374, 130, 26);
  // The compact frame has no test-print controls, so code shared by both frames must check
  // compact_ or the pointer before touching them.
  if (!compact) {
    lblTestTextF = Make<QLabel>(pnlFont, "lblTestTextF", 0, 414, 110, 18);
    rtTestText = Make<QLineEdit>(pnlFont, "rtTestText", 112, 412, 520, 22);
    rtTestText->setMaxLength(255);
    btnTestFont = Make<QPushButton>(pnlFont, "btnTestFont", 112, 442, 130, 26);
    btnTestFont->setEnabled(false);
  }
  timDFU = new QTimer(this);
  timDFU->setObjectName(QStringLiteral("timDFU"));
  timDFU->setInterval(1);
  timDFU->setSingleShot(false);
  // The packet run knows the frame through this page alone: the timer that ticks it, the controls
  // that show its progress, and the two ways a run ends by itself. A failure shows its message and
  // then ends the run; a completed run goes to EndStep. A cancel uses neither callback and is
  // handled in StartFontDownload.
  TPacketRun::Page page;
  page.timer = timDFU;
  page.caption = [this] { return lblProgressInfo_F; };
  page.bar = [this] { return proDLFont; };
  page.endPauseMs = kWindowEndPauseMs;
  page.failed = [this](const QString& textKey) {
    ErrorBox(LangText(textKey));
    run_.End();
  };
  page.ended = [this] { EndStep(); };
  packets_->SetPage(std::move(page));

  ConnectGuarded(Button2, &QPushButton::clicked, "fraDownFonts.Button2Click", [this] { Button2Click(); });
  ConnectGuarded(btnDLFont, &QPushButton::clicked, "fraDownFonts.btnDLFontClick",
                 [this] { btnDLFontClick(); });
  ConnectGuarded(btnGetAllFont, &QPushButton::clicked, "fraDownFonts.btnGetAllFontClick",
                 [this] { btnGetAllFontClick(); });
  ConnectGuarded(btnDeleteCurFont, &QPushButton::clicked, "fraDownFonts.btnDeleteCurFontClick",
                 [this] { btnDeleteCurFontClick(); });
  ConnectGuarded(btnDeleteAllFont, &QPushButton::clicked, "fraDownFonts.btnDeleteAllFontClick",
                 [this] { btnDeleteAllFontClick(); });
  ConnectGuarded(timDFU, &QTimer::timeout, "fraDownFonts.timDFUTimer", [this] { timDFUTimer(); });
  if (!compact) {
    ConnectGuarded(btnTestFont, &QPushButton::clicked, "fraDownFonts.btnTestFontClick",
                   [this] { btnTestFontClick(); });
    ConnectGuarded(lvFonts, &QTreeWidget::itemSelectionChanged, "fraDownFonts.lvFontsClick",
                   [this] { lvFontsClick(); });
  }
  // The margin around the panel is the same on both sides: 2 * 8 + 755 = 771 wide and 2 * 8 + 493
  // = 509 high. The full window is fixed to these same numbers, so a change of the panel's size
  // needs a change of kFullWidth and kFullHeight too.
  resize(2 * pnlFont->x() + pnlFont->width(), 2 * pnlFont->y() + pnlFont->height());
  // The language step has to come first, because it loads the two store names that FillStorageList
  // puts into the combo.
  ApplyLanguage();
  FillStorageList();
}

TfraDownFonts::~TfraDownFonts() {
  StopTransferForClose();
  packets_->StopWorker();
}

// Does nothing unless a run is active, so both the dialog's done() and the frame's destructor can
// call it.
void TfraDownFonts::StopTransferForClose() {
  if (packets_->Running()) {
    // The window closes with a font half sent: stop, let the packet on its way finish, free the
    // port and say so, as a cancel would not.
    packets_->Stop();
    packets_->Worker().WaitIdle();
    run_.End();
    btnDLFont->setText(TXferController::StartCaption());
    HideProgress();
    dlwords::Box(BoxKind::Warning, "_MSG_Title_Warn", LangText(QStringLiteral("Lang_FontDownloadStopped")));
  }
}

void TfraDownFonts::ApplyLanguage() {
  // These names are compared later with the combo's text and with the first column of the font
  // list. Entries filled before a change of language keep the old names, so the storage list must
  // be filled after this step, as the constructor does.
  FStorageNameR = LangText(QStringLiteral("cmbLakeBoart1"));
  FStorageNameE = LangText(QStringLiteral("cmbLakeBoart2"));
  FDeleteFontFailText = LangText(QStringLiteral("DeleteFontFail"));
  lblFontID->setText(LangText(QStringLiteral("lblCarPosi")));
  // The compact frame gets this label's text from SetSelectLabel instead.
  if (!compact_) lblSelectFont->setText(LangText(QStringLiteral("lblSelectFont")));
  btnDLFont->setText(LangText(QStringLiteral("msgDL")));
  lvFonts->setHeaderLabels(
      {LangText(QStringLiteral("lvFontsItem1")), LangText(QStringLiteral("lvFontsItem2"))});
  btnDeleteCurFont->setText(LangText(QStringLiteral("btnDeleteCurFont")));
  btnDeleteAllFont->setText(LangText(QStringLiteral("btnDeleteAllFont")));
  btnGetAllFont->setText(LangText(QStringLiteral("Lang_GetAllFont")));
  if (!compact_) {
    lblTestTextF->setText(LangText(QStringLiteral("lblTestTextF")));
    btnTestFont->setText(LangText(QStringLiteral("btnTestFont")));
  }
}

void TfraDownFonts::FillStorageList() {
  cmbFontID->clear();
  QString list;
  // With this feature the printer offers a single store and the R_ prefix can't be chosen. Both
  // branches add FStorageNameE, which the default selection below looks for.
  if (IsFtnSupported(QStringLiteral("FTNNo_DownloadFonts_0_RE1"), list))
    cmbFontID->addItem(FStorageNameE);
  else
    cmbFontID->addItems({FStorageNameR, FStorageNameE});
  SelectDefaultStorage();
}

void TfraDownFonts::SelectDefaultStorage() {
  // The match is exact. If the name were absent, findText would give -1 and clear the selection,
  // which btnDLFontClick treats like the E store.
  cmbFontID->setCurrentIndex(cmbFontID->findText(FStorageNameE, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString TfraDownFonts::FirstToken(const QByteArray& bytes) {
  return TrimReplyAtControl(bytes);
}

// ---- File choice and download ----

void TfraDownFonts::Button2Click() {
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  // The cast holds because compact_ is set by the constructor of TfraDownFontsCompact. Passing
  // true for a plain TfraDownFonts would make this cast, and those further down, undefined
  // behaviour.
  request.filter = compact_ ? static_cast<TfraDownFontsCompact*>(this)->FFileFilter : kFontFilter;
  const QString path = ShowBox(request).text;
  if (path.isEmpty()) return;
  // A quote, a semicolon or a comma would end the name of the download command early.
  for (const QString& refused : {CheckAsciiFileName(FileNamePart(path)), UnsendableFileNameText(FileNamePart(path))})
    if (!refused.isEmpty()) return ErrorBox(refused);
  // The compact frame just remembers the choice here and doesn't contact the printer; its storage
  // query waits for the download press.
  if (compact_) {
    txtFilePath_F->setText(path);
    static_cast<TfraDownFontsCompact*>(this)->FDownloadVerb = QString::fromLatin1(kCmd_download);
    FDownloadKind = QString::fromLatin1(kKindFonts);
    return;
  }
  // The storage query below would cross the bytes of a run.
  if (RefuseWhenPrinterBusy()) return;
  // The path appears only after the printer has answered with its storage. If the query fails, the
  // field keeps the path it had.
  if (QueryStorageSpace()) txtFilePath_F->setText(path);
}

void TfraDownFonts::btnDLFontClick() {
  // The packet on its way owns the port until it is done.
  packets_->Worker().WaitIdle();
  // A press that means cancel skips the busy check, so that it can get through while this frame's
  // own run holds the printer.
  if (btnDLFont->text() != TXferController::CancelCaption() && RefuseWhenPrinterBusy()) return;
  bool asked = false;
  // The compact frame asks for the storage at this point because choosing the file didn't. A
  // failed query ends the press before the button's caption changes.
  if (compact_ && btnDLFont->text() != TXferController::CancelCaption()) {
    if (!QueryStorageSpace()) return;
    asked = true;
    static_cast<TfraDownFontsCompact*>(this)->FDownloadVerb = QString::fromLatin1(kCmd_download);
  }
  FDownloadKind = QString::fromLatin1(kKindFonts);
  // No selection counts as the E store. With the R store chosen, a.ttf is sent as R_a.ttf,
  // otherwise as E_a.ttf. DeleteFontsRun builds its names with the same prefixes, so the two must
  // stay in step.
  const bool resident = cmbFontID->currentIndex() >= 0 && cmbFontID->currentText() == FStorageNameR;
  gXferFileName =
      (resident ? QStringLiteral("R_") : QStringLiteral("E_")) + FileNamePart(txtFilePath_F->text());
  // The start asks the storage again; what the press's query said is not said twice.
  spaceJustAsked_ = asked;
  StartFontDownload();
  // Cleared again at once, so that the quiet query applies to this press alone.
  spaceJustAsked_ = false;
}

void TfraDownFonts::HideProgress() {
  lblProgressInfo_F->hide();
  proDLFont->hide();
}

void TfraDownFonts::StartFontDownload() {
  const QString remembered = btnDLFont->text();
  // The cancel path: stop the packets, restore the start caption, then end the run with EndQuiet.
  // It returns before the file field is looked at, so a cancel doesn't depend on the path still
  // being there.
  if (remembered == TXferController::CancelCaption()) {
    packets_->Stop();
    btnDLFont->setText(TXferController::StartCaption());
    HideProgress();
    run_.EndQuiet();
    return;
  }
  const QString path = txtFilePath_F->text();
  if (path.isEmpty()) return;
  btnDLFont->setText(TXferController::CancelCaption());
  if (!QFile::exists(path)) return ErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
  if (!TRunHold::OpenPort()) return;
  // The free storage is asked on every start, and a start without it sends nothing. An answer that
  // is no number has had its box already.
  bool boxed = false;
  if (!QueryStorageSpace(&boxed, spaceJustAsked_)) {
    if (!boxed) ErrorBox(LangText(QStringLiteral("Lang_Xfer_SpaceUnknown")));
    run_.End();
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ErrorBox(LangText(QStringLiteral("Lang_Xfer_FileUnreadable")));
    run_.End();
    return;
  }
  // gFreeCapacity was refreshed by the query just above. A file exactly as large as the free space
  // passes: with 5000 bytes free, 5000 are accepted and 5001 refused.
  if (file.size() > gFreeCapacity.load()) {
    file.close();
    dlwords::Box(BoxKind::Error, "_MSG_Title_Warn", LangText(QStringLiteral("_E_MRS")));
    run_.End();
    return;
  }
  const QByteArray data = file.readAll();
  file.close();
  // The command goes out after the file has been loaded and found to fit, so the earlier refusals
  // happen before the printer is told to expect a font. The packets that follow belong to the name
  // given here.
  if (!RequestPacketDownload(FDownloadKind, gXferFileName)) {
    ErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    run_.End();
    return;
  }
  BeginTransferState(data, kPacketSize);
  // A file of whole packets ends with an empty one, which tells the printer the font is complete.
  gXferBlockCount = gXferFileSize / kPacketSize + (gXferFileSize > 0 ? 1 : 0);
  // An empty file gives a count of 0, and a progress bar with both ends at 0 shows Qt's busy
  // animation, hence the minimum of 1. Otherwise the maximum is the block count: 2500 bytes give 2
  // + 1 = 3 blocks, the last holding 452 bytes; 2048 bytes also give 3, the last one empty.
  proDLFont->setMaximum(std::max(gXferBlockCount, 1));
  proDLFont->setValue(0);
  // The claim is taken before the first packet can go out and is given back as the first step of
  // EndStep.
  run_.Claim();
  packets_->Begin();
}

// Runs on the timer's timeout and passes the tick on to the packet run, which does the sending.
void TfraDownFonts::timDFUTimer() {
  SendDownloadPacket();
}

bool TfraDownFonts::Running() const {
  return packets_->Running();
}

void TfraDownFonts::SendDownloadPacket() {
  packets_->Tick();
}

// Runs after a complete download. The claim is released first, because the list and storage
// queries that follow talk to the printer themselves. The run is ended and the start caption
// restored before the success box opens, so the frame is already idle while the box waits for the
// user.
void TfraDownFonts::EndStep() {
  run_.Release();
  LoadFontList();
  QueryStorageSpace();
  HideProgress();
  run_.End();
  btnDLFont->setText(TXferController::StartCaption());
  dlwords::Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("_DownloadSuccess")));
}

// ---- List and storage ----

void TfraDownFonts::LoadFontList() {
  // Input left over from earlier traffic is drained first, or it could be taken for the start of
  // the font list. This method opens no port session: btnGetAllFontClick opens one beforehand, and
  // EndStep calls it before run_.End().
  QString drained;
  DrainInput(drained);
  const QString reply = GetVal(QByteArray(kCmd_fonts));
  // The old rows go even when the reply is empty, so the list doesn't keep fonts the printer
  // failed to confirm.
  lvFonts->clear();
  if (reply.isEmpty()) return;
  // The current store names are passed in so that column 0 can be compared with FStorageNameR
  // later. Delete and test print read both columns back to rebuild the printer's file name.
  for (const TFontRow& row : ParseOwnFontList(reply, {FStorageNameR, FStorageNameE}, true)) {
    auto* item = new QTreeWidgetItem(lvFonts);
    item->setText(0, row.store);
    item->setText(1, row.file);
  }
}

// Returns true only when gFreeCapacity holds a fresh value and the caption shows it. On failure,
// boxed tells the caller whether the matter counts as reported: an empty reply leaves it false, so
// the caller has to speak up itself. quiet silences the boxes about malformed numbers, but not the
// one about a port that won't open.
bool TfraDownFonts::QueryStorageSpace(bool* boxed, bool quiet) {
  if (boxed) *boxed = false;
  // The session is opened quietly because this method shows its own message.
  TPortSession port(PortBox::Quiet);
  if (!port) {
    ErrorBox(LangText(QStringLiteral("_Err_OpenPort")));
    if (boxed) *boxed = true;
    return false;
  }
  // A clean start for the query; the port stays open for what follows it.
  port.Reopen();
  port.Keep();
  const QString used = GetVal255(QByteArray(kCmd_use_capacity));
  if (used.isEmpty()) return false;
  // The used figure is for display, so text that is no number doesn't fail the query; the free
  // figure below must parse. The tags differ by frame and by figure, so a reported text can be
  // traced to its query.
  const QString usedText =
      Grouped(used, compact_ ? " (ERRNO:20200525_181507)" : " (ERRNO:20200525_181509)", quiet);
  const QString free = GetVal(QByteArray(kCmd_remain_capacity));
  if (free.isEmpty()) return false;
  // Storage beyond 2 GiB is common on printers with a card: the count is 64-bit.
  bool ok = false;
  const qlonglong freeBytes = free.trimmed().toLongLong(&ok);
  if (!ok) {
    if (!quiet) ErrorBox(LangText(QStringLiteral("Lang_Xfer_SpaceUnknown")));
    if (boxed) *boxed = true;
    return false;
  }
  // StartFontDownload compares the file's size with this value, so it is stored as a number, apart
  // from the grouped text made for the caption.
  gFreeCapacity = freeBytes;
  const QString freeText =
      Grouped(free, compact_ ? " (ERRNO:20200525_181508)" : " (ERRNO:20200525_181510)", quiet);
  QString caption = LangText(QStringLiteral("SpaceInfo"));
  // {0} takes the free space and {1} the used space, although the used space is asked first. A
  // caption such as "{0} free, {1} used" becomes "1,048,576 free, ..." for 1048576 bytes. A
  // translation without one of the marks is still shown, just without that figure.
  const qsizetype at0 = caption.indexOf(QStringLiteral("{0}"));
  if (at0 >= 0) caption.replace(at0, 3, freeText);
  const qsizetype at1 = caption.indexOf(QStringLiteral("{1}"));
  if (at1 >= 0) caption.replace(at1, 3, usedText);
  lblSpace_Font->setText(caption);
  lblSpace_Font->show();
  return true;
}

void TfraDownFonts::btnGetAllFontClick() {
  btnGetAllFont->setEnabled(false);
  // Enables the button again on every way out, the early returns included. The QPointer lets the
  // guard skip a button that was destroyed in the meantime.
  const auto enable = qScopeGuard([b = QPointer<QPushButton>(btnGetAllFont)] {
    if (b) b->setEnabled(true);
  });
  if (RefuseWhenPrinterBusy()) return;
  packets_->Worker().WaitIdle();
  TPortSession port(PortBox::Quiet);
  if (!port) return ErrorBox(LangText(QStringLiteral("_Err_OpenPort")));
  // A clean start; the port stays open after the list.
  port.Reopen();
  port.Keep();
  LoadFontList();
  QueryStorageSpace();
}

// ---- Delete and test print ----

void TfraDownFonts::DeleteFonts(QPushButton* sender) {
  // The sender picks the job: btnDeleteCurFont removes the selected font, the other button the
  // whole list.
  if (RefuseWhenPrinterBusy()) return;
  packets_->Worker().WaitIdle();
  if (sender == btnDeleteCurFont) {
    QTreeWidgetItem* item = lvFonts->currentItem();
    // The current row of a tree widget need not be selected, so both are checked. DeleteFontsRun
    // relies on this and uses the current item without testing it again.
    if (!item || !item->isSelected()) return;
  } else if (lvFonts->topLevelItemCount() == 0) {
    return;
  }
  TPortSession port;
  if (!port) return;
  // The busy cursor is set after the last early return, so it is paired with the reset below.
  if (gGlobalVar) gGlobalVar->SetBusyCursor(sender);
  Guarded("fraDownFonts.DeleteFonts", [&] { DeleteFontsRun(sender, port); });
  if (gGlobalVar) gGlobalVar->SetDefaultCursor(sender);
}

void TfraDownFonts::DeleteFontsRun(QPushButton* sender, TPortSession& port) {
  // Asks the printer to delete one row's font and returns true only for a confirmed deletion. It
  // leaves the list alone; the caller removes the row, so a font that couldn't be deleted stays
  // visible.
  const auto deleteRow = [&](int row) {
    QTreeWidgetItem* item = lvFonts->topLevelItem(row);
    // Column 1 must hold the name without its store prefix, which is put back here: a row of the R
    // store with a.ttf is deleted as R_a.ttf.
    const QString prefix = item->text(0) == FStorageNameR ? QStringLiteral("R_") : QStringLiteral("E_");
    SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_fonts), prefix + item->text(1));
    // Gives the printer time to delete and answer before the reply is read. The wait blocks the
    // handler for each font, so clearing ten fonts takes at least 8 seconds.
    plat::Sleep(kWindowDeletePauseMs);
    QByteArray buf(kDeleteBufferSize, '\0');
    uint32_t count = 0;
    gLastPortResult = SdkPortReadEOF(buf.data(), 0, kDeleteReplyLimit, 0, kDeleteBufferSize, count);
    // Three things must hold: the read succeeded, at least the two letters of OK arrived, and the
    // first token is exactly OK. Cutting the buffer to count keeps its zero filling out of the
    // comparison.
    return gLastPortResult.load() == 0 && count >= 2 &&
           FirstToken(buf.left(static_cast<int>(count))) == QLatin1String("OK");
  };
  const auto failBox = [&](const QString& names) {
    dlwords::Box(BoxKind::Info, "_MSG_Title_Message",
                 QString(FDeleteFontFailText).replace(QStringLiteral("%s"), names));
  };
  if (sender == btnDeleteCurFont) {
    const int row = lvFonts->indexOfTopLevelItem(lvFonts->currentItem());
    // The name is copied before the delete, since the row may be gone afterwards.
    const QString name = lvFonts->topLevelItem(row)->text(1);
    if (deleteRow(row)) {
      delete lvFonts->takeTopLevelItem(row);
      // A further pause before asking for the storage, so that the figure can reflect the
      // deletion.
      plat::Sleep(kAfterWindowDeletePauseMs);
      QueryStorageSpace();
    } else {
      failBox(name);
    }
    port.Close();
    return;
  }
  QString failed;
  // Goes from the last row to the first, so taking a row out doesn't shift those still to come: of
  // three rows, removing row 2 leaves rows 0 and 1 where they were.
  for (int row = lvFonts->topLevelItemCount() - 1; row >= 0; --row) {
    const QString name = lvFonts->topLevelItem(row)->text(1);
    if (deleteRow(row))
      delete lvFonts->takeTopLevelItem(row);
    else
      failed += name + QLatin1Char(',');
  }
  QueryStorageSpace();
  // Closed before the failure box, so the port isn't held while the user reads it.
  port.Close();
  if (!failed.isEmpty()) {
    // Drops the comma after the last name: "b.ttf,a.ttf," becomes "b.ttf,a.ttf". The names appear
    // from the bottom of the list upwards.
    failed.chop(1);
    failBox(failed);
  }
}

void TfraDownFonts::lvFontsClick() {
  // The compact frame has no test button.
  if (!btnTestFont) return;
  QTreeWidgetItem* item = lvFonts->currentItem();
  btnTestFont->setEnabled(item && item->isSelected());
}

void TfraDownFonts::btnTestFontClick() {
  QTreeWidgetItem* item = lvFonts->currentItem();
  if (!item || !item->isSelected()) return;
  if (RefuseWhenPrinterBusy()) return;
  packets_->Worker().WaitIdle();
  TPortSession port;
  if (!port) return;
  const bool resident = item->text(0) == FStorageNameR;
  const QString drive = resident ? QStringLiteral("R:") : QStringLiteral("E:");
  const QString prefix = resident ? QStringLiteral("R_") : QStringLiteral("E_");
  const QString name = item->text(1);
  // Filled by the feature queries but not read here; their yes or no is what counts.
  QString list;
  const QString charSet = IsFtnSupported(QStringLiteral("FTNNo_DownloadFonts_0_PrtTestTxtCi1"), list)
                              ? QStringLiteral("^CI14")
                              : QStringLiteral("^CI28");
  QString path;
  // Printers differ in how a label names a stored font. For a.ttf in the R store the first feature
  // gives R:R_a.ttf, the second R:a.ttf, and neither gives R_a.ttf. If a printer has both
  // features, the first one wins.
  if (IsFtnSupported(QStringLiteral("FTNNo_DownloadFonts_0_PrtTestTxt1"), list))
    path = drive + prefix + name;
  else if (IsFtnSupported(QStringLiteral("FTNNo_DownloadFonts_0_PrtTestTxt2"), list))
    path = drive + name;
  else
    path = prefix + name;
  // The text goes unchanged between ^FD and ^FS, in the ANSI code page.
  const QByteArray label = UnicodeToAnsi(ZplFontTestLabel(charSet, path, rtTestText->text()));
  if (SdkPortWrite(label) != 0) return ErrorBox(LangText(QStringLiteral("_Err_WriteData")));
}

// ---- The compact frame ----

TfraDownFontsCompact::TfraDownFontsCompact(QWidget* parent) : TfraDownFonts(parent, true) {
  FFileFilter = kFontFilter;
  // Sits right above the download button and is shown in debug mode only, where the compact window
  // can also be resized.
  btnUd = Make<QPushButton>(pnlFont, "btnUd", btnDLFont->x(), btnDLFont->y() - 24, 40, 24);
  btnUd->setText(QStringLiteral(">>"));
  btnUd->setVisible(DebugMode());
  // The storage choice waits on a side panel beyond the frame's width until SetMode places it.
  pnlSide = Make<QWidget>(this, "pnlSide", width() + 8, 8, 200, 60);
  lblFontID->setParent(pnlSide);
  cmbFontID->setParent(pnlSide);
  lblFontID->move(0, 0);
  cmbFontID->move(0, 20);
  ConnectGuarded(btnUd, &QPushButton::clicked, "fraDownFontsCompact.btnUdClick", [this] { btnUdClick(); });
  // The full height must be read before the resize below; it is the 509 set by the base
  // constructor. btnUdClick switches between this value and the compact one.
  FFullHeight = height();
  FCompactHeight = 106;
  resize(width(), FCompactHeight);
}

// Brings the storage choice from the side panel into view, right of the download button. The mode
// is stored, but filter and layout are the same for every value.
void TfraDownFontsCompact::SetMode(int mode) {
  FDownloadMode = mode;
  FFileFilter = kFontFilter;
  cmbFontID->setParent(btnDLFont->parentWidget());
  // right() is the last pixel inside the button, so with x 112 and width 110 it gives 221 and the
  // combo starts at 222, touching the button.
  cmbFontID->move(btnDLFont->geometry().right() + 1, btnDLFont->y());
  // Qt hides a widget when its parent changes, so both controls need show() after the move.
  cmbFontID->show();
  lblFontID->setParent(btnDLFont->parentWidget());
  // The label's height decides its position above the combo, so it is fitted to its text first.
  lblFontID->adjustSize();
  lblFontID->move(cmbFontID->x(), cmbFontID->y() - lblFontID->height());
  lblFontID->show();
}

// Supplies the text that ApplyLanguage leaves out for the compact frame. The argument has no
// effect.
void TfraDownFontsCompact::SetSelectLabel(int) {
  lblSelectFont->setText(LangText(QStringLiteral("lblSelectFont")));
}

void TfraDownFontsCompact::btnUdClick() {
  // Any height other than the compact one folds the frame back to 106.
  resize(width(), height() == FCompactHeight ? FFullHeight : FCompactHeight);
  // The window keeps 10 pixels more than the frame, 116 when folded and 519 when open;
  // kCompactClientHeight follows the same sum. A frame that is its own window has nothing further
  // to resize.
  if (QWidget* window = this->window(); window != this) window->resize(window->width(), height() + 10);
}

// ---- The windows ----

TfrmDownFonts::TfrmDownFonts(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDownFonts"));
  FFontsFrame = new TfraDownFonts(this);
  FFontsFrame->move(0, 0);
  FFontsFrame->show();
  setFixedSize(kFullWidth, kFullHeight);
  setWindowTitle(LangText(QStringLiteral("btnT_Fonts")));
}

TfrmDownFonts::~TfrmDownFonts() {
  // Deleted by hand, so that the frame stops its transfer and worker while the dialog still
  // exists. Qt takes the deleted child off its parent's list, so it isn't freed twice.
  delete FFontsFrame;
}

void TfrmDownFonts::done(int result) {
  // Accepting, rejecting and closing a dialog all lead to done(), so the transfer is stopped here
  // before the dialog hides.
  FFontsFrame->StopTransferForClose();
  QDialog::done(result);
}

TfrmDownFontsCompact::TfrmDownFontsCompact(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDownFontsCompact"));
  FFontsFrame = new TfraDownFontsCompact(this);
  FFontsFrame->move(0, 0);
  FFontsFrame->show();
  // Debug mode leaves the window resizable because btnUd has to grow it; otherwise the size is
  // fixed.
  if (DebugMode())
    resize(FFontsFrame->width(), kCompactClientHeight);
  else
    setFixedSize(FFontsFrame->width(), kCompactClientHeight);
}

TfrmDownFontsCompact::~TfrmDownFontsCompact() {
  delete FFontsFrame;
}

void TfrmDownFontsCompact::done(int result) {
  FFontsFrame->StopTransferForClose();
  QDialog::done(result);
}

// Needed before the compact window is used: it gives the select label its text and places the
// storage choice, which waits outside the visible area until then. The title is the same for every
// kind.
void TfrmDownFontsCompact::SetDownloadType(int kind) {
  setWindowTitle(LangText(QStringLiteral("btnT_Fonts")));
  FFontsFrame->SetSelectLabel(kind);
  FFontsFrame->SetMode(kind);
}
