#pragma once
// The virtual printer: plays one printer of a profile on 127.0.0.1 TCP and, on request, on a
// pseudo-terminal. It runs its own thread, so a test may block in a client call while it answers.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "vprinter/Actions.h"
#include "vprinter/Certificates.h"
#include "vprinter/Downloads.h"
#include "vprinter/Fault.h"
#include "vprinter/Features.h"
#include "vprinter/Files.h"
#include "vprinter/Firmware.h"
#include "vprinter/FontLibrary.h"
#include "vprinter/ParamStore.h"
#include "vprinter/Profile.h"
#include "vprinter/Protocol.h"
#include "vprinter/TextDump.h"
#include "vprinter/ScreenFiles.h"

namespace vprinter {

struct ConnectionInfo {
  int id = 0;        // 1, 2, ... in the order the connections were opened
  bool pty = false;  // the pseudo-terminal line (each line after a hang-up is a new one)
  bool open = false;
  uint16_t peerPort = 0;  // TCP: the client's own port (getsockname on the client side)
};

class VirtualPrinter {
 public:
  using Ms = std::chrono::milliseconds;

  explicit VirtualPrinter(const Profile& profile = defaultProfile());
  ~VirtualPrinter();
  VirtualPrinter(const VirtualPrinter&) = delete;
  VirtualPrinter& operator=(const VirtualPrinter&) = delete;

  // Listens on 127.0.0.1; port 0 takes any free port. Returns the port. Throws std::system_error.
  uint16_t listenTcp(uint16_t port = 0);
  // Opens a pseudo-terminal and returns the path a client opens (the link path when one is given:
  // a symbolic link kept pointing at the current line, also after a hang-up). Bytes are understood
  // only while the client has set the line to `baud` (termios); otherwise they are noise.
  std::string listenPty(int baud = 115200, const std::string& linkPath = {});
  // Plays a USB printer-class device node (usblp) on a pseudo-terminal: raw bytes both ways, no line
  // settings for the client to make and no speed checked. Returns the path as listenPty does; a
  // test links the fake device node of a USB printer to it.
  std::string listenUsbNode(const std::string& linkPath = {});
  uint16_t tcpPort() const;
  std::string ptyPath() const;  // the current line's device path (changes after a hang-up)

  // A fault for every connection, open now or opened later; then per connection.
  void setFault(const Fault& fault);
  void setFault(int connection, const Fault& fault);
  void clearFaults();

  // A printer held back while a test does something in the middle of a run: from now on every
  // answer (of every kind) leaves `atMost` after the printer has it ready, or later when a fault
  // delays it more; a test picks the longest its client still waits. releaseAnswers() ends the
  // hold: what is held leaves when it would have left without it, at once when that has passed.
  void holdAnswers(Ms atMost);
  void releaseAnswers();

  std::vector<ConnectionInfo> connections() const;
  // Wait until that many connections were ever opened / commands were ever recorded.
  bool waitForConnections(std::size_t count, Ms timeout = Ms(5000)) const;
  bool waitForCommands(std::size_t count, Ms timeout = Ms(5000)) const;

  // The record: every byte received / sent and every command parsed, in order of arrival.
  std::string received() const;
  std::string received(int connection) const;
  std::string sent() const;
  std::string sent(int connection) const;
  std::vector<Command> commands() const;
  std::vector<Command> commands(int connection) const;
  void clearRecord();

  // The built-in actions the printer ran (do of a known action name), in order; cleared with the
  // record.
  std::vector<ActionRecord> actions() const;
  // Sends bytes as the printer's text-dump output on every link in dump mode (do "dump_text_on");
  // returns the number of such links.
  int dumpOutput(const std::string& bytes);
  // The built-in label templates: which ones the printer carries (empty: every name), the offset
  // text "X;Y" stored for one, and every layout that selected a template.
  void setTemplates(std::set<std::string> names);
  std::optional<std::string> templateOffset(const std::string& name) const;
  std::vector<std::string> templateSelections() const;

  ParamStore& store();
  const Profile& profile() const;
  void setStatus(const std::string& bytes);  // the "printer_status" answer
  // Loads the store from the file when it exists and saves it there after every change.
  bool persistTo(const std::string& path);
  // A frame left half received for this long is given up (default 500 ms).
  void setFrameTimeout(Ms timeout);
  // Whether the auto-template switch and deletes are confirmed (the profile's default).
  void setAutoformConfirms(bool on);
  // Called on the printer's thread for every command recorded.
  void setCommandLog(std::function<void(const Command&)> log);
  // Runs fn on the printer's thread with its download side (storage, records, faults, replies)
  // and returns when it has run; fn must not call back into the same VirtualPrinter.
  void withDownloads(const std::function<void(Downloads&)>& fn);
  // The same with the storage pages' side (prints and deletes recorded).
  void withFiles(const std::function<void(Files&, Downloads&)>& fn);
  // The same with its firmware side (records, faults, the restart, the environment block).
  void withFirmware(const std::function<void(Firmware&)>& fn);
  // The same with its screen side (screen files, logos, installation reports, their faults).
  void withScreens(const std::function<void(ScreenFiles&)>& fn);
  // The same with its Wi-Fi certificate side (the blocks taken, how "OK" is answered).
  void withCertificates(const std::function<void(Certificates&)>& fn);
  // The same with its optional modules (user variables, RFID, clock).
  void withFeatures(const std::function<void(PrinterFeatures&)>& fn);
  // The same with its font-library side (records, refusals, the printer going away).
  void withFontLibrary(const std::function<void(FontLibrary&)>& fn);
  // The first do "ota" restarts the printer into its OTA mode: every link is dropped and the TCP
  // port refuses connections until downMs have passed (downMs < 0: until endRestart()); then it
  // listens on the same port again. Off: do "ota" carries frames only.
  void setOtaRestart(bool on, int downMs = -1);
  void endRestart();
  // Restarts begun so far, and whether one is under way.
  int restarts() const;
  bool restarting() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace vprinter
