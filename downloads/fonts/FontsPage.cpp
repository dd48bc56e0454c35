/*
 * Makes the panel on which fonts are downloaded to the printer, listed, deleted and test printed,
 * for the main window and for the two font windows. The page kind becomes a set of options, Build
 * makes the controls these name, and Connect ties them to handlers that branch on the options and
 * the printer language. The main window's listing, deleting and test print first refuse while a
 * run holds the printer, then open a port session. A DPL download instead lives on in a packet run
 * that calls back into the page, so its claim must be given up on failure, cancel and success
 * alike.
 */
#include "downloads/fonts/FontsPage.h"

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

#include "app/FileDialog.h"
#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/DownloadPortThread.h"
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
#include "printer/FtnCatalogue.h"
#include "printer/ModelRuleInput.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

using dlwords::Box;
using dlwords::FileNamePart;
using ui::Make;

// The main window's page.
constexpr int kDplFontListPauseMs = 2000;
// Handed to SendLineRead with each DPL delete line. The reply is not looked at, so there is
// nothing worth a longer wait.
constexpr int kDplDeletePauseMs = 1;
// Time between a delete command and the first read of its reply.
constexpr uint32_t kFontDeletePauseMs = 800;
// Time between a single accepted delete and the storage query that follows it on the same port.
constexpr uint32_t kAfterFontDeletePauseMs = 500;
// Goes to SendFontChunk with each DPL chunk. As nothing is read back, this pause is the only
// pacing between chunks.
constexpr uint32_t kChunkPauseMs = 200;
constexpr int kDeleteReplySize = 256;
// Counts the file name without its last extension: 28 characters pass, 29 are refused in
// Button2Click.
constexpr int kFontNameMax = 28;

// The font windows'.
constexpr uint32_t kWindowEndPauseMs = 1000;
// High enough for the space caption at the panel's foot to show whole.
constexpr int kCompactHeight = 108;

using P = TFontsPart;

// The main window's fonts page: the storage choice first, the DPL font id last.
const std::vector<TFontsPlace>& MainWindowPlaces() {
  // Each entry holds the part, its rectangle in the panel, an optional start text and whether it
  // starts hidden. The hidden ones wait for a DPL download or for ShowDplFontId.
  static const std::vector<TFontsPlace> places{
      {P::StoreCaption, {10, 14, 150, 18}, "lblFontID"},
      {P::Store, {120, 10, 160, 22}},
      {P::FileCaption, {10, 44, 150, 18}, "lblSelectFont"},
      {P::TestCaption, {10, 74, 150, 18}, "lblTestTextF"},
      {P::TestText, {120, 72, 500, 22}},
      // The storage caption stays empty until the printer told its free space.
      {P::Space, {10, 450, 600, 18}},
      {P::File, {120, 42, 420, 22}},
      {P::ChooseFile, {560, 41, 80, 24}},
      {P::Download, {560, 100, 80, 28}},
      {P::ProgressCaption, {10, 106, 400, 18}, nullptr, true},
      {P::Progress, {10, 128, 540, 16}, nullptr, true},
      // The list gives room to its buttons and to the test line below it.
      {P::List, {10, 160, 630, 200}},
      {P::ListAll, {10, 366, 150, 26}},
      {P::DeleteOne, {166, 366, 150, 26}},
      {P::DeleteAll, {322, 366, 150, 26}},
      {P::Test, {478, 366, 150, 26}},
      // The character set belongs to the test print: it sits beside the test text.
      {P::CharSetCaption, {10, 404, 140, 22}},
      {P::CharSet, {160, 404, 200, 22}},
      {P::FontIdCaption, {300, 14, 60, 18}, nullptr, true},
      {P::FontId, {362, 10, 40, 22}, nullptr, true},
      {P::FontIdRange, {408, 14, 200, 18}, "( 51-99, 9A-9Z, 9a-9z)", true},
  };
  return places;
}

// A font window's: the file and its download first, the test print (not in the compact window)
// last.
std::vector<TFontsPlace> WindowPlaces(bool compact) {
  // The rows down to the space caption end at 84 + 16 = 100, which fits the compact height of 108.
  // The list starts exactly at 108, so the small window cuts it and its buttons off. Moving a row
  // across that edge changes what the compact window shows.
  std::vector<TFontsPlace> places{
      {P::FileCaption, {0, 4, 110, 18}},
      {P::File, {112, 2, 520, 22}},
      {P::ChooseFile, {640, 1, 40, 24}},
      {P::Download, {112, 30, 110, 26}},
      {P::StoreCaption, {240, 34, 110, 18}},
      {P::Store, {350, 32, 160, 22}},
      {P::ProgressCaption, {0, 60, 400, 16}, nullptr, true},
      {P::Progress, {0, 76, 680, 8}, nullptr, true},
      {P::Space, {0, 84, 680, 16}, nullptr, true},
      {P::List, {0, 108, 680, 260}},
      {P::ListAll, {0, 374, 180, 26}},
      {P::DeleteOne, {186, 374, 180, 26}},
      {P::DeleteAll, {372, 374, 180, 26}},
  };
  // The compact window never gets these parts, so w.btnTestFont is not made there. Connect and
  // lvFontsClick test for that before they use it.
  if (!compact) {
    places.push_back({P::TestCaption, {0, 414, 110, 18}});
    places.push_back({P::TestText, {112, 412, 520, 22}});
    places.push_back({P::Test, {112, 442, 180, 26}});
  }
  return places;
}

