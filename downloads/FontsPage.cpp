/*
 * Lists, deletes, test-prints and downloads printer fonts, choosing DPL or the printer's other
 * commands when an action starts. Listing, deleting and test printing run to their end under a
 * TPortSession. The DPL download is a run of its own: Timer3Timer posts one chunk to the worker,
 * and OnChunkDone shows the progress and arms the timer again. Its position lives in the shared
 * gXfer variables, while serial_ names the run under way, so an answer from an ended run is
 * dropped. The controls in w and the form given to Bind must be set before the handlers run.
 */
#include "downloads/FontsPage.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/PageWords.h"
#include "downloads/XferController.h"
#include "downloads/xfer/FontSnippets.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"
#include "printer/CurrentPpl.h"
#include "printer/FTNClass.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

using dlwords::Box;
using dlwords::ErrorBox;
using dlwords::Feature;
using dlwords::Model;

constexpr int kDplFontListPauseMs = 2000;
constexpr int kDplDeletePauseMs = 1;
constexpr uint32_t kFontDeletePauseMs = 800;
constexpr uint32_t kAfterFontDeletePauseMs = 500;
// Slept on the worker, and only after a chunk that was written; a failed write reports back at
// once.
constexpr uint32_t kChunkPauseMs = 200;
constexpr int kDeleteReplySize = 256;
// Counts the name without its extension. Button2Click spells the same 28 in its message, so the
// two change together.
constexpr int kFontNameMax = 28;

// Reads until the printer stays quiet, into a 256-byte buffer; the bytes that came, or nothing
// when the read failed.
QByteArray ReadDeleteReply() {
  QByteArray buf(kDeleteReplySize, '\0');
  // Stays 0 unless the read reports bytes; the cut to count below keeps the buffer's zero fill out
  // of the reply. Silence and a failed read both give an empty array, and only gLastPortResult
  // tells them apart.
  uint32_t count = 0;
  const int32_t result = SdkPortReadEOF(buf.data(), 0, kDeleteReplySize, 0, kDeleteReplySize, count);
  gLastPortResult = result;
  if (result != 0) return {};
  return buf.left(static_cast<int>(count));
}

// Shows the hourglass on a control while the step runs, also when it leaves by an exception.
[[nodiscard]] auto BusyCursorOn(QWidget* w) {
  if (gGlobalVar) gGlobalVar->SetBusyCursor(w);
  // The caller must keep this guard in a named variable, or the cursor goes back at once. The
  // QPointer covers a control that is destroyed while the step runs.
  return qScopeGuard([p = QPointer<QWidget>(w)] {
    if (gGlobalVar && p) gGlobalVar->SetDefaultCursor(p);
  });
}

}  // namespace

// The object name set here is the key by which FontsPageOf finds the page, so both must stay the
// same.
TFontsPage::TFontsPage(QObject* parent) : QObject(parent), thread_(new TDownloadPortThread(this)) {
  setObjectName(QStringLiteral("FontsPage"));
}

TFontsPage::~TFontsPage() {
  // Zeroed before the worker stops: QPointers to the page are still set during this destructor,
  // and a reply arriving now must fail the serial check in OnChunkDone. Runs count from 1, so none
  // matches 0.
  serial_ = 0;
  thread_->Stop("TFontsPage.destroy");
}

// Searches direct children only; the result is null when the form has no such page.
TFontsPage* FontsPageOf(QWidget& form) {
  return form.findChild<TFontsPage*>(QStringLiteral("FontsPage"), Qt::FindDirectChildrenOnly);
}

namespace {
// A byte the window did not supply keeps the default of TDplBytes.
TDplBytes DplBytesOf(const TFontsForm& f) {
  TDplBytes b;
  if (f.FDplStxByte) b.stx = *f.FDplStxByte;
  if (f.FDplCrByte) b.cr = *f.FDplCrByte;
  if (f.FDplSohByte) b.soh = *f.FDplSohByte;
  return b;
}

// Read from the window's strings at each use, so a changed storage name counts from the next
// action on. An unset pointer gives an empty name.
TFontStoreNames StoresOf(const TFontsForm& f) {
  return {f.FFontStoreNameR ? *f.FFontStoreNameR : QString(),
          f.FFontStoreNameE ? *f.FFontStoreNameE : QString()};
}
}  // namespace

bool TFontsPage::DplLanguage() const {
  return StoreLanguage(Model(), gCurrentPpl) == TStoreLang::Dpl;
}

