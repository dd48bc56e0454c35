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

// Pauses of the listings and deletes: what the printer needs to answer or to file the change.
constexpr int kZplListPauseMs = 2000;
constexpr int kDplListPauseMs = 50;
constexpr int kTsplListPauseMs = 2000;
constexpr uint32_t kDeletePauseMs = 800;
constexpr uint32_t kDeleteSecondReplyPauseMs = 1000;
constexpr uint32_t kAfterImageDownloadMs = 1000;
constexpr int kZplNameMax = 28;
const QString& kKeySwitchModels = KeyFrameOnlyModels;

QString Model() {
  return gKotugiVar ? gKotugiVar->GetPrtModel() : QString();
}

bool Feature(const QString& name) {
  QString list;
  return IsFtnSupported(name, list);
}

void Box(BoxKind kind, const char* titleKey, const QString& text) {
  BoxRequest box;
  box.kind = kind;
  box.title = LangText(QString::fromLatin1(titleKey));
  box.text = text;
  ShowBox(box);
}

void ErrorBox(const QString& text) {
  Box(BoxKind::Error, "_MSG_Title_Error", text);
}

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
  return name.left(name.size() - 8) + name.right(4);
}

bool Selected(const QListWidget* list) {
  return list->currentRow() >= 0 && list->currentItem() && list->currentItem()->isSelected();
}

// Disables a button for the action and enables it again when the action leaves, also by an exception.
[[nodiscard]] auto DisabledUntilExit(QPushButton* button) {
  button->setEnabled(false);
  return qScopeGuard([b = QPointer<QPushButton>(button)] {
    if (b) b->setEnabled(true);
  });
}

}  // namespace

TFilesPage::TFilesPage(const TFilesForm& form, QObject* parent) : QObject(parent), f_(form) {
  setObjectName(QStringLiteral("FilesPage"));
}

TFilesPage* FilesPageOf(QWidget& form) {
  return form.findChild<TFilesPage*>(QStringLiteral("FilesPage"), Qt::FindDirectChildrenOnly);
}

namespace {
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
  const auto enable = DisabledUntilExit(f_.btnGetAllImage);
  FImagesListed = 0;
  QString drained;
  DrainInput(drained);
  f_.lsbImage->clear();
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
      names = ParseDplImageList(SendLineReadEtx(DplListCommand(DplBytesOf(f_)), kDplListPauseMs), answered);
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
  f_.lsbImage->addItems(names);
  if (answered) FImagesListed = -1;
}

void TFilesPage::DoActive_Bitmap(QObject* sender) {
  // A listing would drain the answer of a block on its way, a delete cross its bytes.
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  const TStoreLang lang = StoreLanguage(Model(), gCurrentPpl);
  const TDplBytes dpl = DplBytesOf(f_);
  if (sender == f_.btnGetAllImage) return ListImages();

  if (sender == f_.btnPrintImage || sender == f_.btnDelCurImage) {
    if (!Selected(f_.lsbImage)) {
      // The port is not left open behind the box.
      port.Close();
      Box(BoxKind::Info, "_MSG_Title_Warn", LangText(QStringLiteral("msgSI")));
      return;
    }
    const int row = f_.lsbImage->currentRow();
    const QString name = f_.lsbImage->item(row)->text();
    if (sender == f_.btnPrintImage) {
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
        plat::Sleep(kDeletePauseMs);
        ReadUntilEndAndDrop(256);
        QString drained;
        DrainInput(drained);
      }
      delete f_.lsbImage->takeItem(row);
    }
    return;
  }

  if (sender == f_.btnDelAllImage) {
    if (f_.lsbImage->count() > 0) {
      QStringList names;
      for (int i = 0; i < f_.lsbImage->count(); ++i) names.append(f_.lsbImage->item(i)->text());
      if (lang == TStoreLang::Zpl || lang == TStoreLang::Dpl || lang == TStoreLang::Tspl) {
        for (const QString& line : ImageDeleteAllLines(lang, names, dpl)) SendLine(line);
      } else {
        for (const QString& name : names) SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_bitmaps), name);
        QString drained;
        DrainInput(drained);
      }
      if (f_.GetSpace) f_.GetSpace();
      f_.lsbImage->clear();
    }
  }
}

