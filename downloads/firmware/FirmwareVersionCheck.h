#pragma once
// The firmware-version check: the printer's own version by text command, the latest published one
// and its download link from the command plug-in's version service, and the comparison by numbers.
#include <QString>
#include <QUrl>
#include <optional>

class QLineEdit;
class QWidget;

namespace fwcheck {

// The printer's firmware version. openPort: open the port first (the error box only when showBox)
// and close it again at the end. ok is false when the port did not open or no version came; a reply
// of zero bytes alone is no version.
void GetPrinterFirmwareVersion(bool openPort, bool& ok, bool showBox, QString& version);

// The family name under which the version service knows a shown model; a model of no family is
// sent under its own name.
QString FirmwareFamilyName(const QString& shownName);

// The download link as an address the browser may open: absolute, http or https, with a host and
// without user information. Anything else is no link.
std::optional<QUrl> DownloadLinkUrl(const QString& link);

// Where the check runs: the version dialog or the main window's firmware group.
enum class TCheckSite { Dialog, MainWindow };

struct TCheckControls {
  QWidget* window = nullptr;  // gets the hourglass
  QWidget* button = nullptr;  // gets the hourglass too
  QLineEdit* currentVersion = nullptr;
  QLineEdit* latestVersion = nullptr;
  QLineEdit* infoVersion = nullptr;  // the printer panel's version (main window only)
};

// The online check from start to end: the printer's version, the service's latest, the
// comparison; a newer version opens the new-version dialog, any other outcome says so in a box.
void RunOnlineCheck(TCheckSite site, const QString& printerName, const TCheckControls& c);

}  // namespace fwcheck