// An item can be current without being selected, so both are asked; -1 means that there is nothing
// to act on.
int TFontsPage::SelectedRow() const {
  QTreeWidgetItem* item = w.lvFonts->currentItem();
  if (!item || !item->isSelected()) return -1;
  return w.lvFonts->indexOfTopLevelItem(item);
}

// The row must exist, because the item is used without a null check; callers pass SelectedRow only
// after testing it for -1, or count within the list.
QString TFontsPage::RowFile(int row) const {
  return w.lvFonts->topLevelItem(row)->text(1);
}

QString TFontsPage::RowStore(int row) const {
  return w.lvFonts->topLevelItem(row)->text(0);
}

// ---- Listing ----

void TFontsPage::btnGetAllFontClick() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  w.btnGetAllFont->setEnabled(false);
  // Enables the button again on every way out, provided it still exists.
  const auto enable = qScopeGuard([b = QPointer<QPushButton>(w.btnGetAllFont)] {
    if (b) b->setEnabled(true);
  });
  if (DplLanguage())
    GetAllFontsByStandard();
  else
    GetAllFonts();
  // Runs while this method's port session is still open.
  if (f_.GetSpace) f_.GetSpace();
}

void TFontsPage::GetAllFonts() {
  QString drained;
  // Input left from an earlier exchange is discarded first, so that it is not taken for the start
  // of the font list.
  DrainInput(drained);
  const QString reply = GetValRead(QByteArray(kCmd_fonts));
  w.lvFonts->clear();
  // An empty reply leaves the list empty, without the fixed row added further down.
  if (reply.isEmpty()) return;
  const TFontStoreNames stores = StoresOf(f_);
  for (const TFontRow& row : ParseOwnFontList(reply, stores, gCmdGeneration == 2)) {
    auto* item = new QTreeWidgetItem(w.lvFonts);
    item->setText(0, row.store);
    item->setText(1, row.file);
  }
  // This row does not come from the reply; it is added after the reported fonts whenever
  // gDModeAnswer is 1.
  if (gDModeAnswer == 1) {
    auto* item = new QTreeWidgetItem(w.lvFonts);
    item->setText(0, stores.download);
    item->setText(1, QStringLiteral("SIMSUN.TTF"));
  }
}

void TFontsPage::GetAllFontsByStandard() {
  QString drained;
  DrainInput(drained);
  w.lvFonts->clear();
  const QString reply = SendLineRead(DplFontListCommand(DplBytesOf(f_)), kDplFontListPauseMs);
  for (const TFontRow& row : ParseDplFontList(reply, StoresOf(f_))) {
    auto* item = new QTreeWidgetItem(w.lvFonts);
    item->setText(0, row.store);
    item->setText(1, row.file);
  }
}

// ---- Deleting ----

void TFontsPage::DoActive_Fonts(QObject* sender) {
  // Any sender other than btnDeleteCurFont means all fonts.
  const bool one = sender == w.btnDeleteCurFont;
  if (one && SelectedRow() < 0) {
    if (gGlobalVar) gGlobalVar->ShowInfo(LangText(QStringLiteral("msgSF")));
    return;
  }
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  const TFontStoreNames stores = StoresOf(f_);
  const QString failFormat = f_.FMsgDeleteFontFail ? *f_.FMsgDeleteFontFail : QString();
  // Only generation 2 puts the store's prefix before the file name; otherwise the bare name is
  // sent.
  const auto prefixOf = [&](int row) {
    return gCmdGeneration == 2 ? FontStorePrefix(RowStore(row), stores) : QString();
  };
  const auto failBox = [&](const QString& names) {
    Box(BoxKind::Info, "_MSG_Title_Message", QString(failFormat).replace(QStringLiteral("%s"), names));
  };

  if (one) {
    if (DplLanguage()) return DeleteFontByStandard();
    if (!gGlobalVar || !gGlobalVar->AskOkCancel(LangText(QStringLiteral("Lang_gemesok_00010011_11")))) return;
    {
      const auto busy = BusyCursorOn(w.btnDeleteCurFont);
      // The row is read after the question, not before it, so the selection that counts is the one
      // standing when the user agreed.
      const int row = SelectedRow();
      if (row < 0) return;
      const QString file = RowFile(row);
      SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_fonts), prefixOf(row) + file);
      plat::Sleep(kFontDeletePauseMs);
      if (!FontDeleteAccepted(ReadDeleteReply())) {
        failBox(file);
      } else {
        // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
        delete w.lvFonts->takeTopLevelItem(row);
        plat::Sleep(kAfterFontDeletePauseMs);
        if (f_.GetSpace) f_.GetSpace();
      }
    }
    return;
  }

  if (w.lvFonts->topLevelItemCount() == 0) return;
  if (DplLanguage()) return DeleteAllFontByStandard();
  if (!gGlobalVar || !gGlobalVar->AskOkCancel(LangText(QStringLiteral("Lang_gemesok_00010012_11")))) return;
  QString failed;
  {
    const auto busy = BusyCursorOn(w.btnDeleteAllFont);
    // Runs from the bottom up because accepted rows are removed on the way: taking out row 2
    // leaves rows 0 and 1 where they were. Refused rows stay in the list.
    for (int row = w.lvFonts->topLevelItemCount() - 1; row >= 0; --row) {
      const QString file = RowFile(row);
      SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_fonts), prefixOf(row) + file);
      plat::Sleep(kFontDeletePauseMs);
      QByteArray reply = ReadDeleteReply();
      // A reply of fewer than two bytes gets one more read, whose result replaces the first.
      if (reply.size() < 2) reply = ReadDeleteReply();
      if (!FontDeleteAccepted(reply))
        failed += file + QLatin1Char(',');
      else
        delete w.lvFonts->takeTopLevelItem(row);
    }
  }
  if (f_.GetSpace) f_.GetSpace();
  // Closed before the box, so the port is not held while the user reads it.
  port.Close();
  if (!failed.isEmpty()) {
    // Each refused name was added with a comma: "A.TTF,B.TTF," becomes "A.TTF,B.TTF".
    failed.chop(1);
    failBox(failed);
  }
}

