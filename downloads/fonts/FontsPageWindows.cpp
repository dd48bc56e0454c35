// What the fonts page does in the two font windows of the menus: their captions and storage
// choice, their own listing and storage query, delete and test print, and their own packet
// download. The main window's page is downloads/fonts/FontsPage.cpp.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <initializer_list>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/PacketRun.h"
#include "downloads/PageHost.h"
#include "downloads/PageWords.h"
#include "downloads/RunHold.h"
#include "downloads/StorageSpace.h"
#include "downloads/files/XferController.h"
#include "downloads/xfer/FontSnippets.h"
#include "downloads/xfer/XferAnnounce.h"
#include "downloads/xfer/PortSteps.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"
#include "printer/CurrentPpl.h"
#include "printer/FTNClass.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/PrinterAnswers.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

using dlwords::Box;
using dlwords::FileNamePart;

constexpr int32_t kPacketSize = 1024;
constexpr uint32_t kWindowDeletePauseMs = 800;
constexpr uint32_t kAfterWindowDeletePauseMs = 500;
constexpr int kDeleteBufferSize = 256;
constexpr int kDeleteReplyLimit = 128;

// A number with thousands separators; a text that is no number is reported with its tag.
QString Grouped(const QString& number, const char* tag, bool quiet) {
  QString error;
  const QString text = FormatThousands(number, error);
  if (!error.isEmpty() && !quiet)
    Box(BoxKind::Info, "_MSG_Title_Message",
        LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') + error +
            QString::fromLatin1(tag));
  return text;
}

}  // namespace

// ---- A font window's captions and storage choice ----

void TFontsPage::ApplyWindowLanguage() {
  ramStoreName_ = LangText(QStringLiteral("cmbLakeBoart1"));
  flashStoreName_ = LangText(QStringLiteral("cmbLakeBoart2"));
  deleteFail_ = LangText(QStringLiteral("DeleteFontFail"));
  w.lblFontID->setText(LangText(QStringLiteral("lblCarPosi")));
  if (!o_.compact) w.lblSelectFont->setText(LangText(QStringLiteral("lblSelectFont")));
  // A running download keeps its cancel, in the language of the step.
  w.btnDLFont->setText(packets_->Running() ? TXferController::CancelCaption()
                                           : LangText(QStringLiteral("msgDL")));
  w.lvFonts->setHeaderLabels(
      {LangText(QStringLiteral("lvFontsItem1")), LangText(QStringLiteral("lvFontsItem2"))});
  w.btnDeleteCurFont->setText(LangText(QStringLiteral("btnDeleteCurFont")));
  w.btnDeleteAllFont->setText(LangText(QStringLiteral("btnDeleteAllFont")));
  w.btnGetAllFont->setText(LangText(QStringLiteral("Lang_GetAllFont")));
  if (!o_.compact) {
    w.lblTestTextF->setText(LangText(QStringLiteral("lblTestTextF")));
    w.btnTestFont->setText(LangText(QStringLiteral("btnTestFont")));
  }
}

void TFontsPage::ApplyWindowLanguageKeepingStore() {
  // The store names change with the language: the choice stays the storage it was.
  const int chosen = w.cmbFontID->currentIndex();
  ApplyWindowLanguage();
  const QSignalBlocker quiet(w.cmbFontID);
  FillWindowStores();
  if (chosen >= 0 && chosen < w.cmbFontID->count()) w.cmbFontID->setCurrentIndex(chosen);
}

