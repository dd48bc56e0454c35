/*
 * Runs the page where a printer's stored pictures, templates and auto-templates are listed,
 * printed and deleted, and where a file is chosen for download. A press on a list button reaches
 * one handler per list, which picks the action by the button. Pictures and templates are handled
 * here over a port session, auto-templates by their service. Picture commands depend on the store
 * language, worked out from the applied model and gCurrentPpl. Bind and Build must both have run
 * before a handler does. A picture download ends with a new listing, whose answer decides between
 * success and failure.
 */
#include "downloads/files/FilesPage.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "app/FileDialog.h"
#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "app/ui/WordWrapButton.h"
#include "downloads/DownloadServices.h"
#include "downloads/PageHost.h"
#include "downloads/PageWords.h"
#include "downloads/StorageSpace.h"
#include "downloads/autotemplates/AutoTemplateWidgets.h"
#include "downloads/files/XferController.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/xfer/FilesSnippets.h"
#include "downloads/xfer/PortSteps.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

// The template names as the printer reported them, row for row with lsbTemplate, which may show
// them shortened. Print and delete look the name up here by row, so a row reading label.prn can
// still send label.zpl.prn. Taking a row out of the list means taking the same index out here.
QStringList gTemplateNames;

namespace {

using dlwords::Box;

// Pauses of the listings and deletes: what the printer needs to answer or to file the change.
constexpr int kZplListPauseMs = 2000;
constexpr int kDplFileListPauseMs = 50;
constexpr int kTsplListPauseMs = 2000;
constexpr uint32_t kFileDeletePauseMs = 800;
constexpr uint32_t kDeleteSecondReplyPauseMs = 1000;
constexpr uint32_t kAfterImageDownloadMs = 1000;
constexpr int kZplNameMax = 28;

// The lists and the buttons under them: the listing, then print and delete, then delete all.
constexpr int kListTop = 160;
constexpr int kListHeight = 180;
constexpr int kButtonWidth = 98;
constexpr int kButtonHeight = 26;
// The half-width print and delete buttons have room for two lines of their captions.
constexpr int kTwoLineButtonHeight = 36;
// Two half-width buttons and this gap make 2 * 98 + 4 = 200, the width Build gives each list;
// change one and the buttons no longer line up with the list's edges.
constexpr int kButtonGap = 4;

// The shown name of a stored one that carries its command language (label.zpl.prn -> label.prn).
QString WithoutLanguage(const QString& name) {
  // The 8 cut from the end is a dot, three letters and .prn. For label.zpl.prn, 13 characters
  // long, the first 5 give label and the last 4 put .prn back.
  return name.left(name.size() - 8) + name.right(4);
}

bool Selected(const QListWidget* list) {
  // The current row alone is not enough: Qt can keep an item current after it has been deselected,
  // and such a row must not be printed or deleted.
  return list->currentRow() >= 0 && list->currentItem() && list->currentItem()->isSelected();
}

// Disables a button for the action and enables it again when the action leaves, also by an exception.
[[nodiscard]] auto DisabledUntilExit(QPushButton* button) {
  button->setEnabled(false);
  // The caller has to keep the result in a named local, since a discarded guard would enable the
  // button again at once. The QPointer turns null if the button is destroyed during the action,
  // and the guard then leaves it alone.
  return qScopeGuard([b = QPointer<QPushButton>(button)] {
    if (b) b->setEnabled(true);
  });
}

}  // namespace

namespace {

using ui::Make;
using ui::MakeLabel;
using ui::RightOf;

// A button under a list: row 0 (the listing) and the switch take the list's width, the others half.
QPushButton* ListButton(QWidget* parent, const char* name, int left, int row, bool wide = false) {
  // A long caption (the auto-template buttons in several languages) takes two lines in the button.
  auto* b = new TWordWrapButton(QString(), parent);
  b->setObjectName(QString::fromLatin1(name));
  const int heights[] = {kButtonHeight, kTwoLineButtonHeight, kButtonHeight};
  int top = kListTop + kListHeight + 6;
  // Adds up the rows above this one. The rows start at 160 + 180 + 6 = 346, then 346 + 26 + 4 =
  // 376, then 376 + 36 + 4 = 416. The last row ends at 442, just above the storage label at 450.
  for (int r = 0; r < row; ++r) top += heights[r] + kButtonGap;
  b->setGeometry(left, top, wide ? 2 * kButtonWidth + kButtonGap : kButtonWidth, heights[row]);
  return b;
}

// A text of the current language file, as the window's language step reads its own.
QString WindowText(const char* key) {
  return ReadLangString(gLangFileName, gLangId, QString::fromLatin1(key));
}

TDplBytes DplBytesOf(const TPageHost& host) {
  // The control bytes are fetched from the host for each use and not kept, so a change of the
  // control-code set is picked up by the next command.
  const TDplCodes codes = host.DplCodes();
  TDplBytes b;
  b.stx = codes.stx;
  b.cr = codes.cr;
  b.soh = codes.soh;
  return b;
}

}  // namespace