// Reads until the printer stays quiet, into a 256-byte buffer; the bytes that came, or nothing
// when the read failed.
QByteArray ReadDeleteReply() {
  const TPortReply reply = ReadFontDeleteReply(kDeleteReplySize, kDeleteReplySize);
  // A failed read comes back empty, just like a silent printer. The delete-all loop takes either
  // as a short reply and reads once more.
  if (reply.result != 0) return {};
  return reply.Got();
}

// Shows the hourglass on a control while the step runs, also when it leaves by an exception.
[[nodiscard]] auto BusyCursorOn(QWidget* w) {
  // The caller must keep the returned guard in a variable, since dropping it would restore the
  // cursor at once. The QPointer covers a control that is destroyed while the step runs.
  if (gGlobalVar) gGlobalVar->SetBusyCursor(w);
  return qScopeGuard([p = QPointer<QWidget>(w)] {
    if (gGlobalVar && p) gGlobalVar->SetDefaultCursor(p);
  });
}

}  // namespace

// Turns the page kind into plain options once. The rest of the page asks these options and not the
// kind, so a difference between the windows belongs here.
TFontsPageOptions FontsPageOptions(TFontsPageKind kind) {
  TFontsPageOptions o;
  if (kind == TFontsPageKind::MainWindow) {
    o.places = MainWindowPlaces();
    o.timerName = "Timer3";
    o.timerInterval = 10;
    o.workerName = "TFontsPage.destroy";
    // The tags are given by position and must follow the field order of TFontsSiteTags. Both
    // delete buttons share one tag here because DoActive_Fonts serves them both.
    o.tags = {"frmSetTool.Button2Click",     "frmSetTool.btnDLFontClick", "frmSetTool.btnGetAllFontClick",
              "frmSetTool.DoActive_Fonts",   "frmSetTool.DoActive_Fonts", "frmSetTool.Timer3Timer",
              "frmSetTool.btnTestFontClick", "frmSetTool.lvFontsClick"};
    o.fileFilter = QStringLiteral("*.ttf;*.prtf;*.fnt");
    o.nameMax = kFontNameMax;
    o.dpl = true;
    return o;
  }
  const bool compact = kind == TFontsPageKind::CompactFontWindow;
  o.places = WindowPlaces(compact);
  o.listStoreColumn = 200;
  o.timerName = "timDFU";
  o.timerInterval = 1;
  o.workerName = "TfraDownFonts.destroy";
  o.tags = {"fraDownFonts.Button2Click",          "fraDownFonts.btnDLFontClick",
            "fraDownFonts.btnGetAllFontClick",    "fraDownFonts.btnDeleteCurFontClick",
            "fraDownFonts.btnDeleteAllFontClick", "fraDownFonts.timDFUTimer",
            "fraDownFonts.btnTestFontClick",      "fraDownFonts.lvFontsClick"};
  o.fileFilter = QStringLiteral("*.ttf;*.prtf");
  o.fontWindow = true;
  o.usedSpaceTag = compact ? " (ERRNO:20200525_181507)" : " (ERRNO:20200525_181509)";
  o.freeSpaceTag = compact ? " (ERRNO:20200525_181508)" : " (ERRNO:20200525_181510)";
  // In the full font window, choosing a file asks the printer for its storage space first, and the
  // path is taken only when that query succeeds.
  o.choiceAsksStorage = !compact;
  o.pressAsksStorage = compact;
  o.compact = compact;
  o.compactHeight = compact ? kCompactHeight : 0;
  return o;
}

// packets_ is built from o_.workerName, so o_ has to be declared before it in the class. No
// control exists yet at this point: Build makes them later, and only the timer must be ready for
// SetUpPacketRun.
TFontsPage::TFontsPage(QObject* parent, TFontsPageKind kind)
    : QObject(parent), o_(FontsPageOptions(kind)), packets_(new TPacketRun(this, o_.workerName)) {
  setObjectName(QStringLiteral("FontsPage"));
  w.blockTimer = new QTimer(this);
  w.blockTimer->setObjectName(QString::fromLatin1(o_.timerName));
  w.blockTimer->setInterval(o_.timerInterval);
  w.blockTimer->setSingleShot(false);
  SetUpPacketRun();
}

// The callbacks given to the packet run capture this page and reach into its controls. The run
// therefore has to be stopped here, while the controls still exist, and its worker after it.
TFontsPage::~TFontsPage() {
  if (o_.fontWindow) StopTransferForClose();
  packets_->Stop();
  packets_->StopWorker();
}

// Keeps plain pointers, so both objects must stay alive as long as the page uses them. Without
// this call the store names come from the page's own fields, and a download press outside DPL does
// nothing in the main window.
void TFontsPage::Bind(TPageHost& host, TXferController& transfer) {
  host_ = &host;
  xfer_ = &transfer;
}

// ---- Controls ----

