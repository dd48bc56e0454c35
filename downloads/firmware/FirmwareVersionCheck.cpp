/*
 * Reads the version the connected printer reports, asks the plug-in's version service for the
 * latest one and compares the two. RunOnlineCheck drives the sequence under a busy cursor: it
 * refuses a busy printer, empties the edits, queries the printer, then the service, and ends in
 * the new-version dialog or a message. GetPrinterFirmwareVersion also works alone, on a port it
 * opens itself or one already open. The family lookup and the link filter are separate helpers
 * that touch neither port nor controls.
 */
#include "downloads/firmware/FirmwareVersionCheck.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QWidget>
#include <exception>
#include <optional>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/VersionCompare.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/firmware/FormCheckVer.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace fwcheck {

namespace {

// The list is held by reference, so each models string must outlive the table.
struct TFamily {
  const char* name;
  const QString& models;
};
const TFamily kFamilies[] = {
    {"hB8B", FirmwareFamilyHB8BModels}, {"tQ1V", FirmwareFamilyTQ1VModels},
    {"zH6N", FirmwareFamilyZH6NModels}, {"xP2V", FirmwareFamilyXP2VModels},
    {"dW0R", FirmwareFamilyDW0RModels},
};

// Debug mode goes on with this version when the service gives none.
const QString kDebugLatestVersion = QStringLiteral("1.00.48");

void Info(const QString& text) {
  if (gGlobalVar) gGlobalVar->ShowInfo(text);
}

// The error box of the check: titled "Info", the site's code and the message.
void ErrorInfo(const char* code, const QString& message) {
  BoxRequest box;
  box.kind = BoxKind::Info;
  box.title = QStringLiteral("Info");
  box.text = QString::fromLatin1(code) + QStringLiteral(",Msg:") + message;
  ShowBox(box);
}

// The caller must keep the returned guard in a named variable, since its destruction restores the
// cursors. The guard copies the control pointers, so the widgets have to live until then, and it
// tests gGlobalVar again at that point.
[[nodiscard]] auto BusyCursorOn(const TCheckControls& c) {
  if (gGlobalVar) {
    gGlobalVar->SetBusyCursor(c.window);
    gGlobalVar->SetBusyCursor(c.button);
  }
  return qScopeGuard([c] {
    if (!gGlobalVar) return;
    gGlobalVar->SetDefaultCursor(c.button);
    gGlobalVar->SetDefaultCursor(c.window);
  });
}

}  // namespace

// With openPort false the port must already be open, and it stays open afterwards. Both outputs
// are reset first, so an early return leaves an empty version and ok false.
void GetPrinterFirmwareVersion(bool openPort, bool& ok, bool showBox, QString& version) {
  version.clear();
  ok = false;
  // The session closes the port on every path, a thrown error's too.
  std::optional<TPortSession> port;
  if (openPort) {
    port.emplace(showBox ? PortBox::Show : PortBox::Quiet);
    if (!*port) return;
  }
  QString drained;
  // Bytes left over from earlier traffic would otherwise be read as the start of the version
  // reply.
  DrainInput(drained);
  const QString model = AppliedModel();
  int count = 0;
  QString reply;
  // The order matters for a model in both lists: the first-family query wins.
  if (IsModelInList(model, FirstFamilyModels))
    reply = GetValExTwoReads(kCmd_version, count);
  else if (IsModelInList(model, PrinterVersionReplyModels))
    reply = GetValEx(kCmd_printer_version, count);
  else
    reply = GetValEx(kCmd_version, count);
  // Zero bytes alone are no version (the text holds the reply's non-zero bytes).
  if (!reply.isEmpty()) {
    version = reply;
    ok = true;
  }
}

// The first matching row wins, so the table order decides for a model listed under two families.
QString FirmwareFamilyName(const QString& shownName) {
  for (const TFamily& f : kFamilies)
    if (IsModelInList(shownName, f.models)) return QString::fromLatin1(f.name);
  return shownName;
}

std::optional<QUrl> DownloadLinkUrl(const QString& link) {
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.isRelative() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty() ||
      !url.userInfo().isEmpty())
    return std::nullopt;
  return url;
}

void RunOnlineCheck(TCheckSite site, const QString& printerName, const TCheckControls& c) {
  const bool dialog = site == TCheckSite::Dialog;
  const auto busy = BusyCursorOn(c);
  try {
    // Refused while another run holds the printer: the busy message, and the shown versions stay.
    if (RefuseWhenPrinterBusy()) return;
    c.latestVersion->clear();
    // Painted at once, because the blocking queries below keep the event loop from doing it and
    // the old version would stay visible.
    c.latestVersion->repaint();
    if (!dialog) c.currentVersion->clear();
    bool ok = false;
    QString current;
    GetPrinterFirmwareVersion(true, ok, true, current);
    c.currentVersion->setText(current);
    if (c.infoVersion) c.infoVersion->setText(current);
    if (!ok) return;

    QString latest, link, out3, out4, out5;
    bool answered = false;
    try {
      answered =
          gCmdsDll.CmdsGetPrtFirmwareLastOutputInfo(gKotugiVar ? gKotugiVar->FwVerServiceAddr : QString(),
                                                    printerName, latest, link, out3, out4, out5) != 0;
    } catch (const std::exception& e) {
      // The main window passes the error to the outer handler, which ends the check. The dialog
      // reports it here and goes on as unanswered, so debug mode can still compare with its fixed
      // version.
      if (!dialog) throw;
      ErrorInfo("ERRNO:20200819_172801", QString::fromUtf8(e.what()));
    }
    if (!answered) {
      Info(LangText(QStringLiteral("Lang_All_00210078_11")));
      if (!DebugModeOn()) return;
      latest = kDebugLatestVersion;
    }
    const QString key =
        dialog ? QStringLiteral("Lang_All_00210077_11") : QStringLiteral("Lang_All_00210068_11");
    // The edit gets the whole caption, while the comparison below needs the bare version in
    // latest.
    c.latestVersion->setText(ReplaceFirst(LangText(key), QStringLiteral("{0}"), latest));
    // By the numbers: "V1.10" is newer than "V1.9".
    if (IsNewerFirmwareVersion(latest, current))
      ShowNewFirmwareDialog(c.window, latest, link);
    else
      Info(LangText(QStringLiteral("Lang_All_00210072_11")));
  } catch (const std::exception& e) {
    ErrorInfo(dialog ? "ERRNO:20200819_172701" : "ERRNO:20200819_165001", QString::fromUtf8(e.what()));
  }
}

}  // namespace fwcheck