// Works inside the port session that DoActive_Fonts holds, as does DeleteAllFontByStandard.
void TFontsPage::DeleteFontByStandard() {
  const int row = SelectedRow();
  if (row >= 0) {
    SendLineRead(DplFontDeleteLine(RowFile(row), DplBytesOf(f_)), kDplDeletePauseMs);
    delete w.lvFonts->takeTopLevelItem(row);
  }
  if (f_.GetSpace) f_.GetSpace();
}

void TFontsPage::DeleteAllFontByStandard() {
  // Counting upwards works here because no row is removed until the list is cleared after the
  // loop.
  for (int row = 0; row < w.lvFonts->topLevelItemCount(); ++row)
    SendLineRead(DplFontDeleteLine(RowFile(row), DplBytesOf(f_)), kDplDeletePauseMs);
  w.lvFonts->clear();
  if (f_.GetSpace) f_.GetSpace();
}

// ---- Test print ----

namespace {
// A missing combo counts as the first set, which means ANSI text.
bool SecondCharSet(const QComboBox* charSet) {
  return charSet && charSet->currentIndex() == 1;
}

QByteArray Encoded(const QString& text, bool utf8) {
  return utf8 ? text.toUtf8() : UnicodeToAnsi(text);
}

void WriteTest(const QByteArray& bytes) {
  if (SdkPortWrite(bytes) != 0) {
    Box(BoxKind::Error, "_MSG_Title_Error", LangText(QStringLiteral("_Err_WriteData")));
  }
}
}  // namespace

void TFontsPage::btnTestFontClick() {
  if (RefuseWhenPrinterBusy()) return;
  // DPL is tested first, so it wins over the model list below. Both branches open their own port
  // session, which is why none is open yet.
  if (DplLanguage()) return PrintFontsByDPLStandard();
  if (IsModelInList(Model(), DplImageModels) && gCurrentPpl.is("tspl"))
    return PrintFontsByTSPLStandard();
  const int row = SelectedRow();
  if (row < 0) return;
  TPortSession port;
  if (!port) return;
  // Every store other than the one named by FFontStoreNameR is treated as E.
  const bool resident = f_.FFontStoreNameR && RowStore(row) == *f_.FFontStoreNameR;
  const QString prefix = resident ? QStringLiteral("R_") : QStringLiteral("E_");
  const QString drive = resident ? QStringLiteral("R:") : QStringLiteral("E:");
  const QString file = RowFile(row);

  // "0" is the double-byte set with ANSI text; any other set found is UTF-8; a text that names no
  // set keeps the UTF-8 declaration with ANSI text, as the printers have always been sent.
  int found = 0;
  const QString name =
      gKotugiVar && f_.CharSetList
          ? gKotugiVar->FindNameByValue(f_.cmbCharSet->currentText(), f_.CharSetList(), found)
          : QString();
  const bool doubleByte = found == 1 && name == QLatin1String("0");
  const bool utf8 = found == 1 && !doubleByte;
  const QString charSetLine = doubleByte ? QStringLiteral("^CI14") : QStringLiteral("^CI28");

  QString fontPath;
  // For ARIAL.TTF in the R store, the three forms are R:R_ARIAL.TTF, R:ARIAL.TTF and R_ARIAL.TTF.
  // The first feature wins over the second.
  if (Feature("FTNNo_DownloadFonts_0_PrtTestTxt1"))
    fontPath = drive + prefix + file;
  else if (Feature("FTNNo_DownloadFonts_0_PrtTestTxt2") ||
           IsModelInList(Model(), FontTestDriveOnlyModels))
    fontPath = drive + file;
  else
    fontPath = prefix + file;

  const QString text = w.rtTestText->text();
  QString label;
  // The TSPL label takes prefix and file without a drive, whatever form fontPath was given above.
  if (IsModelInList(Model(), FontTestTsplModels) &&
      gCurrentPpl.is("tspl"))
    label = TsplFontTestLabel(prefix + file, text, false);
  else
    label = ZplFontTestLabel(charSetLine, fontPath, text);
  const int32_t written = SdkPortWrite(Encoded(label, utf8));
  port.Close();
  if (written != 0) ErrorBox(LangText(QStringLiteral("_Err_WriteData")));
}

