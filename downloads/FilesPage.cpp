/*
 * Turns presses on the storage page into printer commands and keeps the list widgets in step with
 * the answers. The image and template handlers compare the sender with the page's buttons, refuse
 * while the printer is busy, open a port session and choose the command form from the model and
 * gCurrentPpl. Template rows index gTemplateNames, so the two must change together.
 * downloadStandardPPL converts a picture, sends it and takes an answered image listing, reported
 * through FImagesListed, as its confirmation. Bind must have supplied the file-type pointers
 * before the file choice or its controls are used.
 */
#include "downloads/FilesPage.h"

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

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/AutoTemplateWidgets.h"
#include "downloads/FontsPage.h"
#include "downloads/PageWords.h"
#include "downloads/XferController.h"
#include "downloads/xfer/FilesSnippets.h"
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

QStringList gTemplateNames;

namespace {

using dlwords::Box;
using dlwords::ErrorBox;
using dlwords::Feature;
using dlwords::Model;

// Pauses of the listings and deletes: what the printer needs to answer or to file the change.
constexpr int kZplListPauseMs = 2000;
constexpr int kDplFileListPauseMs = 50;
constexpr int kTsplListPauseMs = 2000;
constexpr uint32_t kFileDeletePauseMs = 800;
constexpr uint32_t kDeleteSecondReplyPauseMs = 1000;
constexpr uint32_t kAfterImageDownloadMs = 1000;
// Counts the base name without its extension. The refusal text in Button7Click spells the same 28
// as a literal, so both change together.
constexpr int kZplNameMax = 28;

// The reply of a delete: read and dropped, a refused delete is not reported.
void ReadUntilEndAndDrop(int size) {
  QByteArray buf(size, '\0');
  uint32_t count = 0;
  SdkPortReadEOF(buf.data(), 0, size, 0, size, count);
}

void ReadOnceAndDrop(int size) {
  QByteArray buf(size, '\0');
  uint32_t count = 0;
  SdkPortRead(buf.data(), size, count);
}

// The shown name of a stored one that carries its command language (label.zpl.prn -> label.prn).
QString WithoutLanguage(const QString& name) {
  // The cut counts from the end: 8 characters go and the last 4 come back. label.zpl.prn has 13,
  // so the first 5 stay and .prn follows. This fits only a three-letter language before a
  // three-letter extension.
  return name.left(name.size() - 8) + name.right(4);
}

// A list can have a current row that is not highlighted, so the row alone does not prove that the
// user chose something.
bool Selected(const QListWidget* list) {
  return list->currentRow() >= 0 && list->currentItem() && list->currentItem()->isSelected();
}

// Disables a button for the action and enables it again when the action leaves, also by an exception.
[[nodiscard]] auto DisabledUntilExit(QPushButton* button) {
  button->setEnabled(false);
  // The returned guard must be kept in a local variable; dropped, it would enable the button again
  // at once. The QPointer turns null if the button is destroyed during the action, and the guard
  // then does nothing.
  return qScopeGuard([b = QPointer<QPushButton>(button)] {
    if (b) b->setEnabled(true);
  });
}

}  // namespace

TFilesPage::TFilesPage(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("FilesPage"));
}

TFilesPage* FilesPageOf(QWidget& form) {
  return form.findChild<TFilesPage*>(QStringLiteral("FilesPage"), Qt::FindDirectChildrenOnly);
}

namespace {
// A null pointer leaves the default of TDplBytes for that byte. The bytes are fetched anew for
// each action, so a control-code set changed by a language read reaches the next command.
TDplBytes DplBytesOf(const TFilesForm& f) {
  TDplBytes b;
  if (f.FDplStxByte) b.stx = *f.FDplStxByte;
  if (f.FDplCrByte) b.cr = *f.FDplCrByte;
  if (f.FDplSohByte) b.soh = *f.FDplSohByte;
  return b;
}
}  // namespace

// ---- Images ----

