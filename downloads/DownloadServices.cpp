#include "downloads/DownloadServices.h"

#include <QFrame>

#include "app/Replaceable.h"

namespace {
// A frame without content: the place the real frame takes.
QWidget* EmptyFrame(QWidget* parent, const char* name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}
}  // namespace

QWidget* TDownloadServices::CreateFontLibFrame(QWidget* parent, std::function<void()>,
                                               std::function<void()>) {
  return EmptyFrame(parent, "FFontLibFrame");
}
void TDownloadServices::FontLibInitPage(QWidget&) {}
void TDownloadServices::FontLibInitLanguage(QWidget&) {}
void TDownloadServices::FontLibStopType2Download(QWidget&) {}
void TDownloadServices::FontLibStopType1Download(QWidget&) {}
void TDownloadServices::FontLibDonePage(QWidget&) {}
void TDownloadServices::FontLibLockControls(QWidget&, const QList<QWidget*>&) {}

QWidget* TDownloadServices::CreateFirmwareFrame(QWidget* parent, std::function<void()>,
                                                std::function<void()>) {
  return EmptyFrame(parent, "FOtaFrame");
}
void TDownloadServices::FirmwareInitLanguage(QWidget&) {}
void TDownloadServices::FirmwareStopOtaThread(QWidget&) {}
void TDownloadServices::FirmwareRefreshSelectFileLabel(QWidget&) {}

void TDownloadServices::StopDfuType1Thread(QWidget&) {}
bool TDownloadServices::GetSpace(QWidget&) {
  return false;
}
bool TDownloadServices::GetPPl(QWidget&) {
  return false;
}
void TDownloadServices::EnsureFileTypeSelected(QWidget&, bool) {}
void TDownloadServices::UpdateFileTypeControls(QWidget&) {}

QString TDownloadServices::CurrentPpl() {
  return QString();
}
bool TDownloadServices::downloadStandardPPL(QWidget&) {
  return false;
}
void TDownloadServices::ListImages(QWidget&) {}
void TDownloadServices::ReadTemplateList(QWidget&, int, int) {}
void TDownloadServices::ListAutoTemplates(QWidget&) {}
void TDownloadServices::GetAllFonts(QWidget&) {}

bool TDownloadServices::ShowDownFontsDialog() {
  return false;
}
bool TDownloadServices::ShowDownPaperRollKeyFontDialog() {
  return false;
}

TDownloadServices& DownloadServices() {
  return Replaceable<TDownloadServices>::Current();
}

std::unique_ptr<TDownloadServices> SetDownloadServices(std::unique_ptr<TDownloadServices> services) {
  return Replaceable<TDownloadServices>::Install(std::move(services));
}