TFilesPage::TFilesPage(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("FilesPage"));
}

// Keeps only the addresses, so the host, the transfer controller and the fonts page must outlive
// this page.
void TFilesPage::Bind(TPageHost& host, TXferController& transfer, TFontsPage& fonts) {
  host_ = &host;
  transfer_ = &transfer;
  fonts_ = &fonts;
}

void TFilesPage::Build(QWidget* panel) {
  w.pnlFiles = panel;
  w.lblImageTimes = MakeLabel(panel, "lblImageTimes", 10, 14, QStringLiteral("lblImageTimes"));
  w.lblImageTimes->resize(90, 18);
  w.cmbImageTimes = Make<QComboBox>(panel, "cmbImageTimes", 103, 10, 80, 22);
  w.cmbImageTimes->addItems({QStringLiteral("1.0"), QStringLiteral("1.5"), QStringLiteral("2.0"),
                             QStringLiteral("2.5"), QStringLiteral("3.0")});
  w.lblPPL_File = MakeLabel(panel, "lblPPL_File", 200, 14, QStringLiteral("lblPPL_File"));
  w.lblPPL_File->resize(90, 18);
  w.cmbPPL = Make<QComboBox>(panel, "cmbPPL", 293, 10, 80, 22);
  w.cmbPPL->addItems(
      {QStringLiteral("ZPL"), QStringLiteral("DPL"), QStringLiteral("EPL"), QStringLiteral("TSPL")});
  w.fileTypeCaption = MakeLabel(panel, "lblFT_File", 10, 44, QStringLiteral("lblFT_File"));
  w.fileTypeCaption->resize(90, 18);
  w.cmbFileType = Make<QComboBox>(panel, "cmbFileType", 103, 40, 160, 22);
  w.filePathCaption = MakeLabel(panel, "lblFN_File", 10, 74, QStringLiteral("lblFN_File"));
  w.filePathCaption->resize(90, 18);
  w.txtFilePath = Make<QLineEdit>(panel, "txtFilePath", 103, 70, 420, 22);
  w.chooseFile = Make<QPushButton>(panel, "Button7", 560, 69, 80, 24);
  w.chooseFile->setText(QStringLiteral("..."));
  // The storage label stays empty until the printer told its free space.
  w.lblSpace_File = MakeLabel(panel, "lblSpace_File", 10, 450);
  w.lblSpace_File->resize(600, 18);
  ShowStorageOn(w.lblSpace_File);

  w.lsbImage = Make<QListWidget>(panel, "lsbImage", 10, kListTop, 200, 270);
  w.lsbTemplate = Make<QListWidget>(panel, "lsbTemplate", 222, kListTop, 200, 270);
  w.lsbAutoTmp = Make<QListWidget>(panel, "lsbAutoTmp", 434, kListTop, 200, 270);

  w.printerLanguage = Make<QComboBox>(panel, "ComboBox2", 466, 17, 80, 22);
  w.printerLanguage->addItems(
      {QStringLiteral("ZPL"), QStringLiteral("DPL"), QStringLiteral("EPL"), QStringLiteral("TSPL")});
  // No language is shown as chosen until GetPPl has read the one in use. UpdateFileTypeControls
  // decides whether the combo is visible.
  w.printerLanguage->setCurrentIndex(-1);
  w.printerLanguage->hide();

  // Each list with its buttons below it.
  for (QListWidget* list : {w.lsbImage, w.lsbTemplate, w.lsbAutoTmp})
    list->resize(list->width(), kListHeight);
  // The second half-width button starts 98 + 4 = 102 to the right of its list's left edge and so
  // ends flush with the list at 200.
  const int half = kButtonWidth + 4;
  const int image = w.lsbImage->x();
  const int tmp = w.lsbTemplate->x();
  const int autoTmp = w.lsbAutoTmp->x();
  w.btnGetAllImage = ListButton(panel, "btnGetAllImage", image, 0, true);
  w.btnPrintImage = ListButton(panel, "btnPrintImage", image, 1);
  w.btnDelCurImage = ListButton(panel, "btnDelCurImage", image + half, 1);
  w.btnDelAllImage = ListButton(panel, "btnDelAllImage", image, 2, true);
  w.btnGetAllTmp = ListButton(panel, "btnGetAllTmp", tmp, 0, true);
  w.btnPrintTmp = ListButton(panel, "btnPrintTmp", tmp, 1);
  w.btnDelCurTmp = ListButton(panel, "btnDelCurTmp", tmp + half, 1);
  w.btnDelAllTmp = ListButton(panel, "btnDelAllTmp", tmp, 2, true);
  w.btnGetAutoTmp = ListButton(panel, "btnGetAutoTmp", autoTmp, 0, true);
  w.btnPrintAutoTmp = ListButton(panel, "btnPrintAutoTmp", autoTmp, 1);
  w.btnDeleteAutoTmp = ListButton(panel, "btnDeleteAutoTmp", autoTmp + half, 1);
  w.btnSwitchAutoform = ListButton(panel, "btnSwitchAutoform", autoTmp, 2, true);
  // Comes last because the connections need the widgets created above.
  Connect();
}

