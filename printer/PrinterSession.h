#pragma once
// The printer exchanges the main window starts in one go: open the port, ask, close it again. The
// window keeps what the user sees (the waiting panel, its own boxes); the order of the opens, the
// queries and the closes is written here once, below the window, with no widget in it.
#include <QString>
#include <cstdint>
#include <functional>

class TDevPrt;

// ---- The shared port of the port layer ----

// The queries on the shared port, in one port session (its box on a failed open). False, and no
// query run, when the port did not open. An error of a query rises to the caller; the session closes
// the port on the way.
bool RunWithSharedPortOpen(const std::function<void()>& queries);

// The debug items of the Test menu, each the port library's own call on gCurrentPortText:
// OpenSharedPort keeps the library's result in gLastPortResult; DrainSharedPort drops whatever the
// printer still sends.
void OpenSharedPort();
void CloseSharedPort();
void DrainSharedPort();
// A debug query from a clean start: close, open again (result in gLastPortResult), drain the pending
// input, run the query, close.
void RunOnReopenedSharedPort(const std::function<void()>& query);

// ---- The printer object ----

// A new printer object in place of the old one (the USB chooser's confirm): the library port is
// closed and the old object destroyed first, so no device stays held by an object nobody uses; then
// the object is created for model (CreatePrinterObject, replaceable in tests) and the device channel
// takes its handle and its created flag (1 on success, else 0). Both open flags read closed
// afterwards. Returns the creation's result, also kept in gLastPortResult.
int32_t ReplacePrinterObject(TDevPrt* dev, const QString& model);

// ---- The device channel ----

// The Ethernet switch of the Test menu: the channel's port opened (its box on failure), the switch
// set to value, the printer restarted when the setter reported success, the port closed (its box on
// failure). Returns the setter's result: 1 set, 0 a blank value (nothing sent), -1 refused (a value
// that is no number on the key path) or the write failed.
int32_t SetEthSwitchAndRestart(TDevPrt& dev, const QString& value);

// ---- The developer windows ----

// The test window's open test: the port library's own open of descriptor (not the shared port's
// descriptor), its result number handed to note; then query runs on it, and when it answered, the
// answer is handed to note and the port closed. Without an answer the port is left as the open
// left it, for the developer to look at.
void RunPortOpenTest(const QString& descriptor, const std::function<QString()>& query,
                     const std::function<void(const QString&)>& note);

// ---- The parameter page's exchanges ----

// Closes the shared port when it is open, with the close's box on a failure: the end of an exchange
// that found no command generation, which opens nothing itself.
void CloseSharedPortIfOpen();
// The last step of a long run that holds the printer (read-all): the quiet close, after the network
// port's grace delay, whoever opened the port. A session would leave a port it found open to the run.
void CloseSharedPortAfterRun();

// ---- The port a download run kept open ----

// A run (a block download, a firmware image) opens the shared port at its start and keeps it open
// across its steps; its end or failure closes it. Nothing happens when the port is closed already:
// the run never opens the port only to close it. EndRunPort shows the close's box on a failure;
// EndRunPortQuiet closes after the network port's grace delay and shows nothing.
void EndRunPort();
void EndRunPortQuiet();
// True when the port layer has the shared port open.
bool SharedPortOpen();
