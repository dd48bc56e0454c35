/*
 * Passes the main window's calls on to the two frames it hosts and gives inert answers to the
 * rest. The window holds each frame as a plain QWidget, so each call casts it back to its concrete
 * class first and does nothing when the cast fails. No state is kept here: what a call changes
 * lives in the frame passed in, and the object in use is held by Replaceable.
 */
#include "downloads/DownloadServices.h"

#include "app/Replaceable.h"
#include "downloads/fontlib/FrameDownFontLib.h"
#include "downloads/ota/FrameDownFirmwareOta.h"

namespace {
// Gives null for a widget of another class, so callers test the result before using it.
TfraDownFontLib* FontLib(QWidget& frame) {
  return qobject_cast<TfraDownFontLib*>(&frame);
}
TfraDownFirmware* Ota(QWidget& frame) {
  return qobject_cast<TfraDownFirmware*>(&frame);
}
}  // namespace

QWidget* TDownloadServices::CreateFontLibFrame(QWidget* parent, std::function<void()> busy,
                                               std::function<void()> done) {
  return new TfraDownFontLib(parent, std::move(busy), std::move(done));
}
void TDownloadServices::FontLibInitPage(QWidget& frame) {
  if (auto* f = FontLib(frame)) f->InitPage();
}
void TDownloadServices::FontLibInitLanguage(QWidget& frame) {
  if (auto* f = FontLib(frame)) f->InitLanguage();
}
void TDownloadServices::FontLibStopType2Download(QWidget& frame) {
  if (auto* f = FontLib(frame)) f->StopType2Download();
}
void TDownloadServices::FontLibStopType1Download(QWidget& frame) {
  if (auto* f = FontLib(frame)) f->StopType1Download();
}
void TDownloadServices::FontLibDonePage(QWidget& frame) {
  if (auto* f = FontLib(frame)) f->DonePage();
}
void TDownloadServices::FontLibLockControls(QWidget& frame, const QList<QWidget*>& controls) {
  // The enabled state is read during this call, so call it before disabling the controls: one
  // already disabled, itself or through its parent, is recorded as false. Null entries are
  // skipped.
  if (auto* f = FontLib(frame))
    for (QWidget* c : controls)
      if (c) f->AddToLockList(c, c->isEnabled());
}

QWidget* TDownloadServices::CreateFirmwareFrame(QWidget* parent, std::function<void()> busy,
                                                std::function<void()> done) {
  auto* frame = new TfraDownFirmware(parent, std::move(busy), std::move(done));
  frame->setObjectName(QStringLiteral("FOtaFrame"));
  return frame;
}
void TDownloadServices::FirmwareInitLanguage(QWidget& frame) {
  if (auto* f = Ota(frame)) f->InitLanguage();
}
void TDownloadServices::FirmwareStopOtaThread(QWidget& frame) {
  if (auto* f = Ota(frame)) f->StopOtaThread();
}
void TDownloadServices::FirmwareRefreshSelectFileLabel(QWidget& frame) {
  if (auto* f = Ota(frame)) f->RefreshSelectFileLabel();
}

// The defaults from here on ignore their arguments, so a forward declaration of the page types is
// enough for them.
void TDownloadServices::StopDfuType1Thread(QWidget&) {}
bool TDownloadServices::StorageSpace(QString&) {
  return false;
}
bool TDownloadServices::GetPPl(TFilesPage&) {
  return false;
}
void TDownloadServices::EnsureFileTypeSelected(TFilesPage&, bool) {}
void TDownloadServices::UpdateFileTypeControls(TFilesPage&) {}

QString TDownloadServices::CurrentPpl() {
  return QString();
}
bool TDownloadServices::downloadStandardPPL(TFilesPage&) {
  return false;
}
void TDownloadServices::ListImages(TFilesPage&) {}
void TDownloadServices::ReadTemplateList(TFilesPage&, int, int) {}
void TDownloadServices::ListAutoTemplates(TFilesPage&) {}
void TDownloadServices::GetAllFonts(TFontsPage&) {}

bool TDownloadServices::ShowDownFontsDialog() {
  return false;
}
bool TDownloadServices::ShowDownPaperRollKeyFontDialog() {
  return false;
}

// Fetch this anew for each use: a reference kept across SetDownloadServices still points to the
// replaced object.
TDownloadServices& DownloadServices() {
  return Replaceable<TDownloadServices>::Current();
}

// The caller owns what comes back; dropping the result destroys the replaced object at once.
std::unique_ptr<TDownloadServices> SetDownloadServices(std::unique_ptr<TDownloadServices> services) {
  return Replaceable<TDownloadServices>::Install(std::move(services));
}