// Each list's buttons share one handler, and the captured button tells it which action was meant.
// The combos are connected by activated, which Qt emits for a user's pick only, so setting an
// index from code neither clears the file path nor writes a language to the printer.
void TFilesPage::Connect() {
  for (QPushButton* b : {w.btnGetAllImage, w.btnPrintImage, w.btnDelCurImage, w.btnDelAllImage})
    ConnectGuarded(b, &QPushButton::clicked, this, "frmSetTool.DoActive_Bitmap",
                   [this, b] { DoActive_Bitmap(b); });
  for (QPushButton* b : {w.btnGetAllTmp, w.btnPrintTmp, w.btnDelCurTmp, w.btnDelAllTmp})
    ConnectGuarded(b, &QPushButton::clicked, this, "frmSetTool.DoActive_Label",
                   [this, b] { DoActive_Label(b); });
  for (QPushButton* b : {w.btnGetAutoTmp, w.btnPrintAutoTmp, w.btnDeleteAutoTmp, w.btnSwitchAutoform})
    ConnectGuarded(b, &QPushButton::clicked, this, "frmSetTool.DoActive_AutoTmp",
                   [this, b] { DoActive_AutoTmp(b); });
  ConnectGuarded(w.chooseFile, &QPushButton::clicked, this, "frmSetTool.Button7Click",
                 [this] { chooseFileClick(); });
  ConnectGuarded(w.cmbFileType, &QComboBox::activated, this, "frmSetTool.cmbFileTypeChange",
                 [this] { cmbFileTypeChange(); });
  ConnectGuarded(w.printerLanguage, &QComboBox::activated, this, "frmSetTool.ComboBox2Change",
                 [this] { printerLanguageChange(); });
}

// ---- The window's steps ----

void TFilesPage::FillFileTypeList() {
  // Two names of the chosen model are needed: the canonical one decides which file types exist,
  // the shown one whether the template buttons are usable.
  const QString shown = host_->ChosenModelShown();
  const QString canonical = host_->ChosenModel();
  QPushButton* const pictureButtons[] = {w.btnGetAllImage, w.btnPrintImage, w.btnDelCurImage,
                                         w.btnDelAllImage};
  {
    // Emptying and refilling the combo moves its index several times; the blocker keeps these
    // steps from being signalled as changes.
    const QSignalBlocker block(w.cmbFileType);
    // What a compact model locked is open again for the next model.
    w.cmbFileType->setEnabled(true);
    for (QPushButton* b : pictureButtons) b->setEnabled(true);
    w.cmbFileType->clear();
    w.cmbFileType->addItem(WindowText("cmbFileType_1"));
    w.cmbFileType->addItem(WindowText("cmbFileType_2"));
    // The order of the entries matters, because other methods compare the combo's index with the
    // host's file kinds. The auto-template entry comes third, so leaving it out does not shift the
    // two before it.
    if (FeatureSupported(FTNNo_Tmp_AutoTmp_SupportStyle__02_IsN) ||
        IsModelInList(canonical, FirstFamilyWithEmptyModels)) {
      // Pictures and templates only.
    } else if (!IsModelInList(canonical, CompactModels)) {
      w.cmbFileType->addItem(WindowText("cmbFileType_3"));
    } else {
      // The compact models keep no pictures: templates only.
      for (QPushButton* b : pictureButtons) b->setEnabled(false);
      // Index 1 is the template entry added second above. The combo is then locked on it, and the
      // controls are brought in line at once because no user pick will do it.
      w.cmbFileType->setCurrentIndex(1);
      w.cmbFileType->setEnabled(false);
      // The window's steps reach the page's file-type controls through the download services.
      DownloadServices().UpdateFileTypeControls(*this);
    }
  }
  const bool templates = !IsModelInList(shown, TemplateButtonsOffShownModels);
  for (QPushButton* b : {w.btnGetAllTmp, w.btnPrintTmp, w.btnDelCurTmp, w.btnDelAllTmp, w.btnGetAutoTmp,
                         w.btnPrintAutoTmp, w.btnDeleteAutoTmp, w.btnSwitchAutoform})
    b->setEnabled(templates);
  // Must follow the refill: it acts only when no entry is current, and then falls back to
  // pictures.
  DownloadServices().EnsureFileTypeSelected(*this, true);
}