void TFontsPage::PrintFontsByTSPLStandard() {
  const QString text = w.rtTestText->text();
  const int row = SelectedRow();
  // Blank text or no selected row ends the test before the port is opened.
  if (text.trimmed().isEmpty() || row < 0) return;
  TPortSession port;
  if (!port) return;
  const QString prefix = FontStorePrefix(RowStore(row), StoresOf(f_));
  WriteTest(Encoded(TsplFontTestLabel(prefix + RowFile(row), text, true), SecondCharSet(f_.cmbCharSet)));
}

void TFontsPage::PrintFontsByDPLStandard() {
  const QString text = w.rtTestText->text();
  const int row = SelectedRow();
  if (text.trimmed().isEmpty() || row < 0) return;
  TPortSession port;
  if (!port) return;
  const bool utf8 = SecondCharSet(f_.cmbCharSet);
  // DPL gets the font's name without its last extension: A.B.TTF becomes A.B.
  const QString base = QFileInfo(RowFile(row)).completeBaseName();
  WriteTest(Encoded(DplFontTestLabel(base, text, utf8, DplBytesOf(f_)), utf8));
}

void TFontsPage::ShowDplFontId(bool shown) {
  for (QWidget* control : std::initializer_list<QWidget*>{w.fontID, w.txtId, w.Label44})
    if (control) control->setVisible(shown);
}

void TFontsPage::lvFontsClick() {
  w.btnTestFont->setEnabled(SelectedRow() >= 0);
}

// ---- File choice and download ----

void TFontsPage::Button2Click() {
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  request.filter = QStringLiteral("*.ttf,*.prtf,*.fnt|*.ttf;*.prtf;*.fnt");
  const QString path = ShowBox(request).text;
  // A cancelled choice keeps the path chosen before.
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  if (info.completeBaseName().size() > kFontNameMax)
    return ErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                        .replace(QStringLiteral("%s"), QStringLiteral("28")));
  // The first check that returns a text refuses the file; the path reaches the edit field only
  // when both return nothing.
  for (const QString& refused : {CheckAsciiFileName(info.fileName()), UnsendableFileNameText(info.fileName())})
    if (!refused.isEmpty()) return ErrorBox(refused);
  w.txtFilePath_F->setText(path);
}

void TFontsPage::btnDLFontClick() {
  if (DplLanguage()) return DownloadFontByStandard();
  if (f_.StartTransfer) f_.StartTransfer();
}

void TFontsPage::HideProgress() {
  w.lblProgressInfo_F->hide();
  w.proDLFont->hide();
}

void TFontsPage::StopDplDownload() {
  // The order matters: with the timer off no new chunk is posted, with serial_ at 0 a late answer
  // is dropped, and only then is the chunk on its way waited for, so the caller goes on without a
  // write under it.
  f_.Timer3->stop();
  serial_ = 0;
  thread_->WaitIdle();
}