void TFilesPage::ListImages() {
  const auto enable = DisabledUntilExit(w.btnGetAllImage);
  // Cleared before anything is sent, so a listing that gets no answer ends with 0 and not with the
  // result of the one before.
  FImagesListed = 0;
  QString drained;
  // Bytes still waiting from an earlier command would otherwise be read as the start of this
  // listing.
  DrainInput(drained);
  w.lsbImage->clear();
  const TStoreLang lang = StoreLanguage(Model(), gCurrentPpl);
  QStringList names;
  bool answered = false;
  switch (lang) {
    case TStoreLang::Zpl: {
      const bool grfOnly = ZplGrfOnly(Model(), gCmdGeneration);
      const QString answer = SendLineReadEtx(ZplListCommand(grfOnly), kZplListPauseMs);
      answered = !answer.isEmpty();
      names = ParseZplImageList(answer, grfOnly);
      break;
    }
    case TStoreLang::Dpl:
      // Here the parser itself decides whether the printer answered, through its second argument;
      // the other languages take any non-empty text as an answer.
      names =
          ParseDplImageList(SendLineReadEtx(DplListCommand(DplBytesOf(f_)), kDplFileListPauseMs), answered);
      break;
    case TStoreLang::Tspl: {
      const QString answer = SendLineRead(TsplListCommand(), kTsplListPauseMs);
      answered = !answer.isEmpty();
      names = ParseTsplImageList(answer);
      break;
    }
    case TStoreLang::Own:
    case TStoreLang::Epl: {
      const QString answer = GetValRead(QByteArray(kCmd_bitmaps));
      answered = !answer.isEmpty();
      if (answered) names = ParseOwnList(answer);
      break;
    }
  }
  w.lsbImage->addItems(names);
  // An answer that names no image still counts as answered: the list stays empty but the value is
  // -1. downloadStandardPPL depends on this difference.
  if (answered) FImagesListed = -1;
}

void TFilesPage::DoActive_Bitmap(QObject* sender) {
  // A listing would drain the answer of a block on its way, a delete cross its bytes.
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  const TStoreLang lang = StoreLanguage(Model(), gCurrentPpl);
  const TDplBytes dpl = DplBytesOf(f_);
  if (sender == w.btnGetAllImage) return ListImages();

  if (sender == w.btnPrintImage || sender == w.btnDelCurImage) {
    if (!Selected(w.lsbImage)) {
      // The port is not left open behind the box.
      port.Close();
      Box(BoxKind::Info, "_MSG_Title_Warn", LangText(QStringLiteral("msgSI")));
      return;
    }
    const int row = w.lsbImage->currentRow();
    const QString name = w.lsbImage->item(row)->text();
    if (sender == w.btnPrintImage) {
      // EPL has no branch of its own here and shares the printer's text commands with Own,
      // although its image download does have a label-language command.
      if (lang == TStoreLang::Zpl || lang == TStoreLang::Dpl || lang == TStoreLang::Tspl)
        SdkPortWrite(ImagePrintCommand(lang, name, dpl));
      else
        SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_bitmaps), name);
    } else {
      if (lang == TStoreLang::Zpl || lang == TStoreLang::Dpl || lang == TStoreLang::Tspl) {
        SendLine(ImageDeleteLine(lang, name, dpl));
        if (lang == TStoreLang::Zpl && f_.GetSpace) f_.GetSpace();
      } else {
        SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_bitmaps), name);
        // The text command is answered, so the printer gets 800 ms to file the change, then the
        // reply is read and leftovers are drained. Skipping this would leave the reply in front of
        // the next command's answer.
        plat::Sleep(kFileDeletePauseMs);
        ReadUntilEndAndDrop(256);
        QString drained;
        DrainInput(drained);
      }
      // takeItem hands the item over to the caller, which must delete it. The row goes without
      // asking the printer again, so only a new listing shows what is really stored.
      delete w.lsbImage->takeItem(row);
    }
    return;
  }

  if (sender == w.btnDelAllImage) {
    if (w.lsbImage->count() > 0) {
      QStringList names;
      for (int i = 0; i < w.lsbImage->count(); ++i) names.append(w.lsbImage->item(i)->text());
      if (lang == TStoreLang::Zpl || lang == TStoreLang::Dpl || lang == TStoreLang::Tspl) {
        for (const QString& line : ImageDeleteAllLines(lang, names, dpl)) SendLine(line);
      } else {
        // One delete goes out for each listed name, so an image missing from the list is not named
        // to the printer. The replies are not read one by one but drained together after the last
        // command.
        for (const QString& name : names) SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_bitmaps), name);
        QString drained;
        DrainInput(drained);
      }
      if (f_.GetSpace) f_.GetSpace();
      w.lsbImage->clear();
    }
  }
}

