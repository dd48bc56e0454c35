/*
 * Serves the transfer engine: the storage query is done here, while the page operations are passed
 * on to the page given as argument. The query reopens the port, asks the printer, records the free
 * bytes and fills the caption from a language text. After a failed query spaceBoxed_ tells the
 * caller whether the free figure's error box was already shown.
 */
#include "downloads/XferServices.h"

#include <QApplication>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/PageWords.h"
#include "downloads/files/FilesPage.h"
#include "downloads/fonts/FontDownloadWindows.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/xfer/XferAnnounce.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

// An information box for a number that could not be formatted, as the storage query shows it.
void ShowFormatError(const QString& error, const char* tag) {
  BoxRequest box;
  box.kind = BoxKind::Info;
  box.title = LangText(QStringLiteral("_MSG_Title_Message"));
  box.text =
      LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') + error + QString::fromLatin1(tag);
  ShowBox(box);
}

// The formatted text is returned even when a box reported an error, so the caller goes on with
// whatever FormatThousands gave.
QString Grouped(const QString& number, const char* tag) {
  QString error;
  const QString text = FormatThousands(number, error);
  if (!error.isEmpty()) ShowFormatError(error, tag);
  return text;
}

}  // namespace

bool TXferServices::StorageSpace(QString& caption) {
  // Cleared first, so that the flag of an earlier query does not answer for this one.
  spaceBoxed_ = false;
  TPortSession port;
  if (!port) return false;
  // A clean start for the query; the port stays open for the caller.
  port.Reopen();
  port.Keep();
  const TStorageSpace space = QueryStorageSpace(gCmdGeneration, AppliedModel());
  // No used figure ends the query without a box from here, and the caller learns that from
  // spaceBoxed_ still being false.
  if (space.usedText.isEmpty()) return false;
  // A used answer that is no number has its box; the free one decides.
  const QString used = Grouped(space.usedText, " (ERRNO:20200525_181501)");
  if (!space.ok) {
    if (!space.freeError.isEmpty()) {
      ShowFormatError(space.freeError, " (ERRNO:20200525_175901)");
      spaceBoxed_ = true;
    }
    return false;
  }
  // Reached only when the free figure is ok, so a failed query leaves the recorded capacity as it
  // was.
  RecordFreeCapacity(space.free);
  const QString free = Grouped(space.freeText, " (ERRNO:20200525_181502)");
  caption = LangText(QStringLiteral("SpaceInfo"));
  caption.replace(caption.indexOf(QStringLiteral("{0}")), 3, free);
  // Searched after {0} is replaced, since that moves the text behind it; a caption without {1}
  // shows no used figure.
  const qsizetype at = caption.indexOf(QStringLiteral("{1}"));
  if (at >= 0) caption.replace(at, 3, used);
  return true;
}

void TXferServices::ListImages(TFilesPage& page) {
  page.ListImagesAgain();
}

void TXferServices::ReadTemplateList(TFilesPage& page, int openPort, int traceFlag) {
  page.ReadTemplateList(openPort, traceFlag);
}

void TXferServices::ListAutoTemplates(TFilesPage& page) {
  page.ListAutoTemplatesAgain();
}

bool TXferServices::GetPPl(TFilesPage& page) {
  return page.GetPPl();
}

void TXferServices::EnsureFileTypeSelected(TFilesPage& page, bool refresh) {
  page.EnsureFileTypeSelected(refresh);
}

void TXferServices::UpdateFileTypeControls(TFilesPage& page) {
  page.UpdateFileTypeControls();
}

QString TXferServices::CurrentPpl() {
  return gCurrentPpl;
}

bool TXferServices::downloadStandardPPL(TFilesPage& page) {
  return page.downloadStandardPPL();
}

void TXferServices::GetAllFonts(TFontsPage& page) {
  // The port stays open for the caller.
  TPortSession port;
  port.Keep();
  if (port) page.GetAllFonts();
}

bool TXferServices::ShowDownFontsDialog() {
  TfrmDownFonts window(QApplication::activeWindow());
  window.exec();
  return true;
}

bool TXferServices::ShowDownPaperRollKeyFontDialog() {
  TfrmDownFontsCompact window(QApplication::activeWindow());
  // Set before exec, which returns only when the window closes.
  window.SetDownloadType(1);
  window.exec();
  return true;
}