void TFontsPage::Build(QWidget* panel, QWidget* charSetCaption, QComboBox* charSet) {
  // The controls have to be made before Connect, which uses nearly all of them without a null
  // check, and before the texts and stores are filled in. The character set controls belong to the
  // caller and may be null.
  charSet_ = charSet;
  w.pnlFont = panel;
  for (const TFontsPlace& place : o_.places) MakeControl(place, charSetCaption, charSet);
  if (!o_.fontWindow) ShowStorageOn(w.lblSpace_Font);
  Connect();
  if (o_.fontWindow) {
    ApplyWindowLanguage();
    FillWindowStores();
  }
  // From here on only the compact window is set up. It relies on the panel's parent being the
  // frame and on the frame already having its full size.
  if (!o_.compact) return;
  QWidget* frame = panel->parentWidget();
  w.heightSwitch = Make<QPushButton>(panel, "btnUd", w.btnDLFont->x(), w.btnDLFont->y() - 24, 40, 24);
  w.heightSwitch->setText(QStringLiteral(">>"));
  // Outside debug mode the switch stays hidden, and with it the way to the list below the download
  // part.
  w.heightSwitch->setVisible(DebugModeOn());
  // The storage choice waits on a side panel beyond the frame's width until SetMode places it.
  w.pnlSide = Make<QWidget>(frame, "pnlSide", frame->width() + 8, 8, 200, 60);
  // Moving the two controls to the side panel also changes what their positions are measured from,
  // so they are placed anew after setParent.
  w.lblFontID->setParent(w.pnlSide);
  w.cmbFontID->setParent(w.pnlSide);
  w.lblFontID->move(0, 0);
  w.cmbFontID->move(0, 20);
  ConnectGuarded(w.heightSwitch, &QPushButton::clicked, "fraDownFontsCompact.btnUdClick",
                 [this] { btnUdClick(); });
  // The full sizes must be noted before the next call shrinks the window, as btnUdClick needs them
  // to unfold it. With the frame made by PlacePage they are 2 * 8 + 493 = 509 for the frame and
  // 493 for the panel.
  fullHeight_ = frame->height();
  fullPanelHeight_ = panel->height();
  ShowFullHeight(false);
}

// Makes one control, stores it in its field of w and remembers it in made, so that the hidden flag
// is applied in a single place at the end. A part that is not in the places list leaves its field
// untouched.
void TFontsPage::MakeControl(const TFontsPlace& place, QWidget* charSetCaption, QWidget* charSet) {
  QWidget* panel = w.pnlFont;
  const QRect& r = place.rect;
  QWidget* made = nullptr;
  const auto label = [&](QLabel*& field, const char* name) {
    field = Make<QLabel>(panel, name, r.x(), r.y(), r.width(), r.height());
    // Only a start text: ApplyLanguage replaces it for most captions, while the range beside the
    // font id keeps it.
    if (place.text) field->setText(QString::fromLatin1(place.text));
    made = field;
  };
  const auto button = [&](QPushButton*& field, const char* name) {
    field = Make<QPushButton>(panel, name, r.x(), r.y(), r.width(), r.height());
    made = field;
  };
  const auto moved = [&](QWidget* control) {
    // The main window may pass no character set controls. Then made stays null and the hide step
    // at the end is skipped.
    if (!control) return;
    // The new parent comes first, because the rectangle is measured in the panel's coordinates.
    control->setParent(panel);
    control->setGeometry(r);
    made = control;
  };
  switch (place.part) {
    case P::StoreCaption:
      label(w.lblFontID, "lblFontID");
      break;
    case P::Store:
      w.cmbFontID = Make<QComboBox>(panel, "cmbFontID", r.x(), r.y(), r.width(), r.height());
      made = w.cmbFontID;
      break;
    case P::FileCaption:
      label(w.lblSelectFont, "lblSelectFont");
      break;
    case P::File:
      w.txtFilePath_F = Make<QLineEdit>(panel, "txtFilePath_F", r.x(), r.y(), r.width(), r.height());
      // The user cannot type a path, so the field holds only what Button2Click has checked for
      // length and for characters the download command cannot carry.
      w.txtFilePath_F->setReadOnly(true);
      made = w.txtFilePath_F;
      break;
    case P::ChooseFile:
      button(w.chooseFile, "Button2");
      w.chooseFile->setText(QStringLiteral("..."));
      break;
    case P::Download:
      button(w.btnDLFont, "btnDLFont");
      break;
    case P::ProgressCaption:
      label(w.lblProgressInfo_F, "lblProgressInfo_F");
      break;
    case P::Progress:
      w.proDLFont = Make<QProgressBar>(panel, "proDLFont", r.x(), r.y(), r.width(), r.height());
      w.proDLFont->setTextVisible(false);
      made = w.proDLFont;
      break;
    case P::Space:
      label(w.lblSpace_Font, "lblSpace_Font");
      break;
    case P::List:
      w.lvFonts = Make<QTreeWidget>(panel, "lvFonts", r.x(), r.y(), r.width(), r.height());
      w.lvFonts->setColumnCount(2);
      w.lvFonts->setRootIsDecorated(false);
      w.lvFonts->setSelectionBehavior(QAbstractItemView::SelectRows);
      // Zero leaves the first column at the width the tree widget gives it.
      if (o_.listStoreColumn > 0) w.lvFonts->header()->resizeSection(0, o_.listStoreColumn);
      made = w.lvFonts;
      break;
    case P::ListAll:
      button(w.btnGetAllFont, "btnGetAllFont");
      break;
    case P::DeleteOne:
      button(w.btnDeleteCurFont, "btnDeleteCurFont");
      break;
    case P::DeleteAll:
      button(w.btnDeleteAllFont, "btnDeleteAllFont");
      break;
    case P::TestCaption:
      label(w.lblTestTextF, "lblTestTextF");
      break;
    case P::TestText:
      w.rtTestText = Make<QLineEdit>(panel, "rtTestText", r.x(), r.y(), r.width(), r.height());
      w.rtTestText->setMaxLength(255);
      made = w.rtTestText;
      break;
    case P::Test:
      button(w.btnTestFont, "btnTestFont");
      // Stays off until a row is selected; lvFontsClick switches it from then on.
      w.btnTestFont->setEnabled(false);
      break;
    case P::CharSetCaption:
      moved(charSetCaption);
      break;
    case P::CharSet:
      moved(charSet);
      break;
    case P::FontIdCaption:
      label(w.fontIdCaption, "fontID");
      break;
    case P::FontId:
      w.fontId = Make<QLineEdit>(panel, "txtId", r.x(), r.y(), r.width(), r.height());
      // Two characters are the length of every id in the range shown beside the field, and 51 is
      // the first of them.
      w.fontId->setMaxLength(2);
      w.fontId->setText(QStringLiteral("51"));
      made = w.fontId;
      break;
    case P::FontIdRange:
      label(w.fontIdRange, "Label44");
      break;
  }
  if (made && place.hidden) made->hide();
}