// ---- Templates ----

void TFilesPage::ReadTemplateList(int openPort, int) {
  // The session exists only for openPort 1. With another value the caller must already hold the
  // port open, as DoActive_Label does when it passes 2.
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
  // Empty parts are kept by the split, so a,,b gives three names and three rows, and row and index
  // stay equal.
  gTemplateNames = reply.split(QLatin1Char(','));
  w.lsbTemplate->clear();
  // The shortening touches only the shown text, and only for generation 2 without this feature.
  // gTemplateNames keeps the full name, which print and delete must send.
  const bool plain = Feature(FTNNo_Tmp_Find_FileNameWithPPLStyle__01_IsN);
  for (const QString& name : gTemplateNames)
    w.lsbTemplate->addItem(!plain && gCmdGeneration == 2 ? WithoutLanguage(name) : name);
}

void TFilesPage::DeleteSelectedTemplate() {
  const auto enable = DisabledUntilExit(w.btnDelCurTmp);
  const int row = w.lsbTemplate->currentRow();
  // value() yields an empty string for a row outside the list, where at() would be an invalid
  // access.
  SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_labels), gTemplateNames.value(row));
  plat::Sleep(kFileDeletePauseMs);
  ReadUntilEndAndDrop(256);
  // Models with this feature send a second reply later than the first. It is awaited and dropped
  // so that it does not mix with the next answer.
  if (Feature(FTNNo_Tmp_DelCur_PrtResStyle__01_IsN)) {
    plat::Sleep(kDeleteSecondReplyPauseMs);
    ReadOnceAndDrop(128);
  }
  // The name and the row leave at the same index; removing just one would make every later row
  // print or delete its neighbour.
  if (row >= 0 && row < gTemplateNames.size()) gTemplateNames.removeAt(row);
  delete w.lsbTemplate->takeItem(row);
}

void TFilesPage::DeleteAllTemplates() {
  const bool secondReply = Feature(FTNNo_Tmp_DelCur_PrtResStyle__01_IsN);
  // Rows stay in place until the loop ends, so index i keeps matching gTemplateNames. With the
  // second reply each template costs at least one second: 20 templates hold the caller for 20
  // seconds or more.
  for (int i = 0; i < w.lsbTemplate->count(); ++i) {
    SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_labels), gTemplateNames.value(i));
    if (secondReply) {
      plat::Sleep(kDeleteSecondReplyPauseMs);
      ReadOnceAndDrop(128);
    }
  }
  w.lsbTemplate->clear();
}

void TFilesPage::DoActive_Label(QObject* sender) {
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
      // Selected has already ruled out a negative row; this check covers the upper end before at()
      // is used.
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
  TAutoTemplateWidgets view(w.lsbAutoTmp, w.btnSwitchAutoform,
                            f_.FAutoformSwitchOnCaption ? *f_.FAutoformSwitchOnCaption : QString(),
                            f_.FAutoformSwitchOffCaption ? *f_.FAutoformSwitchOffCaption : QString());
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
  TPortSession port;
  if (!port) return false;
  if (IsModelInList(Model(), ZplImageModels)) {
    if (f_.ReadPrinterLanguage) f_.ReadPrinterLanguage();
    // A DPL printer on another control-code set gets its own bytes from the listings on.
    if (f_.PrinterLanguageChanged) f_.PrinterLanguageChanged();
    const QSignalBlocker quiet(w.ComboBox2);  // showing the language read is not a choice to write
    // The languages the printer offers, once the model application has listed them.
    if (gKotugiVar && !gKotugiVar->ProtocolList.isEmpty())
      gKotugiVar->FillComboFromListValues(w.ComboBox2, &gKotugiVar->ProtocolList);
    w.ComboBox2->setCurrentIndex(w.ComboBox2->findText(gCurrentPpl.value().toUpper(), Qt::MatchExactly));
  }
  // Decided after the language read above, which may have changed gCurrentPpl, so the font id
  // follows the language just read.
  const bool dpl = StoreLanguage(Model(), gCurrentPpl) == TStoreLang::Dpl;
  if (f_.fonts) f_.fonts->ShowDplFontId(dpl);
  return true;
}

