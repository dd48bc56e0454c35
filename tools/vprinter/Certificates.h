#pragma once
// The printer's side of the Wi-Fi enterprise certificates: do "wifi_client_cert", "wifi_client_key"
// or "wifi_root_ca", then the PEM text with no length before it. The printer takes bytes up to the
// end line of the block (RFC 7468 "-----END <label>-----"), keeps the block and answers "OK"; line
// breaks right after the block belong to it. Bytes that do not begin a PEM block are refused
// without an answer. Written from the wire format alone.
#include <string>
#include <utility>
#include <vector>

namespace vprinter {

struct Command;

// How the printer answers a block (for every block, or only the one of `name` when it is set).
struct CertFault {
  enum class Kind {
    None,
    Silence,  // the block is kept, nothing is answered
    Split,    // "O" at once, "K" `ms` later
    Reply,    // `bytes` instead of "OK"
  };
  CertFault(Kind k = Kind::None, int gapMs = 300, std::string reply = {}, std::string only = {})
      : kind(k), ms(gapMs), bytes(std::move(reply)), name(std::move(only)) {}
  Kind kind;
  int ms;
  std::string bytes;
  std::string name;  // "wifi_client_cert", ...; empty: every one
};

struct CertRecord {
  std::string name;   // the do command's name
  std::string label;  // "CERTIFICATE", "PRIVATE KEY", ...
  std::string data;   // the block as received, begin line through end line
  bool complete = false;
  std::string error;  // why it was not taken ("not a PEM block", "link closed", "too long")
};

struct CertLink {
  enum class Mode { Text, Block, Tail };
  Mode mode = Mode::Text;
  std::string buf;
  int record = -1;
};

struct CertStep {
  struct Reply {
    std::string bytes;
    int delayMs = 0;
  };
  std::vector<Reply> replies;
  std::string leftover;  // bytes after the block: commands again
};

class Certificates {
 public:
  static bool binaryFollows(const Command& cmd);
  // A do of one of the three names: the PEM text follows on this link.
  bool answer(const Command& cmd, CertLink& link);
  bool wantsBytes(const CertLink& link) const { return link.mode != CertLink::Mode::Text; }
  CertStep consume(CertLink& link, std::string bytes);
  void linkClosed(CertLink& link);

  const std::vector<CertRecord>& records() const { return records_; }
  // The last complete block of that name, empty when none came.
  std::string block(const std::string& name) const;
  void setFault(CertFault fault) { fault_ = std::move(fault); }

 private:
  std::vector<CertRecord> records_;
  CertFault fault_;
};

}  // namespace vprinter
