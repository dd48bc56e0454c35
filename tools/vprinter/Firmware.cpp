/*
 * Receives firmware over three binary paths (ota, update_firmware and dfu), checks it, and shows
 * an accepted image's version in the parameter store. A do command opens a record and sets the
 * link's mode in answer; the bytes after it go to consume, which adds them to the link's buffer
 * and picks the handler by that mode. A handler may wait for more, queue replies in a step, or
 * return bytes that belong to the text path as leftover. The link refers to its record by index,
 * with -1 for no open transfer. A configured fault can change, delay or withhold answers, or drop
 * the link.
 */
#include "vprinter/Firmware.h"

#include "vprinter/Downloads.h"
#include "vprinter/ParamStore.h"
#include "vprinter/Protocol.h"

namespace vprinter {

namespace {

constexpr std::string_view kEnd{"^END"};
constexpr std::size_t kOtaHead = 12;
constexpr std::size_t kDfuHead = 76;
constexpr std::size_t kEnvBlockSize = 65536;
constexpr int kImageStep = 8192;
constexpr int kDfuStep = 1024;
constexpr int kEnvType = 5;
// A name and size line longer than this is no announcement.
constexpr std::size_t kMaxAnnounceTail = 1024;

bool isDo(const Command& cmd, const char* word) {
  // The word must stand alone: do "ota" with a further argument does not match.
  return cmd.kind == Command::Kind::Do && cmd.args.size() == 1 && cmd.args[0] == word;
}

}  // namespace

std::string imageVersion(std::string_view image) {
  constexpr std::string_view marker{"FWVERSION="};
  // The first marker counts, and its text runs to the next control byte or the end of the image:
  // "FWVERSION=1.2" followed by a zero byte gives "1.2". Without a marker the result is empty.
  const auto at = image.find(marker);
  if (at == std::string_view::npos) return {};
  std::string out;
  for (std::size_t i = at + marker.size(); i < image.size(); ++i) {
    const auto c = static_cast<unsigned char>(image[i]);
    if (c < 0x20) break;
    out += static_cast<char>(c);
  }
  return out;
}

Firmware::Firmware(ParamStore& store) : store_(store) {}

bool Firmware::binaryFollows(const Command& cmd) {
  return isDo(cmd, "ota") || isDo(cmd, "update_firmware") || isDo(cmd, "dfu");
}

bool Firmware::answer(Command& cmd, FirmwareLink& link) {
  if (!binaryFollows(cmd)) return false;
  const std::string& word = cmd.args[0];
  // The first ota opens no record and expects no binary data; it makes the printer ready and asks
  // for a restart of the link. The ready flag belongs to the printer and not the link, so it still
  // holds on the next connection.
  if (word == "ota" && !otaReady_) {
    otaReady_ = true;
    link.restartAsked = true;
    return true;
  }
  // An ota frame continues the image of the frames before it on this link.
  if (word == "ota" && link.record >= 0 && current(link).path == "ota" && !current(link).ended) {
    // The record and its data stay, since the next frame's offset is checked against the length
    // gathered so far.
    link.mode = FirmwareLink::Mode::OtaFrame;
    return true;
  }
  // Must come before the new record is linked, so that the reason goes to the unfinished one.
  if (link.record >= 0) giveUp(link, "another transfer started");
  records_.push_back({});
  records_.back().path = word;
  // An index keeps naming the same record while later transfers are appended.
  link.record = static_cast<int>(records_.size()) - 1;
  link.buf.clear();
  link.mode = word == "ota"               ? FirmwareLink::Mode::OtaFrame
              : word == "update_firmware" ? FirmwareLink::Mode::AnnounceTail
                                          : FirmwareLink::Mode::DfuHead;
  return true;
}

bool Firmware::wantsBytes(const FirmwareLink& link, std::string_view bytes) const {
  // Between ota frames the link is in Text mode so that the next do "ota" can be read as a
  // command. A "^" there may start the end marker. One byte decides, because the marker can arrive
  // in pieces.
  if (link.mode != FirmwareLink::Mode::Text) return true;
  return link.record >= 0 && records_[static_cast<std::size_t>(link.record)].path == "ota" &&
         !bytes.empty() && bytes.front() == kEnd.front();
}

FirmwareStep Firmware::consume(FirmwareLink& link, std::string_view bytes) {
  // The mode is changed before the bytes are handed out; in Text mode they would go straight back
  // as leftover.
  if (link.mode == FirmwareLink::Mode::Text && wantsBytes(link, bytes))
    link.mode = FirmwareLink::Mode::AfterOta;
  link.buf.append(bytes);
  switch (link.mode) {
    case FirmwareLink::Mode::OtaFrame:
      return takeOta(link);
    case FirmwareLink::Mode::AfterOta:
      return afterOta(link);
    case FirmwareLink::Mode::AnnounceTail:
      return takeAnnounceTail(link);
    case FirmwareLink::Mode::Image:
      return takeImage(link);
    case FirmwareLink::Mode::EndMarker:
      return takeEndMarker(link);
    case FirmwareLink::Mode::DfuHead:
      return takeDfuHead(link);
    case FirmwareLink::Mode::DfuBody:
      return takeDfuBody(link);
    case FirmwareLink::Mode::Text:
      break;
  }
  FirmwareStep step;
  step.leftover = std::move(link.buf);
  link.buf.clear();
  return step;
}

// Queues one answer after applying the fault, if it is meant for this stage and index. `refused`
// holds the bytes for a refusal, and index is -1 at stages without blocks. Drop changes nothing
// here because the handlers deal with it themselves.
void Firmware::answerWith(FirmwareStep& step, FirmwareFault::Stage stage, int index, std::string bytes,
                          const std::string& refused) {
  int delay = 0;
  if (fault_.appliesTo(stage, index)) {
    switch (fault_.kind) {
      case FirmwareFault::Kind::None:
      case FirmwareFault::Kind::Drop:
        break;
      case FirmwareFault::Kind::Silence:
        // Withholds the answer alone; whatever the caller does to the record goes on as usual.
        return;
      case FirmwareFault::Kind::Refuse:
        bytes = refused;
        break;
      case FirmwareFault::Kind::Reply:
        bytes = fault_.bytes;
        break;
      case FirmwareFault::Kind::Slow:
        delay = fault_.ms;
        break;
      case FirmwareFault::Kind::Split:
        // Three bytes go at once and the rest after the delay. An answer of up to three bytes,
        // such as "OK", is sent whole and undelayed.
        if (bytes.size() > 3) {
          step.replies.push_back({bytes.substr(0, 3), 0});
          step.replies.push_back({bytes.substr(3), fault_.ms});
          return;
        }
        break;
      case FirmwareFault::Kind::WrongEcho:
        // Raises the third byte by one, so answers of one or two bytes stay as they are.
        if (bytes.size() > 2) bytes[2] = static_cast<char>(bytes[2] + 1);
        break;
    }
  }
  if (!bytes.empty()) step.replies.push_back({std::move(bytes), delay});
}

FirmwareStep Firmware::takeOta(FirmwareLink& link) {
  FirmwareStep step;
  // A command where the frame's head should be: that do "ota" was a bare request to enter the OTA
  // mode, made by a sender that sees the printer in it already.
  const std::size_t seen = std::min(link.buf.size(), kV1Prefix.size());
  // The bytes at hand are compared with as much of the prefix. A partial match waits, as it could
  // still become either a command or a frame; a full match returns everything to the text path.
  if (seen > 0 && std::string_view(link.buf).substr(0, seen) == kV1Prefix.substr(0, seen)) {
    if (seen < kV1Prefix.size()) return step;
    link.mode = FirmwareLink::Mode::Text;
    step.leftover = std::move(link.buf);
    link.buf.clear();
    return step;
  }
  // The head is three numbers of four bytes: offset, length and CRC. The data follows, and nothing
  // is taken until the whole frame is there.
  if (link.buf.size() < kOtaHead) return step;
  const uint32_t length = le(link.buf, 4, 4);
  if (link.buf.size() < kOtaHead + length) return step;
  FirmwareRecord& r = current(link);
  // Counts the frames that arrive, refused and repeated ones included, so a resend has a higher
  // index than the frame it repeats.
  const int index = r.blocks++;
  if (fault_.kind == FirmwareFault::Kind::Drop && fault_.appliesTo(FirmwareFault::Stage::Block, index)) {
    r.error = "link dropped at block " + std::to_string(index);
    step.hangUp = true;
    link.buf.clear();
    return step;
  }
  const uint32_t offset = le(link.buf, 0, 4);
  const uint32_t crc = le(link.buf, 8, 4);
  const std::string_view data = std::string_view(link.buf).substr(kOtaHead, length);
  std::string error;
  // Frames must join without a gap or overlap: after 4096 bytes the next offset has to be 4096.
  if (offset != r.data.size())
    error = "offset " + std::to_string(offset) + ", expected " + std::to_string(r.data.size());
  else if (frameCrc(data) != crc)
    error = "CRC of block " + std::to_string(index) + " wrong";
  bool refusedByFault =
      fault_.kind == FirmwareFault::Kind::Refuse && fault_.appliesTo(FirmwareFault::Stage::Block, index);
  // Takes one from the refusals ordered for this offset, so with a count of 2 the third sending is
  // taken. A frame with an error of its own does not use one up.
  if (auto it = otaRefusals_.find(offset); error.empty() && it != otaRefusals_.end() && it->second > 0) {
    --it->second;
    refusedByFault = true;
  }
  // The first error stays in the record, and it keeps the image from being verified at the end
  // even if a resend is taken.
  if (!error.empty() && r.error.empty()) r.error = error;
  // A corrupted acknowledgement stands for a frame the printer did not keep: the resend is taken.
  const bool corrupted = error.empty() && !refusedByFault && fault_.kind == FirmwareFault::Kind::WrongEcho &&
                         fault_.appliesTo(FirmwareFault::Stage::Block, index);
  const bool taken = error.empty() && !refusedByFault && !corrupted;
  if (taken) r.data.append(data);
  std::string ack(kAckMarker);
  putLe(ack, offset, 4);
  // Built before ack gets its own last byte. Both are the marker, the offset and one status byte,
  // 0 for taken and 1 for refused.
  std::string refused = ack + '\x01';
  ack += taken || corrupted ? '\0' : '\x01';
  answerWith(step, FirmwareFault::Stage::Block, index, std::move(ack), refused);
  link.buf.erase(0, kOtaHead + length);
  link.mode = FirmwareLink::Mode::AfterOta;
  // The same bytes may already hold the end marker or the next command. Its replies are added
  // behind this frame's, which keeps them in order.
  if (!link.buf.empty()) {
    FirmwareStep next = afterOta(link);
    step.replies.insert(step.replies.end(), next.replies.begin(), next.replies.end());
    step.hangUp = next.hangUp;
    step.hangUpWhenSent = next.hangUpWhenSent;
    step.leftover = std::move(next.leftover);
  }
  return step;
}

FirmwareStep Firmware::afterOta(FirmwareLink& link) {
  // Either the end marker or the next command (an ota frame's, or any other).
  const std::size_t have = std::min(link.buf.size(), kEnd.size());
  // An empty buffer or a part such as "^E" matches too; takeEndMarker then waits for the rest with
  // the mode unchanged.
  if (std::string_view(link.buf).substr(0, have) == kEnd.substr(0, have)) return takeEndMarker(link);
  FirmwareStep step;
  step.leftover = std::move(link.buf);
  link.buf.clear();
  link.mode = FirmwareLink::Mode::Text;
  return step;
}

FirmwareStep Firmware::takeAnnounceTail(FirmwareLink& link) {
  FirmwareStep step;
  const auto comma = link.buf.find(',');
  // Both commas are needed before anything is taken: "fw.bin,5000," gives the name and 5000 bytes,
  // and what follows the second comma is already the image.
  const auto second = comma == std::string::npos ? std::string::npos : link.buf.find(',', comma + 1);
  if (second == std::string::npos) {
    if (link.buf.size() > kMaxAnnounceTail) {
      giveUp(link, "announcement without name and size");
      step.leftover = std::move(link.buf);
      link.buf.clear();
    }
    return step;
  }
  FirmwareRecord& r = current(link);
  r.name = link.buf.substr(0, comma);
  const std::string size = link.buf.substr(comma + 1, second - comma - 1);
  link.buf.erase(0, second + 1);
  // One to ten digits are let through, so the conversion below can neither throw nor overflow.
  if (size.empty() || size.size() > 10 || size.find_first_not_of("0123456789") != std::string::npos) {
    r.error = "announced size \"" + size + "\" is no number";
    answerWith(step, FirmwareFault::Stage::Announce, -1, "NO", "NO");
    r.ended = true;
    link.record = -1;
    link.mode = FirmwareLink::Mode::Text;
    step.leftover = std::move(link.buf);
    link.buf.clear();
    return step;
  }
  r.announced = std::stoll(size);
  if (fault_.kind == FirmwareFault::Kind::Drop && fault_.appliesTo(FirmwareFault::Stage::Announce)) {
    // The link keeps its record here; a later giveUp does not overwrite this error.
    r.error = "link dropped at the announcement";
    step.hangUp = true;
    return step;
  }
  const bool refused =
      fault_.kind == FirmwareFault::Kind::Refuse && fault_.appliesTo(FirmwareFault::Stage::Announce);
  answerWith(step, FirmwareFault::Stage::Announce, -1, "OK", "NO");
  if (refused) {
    r.error = "refused by the fault";
    r.ended = true;
    link.record = -1;
    link.mode = FirmwareLink::Mode::Text;
    step.leftover = std::move(link.buf);
    link.buf.clear();
    return step;
  }
  // An image of zero bytes has nothing to wait for, so the end marker comes next.
  link.mode = r.announced == 0 ? FirmwareLink::Mode::EndMarker : FirmwareLink::Mode::Image;
  if (!link.buf.empty()) {
    // Runs the bytes already buffered through the new mode; the empty view adds nothing to them.
    FirmwareStep next = consume(link, {});
    step.replies.insert(step.replies.end(), next.replies.begin(), next.replies.end());
    step.hangUp = next.hangUp;
    step.hangUpWhenSent = next.hangUpWhenSent;
    step.leftover = std::move(next.leftover);
  }
  return step;
}

FirmwareStep Firmware::takeImage(FirmwareLink& link) {
  FirmwareStep step;
  FirmwareRecord& r = current(link);
  // The image may share its last bytes with the end marker, so no more than the missing part is
  // taken.
  const auto want = static_cast<std::size_t>(r.announced) - r.data.size();
  const std::size_t take = std::min(want, link.buf.size());
  if (fault_.kind == FirmwareFault::Kind::Drop && fault_.stage == FirmwareFault::Stage::Block) {
    // This path has no frames, so the block number becomes a position: block 2 means 16384. With
    // 15000 bytes held and 3000 more at hand, 1384 are kept before the link drops. Reaching the
    // position exactly does not drop it.
    const std::size_t dropAt = static_cast<std::size_t>(std::max(0, fault_.block)) * kImageStep;
    if (r.data.size() + take > dropAt) {
      r.data.append(link.buf, 0, dropAt > r.data.size() ? dropAt - r.data.size() : 0);
      r.error = "link dropped at block " + std::to_string(std::max(0, fault_.block));
      step.hangUp = true;
      link.buf.clear();
      return step;
    }
  }
  r.data.append(link.buf, 0, take);
  link.buf.erase(0, take);
  if (r.data.size() == static_cast<std::size_t>(r.announced)) {
    link.mode = FirmwareLink::Mode::EndMarker;
    if (!link.buf.empty()) return takeEndMarker(link);
  }
  return step;
}

FirmwareStep Firmware::takeEndMarker(FirmwareLink& link) {
  FirmwareStep step;
  const std::size_t have = std::min(link.buf.size(), kEnd.size());
  FirmwareRecord& r = current(link);
  // Compares what has arrived so far, so a wrong byte ends the transfer at once, without waiting
  // for four.
  if (std::string_view(link.buf).substr(0, have) != kEnd.substr(0, have)) {
    giveUp(link, "image not followed by ^END");
    step.leftover = std::move(link.buf);
    link.buf.clear();
    return step;
  }
  if (have < kEnd.size()) return step;
  link.buf.erase(0, kEnd.size());
  r.ended = true;
  // The ota path has no announced size to compare, so there the absence of errors decides.
  r.verified = r.error.empty() &&
               (r.path != "update_firmware" || r.data.size() == static_cast<std::size_t>(r.announced));
  if (r.verified) install(r, step);
  link.record = -1;
  link.mode = FirmwareLink::Mode::Text;
  step.leftover = std::move(link.buf);
  link.buf.clear();
  // With no reply queued there is no sending to wait for, so the link closes at once and the
  // remaining bytes are dropped.
  if (step.hangUpWhenSent && step.replies.empty()) {
    step.hangUp = true;
    step.leftover.clear();
  }
  return step;
}

FirmwareStep Firmware::takeDfuHead(FirmwareLink& link) {
  FirmwareStep step;
  if (link.buf.size() < kDfuHead) return step;
  FirmwareRecord& r = current(link);
  // The head stays in the record because its first four bytes, the body's CRC, are needed once the
  // body is complete. The length is at 4 and the type at 8.
  r.head = link.buf.substr(0, kDfuHead);
  r.announced = le(r.head, 4, 4);
  r.bodyType = static_cast<unsigned char>(r.head[8]);
  link.buf.erase(0, kDfuHead);
  if (fault_.kind == FirmwareFault::Kind::Drop && fault_.appliesTo(FirmwareFault::Stage::Announce)) {
    r.error = "link dropped at the head";
    step.hangUp = true;
    return step;
  }
  answerWith(step, FirmwareFault::Stage::Announce, -1, std::string(1, '\0'), std::string(1, '\x01'));
  link.mode = FirmwareLink::Mode::DfuBody;
  // An empty body has to be finished here, since no further bytes need arrive to start that step.
  if (r.announced == 0 || !link.buf.empty()) {
    FirmwareStep next = takeDfuBody(link);
    step.replies.insert(step.replies.end(), next.replies.begin(), next.replies.end());
    step.hangUp = next.hangUp;
    step.hangUpWhenSent = next.hangUpWhenSent;
    step.leftover = std::move(next.leftover);
  }
  return step;
}

FirmwareStep Firmware::takeDfuBody(FirmwareLink& link) {
  FirmwareStep step;
  FirmwareRecord& r = current(link);
  const auto want = static_cast<std::size_t>(r.announced) - r.data.size();
  const std::size_t take = std::min(want, link.buf.size());
  if (fault_.kind == FirmwareFault::Kind::Drop && fault_.stage == FirmwareFault::Stage::Block) {
    // The position is counted in steps of 1024, so block 3 means 3072 bytes. The bytes at hand
    // when the limit is passed are not added to the record.
    const std::size_t dropAt = static_cast<std::size_t>(std::max(0, fault_.block)) * kDfuStep;
    if (r.data.size() + take > dropAt) {
      r.error = "link dropped at block " + std::to_string(std::max(0, fault_.block));
      step.hangUp = true;
      link.buf.clear();
      return step;
    }
  }
  r.data.append(link.buf, 0, take);
  link.buf.erase(0, take);
  if (r.data.size() < static_cast<std::size_t>(r.announced)) return step;

  r.ended = true;
  if (standardCrc(r.data) != le(r.head, 0, 4)) {
    r.error = "CRC of the body wrong";
  } else if (r.bodyType == kEnvType) {
    // An environment block carries a second CRC in its first four bytes, over the 65532 behind
    // them. The size is checked first, which also guarantees that those four bytes exist.
    if (r.data.size() != kEnvBlockSize)
      r.error = "environment block of " + std::to_string(r.data.size()) + " bytes";
    else if (standardCrc(std::string_view(r.data).substr(4)) != le(r.data, 0, 4))
      r.error = "CRC of the environment block wrong";
  }
  r.verified = r.error.empty();
  // A result the test ordered otherwise (refused, silent, another byte) is a printer that did not
  // take the body; only a late one still takes it.
  const bool refusedByFault =
      fault_.appliesTo(FirmwareFault::Stage::Result) && fault_.kind != FirmwareFault::Kind::Slow;
  if (r.verified && !refusedByFault) {
    // An environment block is kept for the caller and not installed, so it changes no version and
    // asks for no restart.
    if (r.bodyType == kEnvType)
      envBlock_ = r.data;
    else
      install(r, step);
  }
  // `verified` was settled before this, so a sound body turned down by a fault stays verified
  // while its error tells why it was not taken.
  if (refusedByFault && r.error.empty()) r.error = "refused by the fault";
  answerWith(step, FirmwareFault::Stage::Result, -1, std::string(1, r.verified ? '\0' : '\x01'),
             std::string(1, '\x01'));
  link.record = -1;
  link.mode = FirmwareLink::Mode::Text;
  step.leftover = std::move(link.buf);
  link.buf.clear();
  return step;
}

void Firmware::install(FirmwareRecord& r, FirmwareStep& step) {
  const std::string version = imageVersion(r.data);
  // An image without a version marker leaves the stored versions as they were, yet still leads to
  // a restart when restarts are on.
  if (!version.empty()) {
    store_.set("version", version);
    store_.set("printer_version", version);
    r.installedVersion = version;
  }
  if (restart_) step.hangUpWhenSent = true;
}

void Firmware::giveUp(FirmwareLink& link, const std::string& why) {
  if (link.record >= 0) {
    FirmwareRecord& r = current(link);
    // Keeps an earlier error, which is nearer to the cause, and leaves a finished record alone.
    if (!r.ended && r.error.empty()) r.error = why;
  }
  link.record = -1;
  link.mode = FirmwareLink::Mode::Text;
}

void Firmware::linkClosed(FirmwareLink& link) {
  // An unfinished transfer cannot resume on a new link: its record is closed with this reason and
  // its buffered bytes are dropped.
  giveUp(link, "link closed");
  link.buf.clear();
}

}  // namespace vprinter