void TFilesPage::ApplyLanguage() {
  const auto text = [](const char* key) { return LangFileText(QString::fromLatin1(key)); };
  w.lblImageTimes->setText(text("lblImageTimes"));
  w.lblPPL_File->setText(text("lblPPL_File"));
  w.fileTypeCaption->setText(text("lblDFUType"));
  w.filePathCaption->setText(text("lblSelectFile"));
  const std::pair<QPushButton*, const char*> buttons[] = {
      {w.btnGetAllImage, "btnGetAllImage"},     {w.btnPrintImage, "btnPrintImage"},
      {w.btnDelCurImage, "btnDelCurImage"},     {w.btnDelAllImage, "btnDelAllImage"},
      {w.btnGetAllTmp, "btnGetAllTmp"},         {w.btnPrintTmp, "btnPrintTmp"},
      {w.btnDelCurTmp, "btnDelCurTmp"},         {w.btnDelAllTmp, "btnDelAllTmp"},
      {w.btnGetAutoTmp, "btnGetAutoTmp"},       {w.btnPrintAutoTmp, "btnPrintAutoTmp"},
      {w.btnDeleteAutoTmp, "btnDeleteAutoTmp"}, {w.btnSwitchAutoform, "btnSwitchAutoform"},
  };
  for (const auto& [button, key] : buttons) button->setText(text(key));
  if (transfer_) transfer_->ShowStartCaption();
  // The file types are texts of the language file too, so the list is built anew, which also sets
  // again which buttons the chosen model allows.
  FillFileTypeList();
}

QWidget* TFilesPage::ChooseFileButton() const {
  return w.chooseFile;
}

// The index is meant to be compared with the host's file kinds; it is -1 while nothing is
// selected.
int TFilesPage::FileTypeIndex() const {
  return w.cmbFileType->currentIndex();
}

QString TFilesPage::FilePath() const {
  return w.txtFilePath->text();
}

QString TFilesPage::ImageScaleText() const {
  return w.cmbImageTimes->currentText();
}

void TFilesPage::PlaceBesideCaptions() {
  // Caption widths change with the language, so the fields are placed from where their captions
  // end and keep their own height on the page.
  w.cmbImageTimes->move(RightOf(w.lblImageTimes) + 3, w.cmbImageTimes->y());
  w.cmbPPL->move(RightOf(w.lblPPL_File) + 3, w.cmbPPL->y());
  w.cmbFileType->move(RightOf(w.fileTypeCaption) + 3, w.cmbFileType->y());
  // The path field takes the room up to the choose button. With a caption ending at 100 and the
  // button at 560 it starts at 103, is 560 - 100 - 5 = 455 wide and ends at 558, two pixels short
  // of the button.
  w.txtFilePath->setGeometry(RightOf(w.filePathCaption) + 3, w.txtFilePath->y(),
                             w.chooseFile->x() - RightOf(w.filePathCaption) - 5, w.txtFilePath->height());
}

void TFilesPage::ResetChoices() {
  // Index 0 is the scale 1.0 and the language ZPL.
  w.cmbImageTimes->setCurrentIndex(0);
  w.cmbPPL->setCurrentIndex(0);
}

void TFilesPage::HideSpaceCaption() {
  w.lblSpace_File->hide();
}

// ---- Images ----

void TFilesPage::ListImages() {
  const auto enable = DisabledUntilExit(w.btnGetAllImage);
  // Stays 0 unless the printer answers and becomes -1 when it does. downloadStandardPPL reads it
  // after its own listing to tell a silent printer from one that answered.
  FImagesListed = 0;
  QString drained;
  // Bytes left over from an earlier exchange would otherwise be read as the start of this listing.
  DrainInput(drained);
  w.lsbImage->clear();
  // Expects the port to be open already; DoActive_Bitmap holds the session around this call.
  const TStoreLang lang = StoreLanguage(AppliedModel(), gCurrentPpl);
  QStringList names;
  bool answered = false;
  switch (lang) {
    case TStoreLang::Zpl: {
      const bool grfOnly = ZplGrfOnly(AppliedModel(), gCmdGeneration);
      const QString answer = SendLineReadEtx(ZplListCommand(grfOnly), kZplListPauseMs);
      // Whether an answer came is kept apart from the names, since a printer without pictures may
      // answer with a list that yields no names and has still been listed.
      answered = !answer.isEmpty();
      names = ParseZplImageList(answer, grfOnly);
      break;
    }
    case TStoreLang::Dpl:
      // The parser sets the flag itself here, as the raw answer is not kept for a test afterwards.
      names = ParseDplImageList(SendLineReadEtx(DplListCommand(DplBytesOf(*host_)), kDplFileListPauseMs),
                                answered);
      break;
    case TStoreLang::Tspl: {
      const QString answer = SendLineRead(TsplListCommand(), kTsplListPauseMs);
      answered = !answer.isEmpty();
      names = ParseTsplImageList(answer);
      break;
    }
    case TStoreLang::Own:
    case TStoreLang::Epl: {
      // Both languages ask for the stored bitmaps by a value query instead of a listing command of
      // their own.
      const QString answer = GetValRead(QByteArray(kCmd_bitmaps));
      answered = !answer.isEmpty();
      if (answered) names = ParseOwnList(answer);
      break;
    }
  }
  w.lsbImage->addItems(names);
  if (answered) FImagesListed = -1;
}