void TFontsPage::DownloadFontByStandard() {
  const QString path = w.txtFilePath_F->text();
  if (path.isEmpty()) return;
  // The button's caption tells whether this press starts a download or cancels the running one.
  const bool cancel = w.btnDLFont->text() == TXferController::CancelCaption();
  // The one question of a start; a cancel is the running download's own step.
  if (!cancel && !run_.Begin()) return;
  const TRunScope scope(run_.Claim());
  if (!TRunHold::OpenPort()) {
    // A start that gets no port gives back what Begin took; a cancel leaves the run as it was.
    if (!cancel) run_.Release();
    return;
  }
  if (cancel) {
    StopDplDownload();
    w.btnDLFont->setText(TXferController::StartCaption());
    HideProgress();
    run_.EndQuiet();
    return;
  }
  w.btnDLFont->setText(TXferController::CancelCaption());
  QByteArray file;
  {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
      ErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
      run_.End();
      return;
    }
    file = in.readAll();
  }
  gXferData = file;
  gXferFileSize = static_cast<int32_t>(file.size());
  if (static_cast<int64_t>(gXferFileSize) > gFreeCapacity.load()) {
    Box(BoxKind::Error, "_MSG_Title_Warn", LangText(QStringLiteral("_E_MRS")));
    run_.End();
    return;
  }
  gXferFileName = QFileInfo(path).completeBaseName();
  gDplFontData = DplFontDownloadData(w.txtId->text(), gXferFileName, file, DplBytesOf(f_));
  // From here on the size is that of the whole DPL command data, since the chunks are cut from it;
  // the capacity check above used the file's own size.
  gXferFileSize = static_cast<int32_t>(gDplFontData.size());
  gXferBlockSize = kDplFontChunk;
  gXferProgressStep = 2;
  gXferBlockCount = DplFontChunkCount(gXferFileSize);
  // Two bar units per chunk: 3 chunks give a maximum of 6, and the first one done shows 2.
  w.proDLFont->setMaximum(2 * gXferBlockCount);
  w.proDLFont->setValue(0);
  gXferBlockIndex = 0;
  gXferOffset = 0;
  w.lblProgressInfo_F->show();
  w.proDLFont->show();
  // lastSerial_ is not reset when a run ends, so a new run never shares its number with an answer
  // still on its way from an older one.
  serial_ = ++lastSerial_;
  f_.Timer3->start();
}

void TFontsPage::FailDpl() {
  // The run is marked as over before the box appears, so DplRunning is already false while it
  // shows.
  f_.Timer3->stop();
  serial_ = 0;
  ErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
  run_.End();
  w.btnDLFont->setText(TXferController::StartCaption());
  HideProgress();
}

void TFontsPage::Timer3Timer() {
  // Makes each tick a single shot: the next one comes only after OnChunkDone has taken this
  // chunk's result.
  f_.Timer3->stop();
  if (serial_ == 0) return;
  const TRunScope scope(run_.Claim());
  // The end is seen one tick after the last chunk was taken. The run ends before the listing,
  // which makes its own busy check and opens its own session.
  if (gXferBlockIndex >= gXferBlockCount) {
    serial_ = 0;
    run_.End();
    w.btnDLFont->setText(TXferController::StartCaption());
    btnGetAllFontClick();
    HideProgress();
    Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("_DownloadSuccess")));
    return;
  }
  // The last chunk carries the rest: 5,000 bytes go out as 2,048, 2,048 and 904.
  const int32_t length = std::min(gXferFileSize - gXferOffset, kDplFontChunk);
  const QByteArray chunk = gDplFontData.mid(gXferOffset, length);
  // The position moves on when the chunk is posted, not when it is written, so in OnChunkDone the
  // index already counts this chunk.
  gXferBlockIndex += 1;
  gXferOffset += length;
  // The worker job gets copies of the serial and the chunk and touches no member of the page; self
  // is tested only in the reply.
  const quint64 serial = serial_;
  QPointer<TFontsPage> self(this);
  // The write and its pause run on the worker; the outcome comes back to the UI thread.
  thread_->Post(
      [self, serial, chunk] {
        const int32_t result = SdkPortWrite(chunk);
        if (result == 0) plat::Sleep(kChunkPauseMs);
        TDownloadPortThread::Reply([self, serial, result] {
          if (self) self->OnChunkDone(serial, result);
        });
      },
      run_.Claim());
}

void TFontsPage::OnChunkDone(quint64 serial, int32_t writeResult) {
  // Holds for a download cancelled or begun anew while the chunk was being written: its result
  // must neither move the bar nor arm the timer.
  if (serial != serial_) return;
  const TRunScope scope(run_.Claim());
  // A chunk that did not leave ends the run: the printer holds half a font, and the user is told.
  if (writeResult != 0) return FailDpl();
  w.lblProgressInfo_F->setText(
      ProgressCaption(LangText(QStringLiteral("ProgressInfo")), gXferBlockIndex, gXferBlockCount, 2));
  w.proDLFont->setValue(std::min(gXferBlockIndex * 2, w.proDLFont->maximum()));
  w.lblProgressInfo_F->repaint();
  w.proDLFont->repaint();
  f_.Timer3->start();
}