void TFontsPage::Connect() {
  const TFontsSiteTags& t = o_.tags;
  ConnectGuarded(w.chooseFile, &QPushButton::clicked, t.choose, [this] { Button2Click(); });
  ConnectGuarded(w.btnDLFont, &QPushButton::clicked, t.download, [this] { btnDLFontClick(); });
  ConnectGuarded(w.btnGetAllFont, &QPushButton::clicked, t.listAll, [this] { btnGetAllFontClick(); });
  // Both delete buttons end in one handler, which tells them apart by the pointer passed here.
  ConnectGuarded(w.btnDeleteCurFont, &QPushButton::clicked, t.deleteOne,
                 [this] { DoActive_Fonts(w.btnDeleteCurFont); });
  ConnectGuarded(w.btnDeleteAllFont, &QPushButton::clicked, t.deleteAll,
                 [this] { DoActive_Fonts(w.btnDeleteAllFont); });
  ConnectGuarded(w.blockTimer, &QTimer::timeout, t.tick, [this] { packets_->Tick(); });
  // Without a test button the selection needs no handler either, since lvFontsClick does nothing
  // but switch that button.
  if (!w.btnTestFont) return;
  ConnectGuarded(w.btnTestFont, &QPushButton::clicked, t.test, [this] { btnTestFontClick(); });
  ConnectGuarded(w.lvFonts, &QTreeWidget::itemSelectionChanged, t.select, [this] { lvFontsClick(); });
}

// Hands the packet run the page's callbacks. The caption and the bar are given as functions
// because the constructor calls this before Build has made them; a pointer taken now would be of
// no use later.
void TFontsPage::SetUpPacketRun() {
  TPacketRun::Page page;
  page.timer = w.blockTimer;
  page.caption = [this] { return w.lblProgressInfo_F; };
  page.bar = [this] { return w.proDLFont; };
  // A font window supplies only its pause and what to do at the end or on failure. The steps that
  // build, send and check a chunk are set below, for the main window's DPL download alone.
  if (o_.fontWindow) {
    page.endPauseMs = kWindowEndPauseMs;
    page.failed = [this](const QString& textKey) {
      ShowErrorBox(LangText(textKey));
      run_.End();
      w.btnDLFont->setText(TXferController::StartCaption());
    };
    page.ended = [this] { EndWindowDownload(); };
    packets_->SetPage(std::move(page));
    return;
  }
  // The DPL chunks: each written whole and followed by its pause; nothing is read back.
  page.build = [](const TXferRun& run) {
    // Cuts the next chunk out of the data, the last one being whatever is left. If the chunk size
    // were 1,000, then 2,500 bytes would leave as 1,000, 1,000 and 500. A chunk that would reach
    // past the data is marked as overrun and carries no bytes.
    TXferBlock block;
    block.number = run.blockIndex;
    block.length = std::min(run.fileSize - run.offset, kDplFontChunk);
    block.overrun = !BlockFits(run.data, run.offset, block.length);
    if (!block.overrun) block.bytes = run.data.mid(run.offset, block.length);
    return block;
  };
  page.exchange = [](const TXferBlock& block) { return SendFontChunk(block, kChunkPauseMs); };
  // A chunk that did not leave ends the run: the printer holds half a font, and the user is told.
  page.check = [](TXferRun& run, const TXferBlock& block, const TBlockIo& io) {
    // A failed write returns before the counters move, so the run's state still points at the
    // chunk that did not leave. With three chunks the index reads 1 and 2 for Next, then 3 for
    // Last.
    if (io.writeResult != 0) return TTickVerdict::WriteFailed;
    run.blockIndex += 1;
    run.offset += block.length;
    return run.blockIndex < run.blockCount ? TTickVerdict::Next : TTickVerdict::Last;
  };
  // Uses the step of 2 that the bar's maximum is built on. The repaint calls draw the new state at
  // once, without waiting for the event loop to get round to it.
  page.progress = [this] {
    const TXferRun& run = packets_->State();
    w.lblProgressInfo_F->setText(
        ProgressCaption(LangText(QStringLiteral("ProgressInfo")), run.blockIndex, run.blockCount, 2));
    w.proDLFont->setValue(std::min(run.blockIndex * 2, w.proDLFont->maximum()));
    w.lblProgressInfo_F->repaint();
    w.proDLFont->repaint();
  };
  page.failed = [this](const QString& textKey) { FailDpl(textKey); };
  page.ended = [this] { EndDpl(); };
  packets_->SetPage(std::move(page));
}

// ---- What the host keeps ----

TDplBytes TFontsPage::DplBytes() const {
  // Without a host the codes keep the defaults of TDplBytes.
  TDplBytes b;
  if (!host_) return b;
  const TDplCodes codes = host_->DplCodes();
  b.stx = codes.stx;
  b.cr = codes.cr;
  b.soh = codes.soh;
  return b;
}

