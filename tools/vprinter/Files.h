#pragma once
// The printer's side of the storage pages: printing and deleting stored files by the printer's own
// text commands (do "print" / do "delete" with a kind and a name), and the label languages' storage
// commands, which arrive as plain bytes outside the V1 frames:
//   ZPL   "^XA" ... "^XZ" formats: ^HWE:*.GRF / ^HWE:*.* (directory), ^IDE:name (delete),
//         ~DGE:name,total,row bytes,hex (store), ^XGE:name (print)
//   DPL   STX "WG" (directory), STX "xEG" name CR (delete), SOH "D" STX "IEB" name CR + a bitmap file
//         (store), STX "L" ... "1Y11000" row col name ... "E" (print)
//   TSPL  "~!F" (directory), KILL E,"name" (delete), DOWNLOAD E,"name",size, + size bytes (store),
//         PUTBMP x,y,"name" ... PRINT (print)
//   EPL   GM"name"size CR LF + size bytes (store)
// Stored pictures share the "bitmaps" storage of the download side, so every listing and the free
// space follow each step. Written from the wire formats alone.
//
// Directory answers (the program's parsers must read these):
//   ZPL   STX CR LF "- DIR E:*.GRF" CR LF, one "*E:" name "   " size CR LF per file, CR LF,
//         "-   " free " bytes free" CR LF, ETX
//   DPL   "DIRECTORY E" CR, one name-without-extension " " extension CR per file,
//         "AVAIL " free CR, ETX
//   TSPL  one name CR per file, then CR LF; nothing at all while no picture is stored
// A label-language line longer than the frame parser's line limit (64 KiB) is cut by that parser;
// tests keep their ZPL pictures below it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vprinter/Fonts.h"

namespace vprinter {

struct Command;
class Downloads;

// One print the printer made.
struct PrintRecord {
  std::string language;  // "own", "zpl", "dpl", "tspl"
  std::string kind;      // "bitmaps", "labels", "autoform"
  std::string name;
  bool found = false;  // the name was in storage
};

// A link's label-language bytes not yet taken.
struct LabelLink {
  std::string buf;
  bool dplLabel = false;      // between STX "L" and "E"
  std::string dplLabelImage;  // the image named in the label
  std::string tsplPutBmp;     // the image of the last PUTBMP
  FontLink fonts;             // the font side's state (Fonts.h)
};

class Files {
 public:
  // do "print" / do "delete" of a stored file. False when it is not one of these commands.
  bool answer(Command& cmd, Downloads& downloads, std::optional<std::string>& reply);
  // Label-language bytes (commands of kind Data, and bytes the frame parser refused); returns the
  // replies to send.
  std::vector<std::string> feed(LabelLink& link, std::string_view bytes, Downloads& downloads);

  const std::vector<PrintRecord>& prints() const { return prints_; }
  // Every delete, in order: language and name (also names that were not stored).
  const std::vector<std::pair<std::string, std::string>>& deletes() const { return deletes_; }
  // The DPL control bytes in use (standard 02 0D 01).
  void setDplBytes(char stx, char cr, char soh);
  // The font side, which sees every command and label byte first (Fonts.h).
  Fonts& fonts() { return fonts_; }

 private:
  // One step on the front of link.buf; false when more bytes are needed (or nothing is left).
  bool step(LabelLink& link, Downloads& downloads, std::vector<std::string>& replies);
  void zplFormat(const std::string& body, Downloads& downloads, std::vector<std::string>& replies);
  void dplLine(LabelLink& link, const std::string& line, Downloads& downloads,
               std::vector<std::string>& replies);
  void textLine(LabelLink& link, const std::string& line, Downloads& downloads,
                std::vector<std::string>& replies);
  void print(const std::string& language, const std::string& kind, const std::string& name,
             Downloads& downloads);
  void remove(const std::string& language, const std::string& kind, const std::string& name,
              Downloads& downloads);

  char stx_ = 0x02, cr_ = 0x0D, soh_ = 0x01;
  Fonts fonts_;
  std::vector<PrintRecord> prints_;
  std::vector<std::pair<std::string, std::string>> deletes_;
};

}  // namespace vprinter
