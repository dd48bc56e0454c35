#pragma once
// The printer's side of a firmware upgrade and of the environment block: the three ways an image
// arrives, its check, the "installed" version and the restart, and the faults a test can order on
// these paths. Written from the wire formats alone.
//
// Ways in (numbers little-endian):
//   ota frames        do "ota" CR LF, offset (4), length L (4), CRC-32 of the data (4), data (L),
//                     each acknowledged with 1B 1C 26, the offset (4), status (00 = taken); the
//                     frames follow each other; "^END" closes the image
//   update_firmware   do "update_firmware" CR LF, then "<name>,<size>," with no line end; answered
//                     "OK"; then the raw image of that size; then "^END"
//   dfu               do "dfu" CR LF, a 76-byte head: standard CRC-32 of the body (4), body length
//                     (4), body type (1; 5 = environment block), 67 zero bytes; answered by one
//                     go-ahead byte; then the body; answered by one result byte (00 = taken)
// The CRC of the ota frames is the first generation's frame CRC (register 0, result inverted); the
// dfu head's is the standard one (register all ones). An environment block is 65,536 bytes whose
// first 4 hold the standard CRC-32 of the other 65,532.
//
// The image's version: the text after "FWVERSION=" up to the first byte below 0x20. A verified
// image that carries one is installed: the printer then answers "version" and "printer_version"
// with it. Nothing of an image is ever run.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

struct Command;
class ParamStore;

// A fault on a firmware path, at one stage (and for blocks one index; -1 = every block).
struct FirmwareFault {
  enum class Kind {
    None,
    Silence,  // the answer is not sent
    Refuse,   // the answer refuses: an ota acknowledgement with status 01, "NO" to update_firmware,
              // a result byte of 01
    Reply,    // `bytes` in place of the answer
    Drop,     // the link is closed when the stage is reached, before anything is taken
    Slow,     // the answer leaves `ms` late
    Split,    // an ota acknowledgement in two pieces: its first 3 bytes at once, the other 5 `ms` later
    WrongEcho,  // an ota acknowledgement whose head is one byte off (1B 1C 27, status 00); the frame
                // is not taken, so that a resend of it is
  };
  enum class Stage {
    Announce,  // update_firmware's answer; dfu's go-ahead after the head
    Block,     // an ota frame; on the raw paths the image from byte index x 8192 (update_firmware)
               // or index x 1024 (dfu body) on
    Result,    // dfu's result byte
  };
  FirmwareFault(Kind k = Kind::None, Stage s = Stage::Block, int block_ = -1, int ms_ = 1000,
                std::string bytes_ = {})
      : kind(k), stage(s), block(block_), ms(ms_), bytes(std::move(bytes_)) {}

  Kind kind = Kind::None;
  Stage stage = Stage::Block;
  int block = -1;
  int ms = 1000;
  std::string bytes;
  bool appliesTo(Stage s, int index = -1) const {
    return kind != Kind::None && stage == s && (s != Stage::Block || block < 0 || block == index);
  }
};

// One firmware transfer as the printer saw it.
struct FirmwareRecord {
  std::string path;              // "ota", "update_firmware", "dfu"
  std::string name;              // update_firmware: the announced name
  int64_t announced = -1;        // update_firmware: the announced size; dfu: the head's length
  int bodyType = -1;             // dfu: the head's type byte
  std::string head;              // dfu: the 76 head bytes
  std::string data;              // the image (or block) bytes taken, in order
  int blocks = 0;                // ota frames received
  bool ended = false;            // "^END" or the dfu result came
  bool verified = false;         // every check passed
  std::string installedVersion;  // set when the image was installed and carried a version
  std::string error;             // why it was refused or given up
};

// One link's state of a firmware transfer.
struct FirmwareLink {
  enum class Mode { Text, OtaFrame, AfterOta, AnnounceTail, Image, EndMarker, DfuHead, DfuBody };
  Mode mode = Mode::Text;
  std::string buf;
  int record = -1;
  bool restartAsked = false;  // a do "ota" asked the printer to restart into its OTA mode
};

struct FirmwareStep {
  struct Reply {
    std::string bytes;
    int delayMs = 0;
  };
  std::vector<Reply> replies;
  bool hangUp = false;          // close the link now
  bool hangUpWhenSent = false;  // close the link once the replies are out (the restart)
  std::string leftover;         // bytes after the binary part, to be read as commands
};

class Firmware {
 public:
  explicit Firmware(ParamStore& store);

  static bool binaryFollows(const Command& cmd);
  // A command of the firmware side: starts a transfer on the link. False for any other command.
  bool answer(Command& cmd, FirmwareLink& link);
  // True when these bytes are the firmware side's: a transfer's binary part, or the end marker of
  // ota frames that other commands followed.
  bool wantsBytes(const FirmwareLink& link, std::string_view bytes) const;
  FirmwareStep consume(FirmwareLink& link, std::string_view bytes);
  void linkClosed(FirmwareLink& link);

  void setFault(const FirmwareFault& fault) { fault_ = fault; }
  // After an installed image the printer restarts: it drops the link (and takes the next one).
  void setRestartAfterInstall(bool on) { restart_ = on; }
  // A printer that restarts into its OTA mode: the first do "ota" is the request (it takes no
  // frame; the printer drops the link and restarts); from then on a do "ota" with nothing after it
  // is taken as the same request made again, and frames are taken.
  void setOtaRestart(bool on) {
    otaRestart_ = on;
    otaReady_ = !on;
  }
  bool otaReady() const { return otaReady_; }
  // The ota frame at this offset is refused `times` times before it is taken.
  void refuseOtaAt(uint32_t offset, int times) { otaRefusals_[offset] = times; }

  const std::vector<FirmwareRecord>& records() const { return records_; }
  // The last environment block taken (empty when none).
  const std::string& envBlock() const { return envBlock_; }

 private:
  FirmwareStep takeOta(FirmwareLink& link);
  FirmwareStep afterOta(FirmwareLink& link);
  FirmwareStep takeAnnounceTail(FirmwareLink& link);
  FirmwareStep takeImage(FirmwareLink& link);
  FirmwareStep takeEndMarker(FirmwareLink& link);
  FirmwareStep takeDfuHead(FirmwareLink& link);
  FirmwareStep takeDfuBody(FirmwareLink& link);
  // The image is complete and checked: its version (when it carries one) becomes the printer's.
  void install(FirmwareRecord& r, FirmwareStep& step);
  void answerWith(FirmwareStep& step, FirmwareFault::Stage stage, int index, std::string bytes,
                  const std::string& refused);
  void giveUp(FirmwareLink& link, const std::string& why);
  FirmwareRecord& current(FirmwareLink& link) { return records_[static_cast<std::size_t>(link.record)]; }

  ParamStore& store_;
  FirmwareFault fault_;
  bool restart_ = false;
  bool otaRestart_ = false;
  bool otaReady_ = true;
  std::map<uint32_t, int> otaRefusals_;
  std::vector<FirmwareRecord> records_;
  std::string envBlock_;
};

// The version an image carries ("FWVERSION=..."), empty when none.
std::string imageVersion(std::string_view image);

}  // namespace vprinter