// Picks the action by the button and the command form by the store language: ZPL, DPL and TSPL
// have print and delete lines of their own, while the other two use the general print and delete
// commands with the bitmap kind and the name. The download calls it too, with the listing button
// as sender, so a listing after a download follows the same path as a press.
void TFilesPage::DoActive_Bitmap(QObject* sender) {
  // A listing would drain the answer of a block on its way, a delete cross its bytes.
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  const TStoreLang lang = StoreLanguage(AppliedModel(), gCurrentPpl);
  const TDplBytes dpl = DplBytesOf(*host_);
  if (sender == w.btnGetAllImage) return ListImages();

  if (sender == w.btnPrintImage || sender == w.btnDelCurImage) {
    if (!Selected(w.lsbImage)) {
      // The port is not left open behind the box.
      port.Close();
      Box(BoxKind::Info, "_MSG_Title_Warn", LangText(QStringLiteral("msgSI")));
      return;
    }
    // The row is kept because the same index is taken out of the list once the delete has been
    // sent.
    const int row = w.lsbImage->currentRow();
    const QString name = w.lsbImage->item(row)->text();
    if (sender == w.btnPrintImage) {
      if (lang == TStoreLang::Zpl || lang == TStoreLang::Dpl || lang == TStoreLang::Tspl)
        SendImagePrint(lang, name, dpl);
      else
        SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_bitmaps), name);
    } else {
      if (lang == TStoreLang::Zpl || lang == TStoreLang::Dpl || lang == TStoreLang::Tspl) {
        SendLine(ImageDeleteLine(lang, name, dpl));
        if (lang == TStoreLang::Zpl) AskStorageSpace();
      } else {
        SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_bitmaps), name);
        // The printer gets 800 ms to file the change before its reply is read and dropped; what is
        // still waiting is then drained so that the next query does not take it for its own
        // answer.
        plat::Sleep(kFileDeletePauseMs);
        ReadReplyToEndAndDrop(256);
        QString drained;
        DrainInput(drained);
      }
      // The row goes without asking the printer for a new list, and the item is deleted here
      // because takeItem gives up its ownership.
      delete w.lsbImage->takeItem(row);
    }
    return;
  }

  if (sender == w.btnDelAllImage) {
    if (w.lsbImage->count() > 0) {
      // The names are collected first because the delete lines are built from the whole set at
      // once. They come from the list as shown, so pictures stored since the last listing are not
      // among them. With an empty list nothing is sent.
      QStringList names;
      for (int i = 0; i < w.lsbImage->count(); ++i) names.append(w.lsbImage->item(i)->text());
      if (lang == TStoreLang::Zpl || lang == TStoreLang::Dpl || lang == TStoreLang::Tspl) {
        for (const QString& line : ImageDeleteAllLines(lang, names, dpl)) SendLine(line);
      } else {
        for (const QString& name : names) SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_bitmaps), name);
        QString drained;
        DrainInput(drained);
      }
      AskStorageSpace();
      w.lsbImage->clear();
    }
  }
}

// ---- Templates ----

void TFilesPage::ReadTemplateList(int openPort, int) {
  // With openPort 1 the method opens a session of its own; with another value the caller must
  // already hold the port, as DoActive_Label does when it passes 2. The second argument is not
  // used. The optional keeps the session alive to the end of the method.
  std::optional<TPortSession> port;
  if (openPort == 1) {
    port.emplace();
    if (!*port) return;
  }
  const QString reply = GetValRead(QByteArray(kCmd_labels));
  if (reply.isEmpty()) {
    w.lsbTemplate->clear();
    if (port) port->Keep();  // an empty answer leaves the port open
    return;
  }
  // The reply is one line of names parted by commas: a.prn,b.prn gives rows 0 and 1. The full
  // names are stored before the list is filled, since the list may show them without their
  // language.
  gTemplateNames = reply.split(QLatin1Char(','));
  w.lsbTemplate->clear();
  const bool plain = FeatureSupported(FTNNo_Tmp_Find_FileNameWithPPLStyle__01_IsN);
  for (const QString& name : gTemplateNames)
    w.lsbTemplate->addItem(!plain && gCmdGeneration == 2 ? WithoutLanguage(name) : name);
}

