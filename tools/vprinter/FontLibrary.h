#pragma once
// The printer's side of a font-library download: do "font_download_quick" is answered "OK" (the
// printer is ready to take a library), then packets of exactly 4,108 bytes follow, each acknowledged
// on its own. Written from the wire format alone.
//
// Packet (numbers little-endian):
//   DD CC BB AA, packet number (4, from 0), data length L (2, 0 to 4096), 4,096 data bytes (the L
//   bytes of the library, then 0xFF), a 16-bit byte sum (2) over the 4,106 bytes before it
// Acknowledgement: the packet's first 8 bytes, status (2: 00 00 taken, 01 00 refused), the 16-bit
// byte sum (2) of those 10 bytes. A packet with fewer than 4,096 data bytes is the last: the library
// is complete and replaces the one the printer held.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

struct Command;

inline constexpr std::size_t kFontLibPacketData = 4096;
inline constexpr std::size_t kFontLibPacketSize = kFontLibPacketData + 12;

// One font-library download as the printer saw it.
struct FontLibRecord {
  std::string data;       // the library bytes taken, in order
  int packets = 0;        // packets received (resends counted)
  int refused = 0;        // acknowledgements that refused a packet
  bool complete = false;  // the last packet was taken
  std::string error;      // why a packet was refused or the download given up
};

// One link's state.
struct FontLibLink {
  enum class Mode { Text, Packets };
  Mode mode = Mode::Text;
  std::string buf;
  int record = -1;
};

struct FontLibStep {
  std::vector<std::string> replies;
  int delayMs = 0;       // the replies leave this late
  std::vector<int> delays;  // per reply when given (in place of delayMs)
  bool hangUp = false;   // close the link now (the printer is gone)
  std::string leftover;  // bytes that are commands again
};

class FontLibrary {
 public:
  static bool binaryFollows(const Command& cmd);
  // do "font_download_quick": the handshake's answer in reply; false for any other command.
  bool answer(Command& cmd, FontLibLink& link, std::optional<std::string>& reply);
  bool wantsBytes(const FontLibLink& link) const { return link.mode == FontLibLink::Mode::Packets; }
  FontLibStep consume(FontLibLink& link, std::string_view bytes);
  void linkClosed(FontLibLink& link);

  // The handshake's answer ("OK" by default; empty: none).
  void setHandshakeReply(std::string bytes) { handshake_ = std::move(bytes); }
  // Packet `number` is refused `times` times before it is taken (times above 3: refused for good
  // by a sender that resends three times).
  void refusePacket(int number, int times) { refusals_[number] = times; }
  // No acknowledgement for packet `number` (-1: none withheld).
  void silenceAt(int number) { silentAt_ = number; }
  // The link is closed when packet `number` arrives (the printer goes away; -1: never).
  void dropAt(int number) { dropAt_ = number; }
  // Every acknowledgement leaves `ms` late (a slow printer).
  void setAckDelay(int ms) { ackDelayMs_ = ms; }
  // The acknowledgement of packet `number` in two pieces: 7 bytes, then the other 5 `ms` later.
  void splitAckAt(int number, int ms) {
    splitAt_ = number;
    splitMs_ = ms;
  }
  // The acknowledgement of packet `number` corrupted once, its echo (byte 4, the packet number) or
  // its sum one off; the packet is not taken, so that its resend is.
  enum class AckCorruption { Echo, Sum };
  void corruptAckAt(int number, AckCorruption how) {
    corruptAt_ = number;
    corruption_ = how;
  }

  const std::vector<FontLibRecord>& records() const { return records_; }
  // The library the printer holds now (empty before a complete download).
  const std::string& library() const { return library_; }

 private:
  FontLibStep takePacket(FontLibLink& link);

  std::string handshake_ = "OK";
  std::map<int, int> refusals_;
  int silentAt_ = -1;
  int dropAt_ = -1;
  int ackDelayMs_ = 0;
  int splitAt_ = -1;
  int splitMs_ = 0;
  int corruptAt_ = -1;
  AckCorruption corruption_ = AckCorruption::Echo;
  std::vector<FontLibRecord> records_;
  std::string library_;
};

}  // namespace vprinter
