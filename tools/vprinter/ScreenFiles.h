#pragma once
// The printer's side of the screen files and logos of a printer with a display: the announcements,
// the blocks in both formats (the same frames and packets as the storage downloads), the install
// command after the last block, and the installation progress the printer then reports on its own.
// Written from the wire formats alone.
//
// First generation: setval "file_info" "len:N;type:lcd_firmfile|lcd_resources|<logo word in GBK>;name:X;"
// (or "len:N;" alone for the labeller's firmware) answers "OK\0"; do "file" frames follow; do
// "lcd_update" "lcd_firmfile"|"lcd_resources" installs; a logo is installed once it is whole. Progress:
// 12-byte messages, bytes 4..7 the kilobytes done (little-endian), byte 8 the state (0 done, 1 working, 2
// failed). Second generation: do "download" "lcd_firmware"|"lcd_resources"|"labeller_firmware" "X", then the
// raw tail "X,<size>," answers "OK"; do "lcd_logo_download" "<number>" "<size>" answers "OK" at once;
// packets follow; do "lcd_firmware", "lcd_resources", "update_lcd_logo" install, do
// "labeller_firmware" installs without a report. Progress: 5-byte messages, bytes 0..3 a number
// (little-endian): the first the total, every later one the progress.
// getval "lcd_logo_capacity" "<number>" answers 4 bytes little-endian; do "lcd_logo_eraser"
// "<number>" erases that logo.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

struct Command;
class ParamStore;

// A fault of the installation report.
struct ScreenFault {
  enum class Kind {
    None,
    Overshoot,   // the last report counts one past the total
    StopAfter,   // the printer falls silent after `after` reports
    FailState,   // first generation: report `after` carries state 2
    WorkingEnd,  // first generation: the last report reaches the total with state 1, then silence
    // Second generation: the acknowledgement of packet `after` is spoilt (the packet is taken).
    ShortAck,   // its last byte missing
    WrongEcho,  // another packet number echoed, its sum made to fit
    BadStatus,  // a status byte set, its sum made to fit
    BadSum,     // its own sum off by one
  };
  Kind kind = Kind::None;
  int after = 1;
};

// One screen file or logo as the printer saw it.
struct ScreenRecord {
  int generation = 0;
  std::string kind;        // "lcd_firmfile", "lcd_resources", "labeller_firmware", "logo"
  std::string name;        // the announced name (second-generation logos: none)
  std::string logoNumber;  // logos of the second generation (the first stores them by name)
  int64_t announced = -1;  // the announced size
  std::string data;        // the bytes taken
  int blocks = 0;
  bool complete = false;  // every announced byte arrived
  std::string install;    // the install command's words, "" before it came
  int reports = 0;        // progress reports sent
  std::string error;
};

struct ScreenLink {
  enum class Mode { Text, NameTail, FrameBody, Packets };
  Mode mode = Mode::Text;
  std::string buf;
  int record = -1;
  int32_t nextPacket = 0;
};

struct ScreenStep {
  struct Reply {
    std::string bytes;
    int delayMs = 0;  // from now
  };
  std::vector<Reply> replies;
  std::string leftover;  // bytes after the binary part, to be read as commands
};

class ScreenFiles {
 public:
  // store: a "lcd_logo_capacity <number>" value preset there answers before the printer's own.
  explicit ScreenFiles(int packetSize = 1024, const ParamStore* store = nullptr);

  // do "lcd_logo_download": packets follow (do "file" and do "download" the storage side names).
  static bool binaryFollows(const Command& cmd);
  // A command of the screen side; false for any other (the storage side answers do "file" when no
  // screen file was announced on the link).
  bool answer(Command& cmd, ScreenLink& link, ScreenStep& step);
  bool wantsBytes(const ScreenLink& link) const { return link.mode != ScreenLink::Mode::Text; }
  ScreenStep consume(ScreenLink& link, std::string_view bytes);
  void linkClosed(ScreenLink& link);

  const std::vector<ScreenRecord>& records() const { return records_; }
  // What the display holds: the installed firmware and resources by kind, the logos by number.
  std::optional<std::string> installed(const std::string& kind) const;
  std::optional<std::string> logo(const std::string& number) const;
  const std::vector<std::string>& erasedLogos() const { return erased_; }

  void setLogoCapacity(uint32_t bytes) { logoCapacity_ = bytes; }
  // Second generation: the total the printer reports (its own units) and the reports up to it.
  void setReportTotal(int total) { reportTotal_ = total; }
  // The gap between two reports.
  void setReportGapMs(int ms) { reportGapMs_ = ms; }
  void setFault(const ScreenFault& fault) { fault_ = fault; }

 private:
  ScreenStep takeNameTail(ScreenLink& link);
  ScreenStep takeFrame(ScreenLink& link);
  ScreenStep takePackets(ScreenLink& link);
  void startInstall(ScreenRecord& r, const std::string& words, ScreenStep& step);
  void spoilAck(std::string& ack) const;
  ScreenRecord& current(ScreenLink& link) { return records_[static_cast<std::size_t>(link.record)]; }

  int packetSize_;
  const ParamStore* store_;
  uint32_t logoCapacity_ = 320 * 240 * 2 + 32;
  int reportTotal_ = 5;
  int reportGapMs_ = 30;
  ScreenFault fault_;
  std::vector<ScreenRecord> records_;
  std::map<std::string, std::string> installed_;
  std::map<std::string, std::string> logos_;
  std::vector<std::string> erased_;
};

}  // namespace vprinter