// Expects an open port and a selected row, both checked by DoActive_Label. The stored name is
// sent, not the shown one, and the reply has to be taken off the port before the next command.
void TFilesPage::DeleteSelectedTemplate() {
  const auto enable = DisabledUntilExit(w.btnDelCurTmp);
  const int row = w.lsbTemplate->currentRow();
  SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_labels), gTemplateNames.value(row));
  plat::Sleep(kFileDeletePauseMs);
  ReadReplyToEndAndDrop(256);
  if (FeatureSupported(FTNNo_Tmp_DelCur_PrtResStyle__01_IsN)) {
    // Some models send a second reply to a delete. It is awaited for another second and dropped,
    // or it would be read as the answer to the next query.
    plat::Sleep(kDeleteSecondReplyPauseMs);
    ReadReplyAndDrop(128);
  }
  // The name and the row leave together. With names A, B, C and row 1 deleted, C moves to row 1 in
  // both; were only one of them shortened, the next print or delete would pick the wrong template.
  if (row >= 0 && row < gTemplateNames.size()) gTemplateNames.removeAt(row);
  delete w.lsbTemplate->takeItem(row);
}

void TFilesPage::DeleteAllTemplates() {
  const bool secondReply = FeatureSupported(FTNNo_Tmp_DelCur_PrtResStyle__01_IsN);
  // Rows stay in place while the commands go out, so each index still finds its stored name; the
  // list is emptied only after the last delete has been sent.
  for (int i = 0; i < w.lsbTemplate->count(); ++i) {
    SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_labels), gTemplateNames.value(i));
    if (secondReply) {
      plat::Sleep(kDeleteSecondReplyPauseMs);
      ReadReplyAndDrop(128);
    }
  }
  w.lsbTemplate->clear();
}

void TFilesPage::DoActive_Label(QObject* sender) {
  // Asked before the port is opened, so that a running transfer is not disturbed by a listing or a
  // delete.
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  if (sender == w.btnGetAllTmp) {
    ReadTemplateList(2, 1);
  } else if (sender == w.btnDelAllTmp) {
    DeleteAllTemplates();
  } else if (sender == w.btnPrintTmp || sender == w.btnDelCurTmp) {
    if (!Selected(w.lsbTemplate)) {
      port.Close();
      Box(BoxKind::Info, "_MSG_Title_Warn", LangText(QStringLiteral("msgSM")));
      return;
    }
    const int row = w.lsbTemplate->currentRow();
    if (sender == w.btnPrintTmp) {
      // The row comes from the list but the name from gTemplateNames, and at() must not be called
      // past its end.
      if (row < gTemplateNames.size())
        SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_labels), gTemplateNames.at(row));
    } else {
      DeleteSelectedTemplate();
    }
  }
}

// ---- Auto-templates ----

void TFilesPage::DoActive_AutoTmp(QObject* sender) {
  // The list and the switch button as the service sees them, with the captions the window shows now.
  TAutoTemplateWidgets view(w.lsbAutoTmp, w.btnSwitchAutoform, host_->AutoformSwitchOnCaption(),
                            host_->AutoformSwitchOffCaption());
  // The port is not opened here; each action is handed to the service, which works on the widgets
  // through the view. The service is a member and lives on between presses, while the view exists
  // for this one only.
  if (sender == w.btnGetAutoTmp)
    FAutoTemplates.List(view);
  else if (sender == w.btnSwitchAutoform)
    FAutoTemplates.Switch(view);
  else if (sender == w.btnPrintAutoTmp)
    FAutoTemplates.Print(view);
  else if (sender == w.btnDeleteAutoTmp)
    FAutoTemplates.Delete(view);
}

// ---- Command language, file choice, file-type controls ----

bool TFilesPage::GetPPl() {
  // Entering the page while a run holds the printer asks nothing.
  if (PrinterBusy()) return false;
  // False means the printer was not asked, because a run holds it or the port did not open; the
  // language shown so far then stays.
  TPortSession port;
  if (!port) return false;
  if (IsModelInList(AppliedModel(), ZplImageModels)) {
    host_->ReadPrinterLanguage();
    // A DPL printer on another control-code set gets its own bytes from the listings on.
    host_->PrinterLanguageChanged();
    const QSignalBlocker quiet(w.printerLanguage);  // showing the language read is not a choice to write
    // The languages the printer offers, once the model application has listed them.
    if (gKotugiVar && !gKotugiVar->ProtocolList.isEmpty())
      gKotugiVar->FillComboFromListValues(w.printerLanguage, &gKotugiVar->ProtocolList);
    // The language is put in upper case to match the entries. One that is not offered gives -1,
    // which leaves the combo without a selection.
    w.printerLanguage->setCurrentIndex(
        w.printerLanguage->findText(gCurrentPpl.value().toUpper(), Qt::MatchExactly));
  }
  // Worked out after the read above, so the fonts page follows the language just read and not the
  // earlier one.
  const bool dpl = StoreLanguage(AppliedModel(), gCurrentPpl) == TStoreLang::Dpl;
  fonts_->ShowDplFontId(dpl);
  return true;
}