// The rows of the list carry this name as their text, and the test print compares against it to
// tell RAM from flash. Listing and comparing must therefore use the same source for the name.
QString TFontsPage::RamStoreName() const {
  return host_ ? host_->FontStoreRamName() : ramStoreName_;
}

QString TFontsPage::FlashStoreName() const {
  return host_ ? host_->FontStoreFlashName() : flashStoreName_;
}

QString TFontsPage::DeleteFailText() const {
  return host_ ? host_->DeleteFontFailText() : deleteFail_;
}

// Worked out anew on each call from the applied model and the current language, so a press follows
// a printer change without the page being told. Only the main window's options switch DPL on.
bool TFontsPage::DplLanguage() const {
  return o_.dpl && StoreLanguage(AppliedModel(), gCurrentPpl) == TStoreLang::Dpl;
}

// An item can be current without being selected, for instance after the selection was cleared.
// Such a row counts as none, and the callers take -1 as nothing to do.
int TFontsPage::SelectedRow() const {
  QTreeWidgetItem* item = w.lvFonts->currentItem();
  if (!item || !item->isSelected()) return -1;
  return w.lvFonts->indexOfTopLevelItem(item);
}

// The row must exist, as the item is used without a null check. Callers test SelectedRow for -1 or
// loop within the item count.
QString TFontsPage::RowFile(int row) const {
  return w.lvFonts->topLevelItem(row)->text(1);
}

QString TFontsPage::RowStore(int row) const {
  return w.lvFonts->topLevelItem(row)->text(0);
}

// Appends only; whoever fills the list clears it first. Giving the list to the item's constructor
// adds the row and makes the list its owner.
void TFontsPage::AddRows(const QList<TFontRow>& rows) {
  for (const TFontRow& row : rows) {
    auto* item = new QTreeWidgetItem(w.lvFonts);
    item->setText(0, row.store);
    item->setText(1, row.file);
  }
}

void TFontsPage::DeleteFailBox(const QString& names) const {
  Box(BoxKind::Info, "_MSG_Title_Message", DeleteFailText().replace(QStringLiteral("%s"), names));
}

// ---- The main window's steps ----

QString TFontsPage::FilePath() const {
  return w.txtFilePath_F->text();
}

QString TFontsPage::ChosenStore() const {
  return w.cmbFontID->currentText();
}

void TFontsPage::ApplyLanguage() {
  // The font windows do not have all of the controls used below, the font id caption among them,
  // so they must leave here.
  if (o_.fontWindow) return ApplyWindowLanguageKeepingStore();
  const auto text = [](const char* key) { return LangFileText(QString::fromLatin1(key)); };
  w.lblFontID->setText(text("lblCarPosi"));
  w.fontIdCaption->setText(text("lblFontId"));
  w.lblSelectFont->setText(text("lblSelectFont"));
  w.lblTestTextF->setText(text("lblTestTextF"));
  w.btnDeleteCurFont->setText(text("btnDeleteCurFont"));
  w.btnDeleteAllFont->setText(text("btnDeleteAllFont"));
  w.btnTestFont->setText(text("btnTestFont"));
  w.btnGetAllFont->setText(text("Lang_GetAllFont"));
  // The page's own download keeps its cancel, in the new language (the transfer's language step
  // gives its own run's button the same).
  w.btnDLFont->setText(packets_->Running() ? TXferController::CancelCaption() : text("msgDL"));
}

void TFontsPage::ApplyLanguageLists(const QStringList& listColumns) {
  // The font stores name the page's storages; the list needs them now.
  {
    // Both stores are listed whatever the model allows. Taking RAM away is the work of ApplyModel,
    // which has to run after this to have its effect.
    const QSignalBlocker block(w.cmbFontID);
    w.cmbFontID->clear();
    w.cmbFontID->addItems({RamStoreName(), FlashStoreName()});
  }
  w.lvFonts->setHeaderLabels(listColumns);
  w.lblSelectFont->move(w.lblFontID->x() + w.lblFontID->width() + 12, w.lblSelectFont->y());
}

void TFontsPage::ApplyModel(const TModelRuleInput& facts) {
  QStringList items{FlashStoreName()};
  // RAM goes in front, so flash is entry 1 with it and entry 0 without it. That is why the choice
  // below goes by name and not by index.
  if (!facts.Ftn(FTNNo_DownloadFonts_0_RE1)) items.prepend(RamStoreName());
  {
    // No item chosen while the list is made: the choice below is the only one.
    const QSignalBlocker block(w.cmbFontID);
    w.cmbFontID->clear();
    w.cmbFontID->addItems(items);
    w.cmbFontID->setCurrentIndex(-1);
  }
  SelectFontId(FlashStoreName());
}

// A name that is not in the list leaves the current choice as it is.
void TFontsPage::SelectFontId(const QString& fontStore) {
  const int index = w.cmbFontID->findText(fontStore, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) w.cmbFontID->setCurrentIndex(index);
}

void TFontsPage::ShowDebugTestText() {
  // Chinese, Latin letters, digits and Russian in one line, so a single print shows how the chosen
  // character set treats each of them.
  w.rtTestText->setText(QStringLiteral("[設置機器碼abc测试123def設置機器碼][Установить машинный код]"));
}

void TFontsPage::HideStorageCaption() {
  w.lblSpace_Font->hide();
}

// Only the main window has these three controls, hence the null check for each.
void TFontsPage::ShowDplFontId(bool shown) {
  for (QWidget* control : std::initializer_list<QWidget*>{w.fontIdCaption, w.fontId, w.fontIdRange})
    if (control) control->setVisible(shown);
}

