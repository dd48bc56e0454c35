/*
 * Recognises font traffic in three printer languages and records test prints and deletes. step
 * looks at the front of the receive buffer for ZPL, DPL and TSPL in turn, and takes the bytes,
 * asks for more or leaves them to others; answer handles the separate delete command. Font files
 * live in Downloads under "fonts". DPL and TSPL texts wait in the link's pending slot until the
 * label's end or PRINT turns them into a print record.
 */
#include "vprinter/Fonts.h"

#include <cctype>
#include <cstdlib>

#include "vprinter/Downloads.h"
#include "vprinter/Protocol.h"

namespace vprinter {

namespace {

constexpr std::size_t npos = std::string::npos;

std::string withoutExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == npos ? name : name.substr(0, dot);
}

// Checked ahead of strtoul, which by itself would also accept a sign, leading spaces or fewer
// digits.
bool isHex8(std::string_view s) {
  if (s.size() != 8) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// TrueType and OpenType files begin with one of these.
bool isTrueType(const std::string& data) {
  // The explicit length 4 keeps the zero bytes; without it the string would be empty and match
  // every file.
  return data.rfind(std::string("\x00\x01\x00\x00", 4), 0) == 0 || data.rfind("true", 0) == 0 ||
         data.rfind("OTTO", 0) == 0;
}

// The text between the n-th pair of double quotes.
std::string quotedAt(const std::string& s, int n, bool& ok) {
  // Each round moves past one quoted pair: in TEXT 1,2,"A",0,1,1,"B" with n = 1, the first round
  // skips A and the second returns B. A missing quote ends the search with ok false.
  std::size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    const auto a = s.find('"', at);
    const auto b = a == npos ? npos : s.find('"', a + 1);
    if (b == npos) {
      ok = false;
      return {};
    }
    if (i == n) {
      ok = true;
      return s.substr(a + 1, b - a - 1);
    }
    at = b + 1;
  }
  ok = false;
  return {};
}

}  // namespace

void Fonts::setDplBytes(char stx, char cr, char soh) {
  stx_ = stx;
  cr_ = cr;
  soh_ = soh;
}

bool Fonts::stored(const std::string& font, Downloads& downloads) const {
  // "E:E_NAME", "E:NAME", "E_NAME", "NAME": the storage letter may come as a drive, a prefix or both.
  std::string name = font;
  std::string drive;
  if (name.size() > 2 && name[1] == ':') {
    drive = name.substr(0, 1);
    name = name.substr(2);
  }
  // E:ABC is looked up as ABC, then as E_ABC; a name without a drive is tried only as it stands.
  if (downloads.file("fonts", name)) return true;
  return !drive.empty() && downloads.file("fonts", drive + "_" + name).has_value();
}

bool Fonts::answer(Command& cmd, Downloads& downloads, std::optional<std::string>& reply) {
  reply.reset();
  if (cmd.kind != Command::Kind::Do || cmd.args.size() < 2 || cmd.args[0] != "delete" ||
      cmd.args[1] != "fonts")
    return false;
  if (cmd.args.size() != 3) {
    cmd.error = "bad delete command";
    reply = "NO\r\n";
    return true;
  }
  // Recorded before the removal, so a delete of a missing font shows up too.
  deletes_.emplace_back("own", cmd.args[2]);
  if (downloads.removeFile("fonts", cmd.args[2])) {
    reply = "OK\r\n";
  } else {
    cmd.error = "no such file";
    reply = "NO\r\n";
  }
  return true;
}