// ---- Templates ----

void TFilesPage::ReadTemplateList(int openPort, int) {
  std::optional<TPortSession> port;
  if (openPort == 1) {
    port.emplace();
    if (!*port) return;
  }
  const QString reply = GetValRead(QByteArray(kCmd_labels));
  if (reply.isEmpty()) {
    f_.lsbTemplate->clear();
    if (port) port->Keep();  // an empty answer leaves the port open
    return;
  }
  gTemplateNames = reply.split(QLatin1Char(','));
  f_.lsbTemplate->clear();
  const bool plain = Feature(FTNNo_Tmp_Find_FileNameWithPPLStyle__01_IsN);
  for (const QString& name : gTemplateNames)
    f_.lsbTemplate->addItem(!plain && gCmdGeneration == 2 ? WithoutLanguage(name) : name);
}

void TFilesPage::DeleteSelectedTemplate() {
  const auto enable = DisabledUntilExit(f_.btnDelCurTmp);
  const int row = f_.lsbTemplate->currentRow();
  SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_labels), gTemplateNames.value(row));
  plat::Sleep(kDeletePauseMs);
  ReadUntilEndAndDrop(256);
  if (Feature(FTNNo_Tmp_DelCur_PrtResStyle__01_IsN)) {
    plat::Sleep(kDeleteSecondReplyPauseMs);
    ReadOnceAndDrop(128);
  }
  if (row >= 0 && row < gTemplateNames.size()) gTemplateNames.removeAt(row);
  delete f_.lsbTemplate->takeItem(row);
}

void TFilesPage::DeleteAllTemplates() {
  const bool secondReply = Feature(FTNNo_Tmp_DelCur_PrtResStyle__01_IsN);
  for (int i = 0; i < f_.lsbTemplate->count(); ++i) {
    SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_labels), gTemplateNames.value(i));
    if (secondReply) {
      plat::Sleep(kDeleteSecondReplyPauseMs);
      ReadOnceAndDrop(128);
    }
  }
  f_.lsbTemplate->clear();
}

void TFilesPage::DoActive_Label(QObject* sender) {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  if (sender == f_.btnGetAllTmp) {
    ReadTemplateList(2, 1);
  } else if (sender == f_.btnDelAllTmp) {
    DeleteAllTemplates();
  } else if (sender == f_.btnPrintTmp || sender == f_.btnDelCurTmp) {
    if (!Selected(f_.lsbTemplate)) {
      port.Close();
      Box(BoxKind::Info, "_MSG_Title_Warn", LangText(QStringLiteral("msgSM")));
      return;
    }
    const int row = f_.lsbTemplate->currentRow();
    if (sender == f_.btnPrintTmp) {
      if (row < gTemplateNames.size())
        SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_labels), gTemplateNames.at(row));
    } else {
      DeleteSelectedTemplate();
    }
  }
}

// ---- Auto-templates ----

bool TFilesPage::KeySwitchPath() const {
  return gCmdGeneration == 1 || IsModelInList(Model(), FirstFamilyModels) ||
         IsModelInList(Model(), kKeySwitchModels) || gPermissionValue == 1;
}

