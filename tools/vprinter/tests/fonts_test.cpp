// The printer's font side over TCP, as a plain client sends it: the own-command delete with its
// answer, the ZPL and TSPL test labels, and the DPL font download (in chunks), directory, test line
// and delete.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

namespace {

using namespace vptest;

// Copies the print records inside the callback, so that each call gives a fresh snapshot to poll
// or compare.
std::vector<vprinter::FontPrintRecord> fontPrints(vprinter::VirtualPrinter& vp) {
  std::vector<vprinter::FontPrintRecord> out;
  vp.withFiles([&](vprinter::Files& f, vprinter::Downloads&) { out = f.fonts().prints(); });
  return out;
}

// Looks the font up by its exact stored name; an empty optional means that no such font is stored,
// which is how the tests prove a delete.
std::optional<std::string> font(vprinter::VirtualPrinter& vp, const std::string& name) {
  std::optional<std::string> out;
  vp.withDownloads([&](vprinter::Downloads& d) { out = d.file("fonts", name); });
  return out;
}

// Polls every 5 ms for at most 2 seconds, since the tests read no answer to a label that would
// tell them it was printed. It is satisfied by more than n records too, so a test that needs an
// exact count checks it afterwards.
bool waitForFontPrints(vprinter::VirtualPrinter& vp, std::size_t n) {
  const auto until = Clock::now() + Ms(2000);
  while (Clock::now() < until) {
    if (fontPrints(vp).size() >= n) return true;
    std::this_thread::sleep_for(Ms(5));
  }
  return false;
}

TEST(Fonts, OwnDeleteAnswersOkForAStoredFontAndNoForAnother) {
  vprinter::VirtualPrinter vp;
  vp.withDownloads([](vprinter::Downloads& d) { d.storeFile("fonts", "E_A.TTF", "abc"); });
  TcpClient c(vp.listenTcp(0));
  // The name lacks its last letter, so a printer that matched by prefix would delete the stored
  // font and fail here.
  ASSERT_TRUE(c.send(text("do", {"delete", "fonts", "E_A.TT"})));
  EXPECT_EQ(c.readQuiet(Ms(200)), "NO\r\n");
  ASSERT_TRUE(c.send(text("do", {"delete", "fonts", "E_A.TTF"})));
  EXPECT_EQ(c.readQuiet(Ms(200)), "OK\r\n");
  EXPECT_FALSE(font(vp, "E_A.TTF"));
  ASSERT_TRUE(c.send(getval("fonts")));
  // With no font left the list is a single zero byte. The length is given because the plain
  // literal would make an empty string.
  EXPECT_EQ(c.readQuiet(Ms(200)), std::string("\0", 1));
}

TEST(Fonts, ZplAndTsplTestLabelsAreRecordedWithTheirFontAndText) {
  vprinter::VirtualPrinter vp;
  vp.withDownloads([](vprinter::Downloads& d) { d.storeFile("fonts", "E_ABC.TTF", "x"); });
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send("^XA\r\n^CI28\r\n^A@N,50,50,E:E_ABC.TTF\r\n^FO100,100\r\n^FDHello^FS\r\n^XZ\r\n"));
  ASSERT_TRUE(c.send("^XA\r\n^CI14\r\n^A@N,50,50,E:ABD.TTF\r\n^FO100,100\r\n^FDx^FS\r\n^XZ\r\n"));
  ASSERT_TRUE(c.send("SIZE 100 mm,80 mm\r\nCLS\r\nTEXT 10,10,\"E_ABC.TTF\",0,48,48,\"Hi there\"\r\n"));
  ASSERT_TRUE(waitForFontPrints(vp, 2));
  EXPECT_EQ(fontPrints(vp).size(), 2u);  // the TSPL label is printed at PRINT only
  ASSERT_TRUE(c.send("PRINT 1,1\r\n"));
  ASSERT_TRUE(waitForFontPrints(vp, 3));
  const auto p = fontPrints(vp);
  EXPECT_EQ(p[0].language, "zpl");
  EXPECT_EQ(p[0].font, "E:E_ABC.TTF");
  EXPECT_EQ(p[0].text, "Hello");
  EXPECT_EQ(p[0].charSet, "28");
  // The font was sent as E:E_ABC.TTF and stored as E_ABC.TTF: the record keeps the name as sent,
  // while the lookup finds it without the drive.
  EXPECT_TRUE(p[0].found);
  EXPECT_EQ(p[1].charSet, "14");
  EXPECT_FALSE(p[1].found);  // one letter off
  EXPECT_EQ(p[2].language, "tspl");
  EXPECT_EQ(p[2].font, "E_ABC.TTF");
  EXPECT_EQ(p[2].text, "Hi there");
  EXPECT_TRUE(p[2].found);
}

TEST(Fonts, DplFontArrivesInChunksIsListedPrintedAndDeleted) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  // The length 4 is needed because the literal starts with a zero byte.
  std::string file = std::string("\x00\x01\x00\x00", 4);
  for (int i = 0; i < 5000; ++i) file += static_cast<char>((i * 131) & 0xFF);  // holds ESC and CR LF
  char size[9];
  // Eight hex digits and the closing zero fill the nine bytes. The file has 4 + 5000 = 5004 bytes,
  // so the text is 0000138C.
  std::snprintf(size, sizeof size, "%08X", static_cast<unsigned>(file.size()));
  // The literal is split after \x01 because a hex escape takes every hex digit that follows:
  // joined, \x01D would be the one byte 0x1D.
  const std::string all = std::string(
                              "\x01"
                              "D\x02iET51ARIAL\r") +
                          size + file;
  // The 14-byte command, the size and the file make 5026 bytes, sent as 2048, 2048 and 930. The
  // pause makes it likely that they arrive in separate reads.
  for (std::size_t at = 0; at < all.size(); at += 2048) {
    ASSERT_TRUE(c.send(all.substr(at, 2048)));
    std::this_thread::sleep_for(Ms(20));
  }
  ASSERT_TRUE(c.send("\x02WF\r\n"));
  // What is free is 8 MiB less the file: 8388608 - 5004 = 8383604. After the delete below the full
  // amount is back.
  const std::string free = std::to_string(8 * 1024 * 1024 - file.size());
  EXPECT_EQ(c.readQuiet(Ms(300)), "FONT DIRECTORY E\r51 TTF\rAVAIL " + free + "\r\x03");
  EXPECT_EQ(font(vp, "51"), file);

  // The label names the font as S51, while the download and the store call it 51.
  ASSERT_TRUE(c.send("\x02m\r\n\x02KcLW1000;CL800\r\n\x02L\r\n1911S5106000030P010P010Hello\r\nE\r\r\n"));
  ASSERT_TRUE(waitForFontPrints(vp, 1));
  const auto p = fontPrints(vp);
  EXPECT_EQ(p[0].language, "dpl");
  EXPECT_EQ(p[0].font, "S51");
  EXPECT_EQ(p[0].text, "Hello");
  EXPECT_TRUE(p[0].found);

  ASSERT_TRUE(c.send("\x02xE51.TTF\r\r\n\x02WF\r\n"));
  EXPECT_EQ(c.readQuiet(Ms(300)), "FONT DIRECTORY E\rAVAIL 8388608\r\x03");
  EXPECT_FALSE(font(vp, "51"));
}

}  // namespace