// The path reaches txtFilePath only after every check has passed, so a cancelled dialog or a
// refused name leaves the earlier choice in place. Which checks apply depends on the file type
// chosen now.
void TFilesPage::chooseFileClick() {
  const bool pictures = w.cmbFileType->currentIndex() == host_->FileKinds().bitmaps;
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  request.filter =
      pictures ? NamedFilter("Lang_Filter_Pictures", QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.pcx"))
               : NamedFilter("Lang_Filter_Templates", QStringLiteral("*.prn"));
  const QString path = ShowBox(request).text;
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  const QString fileName = info.fileName();
  for (const QString& refused : {CheckAsciiFileName(fileName), UnsendableFileNameText(fileName)})
    if (!refused.isEmpty()) return ShowErrorBox(refused);
  if (pictures && StoreLanguage(AppliedModel(), gCurrentPpl) == TStoreLang::Zpl) {
    // For ZPL pictures the limit covers the name without its extension. completeBaseName cuts at
    // the last dot only, so logo.png gives logo and passes, while logo.v2.png gives logo.v2 and is
    // refused for the dot left in it. The 28 in the message is written out separately and must be
    // changed together with kZplNameMax.
    const QString base = info.completeBaseName();
    if (base.size() > kZplNameMax)
      return ShowErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                              .replace(QStringLiteral("%s"), QStringLiteral("28")));
    if (base.contains(QLatin1Char('.'))) return ShowErrorBox(LangText(QStringLiteral("msgASCIIFileName")));
  }
  if (w.cmbFileType->currentIndex() == host_->FileKinds().autoform) {
    // Here the whole file name counts, extension included: label.prn is 9 characters. Until the
    // printer's own limit is available, 31 is used.
    const int max = gKotugiVar ? gKotugiVar->MaxFileNameLen : 31;
    if (fileName.size() > max)
      return ShowErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                              .replace(QStringLiteral("%s"), QString::number(max)));
  }
  w.txtFilePath->setText(path);
}

void TFilesPage::UpdateFileTypeControls() {
  const bool zplModel = IsModelInList(AppliedModel(), ZplImageModels);
  if (zplModel) {
    w.lblPPL_File->move(409, 21);
    w.lblPPL_File->adjustSize();
    // The combo's place, moved right where the caption of a language is longer than the room.
    w.printerLanguage->move(std::max(466, w.lblPPL_File->geometry().right() + 4), 17);
  }
  // cmbPPL only carries the template language for the download; it is never shown beside the
  // printer's language combo, where it would cover it.
  w.cmbPPL->hide();
  w.lblPPL_File->setVisible(zplModel);
  w.printerLanguage->setVisible(zplModel);
  // The scale applies to pictures only, so its caption and combo are shown for that file type
  // alone.
  const bool pictures = w.cmbFileType->currentIndex() == host_->FileKinds().bitmaps;
  w.lblImageTimes->setVisible(pictures);
  w.cmbImageTimes->setVisible(pictures);
  // A path accepted for one file type has not passed the checks of another, so a change of type
  // asks for a new choice.
  w.txtFilePath->clear();
}

void TFilesPage::cmbFileTypeChange() {
  UpdateFileTypeControls();
}

void TFilesPage::EnsureFileTypeSelected(bool refresh) {
  // An existing choice is kept together with its path; only a combo without a selection is set to
  // pictures. Without refresh the controls are left as they are, for a caller that updates them
  // itself.
  if (w.cmbFileType->currentIndex() >= 0) return;
  w.cmbFileType->setCurrentIndex(host_->FileKinds().bitmaps);
  w.txtFilePath->clear();
  if (refresh) UpdateFileTypeControls();
}

void TFilesPage::printerLanguageChange() {
  if (RefuseWhenPrinterBusy()) {
    // Nothing was written: the combo shows the language in use again.
    const QSignalBlocker quiet(w.printerLanguage);
    w.printerLanguage->setCurrentIndex(
        w.printerLanguage->findText(gCurrentPpl.value().toUpper(), Qt::MatchExactly));
    return;
  }
  // The lists were read under the language used so far, so they are emptied before the write and
  // stay empty until the user lists again, also when the write fails.
  w.lsbImage->clear();
  w.lsbTemplate->clear();
  w.lsbAutoTmp->clear();
  // The write itself keeps the language in use, the new one only when the printer took it; the
  // combo then shows that one, so a failed write does not leave the choice looking set.
  host_->WritePrinterLanguage(w.printerLanguage);
  const QSignalBlocker quiet(w.printerLanguage);
  w.printerLanguage->setCurrentIndex(
      w.printerLanguage->findText(gCurrentPpl.value().toUpper(), Qt::MatchExactly));
}