void TFilesPage::ReadAutoTemplateList() {
  const QString reply = GetValRead(QByteArray(kCmd_autoform));
  if (!reply.isEmpty()) {
    gAutoformReply = reply;
    f_.lsbAutoTmp->clear();
    if (Feature(FTNNo_Tmp_AutoTmp_Find_ValueMultiStyle__01_Multi) || gCmdGeneration != 2) {
      FAutoformNames = reply.split(QLatin1Char(','));
      f_.lsbAutoTmp->addItems(FAutoformNames);
    } else {
      f_.lsbAutoTmp->addItem(WithoutLanguage(reply));
    }
  }
  const QString on = f_.FAutoformSwitchOnCaption ? *f_.FAutoformSwitchOnCaption : QString();
  const QString off = f_.FAutoformSwitchOffCaption ? *f_.FAutoformSwitchOffCaption : QString();
  if (!KeySwitchPath()) {
    f_.btnSwitchAutoform->setText(GetVal(QByteArray(kCmd_autoform_switch)) == QLatin1String("on") ? off : on);
    return;
  }
  uint8_t ok = 0;
  uint8_t value = 0;
  GetKeyByte(kKeyTypeByte, ok, false, static_cast<uint8_t>(gAccessLevel), kKeyId_autoform_switch, value);
  if (ok == 1 && gKotugiVar)
    f_.btnSwitchAutoform->setText(QString::number(value) == gKotugiVar->GetAutoformSwitchOnValue() ? off
                                                                                                   : on);
}

void TFilesPage::PrintSelectedAutoTemplate() {
  // The first generation lists every name on its own (as the delete below uses them), so it prints
  // the selected one too, not the whole answer.
  const int row = f_.lsbAutoTmp->currentRow();
  if (Feature(FTNNo_Tmp_AutoTmp_Find_ValueMultiStyle__01_Multi) || gCmdGeneration == 1) {
    if (row >= 0 && row < FAutoformNames.size())
      SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_autoform), FAutoformNames.at(row));
    return;
  }
  SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_autoform), gAutoformReply);
}

void TFilesPage::DeleteSelectedAutoTemplate() {
  const int row = f_.lsbAutoTmp->currentRow();
  if (Feature(FTNNo_Tmp_AutoTmp_Find_ValueMultiStyle__01_Multi) || gCmdGeneration == 1) {
    if (row < 0 || row >= FAutoformNames.size()) return;
    SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_autoform), FAutoformNames.at(row));
    plat::Sleep(kDeletePauseMs);
    ReadUntilEndAndDrop(256);
    if (Feature(FTNNo_Tmp_AutoTmp_DelCur_PrtResStyle__01_IsN)) {
      plat::Sleep(kDeleteSecondReplyPauseMs);
      ReadOnceAndDrop(128);
    }
    FAutoformNames.removeAt(row);
    delete f_.lsbAutoTmp->takeItem(row);
    return;
  }
  SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_autoform), gAutoformReply);
  delete f_.lsbAutoTmp->takeItem(row);
}

void TFilesPage::ToggleAutoLabelMode() {
  uint8_t ok = 0;
  if (gAccessLevel == 0 && (gCmdGeneration == 1 || Feature(FTNNo_DO_unlock_para__01_IsY)))
    KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_unlock_para));

  const QString on = f_.FAutoformSwitchOnCaption ? *f_.FAutoformSwitchOnCaption : QString();
  const QString off = f_.FAutoformSwitchOffCaption ? *f_.FAutoformSwitchOffCaption : QString();
  const QString before = f_.btnSwitchAutoform->text();
  QString value;
  if (before != off) {
    f_.btnSwitchAutoform->setText(off);
    value = gKotugiVar ? gKotugiVar->GetAutoformSwitchOnValue() : QStringLiteral("on");
  } else {
    f_.btnSwitchAutoform->setText(on);
    value = gKotugiVar ? gKotugiVar->GetAutoformSwitchOffValue() : QStringLiteral("off");
  }

  int written = 0;
  if (!KeySwitchPath()) {
    written = SetValLower(QByteArray(kCmd_autoform_switch), value);
  } else {
    written = SetKeyByte(kKeyTypeByte, ok, false, static_cast<uint8_t>(gAccessLevel), kKeyId_autoform_switch,
                         static_cast<uint8_t>(value.toInt()));
  }
  if (written != kCmdWritten) {
    // The caption is the page's only record of the mode: it must not claim a change that failed.
    f_.btnSwitchAutoform->setText(before);
    if (written != kCmdPortNotOpen && written != kCmdInvalidInput)
      ErrorBox(LangText(QStringLiteral("_Err_WriteData")));
    return;
  }

  if (gCmdGeneration == 1 || Feature(FTNNo_DO_DO_save_param_zone__01_IsY))
    KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_save_param_zone));
  if (Feature(FTNNo_CleanBufWhenSaveParaFinishStyle__01_IsY)) {
    QString drained;
    DrainInput(drained);
  }
}

