#pragma once
// The printer's side of the fonts: the delete of a stored font by the printer's own text command
// (do "delete" "fonts" name, answered "OK" CR LF, or "NO" CR LF for a name not stored), and the
// label languages' font commands, which arrive as plain bytes outside the V1 frames:
//   ZPL   "^XA" ... "^A@N,50,50,<font>" ... "^FD<text>^FS" ... "^XZ" (a test label in a stored font;
//         the font is "E:NAME", "R:NAME" or a bare name, with or without its "E_"/"R_" prefix)
//   TSPL  TEXT x,y,"<font>",rotation,xs,ys,"<text>" then PRINT (a test label)
//   DPL   STX "WF" (font directory), STX "xE" name CR (delete; a name starting "G" is an image),
//         SOH "D" STX "iET" id(2) name CR size(8 hex) + size bytes (store), and in a label
//         "1911" U|S id "0600" "0030" "P010" "P010" text (a test line), printed at "E"
// Fonts share the "fonts" storage of the download side. A DPL font is stored under its two-character
// id; the directory answers "FONT DIRECTORY E" CR, one id " TTF" (TrueType data) or " FNT" CR per
// font, "AVAIL " free CR, ETX. Written from the wire formats alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

struct Command;
class Downloads;

// One test print in a font.
struct FontPrintRecord {
  std::string language;  // "zpl", "tspl", "dpl"
  std::string font;      // the font as the label named it
  std::string text;      // the label's text bytes, as they came
  std::string charSet;   // ZPL: the ^CI line's value ("14", "28"); empty elsewhere
  bool found = false;    // the font is stored
};

// A link's font state between bytes.
struct FontLink {
  std::optional<FontPrintRecord> pending;  // a text line waiting for its label's end
};

class Fonts {
 public:
  enum class Step { NotMine, NeedMore, Taken };

  // do "delete" "fonts" name. False when it is not that command.
  bool answer(Command& cmd, Downloads& downloads, std::optional<std::string>& reply);
  // The front of a link's label-language bytes: a font command is taken; NotMine leaves the bytes
  // to the storage pages' side (which also sees the ends of labels this side only watches).
  Step step(std::string& buf, bool dplLabel, FontLink& link, Downloads& downloads,
            std::vector<std::string>& replies);

  const std::vector<FontPrintRecord>& prints() const { return prints_; }
  // Every font delete, in order: language and name as sent.
  const std::vector<std::pair<std::string, std::string>>& deletes() const { return deletes_; }
  void setDplBytes(char stx, char cr, char soh);

 private:
  bool stored(const std::string& font, Downloads& downloads) const;

  char stx_ = 0x02, cr_ = 0x0D, soh_ = 0x01;
  std::vector<FontPrintRecord> prints_;
  std::vector<std::pair<std::string, std::string>> deletes_;
};

}  // namespace vprinter