void TFilesPage::Button7Click() {
  const bool pictures = w.cmbFileType->currentIndex() == *f_.FFileTypeBitmaps;
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  request.filter =
      pictures ? QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.pcx|*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.pcx")
               : QStringLiteral("*.prn|*.prn");
  const QString path = ShowBox(request).text;
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  const QString fileName = info.fileName();
  for (const QString& refused : {CheckAsciiFileName(fileName), UnsendableFileNameText(fileName)})
    if (!refused.isEmpty()) return ErrorBox(refused);
  if (pictures && StoreLanguage(Model(), gCurrentPpl) == TStoreLang::Zpl) {
    // completeBaseName keeps everything before the last dot: logo.png gives logo and passes,
    // logo.v2.png gives logo.v2 and is refused for its inner dot.
    const QString base = info.completeBaseName();
    if (base.size() > kZplNameMax)
      return ErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                          .replace(QStringLiteral("%s"), QStringLiteral("28")));
    if (base.contains(QLatin1Char('.'))) return ErrorBox(LangText(QStringLiteral("msgASCIIFileName")));
  }
  if (w.cmbFileType->currentIndex() == *f_.FFileTypeAutoform) {
    // Unlike the ZPL check, this limit counts the whole file name with its extension. It is 31
    // when gKotugiVar is null.
    const int max = gKotugiVar ? gKotugiVar->MaxFileNameLen : 31;
    if (fileName.size() > max)
      return ErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                          .replace(QStringLiteral("%s"), QString::number(max)));
  }
  // Reached only when every check has passed; a cancelled box or a refused name leaves the earlier
  // path in the field.
  w.txtFilePath->setText(path);
}

void TFilesPage::UpdateFileTypeControls() {
  const bool zplModel = IsModelInList(Model(), ZplImageModels);
  if (zplModel) {
    // The label must have its final size before its right edge is read. At x 409 a width of 80
    // ends at 488, so the combo moves to 492; a width of 50 would give 462, and the combo stays at
    // 466.
    w.lblPPL_File->move(409, 21);
    w.lblPPL_File->adjustSize();
    // The combo's place, moved right where the caption of a language is longer than the room.
    w.ComboBox2->move(std::max(466, w.lblPPL_File->geometry().right() + 4), 17);
  }
  // cmbPPL only carries the template language for the download; it is never shown beside
  // ComboBox2, where it would cover it.
  w.cmbPPL->hide();
  w.lblPPL_File->setVisible(zplModel);
  w.ComboBox2->setVisible(zplModel);
  const bool pictures = w.cmbFileType->currentIndex() == *f_.FFileTypeBitmaps;
  w.lblImageTimes->setVisible(pictures);
  w.cmbImageTimes->setVisible(pictures);
  // The name checks in Button7Click depend on the file type, so a path accepted for one type must
  // be chosen again for another.
  w.txtFilePath->clear();
}

void TFilesPage::cmbFileTypeChange() {
  UpdateFileTypeControls();
}

void TFilesPage::EnsureFileTypeSelected(bool refresh) {
  if (w.cmbFileType->currentIndex() >= 0) return;
  w.cmbFileType->setCurrentIndex(*f_.FFileTypeBitmaps);
  w.txtFilePath->clear();
  if (refresh) UpdateFileTypeControls();
}

void TFilesPage::ComboBox2Change() {
  if (RefuseWhenPrinterBusy()) {
    // Nothing was written: the combo shows the language in use again.
    const QSignalBlocker quiet(w.ComboBox2);
    w.ComboBox2->setCurrentIndex(w.ComboBox2->findText(gCurrentPpl.value().toUpper(), Qt::MatchExactly));
    return;
  }
  // The lists are emptied before the write and stay empty even if it fails; the user has to list
  // again.
  w.lsbImage->clear();
  w.lsbTemplate->clear();
  w.lsbAutoTmp->clear();
  // The write itself keeps the language in use, the new one only when the printer took it; the
  // combo then shows that one, so a failed write does not leave the choice looking set.
  if (f_.WritePrinterLanguage) f_.WritePrinterLanguage(w.ComboBox2);
  const QSignalBlocker quiet(w.ComboBox2);
  w.ComboBox2->setCurrentIndex(w.ComboBox2->findText(gCurrentPpl.value().toUpper(), Qt::MatchExactly));
}

