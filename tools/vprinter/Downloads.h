#pragma once
// The printer's side of the downloads: the announcements ("pack_length", "file_info", do
// "download"), both block formats with their acknowledgements, the check of every block's CRC or
// sum, the storage of what arrived per kind and name with its listing and free space, and the
// faults a test can order on the download path. Written from the wire formats alone.
//
// Block formats (numbers little-endian):
//   first generation   do "file" CR LF, offset (4), length L (4), CRC-32 of the data (4), data (L)
//                      acknowledged with 1B 1C 26, 4 bytes, status (00 = taken)
//   second generation  DD CC BB AA, packet number (4), L (2), B bytes (data, zero padding), the
//                      16-bit byte sum of the first 10 + L bytes; acknowledged with the packet's
//                      first 8 bytes, status (00 00 = taken) and the 16-bit sum of those 10 bytes
// The first generation's CRC: reflected table of 0xEDB88320, register starting at 0, result
// inverted. The second generation's block size B is the printer model's own (64,512 for a few
// models, else 1,024); the download ends with a packet of fewer than B data bytes, or when the next
// command arrives after full packets.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

struct Command;

// A fault on the download path, for the block of that index (0 = the first block of a download;
// -1 = every block).
struct DownloadFault {
  enum class Kind {
    None,
    BadAck,       // the acknowledgement refuses the block (status byte set)
    WrongEcho,    // first generation: a wrong marker; second: another packet number echoed
    BadChecksum,  // second generation: the acknowledgement's own sum is off by one
    NoAck,        // the block is taken but not acknowledged
    ShortAck,     // the acknowledgement lacks its last byte
    Drop,         // the link is closed when the block arrives, before it is taken
    SlowAck,      // the acknowledgement leaves `ms` late
  };
  Kind kind = Kind::None;
  int block = -1;
  int ms = 1000;
  bool appliesTo(int index) const { return kind != Kind::None && (block < 0 || block == index); }
};

// One download as the printer saw it.
struct DownloadRecord {
  int generation = 0;  // 1 frames, 2 packets
  std::string kind;    // "bitmaps", "labels", "autoform", "fonts"
  std::string name;
  std::string data;  // the bytes taken, in order
  int blocks = 0;    // blocks received (also refused ones)
  bool complete = false;
  std::string error;  // why a block was refused or the download given up
};

// CRC-32 of the first generation's frames.
uint32_t frameCrc(std::string_view bytes);
// The standard CRC-32 (register starting at all ones): what the printer reports over a stored file.
uint32_t standardCrc(std::string_view bytes);

// One link's state between the bytes: text commands, or the binary part of a download.
struct DownloadLink {
  enum class Mode { Text, FrameBody, Packets };
  Mode mode = Mode::Text;
  std::string buf;                   // binary bytes received but not yet taken
  int record = -1;                   // index of the download in progress in Downloads::records()
  std::size_t frameCommandSize = 0;  // the do "file" line the frame body follows
  std::string frameRaw;              // the frame's bytes from its command on
  int32_t nextPacket = 0;
  // First generation: what "file_info" announced, waiting for its frames (length -1: nothing).
  int64_t announcedLength = -1;
};

// What the download side answers or does after bytes arrive.
struct DownloadStep {
  struct Reply {
    std::string bytes;
    int delayMs = 0;
  };
  std::vector<Reply> replies;
  bool hangUp = false;   // close the link now
  std::string leftover;  // bytes after the binary part, to be read as commands
};

class Downloads {
 public:
  // packetSize: B of the second generation for this printer.
  explicit Downloads(int packetSize = 1024);

  // A text command the download side answers. False when it is not one of its commands (the
  // parameter store answers it then); reply: the answer, nullopt for none. Sets link modes.
  // textLineEnd: what the printer ends its text answers with (the free and used space carry it).
  bool answer(Command& cmd, DownloadLink& link, std::optional<std::string>& reply,
              const std::string& textLineEnd = {});
  // True when binary bytes follow this command (a frame after do "file", packets after an
  // accepted do "download"); the reader hands the bytes after it to consume().
  static bool binaryFollows(const Command& cmd);
  // Binary bytes of the link's download. The reader calls it while link.mode is not Text.
  DownloadStep consume(DownloadLink& link, std::string_view bytes);
  // The link closed: a download in progress is given up.
  void linkClosed(DownloadLink& link);

  // Storage: kind -> name -> bytes, in the order the names first arrived.
  std::vector<std::pair<std::string, std::string>> files(const std::string& kind) const;
  std::optional<std::string> file(const std::string& kind, const std::string& name) const;
  void storeFile(const std::string& kind, const std::string& name, const std::string& bytes);
  // False when there was no such file.
  bool removeFile(const std::string& kind, const std::string& name);
  int64_t usedBytes() const;
  int64_t capacity() const { return capacity_; }
  void setCapacity(int64_t bytes) { capacity_ = bytes; }
  // The raw answer to getval "pack_length" (default: 1,024 as 4 bytes little-endian).
  void setPackLengthReply(std::string bytes) { packLengthReply_ = std::move(bytes); }
  // The answer to setval "file_info" when taken (default "OK" and a zero byte).
  void setFileInfoReply(std::string bytes) { fileInfoReply_ = std::move(bytes); }
  void setFault(const DownloadFault& fault) { fault_ = fault; }
  // How getval of a storage kind lists the names: "" (default) joined by commas and ended by a zero
  // byte; else each name followed by `end` ("\r\n": a printer that lists a name per line).
  void setListingLineEnd(std::string end) { listingLineEnd_ = std::move(end); }
  int packetSize() const { return packetSize_; }

  const std::vector<DownloadRecord>& records() const { return records_; }

 private:
  DownloadStep takeFrame(DownloadLink& link);
  DownloadStep takePackets(DownloadLink& link);
  void finish(DownloadLink& link, bool complete);
  // The acknowledgement after a fault (or none).
  void acknowledge(DownloadStep& step, const DownloadLink& link, int index, std::string ack);

  int packetSize_;
  int64_t capacity_ = 8 * 1024 * 1024;
  std::string packLengthReply_;
  std::string fileInfoReply_;
  std::string listingLineEnd_;
  DownloadFault fault_;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> storage_;
  std::vector<DownloadRecord> records_;
};

// B of the second generation for a model: 64,512 for the models that use large packets.
int packetSizeForModel(const std::string& model);

}  // namespace vprinter
