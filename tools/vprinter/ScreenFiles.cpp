/*
 * Plays the printer's side of loading screen firmware, screen resources, labeller firmware and
 * logos, in two protocol generations. answer() takes the text commands, opens a ScreenRecord and
 * sets the link's mode; consume() then reads the binary bytes by that mode and returns replies,
 * plus leftover bytes that are not part of the transfer. link.record ties a connection to its
 * record, so the announcing command has to be answered before its bytes are consumed. Once a file
 * is whole, startInstall() queues the progress reports, and fault_ can distort acknowledgements
 * and reports on the way.
 */
#include "vprinter/ScreenFiles.h"

#include <algorithm>

#include "vprinter/Downloads.h"
#include "vprinter/ParamStore.h"
#include "vprinter/Protocol.h"

namespace vprinter {

namespace {

constexpr std::string_view kPacketMarker{"\xDD\xCC\xBB\xAA", 4};
// Offset, data length and CRC of a first-generation frame, four bytes each.
constexpr std::size_t kFrameHead = 12;
// Marker 4, packet number 4, data length 2 and, behind the data area, the sum 2.
constexpr std::size_t kPacketOverhead = 12;
constexpr std::size_t kMaxNameTail = 512;
// The logo's type word as the printer knows it: "屏幕logo下载" in GBK, lower-cased on the way.
const std::string kLogoWordGbk =
    "\xC6\xC1\xC4\xBB"
    "logo"
    "\xCF\xC2\xD4\xD8";

// The limit of 12 digits keeps std::stoll on the result from overflowing.
bool isDigits(const std::string& s) {
  return !s.empty() && s.size() <= 12 && s.find_first_not_of("0123456789") == std::string::npos;
}

// "len:N;type:T;name:X;" into its fields; false when it is no such list.
bool parseFields(const std::string& value, std::map<std::string, std::string>& fields) {
  std::size_t i = 0;
  while (i < value.size()) {
    const auto colon = value.find(':', i);
    const auto semi = value.find(';', i);
    // Each field needs its closing semicolon: "len:10;name:A;" parses, "len:10;name:A" does not.
    // Only the first colon splits, so a value may hold more of them.
    if (colon == std::string::npos || semi == std::string::npos || semi < colon) return false;
    fields[value.substr(i, colon - i)] = value.substr(colon + 1, semi - colon - 1);
    i = semi + 1;
  }
  return fields.count("len") && isDigits(fields["len"]);
}

// The first generation's screen kinds.
std::optional<std::string> firstGenerationKind(const std::map<std::string, std::string>& fields) {
  const auto type = fields.find("type");
  // Without a type, a list that holds nothing but len is labeller firmware; one that also has a
  // name is not a screen file.
  if (type == fields.end())
    return fields.size() == 1 ? std::optional<std::string>("labeller_firmware") : std::nullopt;
  if (type->second == "lcd_firmfile") return "lcd_firmware";
  if (type->second == "lcd_resources") return "lcd_resources";
  if (type->second == kLogoWordGbk) return "logo";
  return std::nullopt;
}

bool isSecondGenerationKind(const std::string& word) {
  return word == "lcd_firmware" || word == "lcd_resources" || word == "labeller_firmware";
}

// The install command each kind takes, per generation.
std::string installWords(int generation, const std::string& kind) {
  if (generation == 1) {
    if (kind == "lcd_firmware") return "lcd_update lcd_firmfile";
    if (kind == "lcd_resources" || kind == "labeller_firmware") return "lcd_update lcd_resources";
    // A first-generation logo has no install command; takeFrame() starts its install itself.
    return {};
  }
  if (kind == "logo") return "update_lcd_logo";
  return kind;
}

}  // namespace

ScreenFiles::ScreenFiles(int packetSize, const ParamStore* store) : packetSize_(packetSize), store_(store) {}

// Looks at the command word alone, so it is true for a malformed request too. answer() then leaves
// the link's mode as it was, and in Text mode consume() hands the bytes back.
bool ScreenFiles::binaryFollows(const Command& cmd) {
  return cmd.kind == Command::Kind::Do && !cmd.args.empty() && cmd.args[0] == "lcd_logo_download";
}

// True means the command was taken here, even if refused with "NO"; false leaves it to the caller.
// A successful announcement points link.record at a new record, replacing the one the link had.
bool ScreenFiles::answer(Command& cmd, ScreenLink& link, ScreenStep& step) {
  const std::string first = cmd.args.empty() ? std::string() : cmd.args[0];
  if (cmd.kind == Command::Kind::GetVal && first == "lcd_logo_capacity") {
    std::string reply;
    // A value set in the store goes out as it stands; without one the capacity goes out as a
    // 4-byte little-endian number.
    if (const auto preset = store_ ? store_->value(cmd.name) : std::nullopt)
      reply = *preset;
    else
      putLe(reply, logoCapacity_, 4);
    step.replies.push_back({reply, 0});
    return true;
  }
  if (cmd.kind == Command::Kind::SetVal && cmd.name == "file_info") {
    std::map<std::string, std::string> fields;
    if (!parseFields(cmd.value, fields)) return false;
    const auto kind = firstGenerationKind(fields);
    if (!kind) return false;  // a storage download
    ScreenRecord r;
    r.generation = 1;
    r.kind = *kind;
    r.name = fields.count("name") ? fields["name"] : std::string();
    r.announced = std::stoll(fields["len"]);
    records_.push_back(r);
    // An index, since a reference could dangle when records_ grows.
    link.record = static_cast<int>(records_.size()) - 1;
    // The explicit length keeps the trailing NUL, which a plain literal would lose. The second
    // generation answers "OK" without it.
    step.replies.push_back({std::string("OK\0", 3), 0});
    return true;
  }
  if (cmd.kind != Command::Kind::Do) return false;
  if (first == "file") {
    // Frames belong to the screen side only after its own announcement.
    if (link.record < 0 || current(link).generation != 1 || current(link).complete) return false;
    // Holds for one frame: takeFrame() returns the link to Text, so each frame needs its own
    // "file" command.
    link.mode = ScreenLink::Mode::FrameBody;
    return true;
  }
  if (first == "download" && cmd.args.size() == 3 && isSecondGenerationKind(cmd.args[1])) {
    ScreenRecord r;
    r.generation = 2;
    r.kind = cmd.args[1];
    r.name = cmd.args[2];
    records_.push_back(r);
    link.record = static_cast<int>(records_.size()) - 1;
    // No reply yet; the "OK" waits until takeNameTail() has seen the name and size.
    link.mode = ScreenLink::Mode::NameTail;
    return true;
  }
  if (first == "lcd_logo_download") {
    ScreenRecord r;
    r.generation = 2;
    r.kind = "logo";
    if (cmd.args.size() != 3 || !isDigits(cmd.args[1]) || !isDigits(cmd.args[2])) {
      // The refused request is recorded too, but link.record and link.mode stay untouched.
      r.error = "bad logo request";
      records_.push_back(r);
      cmd.error = r.error;
      step.replies.push_back({"NO", 0});
      return true;
    }
    r.logoNumber = cmd.args[1];
    r.announced = std::stoll(cmd.args[2]);
    records_.push_back(r);
    link.record = static_cast<int>(records_.size()) - 1;
    link.mode = ScreenLink::Mode::Packets;
    link.nextPacket = 0;
    step.replies.push_back({"OK", 0});
    return true;
  }
  if (first == "lcd_logo_eraser") {
    const std::string number = cmd.args.size() > 1 ? cmd.args[1] : std::string();
    // Notes the request even when no such logo exists; no reply is sent.
    erased_.push_back(number);
    logos_.erase(number);
    return true;
  }
  // An install command for the file just taken on this link.
  if (link.record >= 0 && current(link).complete && current(link).install.empty()) {
    ScreenRecord& r = current(link);
    const std::string words = installWords(r.generation, r.kind);
    if (!words.empty() && cmd.name == words) {
      startInstall(r, words, step);
      // Detaches the finished record, so a repeated install command is no longer taken.
      link.record = -1;
      return true;
    }
  }
  return false;
}

// Builds the whole series of reports first, then applies the fault, then queues them, so a fault
// can cut or alter the series by index.
void ScreenFiles::startInstall(ScreenRecord& r, const std::string& words, ScreenStep& step) {
  r.install = words;
  if (r.kind == "labeller_firmware" && r.generation == 2) return;  // installs without a report
  std::vector<std::string> reports;
  if (r.generation == 1) {
    // Size in KiB, rounded up: 2500 bytes give 3.
    const auto total = static_cast<uint32_t>((r.announced + 1023) / 1024);
    const auto report = [](uint32_t progress, uint8_t state) {
      std::string b("\x1B\x1C\x26\x00", 4);
      putLe(b, progress, 4);
      b += static_cast<char>(state);
      b.append(3, '\0');
      return b;
    };
    reports.push_back(report(0, 1));
    const int steps = std::max(1, reportTotal_);
    // With total 3 and 4 steps the progress runs 0, 1, 2, 3 after the opening 0. State 1
    // accompanies the reports before the last, which carries 0.
    for (int k = 1; k <= steps; ++k) {
      const bool last = k == steps;
      uint32_t progress = total * static_cast<uint32_t>(k) / static_cast<uint32_t>(steps);
      uint8_t state = last ? 0 : 1;
      if (last && fault_.kind == ScreenFault::Kind::Overshoot) progress = total + 1;
      if (last && fault_.kind == ScreenFault::Kind::WorkingEnd) state = 1;
      reports.push_back(report(progress, state));
    }
    // Byte 8 is the state. With after = 2 the third report says 2 and is the last one sent.
    if (fault_.kind == ScreenFault::Kind::FailState && fault_.after < static_cast<int>(reports.size())) {
      reports[static_cast<std::size_t>(fault_.after)][8] = 2;
      reports.resize(static_cast<std::size_t>(fault_.after) + 1);
    }
  } else {
    const auto report = [](uint32_t number) {
      std::string b;
      putLe(b, number, 4);
      b += '\0';
      return b;
    };
    const auto total = static_cast<uint32_t>(std::max(1, reportTotal_));
    // The total goes first, then the count: a total of 3 sends 3, 1, 2, 3, and Overshoot makes the
    // last one 4.
    reports.push_back(report(total));
    for (uint32_t k = 1; k <= total; ++k)
      reports.push_back(report(k == total && fault_.kind == ScreenFault::Kind::Overshoot ? total + 1 : k));
  }
  if (fault_.kind == ScreenFault::Kind::StopAfter && fault_.after < static_cast<int>(reports.size()))
    reports.resize(static_cast<std::size_t>(std::max(0, fault_.after)));
  // Delays are growing multiples of the gap: a gap of 50 gives 50, 100, 150.
  for (std::size_t i = 0; i < reports.size(); ++i)
    step.replies.push_back({reports[i], static_cast<int>(i + 1) * reportGapMs_});
  r.reports = static_cast<int>(reports.size());
}

// Bytes may come in any pieces; what does not yet make a whole unit stays in link.buf for the next
// call.
ScreenStep ScreenFiles::consume(ScreenLink& link, std::string_view bytes) {
  link.buf.append(bytes);
  switch (link.mode) {
    case ScreenLink::Mode::NameTail:
      return takeNameTail(link);
    case ScreenLink::Mode::FrameBody:
      return takeFrame(link);
    case ScreenLink::Mode::Packets:
      return takePackets(link);
    case ScreenLink::Mode::Text:
      break;
  }
  ScreenStep step;
  step.leftover = std::move(link.buf);
  link.buf.clear();
  return step;
}

// Reads "name,size," behind the download request. For "A.bin,2048," the announced size becomes
// 2048 and packets may start right after the second comma.
ScreenStep ScreenFiles::takeNameTail(ScreenLink& link) {
  ScreenStep step;
  ScreenRecord& r = current(link);
  const auto comma1 = link.buf.find(',');
  const auto comma2 = comma1 == std::string::npos ? comma1 : link.buf.find(',', comma1 + 1);
  if (comma2 == std::string::npos) {
    // Given up without a reply; the bytes go back to the caller as leftover.
    if (link.buf.size() > kMaxNameTail) {
      r.error = "no name and size after the download request";
      link.mode = ScreenLink::Mode::Text;
      link.record = -1;
      step.leftover = std::move(link.buf);
      link.buf.clear();
    }
    return step;
  }
  const std::string name = link.buf.substr(0, comma1);
  const std::string size = link.buf.substr(comma1 + 1, comma2 - comma1 - 1);
  std::string rest = link.buf.substr(comma2 + 1);
  link.buf.clear();
  if (name != r.name || !isDigits(size)) {
    r.error = "tail \"" + name + "," + size + ",\" does not match the request";
    link.mode = ScreenLink::Mode::Text;
    link.record = -1;
    step.replies.push_back({"NO", 0});
    step.leftover = std::move(rest);
    return step;
  }
  r.announced = std::stoll(size);
  link.mode = ScreenLink::Mode::Packets;
  link.nextPacket = 0;
  step.replies.push_back({"OK", 0});
  if (!rest.empty()) {
    // Packets that arrived together with the tail. Mode and nextPacket are set and link.buf is
    // empty by now, which this nested call relies on; its replies go behind the "OK".
    ScreenStep more = consume(link, rest);
    step.replies.insert(step.replies.end(), more.replies.begin(), more.replies.end());
    step.leftover = std::move(more.leftover);
  }
  return step;
}

ScreenStep ScreenFiles::takeFrame(ScreenLink& link) {
  ScreenStep step;
  if (link.buf.size() < kFrameHead) return step;
  const uint32_t length = le(link.buf, 4, 4);
  if (link.buf.size() < kFrameHead + length) return step;
  // This view and data point into link.buf, which therefore must not change until the leftover is
  // cut off below.
  const std::string_view frame(link.buf.data(), kFrameHead + length);
  const uint32_t offset = le(frame, 0, 4);
  const std::string_view data = frame.substr(kFrameHead, length);
  ScreenRecord& r = current(link);
  ++r.blocks;
  uint8_t status = 0;
  // The offset has to equal the bytes taken so far, so frames come in order without gaps or
  // repeats.
  if (offset != r.data.size()) {
    r.error = "offset " + std::to_string(offset) + ", expected " + std::to_string(r.data.size());
    status = 1;
  } else if (frameCrc(data) != le(frame, 8, 4)) {
    r.error = "CRC of block " + std::to_string(r.blocks - 1) + " wrong";
    status = 1;
  } else if (static_cast<int64_t>(r.data.size() + length) > r.announced) {
    r.error = "more bytes than announced";
    status = 1;
  }
  if (status == 0) r.data.append(data);
  // Eight bytes: marker, echoed offset, status. Offset 1024 taken well gives 1B 1C 26 00 04 00 00
  // 00.
  std::string ack(kAckMarker);
  putLe(ack, offset, 4);
  ack += static_cast<char>(status);
  step.replies.push_back({ack, 0});
  // An error stays on the record, so a file with one bad frame does not become complete even if
  // later frames fill it up.
  if (static_cast<int64_t>(r.data.size()) == r.announced && r.error.empty()) {
    r.complete = true;
    if (r.kind == "logo") {
      // No install command exists for a logo on this generation: the printer installs it as soon as
      // it is whole, and reports as for the others.
      logos_[r.name] = r.data;
      // Runs after the acknowledgement was queued, so the reports follow it in the same step.
      startInstall(r, "on its own", step);
      link.record = -1;
    } else {
      installed_[r.kind] = r.data;
    }
  }
  step.leftover = link.buf.substr(kFrameHead + length);
  link.buf.clear();
  link.mode = ScreenLink::Mode::Text;
  return step;
}

// Takes as many whole packets as are buffered. Each has the full size on the wire, with the real
// data length in its head. A packet shorter than full ends the file.
ScreenStep ScreenFiles::takePackets(ScreenLink& link) {
  ScreenStep step;
  const std::size_t whole = static_cast<std::size_t>(packetSize_) + kPacketOverhead;
  ScreenRecord& r = current(link);
  // Closes the transfer: the file is complete if its size matches and no error is set. A complete
  // record stays on the link for the install command, a failed one is detached.
  const auto end = [&] {
    if (r.error.empty() && static_cast<int64_t>(r.data.size()) == r.announced) {
      r.complete = true;
      if (r.kind == "logo")
        logos_[r.logoNumber] = r.data;
      else
        installed_[r.kind] = r.data;
    } else if (r.error.empty()) {
      r.error = std::to_string(r.data.size()) + " of " + std::to_string(r.announced) + " bytes";
    }
    link.mode = ScreenLink::Mode::Text;
    if (!r.complete) link.record = -1;
    step.leftover = std::move(link.buf);
    link.buf.clear();
  };
  while (!link.buf.empty()) {
    const std::size_t have = std::min(link.buf.size(), kPacketMarker.size());
    // Bytes that are not a packet end the file too. Two full packets of 1024 complete a 2048-byte
    // file once the next command arrives, without an empty closing packet.
    if (std::string_view(link.buf).substr(0, have) != kPacketMarker.substr(0, have)) {
      end();
      return step;
    }
    if (link.buf.size() < whole) return step;
    const std::string packet = link.buf.substr(0, whole);
    link.buf.erase(0, whole);
    ++r.blocks;
    const auto number = static_cast<int32_t>(le(packet, 4, 4));
    const uint32_t length = le(packet, 8, 2);
    uint16_t status = 0;
    if (number != link.nextPacket) {
      r.error = "packet " + std::to_string(number) + ", expected " + std::to_string(link.nextPacket);
      status = 1;
    } else if (length > static_cast<uint32_t>(packetSize_)) {
      r.error = "length " + std::to_string(length) + " above the block size";
      // The sum covers the 10 head bytes and the real data, not the padding, but sits at a fixed
      // place behind the full data area.
      status = 1;
    } else if (sum16(std::string_view(packet).substr(0, 10 + length)) != le(packet, 10 + packetSize_, 2)) {
      r.error = "sum of packet " + std::to_string(number) + " wrong";
      status = 1;
    }
    if (status == 0) {
      r.data.append(packet, 10, length);
      ++link.nextPacket;
    }
    // Twelve bytes: the packet's marker and number echoed, a 2-byte status, then the sum of those
    // ten.
    std::string ack = packet.substr(0, 8);
    putLe(ack, status, 2);
    putLe(ack, sum16(ack), 2);
    if (number == fault_.after) spoilAck(ack);
    step.replies.push_back({ack, 0});
    if (status != 0 || length < static_cast<uint32_t>(packetSize_)) {
      end();
      return step;
    }
  }
  return step;
}

// WrongEcho and BadStatus recompute the sum, so the altered field is the one thing wrong. The
// packet itself has been judged already, so a spoiled reply does not change the stored data.
void ScreenFiles::spoilAck(std::string& ack) const {
  const auto resum = [&] {
    ack.resize(10);
    putLe(ack, sum16(ack), 2);
  };
  switch (fault_.kind) {
    case ScreenFault::Kind::ShortAck:
      ack.pop_back();
      break;
    case ScreenFault::Kind::WrongEcho:
      ack[4] = static_cast<char>(ack[4] + 1);
      resum();
      break;
    case ScreenFault::Kind::BadStatus:
      ack[8] = 0x01;
      resum();
      break;
    case ScreenFault::Kind::BadSum:
      ack[10] = static_cast<char>(ack[10] + 1);
      break;
    default:
      break;
  }
}

// The record is marked before the reset, which wipes the index needed to find it. An earlier error
// is kept, and a complete file stays stored although the link forgets it.
void ScreenFiles::linkClosed(ScreenLink& link) {
  if (link.record >= 0 && !current(link).complete && current(link).error.empty())
    current(link).error = "link closed";
  link = ScreenLink{};
}

// Gives the last complete file of that kind, whether or not its install command has come.
std::optional<std::string> ScreenFiles::installed(const std::string& kind) const {
  const auto it = installed_.find(kind);
  return it == installed_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Second-generation logos are found by number, first-generation ones by the name from file_info,
// as both share logos_.
std::optional<std::string> ScreenFiles::logo(const std::string& number) const {
  const auto it = logos_.find(number);
  return it == logos_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

}  // namespace vprinter