// ---- Listing ----

void TFontsPage::btnGetAllFontClick() {
  if (o_.fontWindow) return ListInWindow();
  // Checked before the port is touched, since opening and reading it now would disturb a running
  // transfer.
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  w.btnGetAllFont->setEnabled(false);
  // Covers every way out, an exception included, and the QPointer covers a button that is gone by
  // then. Declared after the port session, the guard runs before the session is destroyed.
  const auto enable = qScopeGuard([b = QPointer<QPushButton>(w.btnGetAllFont)] {
    if (b) b->setEnabled(true);
  });
  if (DplLanguage())
    GetAllFontsByStandard();
  else
    GetAllFonts();
  AskStorageSpace();
}

void TFontsPage::GetAllFonts() {
  // Empties what is still waiting in the input, so that the reply read next is not mixed with
  // leftovers of an earlier command.
  QString drained;
  DrainInput(drained);
  const QString reply = GetValRead(QByteArray(kCmd_fonts));
  // Cleared before the reply is tested: a printer that does not answer leaves an empty list and
  // not the rows of an earlier listing.
  w.lvFonts->clear();
  if (reply.isEmpty()) return;
  const TFontStoreNames stores{RamStoreName(), FlashStoreName()};
  AddRows(ParseOwnFontList(reply, stores, gCmdGeneration == 2));
  // This row does not come from the printer. It is added only when gDModeAnswer is 1 and there was
  // some reply, since an empty one has already returned.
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
  const QString reply = SendLineRead(DplFontListCommand(DplBytes()), kDplFontListPauseMs);
  AddRows(ParseDplFontList(reply, {RamStoreName(), FlashStoreName()}));
}

// ---- Deleting ----

void TFontsPage::DoActive_Fonts(QObject* sender) {
  // Deletes the selected font or all of them, depending on the sender. Outside DPL each delete
  // sends the command, waits, reads the reply and drops the row only when the printer accepted it,
  // so the list keeps what is still stored.
  if (o_.fontWindow) return DeleteInWindow(sender);
  const bool one = sender == w.btnDeleteCurFont;
  // Asked before the port comes into play, so the hint to select a font appears even while the
  // printer is busy.
  if (one && SelectedRow() < 0) {
    if (gGlobalVar) gGlobalVar->ShowInfo(LangText(QStringLiteral("msgSF")));
    return;
  }
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  const TFontStoreNames stores{RamStoreName(), FlashStoreName()};
  // Reads the store from the row itself, so it has to be called while the row is still in the
  // list. Other command generations get the bare file name.
  const auto prefixOf = [&](int row) {
    return gCmdGeneration == 2 ? FontStorePrefix(RowStore(row), stores) : QString();
  };

  if (one) {
    if (DplLanguage()) return DeleteFontByStandard();
    if (!gGlobalVar || !gGlobalVar->AskOkCancel(LangText(QStringLiteral("Lang_gemesok_00010011_11")))) return;
    {
      const auto busy = BusyCursorOn(w.btnDeleteCurFont);
      // Read again, because the selection may have changed while the question was open.
      const int row = SelectedRow();
      if (row < 0) return;
      // Copied now, as the name is still needed for the command and for the failure box.
      const QString file = RowFile(row);
      SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_fonts), prefixOf(row) + file);
      plat::Sleep(kFontDeletePauseMs);
      if (!FontDeleteAccepted(ReadDeleteReply())) {
        DeleteFailBox(file);
      } else {
        // takeTopLevelItem hands the item over to the caller, so it has to be freed here.
        delete w.lvFonts->takeTopLevelItem(row);
        plat::Sleep(kAfterFontDeletePauseMs);
        AskStorageSpace();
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
    // Runs from the last row to the first because accepted rows are removed on the way. Taking row
    // 2 out of 0, 1 and 2 leaves the other two where they are; going upwards would skip the row
    // that moves into the gap.
    for (int row = w.lvFonts->topLevelItemCount() - 1; row >= 0; --row) {
      const QString file = RowFile(row);
      SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_fonts), prefixOf(row) + file);
      plat::Sleep(kFontDeletePauseMs);
      QByteArray reply = ReadDeleteReply();
      // A reply shorter than two bytes gets one more read, without sending the command again. If
      // that brings nothing either, the font counts as not deleted.
      if (reply.size() < 2) reply = ReadDeleteReply();
      if (!FontDeleteAccepted(reply))
        failed += file + QLatin1Char(',');
      else
        delete w.lvFonts->takeTopLevelItem(row);
    }
  }
  AskStorageSpace();
  // Closed before the box, so the port is not held while the user reads it.
  port.Close();
  if (!failed.isEmpty()) {
    // Drops the comma after the last name: "B.TTF,A.TTF," becomes "B.TTF,A.TTF".
    failed.chop(1);
    DeleteFailBox(failed);
  }
}

// Runs inside the session opened by DoActive_Fonts. The row goes without a look at the reply, so
// the list shows what was asked for; a new listing shows what the printer holds.
void TFontsPage::DeleteFontByStandard() {
  const int row = SelectedRow();
  if (row >= 0) {
    SendLineRead(DplFontDeleteLine(RowFile(row), DplBytes()), kDplDeletePauseMs);
    delete w.lvFonts->takeTopLevelItem(row);
  }
  AskStorageSpace();
}