// NotMine and NeedMore leave b as it was; Taken means the handled bytes are gone from its front.
Fonts::Step Fonts::step(std::string& b, bool dplLabel, FontLink& link, Downloads& downloads,
                        std::vector<std::string>& replies) {
  // ZPL: a format that names a font with ^A@ is a test label.
  if (b.rfind("^XA", 0) == 0) {
    const auto end = b.find("^XZ");
    if (end == npos) return Step::NotMine;
    const std::string body = b.substr(0, end);
    const auto a = body.find("^A@");
    if (a == npos) return Step::NotMine;
    FontPrintRecord r;
    r.language = "zpl";
    const auto eol = body.find_first_of("\r\n^", a + 3);
    const std::string spec = body.substr(a + 3, eol == npos ? npos : eol - a - 3);  // N,50,50,<font>
    // In N,50,50,E:ABC the nested searches find the commas at 1, 4 and 7, and the font is what
    // follows the third.
    const auto c3 = spec.find(',', spec.find(',', spec.find(',') + 1) + 1);
    r.font = c3 == npos ? std::string() : spec.substr(c3 + 1);
    const auto ci = body.find("^CI");
    if (ci != npos) r.charSet = body.substr(ci + 3, body.find_first_of("\r\n^", ci + 3) - ci - 3);
    const auto fd = body.find("^FD");
    const auto fs = fd == npos ? npos : body.find("^FS", fd);
    if (fs != npos) r.text = body.substr(fd + 3, fs - fd - 3);
    r.found = stored(r.font, downloads);
    prints_.push_back(r);
    b.erase(0, end + 3);
    return Step::Taken;
  }

  // DPL font download: SOH "D" STX "iET" id name CR size(8 hex) data.
  if (b.size() >= 2 && b[0] == soh_ && b[1] == 'D') {
    if (b.size() < 6) return Step::NeedMore;
    if (b[2] != stx_ || b.compare(3, 3, "iET") != 0) return Step::NotMine;
    const auto cr = b.find(cr_, 6);
    if (cr == npos) return Step::NeedMore;
    // The 8 size digits must be there before they are read. Data starts at cr + 9, so a size of
    // 0000000A ends the download at cr + 19; nothing is stored until all of it has arrived.
    if (b.size() < cr + 9) return Step::NeedMore;
    const std::string head = b.substr(6, cr - 6);  // id(2) + name
    const std::string_view hex(b.data() + cr + 1, 8);
    if (head.size() < 2 || !isHex8(hex)) {
      b.erase(0, cr + 1);  // not a font download this printer takes
      return Step::Taken;
    }
    const std::size_t size = std::strtoul(std::string(hex).c_str(), nullptr, 16);
    if (b.size() < cr + 9 + size) return Step::NeedMore;
    // The two id characters become the stored name; the rest of the head is dropped.
    downloads.storeFile("fonts", head.substr(0, 2), b.substr(cr + 9, size));
    b.erase(0, cr + 9 + size);
    return Step::Taken;
  }

  // DPL lines: the font directory, a font delete, a label's text line and its end.
  if (b[0] == stx_ || dplLabel) {
    const auto cr = b.find(cr_);
    if (cr == npos) return Step::NotMine;
    const std::string line = b.substr(0, cr);
    const auto take = [&] {
      b.erase(0, cr + 1);
      if (!b.empty() && b[0] == '\n') b.erase(0, 1);
      return Step::Taken;
    };
    if (dplLabel) {
      if (line.rfind("1911", 0) == 0 && line.size() > 5) {
        // 1911 U|S <font> 0600 0030 P010 P010 <text>
        const auto p = line.find("P010P010", 5);
        if (p == npos || p < 13) return Step::NotMine;
        FontPrintRecord r;
        r.language = "dpl";
        // In 1911S5006000030P010P010Hi the marker is at 15; less the 8 digits before it and the 4
        // of 1911, 3 characters remain: S50. The lookup below drops the leading letter and asks
        // for 50, the form of id a download is stored under.
        r.font = line.substr(4, p - 8 - 4);
        r.text = line.substr(p + 8);
        r.found = r.font.size() > 1 && downloads.file("fonts", r.font.substr(1)).has_value();
        link.pending = r;
        return take();
      }
      // The record moves out here while the line stays in b for the storage side; clearing pending
      // keeps the same text from being recorded twice.
      if (line == "E" && link.pending) {
        prints_.push_back(*link.pending);
        link.pending.reset();
      }
      return Step::NotMine;  // the storage side ends the label
    }
    const std::string cmd = line.substr(1);
    if (cmd == "WF") {
      std::string out = "FONT DIRECTORY E\r";
      for (const auto& [name, data] : downloads.files("fonts"))
        out += name + (isTrueType(data) ? " TTF" : " FNT") + "\r";
      out += "AVAIL " + std::to_string(downloads.capacity() - downloads.usedBytes()) + "\r\x03";
      replies.push_back(out);
      return take();
    }
    if (cmd.rfind("xE", 0) == 0 && cmd.size() > 2 && cmd[2] != 'G') {
      const std::string name = cmd.substr(2);
      deletes_.emplace_back("dpl", name);
      // The extension is dropped for the removal, so 50.TTF removes 50, while the record above
      // keeps the name as sent. No reply is given either way.
      downloads.removeFile("fonts", withoutExtension(name));
      return take();
    }
    return Step::NotMine;
  }

  // TSPL: TEXT x,y,"font",rotation,xs,ys,"text", printed at PRINT.
  if (b.rfind("TEXT ", 0) == 0 || b.rfind("PRINT ", 0) == 0) {
    const auto eol = b.find_first_of("\r\n");
    if (eol == npos) return Step::NotMine;
    const std::string line = b.substr(0, eol);
    if (line.rfind("PRINT ", 0) == 0) {
      if (link.pending) {
        prints_.push_back(*link.pending);
        link.pending.reset();
      }
      return Step::NotMine;
    }
    bool ok1 = false, ok2 = false;
    FontPrintRecord r;
    r.language = "tspl";
    r.font = quotedAt(line, 0, ok1);
    r.text = quotedAt(line, 1, ok2);
    if (!ok1 || !ok2) return Step::NotMine;
    r.found = stored(r.font, downloads);
    // A second TEXT before PRINT replaces this one, so just the last is recorded.
    link.pending = r;
    b.erase(0, eol);
    return Step::Taken;
  }
  return Step::NotMine;
}

}  // namespace vprinter