// ---- Image download in a label language ----

bool TFilesPage::downloadStandardPPL() {
  // The button's caption is also the state of the run: a press while it shows the cancel caption
  // only puts the start caption back. Every way out after the port is open must therefore restore
  // it, or the next press would count as a cancel. The result is true only when the command was
  // sent and the listing counted as answered.
  QPushButton* button = transfer_->DownloadButton();
  if (button->text() == TXferController::CancelCaption()) {
    button->setText(TXferController::StartCaption());
    return false;
  }
  const QString source = w.txtFilePath->text();
  if (source.isEmpty()) return false;
  if (!QFile::exists(source)) {
    ShowErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
    return false;
  }
  TPortSession port;
  if (!port) return false;
  button->setText(TXferController::CancelCaption());
  // The shared way out of a failed step: it frees the port, restores the caption and returns the
  // false that the caller passes on.
  const auto giveUp = [&] {
    port.Close();
    button->setText(TXferController::StartCaption());
    return false;
  };

  const QString scratch = XferScratchBitmapPath();
  bool converted = false;
  try {
    converted = ConvertImageToMonoBmp(source, scratch, w.cmbImageTimes->currentText().toDouble()) &&
                CheckBitmapWidth(scratch, gMaxPrintWidthDots);
  } catch (const std::exception&) {
    converted = false;  // its box has told the user
  }
  if (!converted) return giveUp();

  const TStoreLang lang = ImageDownloadLanguage(AppliedModel(), gCurrentPpl);
  const QString name =
      LabelImageName(QFileInfo(source).fileName(), lang, ZplGrfOnly(AppliedModel(), gCmdGeneration));

  const QImage picture(scratch);
  const int width = picture.width();
  const int h = picture.height();
  // Bytes per row, rounded up to whole bytes: 100 dots give 107 / 8 = 13, while 96 dots give
  // exactly 12. Plain division would lose the last dots of a row.
  const int r = (width + 7) / 8;
  const QByteArray rows = MonoRows(picture);
  // The data of this one command, the start's own.
  QByteArray data =
      lang == TStoreLang::Zpl ? EncodeZplRows(rows, width, h) : EncodeWhitePaddedRows(rows, width, h);

  QByteArray command;
  switch (lang) {
    case TStoreLang::Zpl:
      command = ZplDownloadCommand(name, data, r);
      break;
    case TStoreLang::Dpl: {
      QFile file(scratch);
      if (!file.open(QIODevice::ReadOnly)) return giveUp();
      // DPL sends the scratch bitmap file itself, so the encoded rows are replaced; the transfer
      // state set up below then describes these bytes.
      data = file.readAll();
      command = DplDownloadCommand(name, data, DplBytesOf(*host_));
      break;
    }
    case TStoreLang::Epl:
      command = EplDownloadCommand(name, data);
      break;
    case TStoreLang::Tspl:
      // No model takes TSPL images today.
      command = TsplDownloadCommand(name, data, width, h);
      break;
    case TStoreLang::Own:
      return giveUp();
  }
  // The shared transfer state is filled in with the data, name and kind before the command is
  // sent.
  TXferRun state = BeginTransferRun(data, kDefaultBlockSize);
  state.fileName = name;
  state.kind = QString::fromLatin1(kKindBitmaps);
  BeginTransferState(state);
  if (SendImageDownload(command) != 0) {
    // A download that did not leave must not end in a listing that looks like success.
    ShowErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    return giveUp();
  }

  // The printer gets a second to store the picture before it is asked for its list.
  plat::Sleep(kAfterImageDownloadMs);
  DoActive_Bitmap(w.btnGetAllImage);
  // No listing: no success box, but the next press starts anew.
  if (FImagesListed == 0) {
    button->setText(TXferController::StartCaption());
    return false;
  }
  AskStorageSpace();
  button->setText(TXferController::StartCaption());
  port.Close();
  Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("_DownloadSuccess")));
  return true;
}

// Goes the way of a press on the listing button, so it too is refused while the printer is busy
// and opens its own port session.
void TFilesPage::ListImagesAgain() {
  DoActive_Bitmap(w.btnGetAllImage);
}

// Runs the service's listing as the button does, with a fresh view of the list and the captions
// shown now.
void TFilesPage::ListAutoTemplatesAgain() {
  DoActive_AutoTmp(w.btnGetAutoTmp);
}
