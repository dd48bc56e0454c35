/*
 * Receives files in both block formats, with one state machine per link. answer() takes the text
 * commands, opens a record and sets the link's mode; consume() buffers the binary bytes, and
 * takeFrame() or takePackets() checks each whole block, appends its data, queues an
 * acknowledgement and hands surplus bytes back as leftover. finish() closes the record, stores a
 * complete file and returns the link to Text. A link refers to its record by index, -1 for none,
 * because records_ can grow meanwhile.
 */
#include "vprinter/Downloads.h"

#include <algorithm>

#include <array>

#include "vprinter/Protocol.h"

namespace vprinter {

namespace {

constexpr std::string_view kPacketMarker{"\xDD\xCC\xBB\xAA", 4};
// Offset, length and CRC, 4 bytes each.
constexpr std::size_t kFrameHead = 12;
// Marker 4, packet number 4 and length 2 before the data, sum 2 after it.
constexpr std::size_t kPacketOverhead = 12;

// Entry i is the register after shifting byte i through eight steps. The table is built once, on
// the first call.
const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

// Neither presets nor inverts the register, so the two public CRCs differ only in their start
// value: over no bytes frameCrc() gives 0xFFFFFFFF and standardCrc() gives 0.
uint32_t crcFrom(uint32_t reg, std::string_view bytes) {
  const auto& t = crcTable();
  for (unsigned char b : bytes) reg = t[(reg ^ b) & 0xFF] ^ (reg >> 8);
  return reg;
}

bool isKind(const std::string& kind) {
  return kind == "bitmaps" || kind == "labels" || kind == "autoform" || kind == "fonts";
}

// "len:1234;type:labels;name:label.prn;" -> its three fields; false when one is missing or the
// length is no number.
bool parseFileInfo(const std::string& value, int64_t& length, std::string& kind, std::string& name) {
  std::map<std::string, std::string> fields;
  std::size_t i = 0;
  while (i < value.size()) {
    // Each field needs its closing semicolon, the last one too. The first colon splits it, so
    // "name:a:b;" yields the name "a:b". Order is free, unknown fields are ignored and a repeated
    // one overwrites the earlier.
    const auto colon = value.find(':', i);
    const auto semi = value.find(';', i);
    if (colon == std::string::npos || semi == std::string::npos || semi < colon) return false;
    fields[value.substr(i, colon - i)] = value.substr(colon + 1, semi - colon - 1);
    i = semi + 1;
  }
  if (!fields.count("len") || !fields.count("type") || !fields.count("name")) return false;
  const std::string& len = fields["len"];
  // At most 12 digits get through, so stoll can neither throw nor overflow.
  if (len.empty() || len.find_first_not_of("0123456789") != std::string::npos || len.size() > 12)
    return false;
  length = std::stoll(len);
  kind = fields["type"];
  name = fields["name"];
  return !name.empty();
}

}  // namespace

uint32_t frameCrc(std::string_view bytes) {
  return crcFrom(0, bytes) ^ 0xFFFFFFFFu;
}

uint32_t standardCrc(std::string_view bytes) {
  return crcFrom(0xFFFFFFFFu, bytes) ^ 0xFFFFFFFFu;
}

int packetSizeForModel(const std::string& model) {
  for (const char* m : {"rT2D", "kB6S", "jG2J", "HQ064"})
    if (model == m) return 64512;
  return 1024;
}

Downloads::Downloads(int packetSize) : packetSize_(packetSize) {
  // The default stays 1024 (00 04 00 00) whatever packetSize_ is; setPackLengthReply() changes it.
  putLe(packLengthReply_, 1024, 4);
  fileInfoReply_ = std::string("OK\0", 3);
}

bool Downloads::binaryFollows(const Command& cmd) {
  if (cmd.kind != Command::Kind::Do || cmd.args.empty()) return false;
  return cmd.args[0] == "file" || cmd.args[0] == "download";
}

// The return value says whether the command belongs here, not whether it succeeded: a refused do
// "download" returns true with cmd.error set and no reply.
bool Downloads::answer(Command& cmd, DownloadLink& link, std::optional<std::string>& reply,
                       const std::string& textLineEnd) {
  reply.reset();
  if (cmd.kind == Command::Kind::GetVal) {
    if (isKind(cmd.name)) {
      std::string list;
      if (!listingLineEnd_.empty()) {
        // With "\r\n" as line end, files a and b list as "a\r\nb\r\n"; the default form below
        // gives "a,b" and a zero byte.
        for (const auto& [name, bytes] : files(cmd.name)) list += name + listingLineEnd_;
        reply = list.empty() ? listingLineEnd_ : list;  // nothing stored: one empty line
        return true;
      }
      for (const auto& [name, bytes] : files(cmd.name)) list += (list.empty() ? "" : ",") + name;
      reply = list + std::string(1, '\0');  // the list ends at its zero byte
      return true;
    }
    if (cmd.name == "used_capacity" || cmd.name == "use_capacity") {
      reply = std::to_string(usedBytes()) + textLineEnd;
      return true;
    }
    if (cmd.name == "free_capacity" || cmd.name == "remain_capacity") {
      reply = std::to_string(capacity_ - usedBytes()) + textLineEnd;
      return true;
    }
    if (cmd.name == "pack_length") {
      reply = packLengthReply_;
      return true;
    }
    return false;
  }
  if (cmd.kind == Command::Kind::SetVal && cmd.name == "file_info") {
    int64_t length = 0;
    std::string kind, name;
    const std::string refused("NO\0", 3);
    if (!parseFileInfo(cmd.value, length, kind, name) || !isKind(kind)) {
      cmd.error = "bad file_info";
      reply = refused;
      return true;
    }
    // Files already stored count in full, even one of the same name that this download would
    // replace.
    if (length > capacity_ - usedBytes()) {
      cmd.error = "no room for " + std::to_string(length) + " bytes";
      reply = refused;
      return true;
    }
    // An earlier download on this link is given up only once the new announcement has passed its
    // checks; a refused one leaves it running.
    if (link.record >= 0) finish(link, false);
    records_.push_back({1, kind, name, {}, 0, false, {}});
    link.record = static_cast<int>(records_.size()) - 1;
    link.announcedLength = length;
    reply = fileInfoReply_;
    return true;
  }
  if (cmd.kind == Command::Kind::Do && !cmd.args.empty() && cmd.args[0] == "file") {
    // Set even when nothing was announced, so that takeFrame() consumes the body and refuses it
    // instead of the bytes being read as commands. The answer comes from there.
    link.mode = DownloadLink::Mode::FrameBody;
    link.frameCommandSize = cmd.raw.size();
    link.frameRaw = cmd.raw;
    return true;
  }
  if (cmd.kind == Command::Kind::Do && !cmd.args.empty() && cmd.args[0] == "download") {
    if (cmd.args.size() != 3 || !isKind(cmd.args[1]) || cmd.args[2].empty()) {
      cmd.error = "bad download request";
      return true;
    }
    if (link.record >= 0) finish(link, false);
    records_.push_back({2, cmd.args[1], cmd.args[2], {}, 0, false, {}});
    link.record = static_cast<int>(records_.size()) - 1;
    link.mode = DownloadLink::Mode::Packets;
    link.nextPacket = 0;
    reply = "OK";
    return true;
  }
  return false;
}

DownloadStep Downloads::consume(DownloadLink& link, std::string_view bytes) {
  link.buf.append(bytes);
  if (link.mode == DownloadLink::Mode::FrameBody) return takeFrame(link);
  return takePackets(link);
}

// Byte positions below follow the two layouts. A frame's acknowledgement has marker 0-2, offset
// 3-6 and status 7; a packet's has marker 0-3, number 4-7, status 8-9 and sum 10-11. Call it
// before finish(), which clears the link.record read here.
void Downloads::acknowledge(DownloadStep& step, const DownloadLink& link, int index, std::string ack) {
  const bool packets = records_[link.record].generation == 2;
  // Recomputes the sum after a field was altered, so the client meets a wrong field in an
  // otherwise consistent acknowledgement.
  const auto resum = [&] {
    ack.resize(10);
    putLe(ack, sum16(ack), 2);
  };
  int delay = 0;
  if (fault_.appliesTo(index)) {
    switch (fault_.kind) {
      case DownloadFault::Kind::None:
      case DownloadFault::Kind::Drop:
        break;
      case DownloadFault::Kind::NoAck:
        return;
      case DownloadFault::Kind::BadAck:
      case DownloadFault::Kind::BadChecksum:
        // A frame's acknowledgement carries no sum, so both kinds set its status byte.
        if (!packets) {
          ack[7] = 0x01;
        } else if (fault_.kind == DownloadFault::Kind::BadAck) {
          ack[8] = 0x01;
          resum();
        } else {
          ack[10] = static_cast<char>(ack[10] + 1);
        }
        break;
      case DownloadFault::Kind::WrongEcho:
        if (packets) {
          ack[4] = static_cast<char>(ack[4] + 1);
          resum();
        } else {
          ack[2] = 0x27;
        }
        break;
      case DownloadFault::Kind::ShortAck:
        ack.pop_back();
        break;
      case DownloadFault::Kind::SlowAck:
        delay = fault_.ms;
        break;
    }
  }
  step.replies.push_back({std::move(ack), delay});
}

DownloadStep Downloads::takeFrame(DownloadLink& link) {
  DownloadStep step;
  // An incomplete frame stays in link.buf for the next call. With a length of 500, nothing happens
  // before 512 bytes are there.
  if (link.buf.size() < kFrameHead) return step;
  const uint32_t length = le(link.buf, 4, 4);
  if (link.buf.size() < kFrameHead + length) return step;
  // frame and data are views into link.buf, which must stay unchanged until the data has been
  // appended.
  const std::string_view frame(link.buf.data(), kFrameHead + length);
  const uint32_t offset = le(frame, 0, 4);
  const uint32_t crc = le(frame, 8, 4);
  const std::string_view data = frame.substr(kFrameHead, length);
  // One do "file" covers one frame, so the link goes back to commands whether the frame is taken
  // or refused.
  link.mode = DownloadLink::Mode::Text;
  link.frameRaw.clear();

  uint8_t status = 0;
  std::string error;
  const bool announced = link.record >= 0 && records_[link.record].generation == 1;
  int index = 0;
  if (!announced) {
    status = 1;
    error = "frame without an announced file";
  } else {
    DownloadRecord& r = records_[link.record];
    // Refused and dropped blocks count too, so a fault's block index means arrival order.
    index = r.blocks++;
    if (fault_.kind == DownloadFault::Kind::Drop && fault_.appliesTo(index)) {
      r.error = "link dropped at block " + std::to_string(index);
      step.hangUp = true;
      link.buf.clear();
      return step;
    }
    // The offset must equal the bytes taken so far: after two frames of 1024 it is 2048. A refused
    // frame adds nothing and keeps the download open, so the same offset can be sent again.
    if (offset != r.data.size())
      error = "offset " + std::to_string(offset) + ", expected " + std::to_string(r.data.size());
    else if (frameCrc(data) != crc)
      error = "CRC of block " + std::to_string(index) + " wrong";
    else if (static_cast<int64_t>(r.data.size() + length) > link.announcedLength)
      error = "more bytes than announced";
    if (!error.empty()) {
      status = 1;
      r.error = error;
    }
  }
  // The ordered refusal also keeps the data out of the record, so record and acknowledgement
  // agree.
  const bool refusedByFault = fault_.kind == DownloadFault::Kind::BadAck && fault_.appliesTo(index);
  const bool taken = status == 0 && !refusedByFault;
  if (taken) records_[link.record].data.append(data);

  std::string ack(kAckMarker);
  putLe(ack, offset, 4);
  ack += static_cast<char>(status);
  if (announced)
    acknowledge(step, link, index, std::move(ack));
  else
    step.replies.push_back({std::move(ack), 0});

  // Only the exact announced length completes the file. A length of 0 still needs one empty frame,
  // whose CRC is 0xFFFFFFFF.
  if (taken && static_cast<int64_t>(records_[link.record].data.size()) == link.announcedLength)
    finish(link, true);
  step.leftover = link.buf.substr(kFrameHead + length);
  link.buf.clear();
  return step;
}

DownloadStep Downloads::takePackets(DownloadLink& link) {
  DownloadStep step;
  // Every packet has this full size, because short data is padded: 1036 bytes for a block size of
  // 1024.
  const std::size_t whole = static_cast<std::size_t>(packetSize_) + kPacketOverhead;
  auto endOfPackets = [&] {
    // What follows the packets is a command again: the download ends with what it took.
    DownloadRecord& r = records_[link.record];
    finish(link, r.blocks > 0 && r.error.empty());
    step.leftover = std::move(link.buf);
    link.buf.clear();
  };
  while (link.mode == DownloadLink::Mode::Packets && !link.buf.empty()) {
    const std::size_t have = std::min(link.buf.size(), kPacketMarker.size());
    // A partial marker such as DD CC matches as far as it goes and waits for more; the first
    // differing byte ends the download.
    if (std::string_view(link.buf).substr(0, have) != kPacketMarker.substr(0, have)) {
      endOfPackets();
      return step;
    }
    if (link.buf.size() < whole) return step;
    const std::string packet = link.buf.substr(0, whole);
    link.buf.erase(0, whole);
    DownloadRecord& r = records_[link.record];
    const int index = r.blocks++;
    if (fault_.kind == DownloadFault::Kind::Drop && fault_.appliesTo(index)) {
      r.error = "link dropped at block " + std::to_string(index);
      step.hangUp = true;
      link.buf.clear();
      return step;
    }
    const auto number = static_cast<int32_t>(le(packet, 4, 4));
    const uint32_t length = le(packet, 8, 2);
    uint16_t status = 0;
    // The checks run in this order because the sum's range depends on a length already known to
    // fit the block. The sum sits at a fixed place after the padding but leaves the padding out:
    // with block size 1024 and length 100 it covers bytes 0-109 and is read at 1034.
    if (number != link.nextPacket) {
      r.error = "packet " + std::to_string(number) + ", expected " + std::to_string(link.nextPacket);
      status = 1;
    } else if (length > static_cast<uint32_t>(packetSize_)) {
      r.error = "length " + std::to_string(length) + " above the block size";
      status = 1;
    } else if (sum16(std::string_view(packet).substr(0, 10 + length)) != le(packet, 10 + packetSize_, 2)) {
      r.error = "sum of packet " + std::to_string(number) + " wrong";
      status = 1;
    } else if (usedBytes() + static_cast<int64_t>(r.data.size() + length) > capacity_) {
      r.error = "storage full";
      status = 2;
    }
    const bool refusedByFault = fault_.kind == DownloadFault::Kind::BadAck && fault_.appliesTo(index);
    const bool taken = status == 0 && !refusedByFault;
    if (taken) {
      r.data.append(packet, 10, length);
      ++link.nextPacket;
    }
    std::string ack = packet.substr(0, 8);
    putLe(ack, status, 2);
    // The sum is taken over the ten bytes present before its own two are appended.
    putLe(ack, sum16(ack), 2);
    acknowledge(step, link, index, std::move(ack));
    // A refused packet ends the whole download, unlike a refused frame. Data that fills its
    // packets exactly, say 2048 bytes at 1024 each, ends with an empty packet or with the next
    // command.
    if (!taken || length < static_cast<uint32_t>(packetSize_)) {
      finish(link, taken);
      step.leftover = std::move(link.buf);
      link.buf.clear();
      return step;
    }
  }
  return step;
}

void Downloads::finish(DownloadLink& link, bool complete) {
  if (link.record >= 0) {
    DownloadRecord& r = records_[link.record];
    r.complete = complete;
    if (complete) storeFile(r.kind, r.name, r.data);
    // A more precise reason set earlier is kept.
    if (!complete && r.error.empty()) r.error = "given up";
  }
  link.record = -1;
  link.announcedLength = -1;
  link.mode = DownloadLink::Mode::Text;
}

void Downloads::linkClosed(DownloadLink& link) {
  // Set before finish(), which would otherwise record "given up".
  if (link.record >= 0 && records_[link.record].error.empty()) records_[link.record].error = "link closed";
  finish(link, false);
  link.buf.clear();
}

std::vector<std::pair<std::string, std::string>> Downloads::files(const std::string& kind) const {
  const auto it = storage_.find(kind);
  return it == storage_.end() ? std::vector<std::pair<std::string, std::string>>{} : it->second;
}

std::optional<std::string> Downloads::file(const std::string& kind, const std::string& name) const {
  for (const auto& [n, bytes] : files(kind))
    if (n == name) return bytes;
  return std::nullopt;
}

void Downloads::storeFile(const std::string& kind, const std::string& name, const std::string& bytes) {
  auto& list = storage_[kind];
  // A known name is overwritten in place, so it keeps its position in the listing.
  for (auto& [n, b] : list)
    if (n == name) {
      b = bytes;
      return;
    }
  list.emplace_back(name, bytes);
}

bool Downloads::removeFile(const std::string& kind, const std::string& name) {
  // Indexing adds an empty list for a kind not seen before; files() and usedBytes() treat that
  // like no entry.
  auto& list = storage_[kind];
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.first == name; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Summed afresh on each call, so no counter has to follow storeFile() and removeFile().
int64_t Downloads::usedBytes() const {
  int64_t used = 0;
  for (const auto& [kind, list] : storage_)
    for (const auto& [name, bytes] : list) used += static_cast<int64_t>(bytes.size());
  return used;
}

}  // namespace vprinter
