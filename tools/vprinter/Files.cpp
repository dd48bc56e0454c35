/*
 * Turns printer commands and label-language bytes into stores, deletes, prints and directory
 * listings on a storage that the caller passes in. Parsed commands enter through answer. Raw bytes
 * enter through feed, which adds them to the link's buffer and repeats step until the rest is
 * incomplete. A step offers the front of the buffer to the font side first, then tells the
 * language by its leading bytes. A picture named in a DPL label or a PUTBMP waits in the link
 * until the command that prints it arrives.
 */
#include "vprinter/Files.h"

#include <algorithm>
#include <cctype>

#include "vprinter/Downloads.h"
#include "vprinter/Protocol.h"

namespace vprinter {

namespace {

constexpr std::size_t npos = std::string::npos;

bool isListedKind(const std::string& kind) {
  return kind == "bitmaps" || kind == "labels" || kind == "autoform";
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A printer ignores blanks around a name.
std::string trim(const std::string& s) {
  // Spaces are cut at both ends, while those inside the name stay. A name of blanks alone becomes
  // empty.
  const auto b = s.find_first_not_of(' ');
  if (b == npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool endsWithCaseless(const std::string& s, const std::string& tail) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the tail.
  return s.size() >= tail.size() && upper(s.substr(s.size() - tail.size())) == upper(tail);
}

// The text between the first pair of double quotes after `from`; npos in end when there is none.
std::string quoted(const std::string& s, std::size_t from, std::size_t& end) {
  // The closing quote's position lets callers read on behind the name and tell an empty name from
  // a missing one. KILL E,"A.BMP" has quotes at 7 and 13, so the name is the five characters from
  // 8.
  const auto a = s.find('"', from);
  const auto b = a == npos ? npos : s.find('"', a + 1);
  end = b;
  return b == npos ? std::string() : s.substr(a + 1, b - a - 1);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The caller must have four bytes from `at` on. The last byte is taken first, as the highest: 36
// 10 00 00 in hexadecimal gives 0x1036, or 4150.
uint32_t le32(const std::string& s, std::size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}

}  // namespace

void Files::setDplBytes(char stx, char cr, char soh) {
  stx_ = stx;
  cr_ = cr;
  soh_ = soh;
  // The font side parses the same buffer, so both must agree on the control bytes.
  fonts_.setDplBytes(stx, cr, soh);
}

void Files::print(const std::string& language, const std::string& kind, const std::string& name,
                  Downloads& downloads) {
  // Whether the file exists is noted at the moment of printing; a later delete does not change the
  // record.
  prints_.push_back({language, kind, name, downloads.file(kind, name).has_value()});
}

void Files::remove(const std::string& language, const std::string& kind, const std::string& name,
                   Downloads& downloads) {
  deletes_.emplace_back(language, name);
  downloads.removeFile(kind, name);
}

bool Files::answer(Command& cmd, Downloads& downloads, std::optional<std::string>& reply) {
  reply.reset();
  if (fonts_.answer(cmd, downloads, reply)) return true;
  if (cmd.kind != Command::Kind::Do || cmd.args.empty()) return false;
  const std::string& verb = cmd.args[0];
  if (verb != "print" && verb != "delete") return false;
  // With a listed kind, a wrong number of words is an error: do "print" "labels" gives "bad print
  // command". With another kind the command is left to someone else.
  if (cmd.args.size() != 3 || !isListedKind(cmd.args[1])) {
    // "print" alone and other do commands belong to the parameter store.
    if (cmd.args.size() >= 2 && isListedKind(cmd.args[1])) {
      cmd.error = "bad " + verb + " command";
      return true;
    }
    return false;
  }
  const std::string& kind = cmd.args[1];
  const std::string& name = cmd.args[2];
  // The error does not stop the command: the print is still recorded, with found false, and so is
  // the delete.
  if (!downloads.file(kind, name)) cmd.error = "no such file";
  if (verb == "print")
    print("own", kind, name, downloads);
  else
    remove("own", kind, name, downloads);
  return true;
}

std::vector<std::string> Files::feed(LabelLink& link, std::string_view bytes, Downloads& downloads) {
  std::vector<std::string> replies;
  link.buf.append(bytes);
  // A step that returns true must have shortened the buffer, or this loop would not end.
  while (step(link, downloads, replies)) {
  }
  return replies;
}

bool Files::step(LabelLink& link, Downloads& downloads, std::vector<std::string>& replies) {
  std::string& b = link.buf;
  // Line ends between commands.
  const auto start = b.find_first_not_of("\r\n");
  if (start == npos) {
    b.clear();
    return false;
  }
  b.erase(0, start);
  // NeedMore has to end the step here. Going on would let a half-received font command be read as
  // one of the commands below.
  switch (fonts_.step(b, link.dplLabel, link.fonts, downloads, replies)) {
    case Fonts::Step::Taken:
      return true;
    case Fonts::Step::NeedMore:
      return false;
    case Fonts::Step::NotMine:
      break;
  }

  if (b.rfind("^XA", 0) == 0) {
    const auto end = b.find("^XZ");
    // A format is taken whole; until its ^XZ arrives everything stays in the buffer.
    if (end == npos) return false;
    const std::string body = b.substr(3, end - 3);
    b.erase(0, end + 3);
    zplFormat(body, downloads, replies);
    return true;
  }
  if (b.size() >= 2 && b[0] == soh_ && b[1] == 'D') {
    // SOH "D" STX "IEB" name CR, then a bitmap file whose size its own header gives.
    const auto cr = b.find(cr_, 2);
    // The bitmap's first six bytes must be there before the size is read: "BM" at cr + 1 and four
    // size bytes from cr + 3 to cr + 6.
    if (cr == npos || b.size() < cr + 7) return false;
    const std::string head = b.substr(2, cr - 2);
    const uint32_t size = le32(b, cr + 3);
    if (b.compare(cr + 1, 2, "BM") != 0 || head.size() < 4 || head[0] != stx_ ||
        head.compare(1, 3, "IEB") != 0) {
      b.erase(0, cr + 1);  // not an image download this printer takes
      return true;
    }
    // The size from the header counts the whole file, "BM" included, so the copy starts right
    // behind the CR.
    if (b.size() < cr + 1 + size) return false;
    downloads.storeFile("bitmaps", head.substr(4), b.substr(cr + 1, size));
    b.erase(0, cr + 1 + size);
    return true;
  }
  // Lines inside a label carry no STX, so the link's flag brings them here.
  if (b[0] == stx_ || link.dplLabel) {
    const auto cr = b.find(cr_);
    if (cr == npos) return false;
    std::string line = b.substr(0, cr);
    b.erase(0, cr + 1);
    // A line feed that arrives with later bytes is dropped by the line-end skip at the start of
    // the next step.
    if (!b.empty() && b[0] == '\n') b.erase(0, 1);
    dplLine(link, line, downloads, replies);
    return true;
  }
  if (b.rfind("DOWNLOAD ", 0) == 0) {
    // DOWNLOAD E,"name",size, then size bytes.
    std::size_t q = npos;
    const std::string name = quoted(b, 0, q);
    if (q == npos) return false;
    // The comma sought is the one behind the size. In DOWNLOAD E,"A",3, the closing quote is at
    // 13, the size starts at 15, the comma is at 16 and the picture begins at 17.
    const auto comma = b.find(',', q + 2);
    if (comma == npos) return false;
    const long long size = std::atoll(b.substr(q + 2, comma - q - 2).c_str());
    if (b.size() < comma + 1 + static_cast<std::size_t>(size)) return false;
    downloads.storeFile("bitmaps", name, b.substr(comma + 1, static_cast<std::size_t>(size)));
    b.erase(0, comma + 1 + static_cast<std::size_t>(size));
    return true;
  }
  if (b.rfind("GM\"", 0) == 0) {
    std::size_t q = npos;
    const std::string name = quoted(b, 0, q);
    // The size stands directly behind the closing quote and runs to CR LF. Both characters must be
    // there, since the picture starts two bytes after eol.
    const auto eol = q == npos ? npos : b.find("\r\n", q);
    if (eol == npos) return false;
    const long long size = std::atoll(b.substr(q + 1, eol - q - 1).c_str());
    if (b.size() < eol + 2 + static_cast<std::size_t>(size)) return false;
    downloads.storeFile("bitmaps", name, b.substr(eol + 2, static_cast<std::size_t>(size)));
    b.erase(0, eol + 2 + static_cast<std::size_t>(size));
    return true;
  }
  const auto eol = b.find_first_of("\r\n");
  if (eol == npos) return false;
  const std::string line = b.substr(0, eol);
  // The line end stays in the buffer, and the next step skips it together with any others.
  b.erase(0, eol);
  textLine(link, line, downloads, replies);
  return true;
}

void Files::zplFormat(const std::string& body, Downloads& downloads, std::vector<std::string>& replies) {
  // Commands begin with ^ or ~; line ends inside a format mean nothing.
  std::size_t at = body.find_first_of("^~");
  while (at != npos) {
    const auto next = body.find_first_of("^~", at + 1);
    std::string cmd = body.substr(at + 1, next == npos ? npos : next - at - 1);
    cmd.erase(std::remove(cmd.begin(), cmd.end(), '\r'), cmd.end());
    cmd.erase(std::remove(cmd.begin(), cmd.end(), '\n'), cmd.end());
    const char lead = body[at];
    // Moved on before the command is handled, so that the `continue` statements below still
    // advance the loop.
    at = next;
    if (lead == '^' && cmd.rfind("HWE:", 0) == 0) {
      // *.GRF narrows the listing to names with that ending, in either case; another pattern lists
      // all pictures. The heading repeats the pattern as it was sent.
      const bool grf = upper(cmd.substr(4)) == "*.GRF";
      std::string out = "\x02\r\n- DIR E:" + cmd.substr(4) + "\r\n";
      for (const auto& [name, data] : downloads.files("bitmaps"))
        if (!grf || endsWithCaseless(name, ".GRF"))
          out += "*E:" + name + "   " + std::to_string(data.size()) + "\r\n";
      out +=
          "\r\n-   " + std::to_string(downloads.capacity() - downloads.usedBytes()) + " bytes free\r\n\x03";
      replies.push_back(out);
    } else if (lead == '^' && cmd.rfind("IDE:", 0) == 0) {
      remove("zpl", "bitmaps", trim(cmd.substr(4)), downloads);
    } else if (lead == '^' && cmd.rfind("XGE:", 0) == 0) {
      print("zpl", "bitmaps", trim(cmd.substr(4)), downloads);
    } else if (lead == '~' && cmd.rfind("DGE:", 0) == 0) {
      // name,total,row bytes,hex
      const auto c1 = cmd.find(',');
      // Each comma is sought behind the one before, and a missing one carries npos through to c3,
      // so one test covers all three.
      const auto c2 = c1 == npos ? npos : cmd.find(',', c1 + 1);
      const auto c3 = c2 == npos ? npos : cmd.find(',', c2 + 1);
      if (c3 == npos) continue;
      const std::string name = cmd.substr(4, c1 - 4);
      const std::size_t total = static_cast<std::size_t>(std::atoll(cmd.substr(c1 + 1, c2 - c1 - 1).c_str()));
      const std::string hex = cmd.substr(c3 + 1);
      if (hex.size() != 2 * total) continue;  // a short or long image is not stored
      std::string data(total, '\0');
      bool ok = true;
      for (std::size_t i = 0; i < total && ok; ++i) {
        // Two digits make one byte: a total of 2 with F00F gives 0xF0 and 0x0F. One bad digit ends
        // the loop and the whole picture is dropped.
        const int hi = hexValue(hex[2 * i]), lo = hexValue(hex[2 * i + 1]);
        ok = hi >= 0 && lo >= 0;
        data[i] = static_cast<char>(hi * 16 + lo);
      }
      if (ok) downloads.storeFile("bitmaps", name, data);
    }
  }
}

void Files::dplLine(LabelLink& link, const std::string& line, Downloads& downloads,
                    std::vector<std::string>& replies) {
  if (link.dplLabel) {
    // The print happens at the end of the label, with the image named last; a label that names
    // none prints nothing. Clearing the name keeps it out of the next label.
    if (line == "E") {
      link.dplLabel = false;
      if (!link.dplLabelImage.empty()) print("dpl", "bitmaps", link.dplLabelImage, downloads);
      link.dplLabelImage.clear();
    } else if (line.rfind("1Y11", 0) == 0 && line.size() > 15) {
      // 1 Y 1 1 000 row(4) column(4) name
      link.dplLabelImage = line.substr(15);
    }
    return;
  }
  // Outside a label a line gets here because it starts with STX, so there is a first character to
  // drop.
  const std::string cmd = line.substr(1);
  if (cmd == "WG") {
    std::string out = "DIRECTORY E\r";
    for (const auto& [name, data] : downloads.files("bitmaps")) {
      // The last dot splits the name: "A.B.BMP" is listed as "A.B BMP". A name without a dot is
      // listed with BMP as its extension.
      const auto dot = name.rfind('.');
      out += (dot == npos ? name + " BMP" : name.substr(0, dot) + " " + name.substr(dot + 1)) + "\r";
    }
    out += "AVAIL " + std::to_string(downloads.capacity() - downloads.usedBytes()) + "\r\x03";
    replies.push_back(out);
  } else if (cmd.rfind("xEG", 0) == 0) {
    remove("dpl", "bitmaps", cmd.substr(3), downloads);
  } else if (cmd == "L") {
    link.dplLabel = true;
  }
}

void Files::textLine(LabelLink& link, const std::string& line, Downloads& downloads,
                     std::vector<std::string>& replies) {
  std::size_t q = npos;
  if (line == "~!F") {
    // An empty directory has no line to send: the printer stays silent.
    std::string out;
    for (const auto& [name, data] : downloads.files("bitmaps")) out += name + "\r";
    if (!out.empty()) replies.push_back(out + "\r\n");
  } else if (line.rfind("KILL ", 0) == 0) {
    const std::string name = quoted(line, 0, q);
    if (q != npos) remove("tspl", "bitmaps", name, downloads);
  } else if (line.rfind("PUTBMP ", 0) == 0) {
    // A PUTBMP without a complete quoted name leaves this empty, which also forgets the picture
    // named before.
    link.tsplPutBmp = quoted(line, 0, q);
  } else if (line.rfind("PRINT ", 0) == 0 && !link.tsplPutBmp.empty()) {
    print("tspl", "bitmaps", link.tsplPutBmp, downloads);
    // A further PRINT without a new PUTBMP then records no print.
    link.tsplPutBmp.clear();
  }
}

}  // namespace vprinter