void TFilesPage::DoActive_AutoTmp(QObject* sender) {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  if (sender == f_.btnGetAutoTmp) {
    ReadAutoTemplateList();
  } else if (sender == f_.btnSwitchAutoform) {
    ToggleAutoLabelMode();
  } else if (sender == f_.btnPrintAutoTmp || sender == f_.btnDeleteAutoTmp) {
    if (!Selected(f_.lsbAutoTmp)) {
      port.Close();
      Box(BoxKind::Info, "_MSG_Title_Warn", LangText(QStringLiteral("msgSM")));
      return;
    }
    if (sender == f_.btnPrintAutoTmp)
      PrintSelectedAutoTemplate();
    else
      DeleteSelectedAutoTemplate();
  }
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
    const QSignalBlocker quiet(f_.ComboBox2);  // showing the language read is not a choice to write
    // The languages the printer offers, once the model application has listed them.
    if (gKotugiVar && !gKotugiVar->ProtocolList.isEmpty())
      gKotugiVar->FillComboFromListValues(f_.ComboBox2, &gKotugiVar->ProtocolList);
    f_.ComboBox2->setCurrentIndex(f_.ComboBox2->findText(gCurrentPpl.value().toUpper(), Qt::MatchExactly));
  }
  const bool dpl = StoreLanguage(Model(), gCurrentPpl) == TStoreLang::Dpl;
  for (QWidget* w : f_.dplFontIdControls)
    if (w) w->setVisible(dpl);
  return true;
}

void TFilesPage::Button7Click() {
  const bool pictures = f_.cmbFileType->currentIndex() == *f_.FFileTypeBitmaps;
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
    const QString base = info.completeBaseName();
    if (base.size() > kZplNameMax)
      return ErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                          .replace(QStringLiteral("%s"), QStringLiteral("28")));
    if (base.contains(QLatin1Char('.'))) return ErrorBox(LangText(QStringLiteral("msgASCIIFileName")));
  }
  if (f_.cmbFileType->currentIndex() == *f_.FFileTypeAutoform) {
    const int max = gKotugiVar ? gKotugiVar->MaxFileNameLen : 31;
    if (fileName.size() > max)
      return ErrorBox(LangText(QStringLiteral("Lang_Word_FileNameLenMax"))
                          .replace(QStringLiteral("%s"), QString::number(max)));
  }
  f_.txtFilePath->setText(path);
}

void TFilesPage::UpdateFileTypeControls() {
  const bool zplModel = IsModelInList(Model(), ZplImageModels);
  if (zplModel) {
    f_.lblPPL_File->move(409, 21);
    f_.lblPPL_File->adjustSize();
    // The combo's place, moved right where the caption of a language is longer than the room.
    f_.ComboBox2->move(std::max(466, f_.lblPPL_File->geometry().right() + 4), 17);
  }
  // cmbPPL only carries the template language for the download; it is never shown beside
  // ComboBox2, where it would cover it.
  f_.cmbPPL->hide();
  f_.lblPPL_File->setVisible(zplModel);
  f_.ComboBox2->setVisible(zplModel);
  const bool pictures = f_.cmbFileType->currentIndex() == *f_.FFileTypeBitmaps;
  f_.lblImageTimes->setVisible(pictures);
  f_.cmbImageTimes->setVisible(pictures);
  f_.txtFilePath->clear();
}

