/*
 * Plays the printer's part of a font-library download: a command switches a link to binary
 * packets, which are cut out of the byte stream, checked, stored and acknowledged. answer opens a
 * record and sets the link's mode, consume buffers the bytes and hands whole packets to
 * takePacket, and linkClosed marks an unfinished record and resets the link. Records and the
 * finished library are shared between links; buffer and mode belong to one link.
 */
#include "vprinter/FontLibrary.h"

#include "vprinter/Protocol.h"

namespace vprinter {

namespace {

constexpr std::string_view kMarker{"\xDD\xCC\xBB\xAA", 4};

}  // namespace

bool FontLibrary::binaryFollows(const Command& cmd) {
  return cmd.kind == Command::Kind::Do && cmd.args.size() == 1 && cmd.args[0] == "font_download_quick";
}

bool FontLibrary::answer(Command& cmd, FontLibLink& link, std::optional<std::string>& reply) {
  if (!binaryFollows(cmd)) return false;
  // A second handshake on the same link starts the download again.
  if (link.record < 0 || records_[static_cast<std::size_t>(link.record)].packets > 0) {
    records_.push_back({});
    link.record = static_cast<int>(records_.size()) - 1;
  }
  link.mode = FontLibLink::Mode::Packets;
  link.buf.clear();
  if (!handshake_.empty()) reply = handshake_;
  return true;
}

// Bytes may arrive in any cut: an incomplete packet waits in link.buf for the next call, and
// several packets in one call are answered in order.
FontLibStep FontLibrary::consume(FontLibLink& link, std::string_view bytes) {
  link.buf.append(bytes);
  FontLibStep step;
  while (link.mode == FontLibLink::Mode::Packets && !link.buf.empty()) {
    // A command in place of a packet (the handshake once more): commands again.
    if (static_cast<unsigned char>(link.buf[0]) == 0x1B) {
      link.mode = FontLibLink::Mode::Text;
      step.leftover = std::move(link.buf);
      link.buf.clear();
      return step;
    }
    if (link.buf.size() < kFontLibPacketSize) return step;
    FontLibStep one = takePacket(link);
    // Each reply gets its own delay, because packets merged into one step may differ: a split
    // acknowledgement brings two delays, a whole one only delayMs.
    for (std::size_t i = 0; i < one.replies.size(); ++i)
      step.delays.push_back(i < one.delays.size() ? one.delays[i] : one.delayMs);
    step.replies.insert(step.replies.end(), one.replies.begin(), one.replies.end());
    step.delayMs = one.delayMs;
    if (one.hangUp) {
      step.hangUp = true;
      return step;
    }
  }
  if (link.mode == FontLibLink::Mode::Text && !link.buf.empty()) {
    step.leftover = std::move(link.buf);
    link.buf.clear();
  }
  return step;
}

FontLibStep FontLibrary::takePacket(FontLibLink& link) {
  FontLibStep step;
  FontLibRecord& r = records_[static_cast<std::size_t>(link.record)];
  const std::string packet = link.buf.substr(0, kFontLibPacketSize);
  link.buf.erase(0, kFontLibPacketSize);
  ++r.packets;
  const uint32_t number = le(packet, 4, 4);
  const uint32_t length = le(packet, 8, 2);
  if (dropAt_ >= 0 && number == static_cast<uint32_t>(dropAt_)) {
    r.error = "link dropped at packet " + std::to_string(number);
    step.hangUp = true;
    return step;
  }
  // Only full packets are stored before the last one, so the stored size gives the number due:
  // 8,192 bytes mean packet 2.
  const uint32_t expected = static_cast<uint32_t>(r.data.size() / kFontLibPacketData);
  std::string error;
  // The length check must stay ahead of the padding test, which searches from 10 + length; at
  // 4,096 that is 4,106, the sum field, so no padding is left to test.
  if (packet.compare(0, 4, kMarker) != 0)
    error = "packet marker wrong";
  else if (number != expected)
    error = "packet " + std::to_string(number) + ", expected " + std::to_string(expected);
  else if (length > kFontLibPacketData)
    error = "length " + std::to_string(length) + " over the packet";
  else if (sum16(std::string_view(packet).substr(0, kFontLibPacketSize - 2)) !=
           le(packet, kFontLibPacketSize - 2, 2))
    error = "sum of packet " + std::to_string(number) + " wrong";
  else if (packet.find_first_not_of('\xFF', 10 + length) < kFontLibPacketSize - 2)
    error = "padding of packet " + std::to_string(number) + " is not 0xFF";
  bool taken = error.empty();
  if (taken) {
    auto it = refusals_.find(static_cast<int>(number));
    if (it != refusals_.end() && it->second > 0) {
      --it->second;
      taken = false;
      error = "packet " + std::to_string(number) + " refused";
    }
  }
  // A corrupted acknowledgement stands for a packet the printer did not keep: the resend is taken.
  const bool corrupted = taken && corruptAt_ >= 0 && number == static_cast<uint32_t>(corruptAt_);
  if (corrupted) {
    corruptAt_ = -1;
    taken = false;
  }
  if (!taken && !corrupted) {
    ++r.refused;
    if (r.error.empty()) r.error = error;
  } else if (taken) {
    r.data.append(packet, 10, length);
    // A library of exactly 8,192 bytes therefore needs a third packet, of length 0, to complete.
    if (length < kFontLibPacketData) {
      r.complete = true;
      library_ = r.data;
      link.mode = FontLibLink::Mode::Text;
    }
  }
  // Only the acknowledgement is withheld: a packet that passed has already been stored by now.
  if (silentAt_ >= 0 && number == static_cast<uint32_t>(silentAt_)) return step;
  std::string ack = packet.substr(0, 8);
  ack += taken || corrupted ? std::string("\0\0", 2) : std::string("\x01\0", 2);
  if (corrupted && corruption_ == AckCorruption::Echo) ack[4] = static_cast<char>(ack[4] ^ 0x01);
  // The sum is taken after the echo is altered, so an Echo fault carries a matching sum and only
  // the number is wrong.
  putLe(ack, static_cast<uint16_t>(sum16(ack) + (corrupted && corruption_ == AckCorruption::Sum ? 1 : 0)), 2);
  step.delayMs = ackDelayMs_;
  if (splitAt_ >= 0 && number == static_cast<uint32_t>(splitAt_)) {
    step.replies.push_back(ack.substr(0, 7));
    step.replies.push_back(ack.substr(7));
    step.delays = {ackDelayMs_, ackDelayMs_ + splitMs_};
    return step;
  }
  step.replies.push_back(std::move(ack));
  return step;
}

void FontLibrary::linkClosed(FontLibLink& link) {
  if (link.record >= 0) {
    FontLibRecord& r = records_[static_cast<std::size_t>(link.record)];
    if (!r.complete && r.error.empty()) r.error = "link closed";
  }
  link = FontLibLink{};
}

}  // namespace vprinter