// The rows stay in place while the loop runs and are cleared together at the end, so counting
// upwards skips none.
void TFontsPage::DeleteAllFontByStandard() {
  for (int row = 0; row < w.lvFonts->topLevelItemCount(); ++row)
    SendLineRead(DplFontDeleteLine(RowFile(row), DplBytes()), kDplDeletePauseMs);
  w.lvFonts->clear();
  AskStorageSpace();
}

// ---- Test print ----

namespace {
// The TSPL and DPL test prints take the second entry as UTF-8. Any other entry, or no combo box at
// all, means ANSI.
bool SecondCharSet(const QComboBox* charSet) {
  return charSet && charSet->currentIndex() == 1;
}

QByteArray Encoded(const QString& text, bool utf8) {
  return utf8 ? text.toUtf8() : UnicodeToAnsi(text);
}

void WriteTest(const QByteArray& bytes) {
  if (SendTestLabel(bytes) != 0) {
    Box(BoxKind::Error, "_MSG_Title_Error", LangText(QStringLiteral("_Err_WriteData")));
  }
}
}  // namespace

// The font as the ZPL test label names it: drive and prefix, or the drive alone (the feature, or
// where the model asks for it), or the prefix alone.
QString TFontsPage::TestFontPath(bool resident, const QString& file, bool driveOnlyModel) {
  // For ARIAL.TTF in flash the three forms are E:E_ARIAL.TTF, E:ARIAL.TTF and E_ARIAL.TTF. The
  // order of the tests counts: a printer with both features gets the first form.
  const QString drive = resident ? QStringLiteral("R:") : QStringLiteral("E:");
  const QString prefix = resident ? QStringLiteral("R_") : QStringLiteral("E_");
  if (FeatureSupported("FTNNo_DownloadFonts_0_PrtTestTxt1")) return drive + prefix + file;
  if (FeatureSupported("FTNNo_DownloadFonts_0_PrtTestTxt2") || driveOnlyModel) return drive + file;
  return prefix + file;
}

void TFontsPage::btnTestFontClick() {
  if (o_.fontWindow) return TestInWindow();
  if (RefuseWhenPrinterBusy()) return;
  // The DPL and TSPL prints open a port session of their own, so both branches must leave before
  // this method opens one.
  if (DplLanguage()) return PrintFontsByDPLStandard();
  if (IsModelInList(AppliedModel(), DplImageModels) && gCurrentPpl.is("tspl"))
    return PrintFontsByTSPLStandard();
  const int row = SelectedRow();
  if (row < 0) return;
  TPortSession port;
  if (!port) return;
  // Whatever is not the RAM store is treated as flash.
  const bool resident = host_ && RowStore(row) == RamStoreName();
  const QString prefix = resident ? QStringLiteral("R_") : QStringLiteral("E_");
  const QString file = RowFile(row);

  // "0" is the double-byte set with ANSI text; any other set found is UTF-8; a text that names no
  // set keeps the UTF-8 declaration with ANSI text, as the printers have always been sent.
  int found = 0;
  const QString name =
      gKotugiVar && host_ && charSet_
          ? gKotugiVar->FindNameByValue(CharSetCombo()->currentText(), host_->CharSetList(), found)
          : QString();
  const bool doubleByte = found == 1 && name == QLatin1String("0");
  const bool utf8 = found == 1 && !doubleByte;
  const QString charSetLine = doubleByte ? QStringLiteral("^CI14") : QStringLiteral("^CI28");

  const QString fontPath =
      TestFontPath(resident, file, IsModelInList(AppliedModel(), FontTestDriveOnlyModels));

  const QString text = w.rtTestText->text();
  QString label;
  // The TSPL label names the font by prefix and file; the path with its drive is for the ZPL label
  // only.
  if (IsModelInList(AppliedModel(), FontTestTsplModels) && gCurrentPpl.is("tspl"))
    label = TsplFontTestLabel(prefix + file, text, false);
  else
    label = ZplFontTestLabel(charSetLine, fontPath, text);
  // The result is kept until the port is closed, so the error box does not hold the port open.
  const int32_t written = SendTestLabel(Encoded(label, utf8));
  port.Close();
  if (written != 0) ShowErrorBox(LangText(QStringLiteral("_Err_WriteData")));
}

void TFontsPage::PrintFontsByTSPLStandard() {
  const QString text = w.rtTestText->text();
  const int row = SelectedRow();
  // Only the test looks at the trimmed text. A text of nothing but blanks prints nothing, while
  // any other text goes out with its blanks kept.
  if (text.trimmed().isEmpty() || row < 0) return;
  TPortSession port;
  if (!port) return;
  const QString prefix = FontStorePrefix(RowStore(row), {RamStoreName(), FlashStoreName()});
  WriteTest(Encoded(TsplFontTestLabel(prefix + RowFile(row), text, true), SecondCharSet(CharSetCombo())));
}

void TFontsPage::PrintFontsByDPLStandard() {
  const QString text = w.rtTestText->text();
  const int row = SelectedRow();
  if (text.trimmed().isEmpty() || row < 0) return;
  TPortSession port;
  if (!port) return;
  // One flag decides both what the label declares and how its bytes are encoded; the two must
  // agree for the text to be readable.
  const bool utf8 = SecondCharSet(CharSetCombo());
  // Same rule as for the name in DownloadFontByStandard, so that the label asks for the font under
  // the name it was stored with. For my.font.ttf that is my.font, as only the last extension goes.
  const QString base = QFileInfo(RowFile(row)).completeBaseName();
  WriteTest(Encoded(DplFontTestLabel(base, text, utf8, DplBytes()), utf8));
}