void TFilesPage::cmbFileTypeChange() {
  UpdateFileTypeControls();
}

void TFilesPage::EnsureFileTypeSelected(bool refresh) {
  if (f_.cmbFileType->currentIndex() >= 0) return;
  f_.cmbFileType->setCurrentIndex(*f_.FFileTypeBitmaps);
  f_.txtFilePath->clear();
  if (refresh) UpdateFileTypeControls();
}

void TFilesPage::ComboBox2Change() {
  if (RefuseWhenPrinterBusy()) {
    // Nothing was written: the combo shows the language in use again.
    const QSignalBlocker quiet(f_.ComboBox2);
    f_.ComboBox2->setCurrentIndex(f_.ComboBox2->findText(gCurrentPpl.value().toUpper(), Qt::MatchExactly));
    return;
  }
  f_.lsbImage->clear();
  f_.lsbTemplate->clear();
  f_.lsbAutoTmp->clear();
  // What the language write stores; the page's own lists speak it from now on.
  gCurrentPpl = f_.ComboBox2->currentText().toLower();
  if (f_.WritePrinterLanguage) f_.WritePrinterLanguage(f_.ComboBox2);
}

// ---- Image download in a label language ----

bool TFilesPage::downloadStandardPPL() {
  QPushButton* button = f_.btnDLFile;
  if (button->text() == TXferController::CancelCaption()) {
    button->setText(TXferController::StartCaption());
    return false;
  }
  const QString source = f_.txtFilePath->text();
  if (source.isEmpty()) return false;
  if (!QFile::exists(source)) {
    ErrorBox(LangText(QStringLiteral("_Err_FileNotExist")));
    return false;
  }
  TPortSession port;
  if (!port) return false;
  button->setText(TXferController::CancelCaption());
  const auto giveUp = [&] {
    port.Close();
    button->setText(TXferController::StartCaption());
    return false;
  };

  const QString scratch = XferScratchBitmapPath();
  bool converted = false;
  try {
    converted = ConvertImageToMonoBmp(source, scratch, f_.cmbImageTimes->currentText().toDouble()) &&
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
  const int w = picture.width();
  const int h = picture.height();
  const int r = (w + 7) / 8;
  const QByteArray rows = MonoRows(picture);
  gXferData = lang == TStoreLang::Zpl ? EncodeZplRows(rows, w, h) : EncodeWhitePaddedRows(rows, w, h);
  gXferFileSize = static_cast<int32_t>(gXferData.size());

  QByteArray command;
  switch (lang) {
    case TStoreLang::Zpl:
      command = ZplDownloadCommand(name, gXferData, r);
      break;
    case TStoreLang::Dpl: {
      QFile file(scratch);
      if (!file.open(QIODevice::ReadOnly)) return giveUp();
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
      command = TsplDownloadCommand(name, gXferData, w, h);
      break;
    case TStoreLang::Own:
      return giveUp();
  }
  if (SdkPortWrite(command) != 0) {
    // A download that did not leave must not end in a listing that looks like success.
    ErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    return giveUp();
  }

  plat::Sleep(kAfterImageDownloadMs);
  DoActive_Bitmap(f_.btnGetAllImage);
  if (FImagesListed == 0) return false;  // the start caption stays the cancel caption, as before
  if (f_.GetSpace) f_.GetSpace();
  button->setText(TXferController::StartCaption());
  port.Close();
  Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("_DownloadSuccess")));
  return true;
}

void TFilesPage::ListImagesAgain() {
  DoActive_Bitmap(f_.btnGetAllImage);
}

void TFilesPage::ListAutoTemplatesAgain() {
  DoActive_AutoTmp(f_.btnGetAutoTmp);
}