// ---- Image download in a label language ----

bool TFilesPage::downloadStandardPPL() {
  QPushButton* button = f_.btnDLFile;
  // The caption is the state: a press while it reads cancel only restores the start caption and
  // sends nothing.
  if (button->text() == TXferController::CancelCaption()) {
    button->setText(TXferController::StartCaption());
    return false;
  }
  const QString source = w.txtFilePath->text();
  if (source.isEmpty()) return false;
  if (!QFile::exists(source)) {
    ErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
    return false;
  }
  TPortSession port;
  if (!port) return false;
  button->setText(TXferController::CancelCaption());
  // Ends a started download without success: the port is closed and the button can start again.
  // Exits before this point have not changed the caption.
  const auto giveUp = [&] {
    port.Close();
    button->setText(TXferController::StartCaption());
    return false;
  };

  const QString scratch = XferScratchBitmapPath();
  bool converted = false;
  try {
    // The width is checked only when the conversion succeeded, since the scratch bitmap is what it
    // measures.
    converted = ConvertImageToMonoBmp(source, scratch, w.cmbImageTimes->currentText().toDouble()) &&
                CheckBitmapWidth(scratch, gMaxPrintWidthDots);
  } catch (const std::exception&) {
    converted = false;  // its box has told the user
  }
  if (!converted) return giveUp();

  const TStoreLang lang = ImageDownloadLanguage(Model(), gCurrentPpl);
  const QString name =
      LabelImageName(QFileInfo(source).fileName(), lang, ZplGrfOnly(Model(), gCmdGeneration));
  gXferFileName = name;

  const QImage picture(scratch);
  const int width = picture.width();
  const int h = picture.height();
  // Bytes per row, rounded up to whole bytes: 200 dots give 25, 203 dots give 26.
  const int r = (width + 7) / 8;
  const QByteArray rows = MonoRows(picture);
  gXferData = lang == TStoreLang::Zpl ? EncodeZplRows(rows, width, h) : EncodeWhitePaddedRows(rows, width, h);
  gXferFileSize = static_cast<int32_t>(gXferData.size());

  QByteArray command;
  switch (lang) {
    case TStoreLang::Zpl:
      command = ZplDownloadCommand(name, gXferData, r);
      break;
    case TStoreLang::Dpl: {
      QFile file(scratch);
      if (!file.open(QIODevice::ReadOnly)) return giveUp();
      // DPL sends the scratch bitmap file as it is, so the encoded rows and their size set above
      // are replaced.
      gXferData = file.readAll();
      gXferFileSize = static_cast<int32_t>(gXferData.size());
      command = DplDownloadCommand(name, gXferData, DplBytesOf(f_));
      break;
    }
    case TStoreLang::Epl:
      command = EplDownloadCommand(name, gXferData);
      break;
    case TStoreLang::Tspl:
      // No model takes TSPL images today.
      command = TsplDownloadCommand(name, gXferData, width, h);
      break;
    case TStoreLang::Own:
      return giveUp();
  }
  if (SdkPortWrite(command) != 0) {
    // A download that did not leave must not end in a listing that looks like success.
    ErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    return giveUp();
  }

  // The printer gets a second to store the image before it is asked for its list.
  plat::Sleep(kAfterImageDownloadMs);
  DoActive_Bitmap(w.btnGetAllImage);
  // Only the fact of an answer is tested, not whether the new name is in the list.
  if (FImagesListed == 0) return false;  // the start caption stays the cancel caption, as before
  if (f_.GetSpace) f_.GetSpace();
  button->setText(TXferController::StartCaption());
  port.Close();
  Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("_DownloadSuccess")));
  return true;
}

void TFilesPage::ListImagesAgain() {
  DoActive_Bitmap(w.btnGetAllImage);
}

void TFilesPage::ListAutoTemplatesAgain() {
  DoActive_AutoTmp(w.btnGetAutoTmp);
}
