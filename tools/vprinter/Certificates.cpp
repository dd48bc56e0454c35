/*
 * Collects PEM blocks that arrive in pieces of any size. answer() opens a record and puts the link
 * in Block mode; consume() buffers until the end line is there, fills the record, queues the reply
 * and moves to Tail mode, which swallows line breaks until another byte returns the link to Text.
 * The link holds an index into records_, -1 for none, so the vector may grow meanwhile.
 */
#include "vprinter/Certificates.h"

#include "vprinter/Protocol.h"

namespace vprinter {

namespace {

// More than any certificate chain the module keeps.
constexpr std::size_t kMaxBlock = 64 * 1024;

bool isCertName(const std::string& name) {
  return name == "wifi_client_cert" || name == "wifi_client_key" || name == "wifi_root_ca";
}

bool isLineBreak(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

bool Certificates::binaryFollows(const Command& cmd) {
  return cmd.kind == Command::Kind::Do && cmd.args.size() == 1 && isCertName(cmd.args[0]);
}

bool Certificates::answer(const Command& cmd, CertLink& link) {
  if (!binaryFollows(cmd)) return false;
  if (link.record >= 0 && !records_[link.record].complete)
    records_[link.record].error = "another block started";
  records_.push_back({});
  records_.back().name = cmd.args[0];
  link.record = static_cast<int>(records_.size()) - 1;
  link.mode = CertLink::Mode::Block;
  link.buf.clear();
  return true;
}

CertStep Certificates::consume(CertLink& link, std::string bytes) {
  CertStep step;
  // Line breaks may come in a later call than the block, so the mode stays Tail until some other
  // byte arrives.
  if (link.mode == CertLink::Mode::Tail) {
    std::size_t i = 0;
    while (i < bytes.size() && isLineBreak(bytes[i])) ++i;
    if (i < bytes.size()) link.mode = CertLink::Mode::Text;
    step.leftover = bytes.substr(i);
    return step;
  }
  CertRecord& rec = records_[link.record];
  link.buf += bytes;
  static const std::string kBegin = "-----BEGIN ";
  static const std::string kDashes = "-----";
  // With no length announced there is nothing to skip, so the whole buffer, earlier calls' bytes
  // included, goes back as leftover.
  const auto giveUp = [&](const char* why) {
    rec.error = why;
    link.mode = CertLink::Mode::Text;
    step.leftover = std::move(link.buf);
    link.buf.clear();
    link.record = -1;
    return step;
  };
  // The begin line must open the text; until enough has come, wait for more.
  const std::size_t have = std::min(link.buf.size(), kBegin.size());
  // Only the bytes present are compared: "-----BE" passes as a prefix and waits, "set" fails at
  // once.
  if (link.buf.compare(0, have, kBegin, 0, have) != 0) return giveUp("not a PEM block");
  const std::size_t labelEnd = link.buf.find(kDashes, kBegin.size());
  if (labelEnd == std::string::npos) {
    if (link.buf.size() > kMaxBlock) return giveUp("too long");
    return step;
  }
  const std::string label = link.buf.substr(kBegin.size(), labelEnd - kBegin.size());
  // The end line must repeat the begin line's label, so another label's end line does not close
  // the block.
  const std::string endLine = "-----END " + label + kDashes;
  const std::size_t end = link.buf.find(endLine, labelEnd + kDashes.size());
  if (end == std::string::npos) {
    if (link.buf.size() > kMaxBlock) return giveUp("too long");
    return step;
  }
  const std::size_t blockEnd = end + endLine.size();
  rec.label = label;
  rec.data = link.buf.substr(0, blockEnd);
  rec.complete = true;
  std::string rest = link.buf.substr(blockEnd);
  link.buf.clear();
  link.record = -1;
  link.mode = CertLink::Mode::Tail;

  // Silence matches no branch below, so the record is kept and no reply is queued.
  const bool hit = fault_.kind != CertFault::Kind::None && (fault_.name.empty() || fault_.name == rec.name);
  if (!hit) {
    step.replies.push_back({"OK", 0});
  } else if (fault_.kind == CertFault::Kind::Split) {
    step.replies.push_back({"O", 0});
    step.replies.push_back({"K", fault_.ms});
  } else if (fault_.kind == CertFault::Kind::Reply) {
    step.replies.push_back({fault_.bytes, 0});
  }
  if (!rest.empty()) {
    // The mode is Tail by now, so this call strips line breaks and goes no deeper.
    CertStep tail = consume(link, std::move(rest));
    step.leftover = std::move(tail.leftover);
  }
  return step;
}

void Certificates::linkClosed(CertLink& link) {
  if (link.record >= 0 && !records_[link.record].complete) records_[link.record].error = "link closed";
  link = CertLink{};
}

std::string Certificates::block(const std::string& name) const {
  // Searched from the newest, so a later failed attempt does not hide an earlier complete block.
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->name == name && it->complete) return it->data;
  return {};
}

}  // namespace vprinter