void TFontsPage::FillWindowStores() {
  w.cmbFontID->clear();
  if (FeatureSupported("FTNNo_DownloadFonts_0_RE1"))
    w.cmbFontID->addItem(flashStoreName_);
  else
    w.cmbFontID->addItems({ramStoreName_, flashStoreName_});
  // The download storage first; it is always offered.
  w.cmbFontID->setCurrentIndex(w.cmbFontID->findText(flashStoreName_, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TFontsPage::SetSelectLabel(int) {
  w.lblSelectFont->setText(LangText(QStringLiteral("lblSelectFont")));
}

void TFontsPage::SetMode(int) {
  // Beside the download button as in the font window, the caption before the choice: above the
  // choice the caption would lie over the file line.
  for (const TFontsPlace& place : o_.places) {
    QWidget* control = place.part == TFontsPart::StoreCaption ? static_cast<QWidget*>(w.lblFontID)
                       : place.part == TFontsPart::Store      ? static_cast<QWidget*>(w.cmbFontID)
                                                              : nullptr;
    if (!control) continue;
    control->setParent(w.btnDLFont->parentWidget());
    control->setGeometry(place.rect);
    control->show();
  }
  // The side panel has given up its controls.
  if (w.pnlSide) w.pnlSide->hide();
}

void TFontsPage::btnUdClick() {
  QWidget* frame = w.pnlFont->parentWidget();
  ShowFullHeight(frame->height() == o_.compactHeight);
  if (QWidget* window = frame->window(); window != frame)
    window->resize(window->width(), frame->height() + 10);
}

void TFontsPage::ShowFullHeight(bool full) {
  QWidget* frame = w.pnlFont->parentWidget();
  frame->resize(frame->width(), full ? fullHeight_ : o_.compactHeight);
  w.pnlFont->resize(w.pnlFont->width(), full ? fullPanelHeight_ : frame->height() - w.pnlFont->y());
  for (QWidget* below :
       std::initializer_list<QWidget*>{w.lvFonts, w.btnGetAllFont, w.btnDeleteCurFont, w.btnDeleteAllFont})
    below->setVisible(full);
}

// ---- A font window's list and storage ----

void TFontsPage::LoadFontList() {
  QString drained;
  DrainInput(drained);
  const QString reply = GetVal(QByteArray(kCmd_fonts));
  w.lvFonts->clear();
  if (reply.isEmpty()) return;
  AddRows(ParseOwnFontList(reply, {ramStoreName_, flashStoreName_}, true));
}

bool TFontsPage::QueryStorageSpace(bool* boxed, bool quiet) {
  if (boxed) *boxed = false;
  TPortSession port(PortBox::Quiet);
  if (!port) {
    // A refusal has said that the printer is busy.
    if (!port.refused()) ShowErrorBox(LangText(QStringLiteral("_Err_OpenPort")));
    if (boxed) *boxed = true;
    return false;
  }
  // A clean start for the query; the port stays open for what follows it.
  port.Reopen();
  port.Keep();
  // Storage beyond 2 GiB is common on printers with a card: the counts are 64-bit.
  const TStorageSpace space =
      ::QueryStorageSpace(gCmdGeneration, AppliedModel(), TSpaceReads::UsedWithRetry);
  if (space.usedReply.isEmpty()) return false;
  const QString usedText = Grouped(space.usedReply, o_.usedSpaceTag, quiet);
  if (space.freeReply.isEmpty()) return false;
  if (!space.ok) {
    if (!quiet) ShowErrorBox(LangText(QStringLiteral("Lang_Xfer_SpaceUnknown")));
    if (boxed) *boxed = true;
    return false;
  }
  RecordFreeCapacity(space.free);
  const QString freeText = Grouped(space.freeReply, o_.freeSpaceTag, quiet);
  QString caption = LangText(QStringLiteral("SpaceInfo"));
  const qsizetype at0 = caption.indexOf(QStringLiteral("{0}"));
  if (at0 >= 0) caption.replace(at0, 3, freeText);
  const qsizetype at1 = caption.indexOf(QStringLiteral("{1}"));
  if (at1 >= 0) caption.replace(at1, 3, usedText);
  w.lblSpace_Font->setText(caption);
  w.lblSpace_Font->show();
  return true;
}

void TFontsPage::ListInWindow() {
  w.btnGetAllFont->setEnabled(false);
  const auto enable = qScopeGuard([b = QPointer<QPushButton>(w.btnGetAllFont)] {
    if (b) b->setEnabled(true);
  });
  if (RefuseWhenPrinterBusy()) return;
  // A packet still on its way (a printer that stopped reading) keeps the port: nothing under it.
  if (!packets_->Worker().WaitIdle()) return;
  TPortSession port(PortBox::Quiet);
  if (port.refused()) return;
  if (!port) return ShowErrorBox(LangText(QStringLiteral("_Err_OpenPort")));
  // A clean start; the port stays open after the list.
  port.Reopen();
  port.Keep();
  LoadFontList();
  QueryStorageSpace();
}

// ---- A font window's delete and test print ----

void TFontsPage::DeleteInWindow(QObject* sender) {
  if (RefuseWhenPrinterBusy()) return;
  // A packet still on its way (a printer that stopped reading) keeps the port: nothing under it.
  if (!packets_->Worker().WaitIdle()) return;
  if (sender == w.btnDeleteCurFont) {
    if (SelectedRow() < 0) return;
  } else if (w.lvFonts->topLevelItemCount() == 0) {
    return;
  }
  TPortSession port;
  if (!port) return;
  auto* button = qobject_cast<QWidget*>(sender);
  if (gGlobalVar) gGlobalVar->SetBusyCursor(button);
  Guarded("fraDownFonts.DeleteFonts", [&] { DeleteInWindowRun(sender, port); });
  if (gGlobalVar) gGlobalVar->SetDefaultCursor(button);
}

void TFontsPage::DeleteInWindowRun(QObject* sender, TPortSession& port) {
  const auto deleteRow = [&](int row) {
    const QString prefix = RowStore(row) == ramStoreName_ ? QStringLiteral("R_") : QStringLiteral("E_");
    SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_fonts), prefix + RowFile(row));
    plat::Sleep(kWindowDeletePauseMs);
    return FontDeleteAccepted(ReadFontDeleteReply(kDeleteReplyLimit, kDeleteBufferSize));
  };
  if (sender == w.btnDeleteCurFont) {
    const int row = w.lvFonts->indexOfTopLevelItem(w.lvFonts->currentItem());
    const QString name = RowFile(row);
    if (deleteRow(row)) {
      delete w.lvFonts->takeTopLevelItem(row);
      plat::Sleep(kAfterWindowDeletePauseMs);
      QueryStorageSpace();
    } else {
      DeleteFailBox(name);
    }
    port.Close();
    return;
  }
  QString failed;
  for (int row = w.lvFonts->topLevelItemCount() - 1; row >= 0; --row) {
    const QString name = RowFile(row);
    if (deleteRow(row))
      delete w.lvFonts->takeTopLevelItem(row);
    else
      failed += name + QLatin1Char(',');
  }
  QueryStorageSpace();
  port.Close();
  if (!failed.isEmpty()) {
    failed.chop(1);
    DeleteFailBox(failed);
  }
}

void TFontsPage::TestInWindow() {
  const int row = SelectedRow();
  if (row < 0) return;
  if (RefuseWhenPrinterBusy()) return;
  // A packet still on its way (a printer that stopped reading) keeps the port: nothing under it.
  if (!packets_->Worker().WaitIdle()) return;
  TPortSession port;
  if (!port) return;
  const QString charSet = FeatureSupported("FTNNo_DownloadFonts_0_PrtTestTxtCi1") ? QStringLiteral("^CI14")
                                                                                  : QStringLiteral("^CI28");
  const QString path = TestFontPath(RowStore(row) == ramStoreName_, RowFile(row), false);
  // The text goes unchanged between ^FD and ^FS, in the ANSI code page.
  const QByteArray label = UnicodeToAnsi(ZplFontTestLabel(charSet, path, w.rtTestText->text()));
  if (SendTestLabel(label) != 0) return ShowErrorBox(LangText(QStringLiteral("_Err_WriteData")));
}

// ---- A font window's download ----

void TFontsPage::StopTransferForClose() {
  if (!packets_->Running()) return;
  // The window closes with a font half sent: stop, let the packet on its way finish, free the port
  // and say so, as a cancel would not.
  packets_->Stop([claim = run_.Take()] {
    const TRunScope scope(claim);
    EndRunPort();
  });
  w.btnDLFont->setText(TXferController::StartCaption());
  HideProgress();
  Box(BoxKind::Warning, "_MSG_Title_Warn", LangText(QStringLiteral("Lang_FontDownloadStopped")));
}

void TFontsPage::DownloadInWindow() {
  // The running download's press is its cancel, before anything else: the storage is not asked and
  // nothing is sent; the packet on its way owns the port until it is back.
  if (packets_->Running()) {
    packets_->Stop([claim = run_.Take()] { TRunHold::EndQuietWith(claim); });
    w.btnDLFont->setText(TXferController::StartCaption());
    HideProgress();
    return;
  }
  // The one question before any query, state change or file-name assignment.
  if (!run_.Begin()) return;
  {
    const TRunScope scope(run_.Claim());
    StartFontDownload();
  }
  // A start that got no further gives the printer back (and the port it may have opened).
  if (!packets_->Running() && run_.Claimed()) run_.End();
}

void TFontsPage::StartFontDownload() {
  // A start that ends before the packets gives the button its start caption back.
  const auto giveUp = [this] { w.btnDLFont->setText(TXferController::StartCaption()); };
  bool asked = false;
  if (o_.pressAsksStorage) {
    if (!QueryStorageSpace()) return;
    asked = true;
  }
  const QString path = w.txtFilePath_F->text();
  if (path.isEmpty()) return;
  // The announced name, taken now for the run: the storage chosen and the file shown.
  const bool resident = w.cmbFontID->currentIndex() >= 0 && w.cmbFontID->currentText() == ramStoreName_;
  const QString announced = (resident ? QStringLiteral("R_") : QStringLiteral("E_")) + FileNamePart(path);
  w.btnDLFont->setText(TXferController::CancelCaption());
  if (!QFile::exists(path)) {
    giveUp();
    return ShowErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
  }
  if (!TRunHold::OpenPort()) return giveUp();
  // The free storage is asked on every start, and a start without it sends nothing. An answer that
  // is no number has had its box already; what the press's query said is not said twice.
  bool boxed = false;
  if (!QueryStorageSpace(&boxed, asked)) {
    if (!boxed) ShowErrorBox(LangText(QStringLiteral("Lang_Xfer_SpaceUnknown")));
    run_.End();
    return giveUp();
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowErrorBox(LangText(QStringLiteral("Lang_Xfer_FileUnreadable")));
    run_.End();
    return giveUp();
  }
  if (file.size() > gFreeCapacity.load()) {
    file.close();
    Box(BoxKind::Error, "_MSG_Title_Warn", LangText(QStringLiteral("_E_MRS")));
    run_.End();
    return giveUp();
  }
  const QByteArray data = file.readAll();
  file.close();
  if (!RequestPacketDownload(QString::fromLatin1(kKindFonts), announced)) {
    ShowErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    run_.End();
    return giveUp();
  }
  TXferRun state = BeginTransferRun(data, kPacketSize);
  state.fileName = announced;
  state.kind = QString::fromLatin1(kKindFonts);
  // A file of whole packets ends with an empty one, which tells the printer the font is complete.
  state.blockCount = state.fileSize / kPacketSize + (state.fileSize > 0 ? 1 : 0);
  BeginTransferState(state);
  w.proDLFont->setMaximum(std::max(state.blockCount, 1));
  w.proDLFont->setValue(0);
  packets_->Begin(run_.Claim(), std::move(state));
}

void TFontsPage::EndWindowDownload() {
  run_.Release();
  LoadFontList();
  QueryStorageSpace();
  HideProgress();
  run_.End();
  w.btnDLFont->setText(TXferController::StartCaption());
  Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("_DownloadSuccess")));
}