void TFontsPage::lvFontsClick() {
  if (!w.btnTestFont) return;
  w.btnTestFont->setEnabled(SelectedRow() >= 0);
}

// ---- File choice and download ----

void TFontsPage::Button2Click() {
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  request.filter = NamedFilter("Lang_Filter_Fonts", o_.fileFilter);
  const QString path = ShowBox(request).text;
  // A cancelled dialog gives an empty path, and the file chosen before stays.
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  if (o_.nameMax > 0 && info.completeBaseName().size() > o_.nameMax)
    return ShowErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                            .replace(QStringLiteral("%s"), QString::number(o_.nameMax)));
  // A quote, a semicolon or a comma would end the name of the download command early.
  for (const QString& refused :
       {CheckAsciiFileName(info.fileName()), UnsendableFileNameText(info.fileName())})
    if (!refused.isEmpty()) return ShowErrorBox(refused);
  if (o_.choiceAsksStorage) {
    // The storage query below would cross the bytes of a run.
    if (RefuseWhenPrinterBusy()) return;
    // When the query fails, the field keeps its former path, so a file is not taken while the free
    // space is unknown.
    if (QueryStorageSpace()) w.txtFilePath_F->setText(path);
    return;
  }
  w.txtFilePath_F->setText(path);
}

void TFontsPage::btnDLFontClick() {
  // Three ways to send: the font window's packets, the page's own DPL chunks, or the shared
  // transfer, which gets the button to know that a font is meant.
  if (o_.fontWindow) return DownloadInWindow();
  if (DplLanguage()) return DownloadFontByStandard();
  // The transfer takes the font kind itself, once it knows no other run holds the printer.
  if (xfer_) xfer_->btnDLFileClick(w.btnDLFont);
}

// Tells only of the page's own packet run. A font that the main window sends through xfer_ does
// not count here.
bool TFontsPage::OwnDownloadRunning() const {
  return packets_->Running();
}

void TFontsPage::HideProgress() {
  w.lblProgressInfo_F->hide();
  w.proDLFont->hide();
}

// The same button starts and cancels. A start takes the claim, opens the port, reads the file,
// checks the space and only then begins the run; each failure on the way undoes just what has been
// done so far.
void TFontsPage::DownloadFontByStandard() {
  // The running download's press is its cancel, before anything else: the chunk on its way is let
  // finish, then the port is closed quietly.
  if (packets_->Running()) {
    // The claim moves into the callback, so closing the port later no longer depends on run_. The
    // caption and the bar can be reset at once, without waiting for the chunk.
    packets_->Stop([claim = run_.Take()] { TRunHold::EndQuietWith(claim); });
    w.btnDLFont->setText(TXferController::StartCaption());
    HideProgress();
    return;
  }
  const QString path = w.txtFilePath_F->text();
  if (path.isEmpty()) return;
  // The one question of a start.
  if (!run_.Begin()) return;
  const TRunScope scope(run_.Claim());
  // The button still has its start caption and no port is open, so giving back the claim is
  // enough. From the next step on, giveUp has to be used.
  if (!TRunHold::OpenPort()) {
    run_.Release();
    return;
  }
  w.btnDLFont->setText(TXferController::CancelCaption());
  // A start that ends here gives the button its start caption back: the next press starts.
  const auto giveUp = [this] {
    run_.End();
    w.btnDLFont->setText(TXferController::StartCaption());
  };
  QByteArray file;
  {
    // The block closes the file as soon as it has been read; the run works from memory and does
    // not need it.
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
      ShowErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
      return giveUp();
    }
    file = in.readAll();
  }
  // Compares with the free space last learned, without asking again. A font of exactly that size
  // is let through.
  if (static_cast<int64_t>(file.size()) > gFreeCapacity.load()) {
    Box(BoxKind::Error, "_MSG_Title_Warn", LangText(QStringLiteral("_E_MRS")));
    return giveUp();
  }
  // The command and the font, taken now into the run's own state.
  const QString name = QFileInfo(path).completeBaseName();
  gDplFontData = DplFontDownloadData(w.fontId->text(), name, file, DplBytes());
  TXferRun state = BeginTransferRun(gDplFontData, kDplFontChunk);
  state.fileName = name;
  // Must match the 2 used for the bar, both in the progress callback and in its maximum below.
  state.progressStep = 2;
  state.blockCount = DplFontChunkCount(state.fileSize);
  BeginTransferState(state);
  // With 5 chunks the bar runs to 10, and the third chunk puts it at 6.
  w.proDLFont->setMaximum(2 * state.blockCount);
  w.proDLFont->setValue(0);
  w.lblProgressInfo_F->show();
  w.proDLFont->show();
  // Comes last because it moves the state away, and nothing may read state afterwards. From here
  // the timer drives the run, and this method returns while the font is still on its way.
  packets_->Begin(run_.Claim(), std::move(state));
}

// The claim is kept until the error box returns; only then are the button and the progress display
// set back for a new start.
void TFontsPage::FailDpl(const QString& textKey) {
  ShowErrorBox(LangText(textKey));
  run_.End();
  w.btnDLFont->setText(TXferController::StartCaption());
  HideProgress();
}

void TFontsPage::EndDpl() {
  // Has to come before the listing below, which refuses while a run holds the printer and opens
  // its own session.
  run_.End();
  w.btnDLFont->setText(TXferController::StartCaption());
  // Lists the fonts anew, so the one just sent shows up and the free space is asked again for the
  // next size check.
  btnGetAllFontClick();
  HideProgress();
  Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("_DownloadSuccess")));
}
