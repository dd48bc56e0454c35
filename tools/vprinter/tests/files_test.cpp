// The printer's side of the storage pages over TCP: each label language's directory answer, store,
// print and delete, and the printer's own print and delete, as a plain client sends them.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

namespace {

using namespace vptest;

// Copies the print records out of the callback, so later commands do not change what the caller
// holds.
std::vector<vprinter::PrintRecord> prints(vprinter::VirtualPrinter& vp) {
  std::vector<vprinter::PrintRecord> out;
  vp.withFiles([&](vprinter::Files& f, vprinter::Downloads&) { out = f.prints(); });
  return out;
}

// Lists only the names of the stored bitmaps; the other kinds are left out.
std::vector<std::string> images(vprinter::VirtualPrinter& vp) {
  std::vector<std::string> out;
  vp.withDownloads([&](vprinter::Downloads& d) {
    for (const auto& [name, bytes] : d.files("bitmaps")) out.push_back(name);
  });
  return out;
}

// A 1-bit bitmap file of n data bytes (only its size field matters to the printer).
std::string bitmapFile(uint32_t data) {
  // The size covers the whole file: 2 letters, 4 size bytes, 56 zeros and the data, so 62 + data.
  // For 10 data bytes it is 72, written low byte first as 48 00 00 00.
  std::string size;
  for (int i = 0; i < 4; ++i) size += static_cast<char>(((62 + data) >> (8 * i)) & 0xFF);
  return "BM" + size + std::string(56, '\0') + std::string(data, '\x1b');
}

TEST(LabelLanguages, ZplStoresListsPrintsAndDeletes) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  // LOGO.GRF declares two bytes and brings two (80 and FF). BAD.GRF declares three but brings the
  // same two, so it is not stored and must be missing from the directory and the free space below.
  ASSERT_TRUE(c.send("^XA\r\n~DGE:LOGO.GRF,2,1,80FF^XZ\r\n^XA\r\n~DGE:BAD.GRF,3,1,80FF^XZ\r\n"));
  ASSERT_TRUE(c.send("^XA\r\n^HWE:*.GRF\r\n^XZ\r\n"));
  const std::string free = std::to_string(8 * 1024 * 1024 - 2);
  EXPECT_EQ(c.readQuiet(Ms(200)),
            "\x02\r\n- DIR E:*.GRF\r\n*E:LOGO.GRF   2\r\n\r\n-   " + free + " bytes free\r\n\x03");
  // The space after the name is not part of it: the print record below holds "LOGO.GRF".
  ASSERT_TRUE(c.send("^XA^PW1000^LL480^PON^FO100,100^XGE:LOGO.GRF ^FS^XZ\r\n\r\n"));
  ASSERT_TRUE(c.send("^XA\r\n^IDE:LOGO.GRF \r\n^XZ\r\n^XA\r\n^HWE:*.*\r\n^XZ\r\n"));
  EXPECT_EQ(c.readQuiet(Ms(200)), "\x02\r\n- DIR E:*.*\r\n\r\n-   8388608 bytes free\r\n\x03");
  // Read after the deletion: the record keeps what was true when the label was printed, so found
  // stays true.
  const auto p = prints(vp);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].language, "zpl");
  EXPECT_EQ(p[0].name, "LOGO.GRF");
  EXPECT_TRUE(p[0].found);
}

TEST(LabelLanguages, DplStoresTheBitmapFileWholeAndListsBeforeAvail) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  const std::string file = bitmapFile(10);  // ESC bytes inside, as pictures have
  // The literal is split after \x01 because D is a hex digit and would otherwise be read as part
  // of the escape. The file goes in as raw bytes with the directory request right behind it, so a
  // wrongly judged file end would spoil the answer.
  ASSERT_TRUE(
      c.send("\x01"
             "D\x02IEBLOGO.PNG\r" +
             file + "\x02WG\r\n"));
  // The directory shows name and extension with a space between them, while the print and delete
  // commands below use a dot. The 72 file bytes leave 8388536.
  EXPECT_EQ(c.readQuiet(Ms(200)),
            "DIRECTORY E\rLOGO PNG\rAVAIL " + std::to_string(8 * 1024 * 1024 - file.size()) + "\r\x03");
  ASSERT_TRUE(c.send("\x02m\r\n\x02KcLW1000;CL0800\r\n\x02L\r\n1Y1100000000030LOGO.PNG\r\nE\r\r\n"));
  ASSERT_TRUE(c.send("\x02xEGLOGO.PNG\r\r\n\x02WG\r\n"));
  EXPECT_EQ(c.readQuiet(Ms(200)), "DIRECTORY E\rAVAIL 8388608\r\x03");
  ASSERT_EQ(prints(vp).size(), 1u);
  EXPECT_EQ(prints(vp)[0].language, "dpl");
  EXPECT_EQ(prints(vp)[0].name, "LOGO.PNG");
}

TEST(LabelLanguages, TsplAndEplStoreTsplListsPrintsAndKills) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  // The count of 5 covers 1B, 1C and "ab!". The GM command follows without any separator, so only
  // that count ends the first file. The literal is split after \x1c because a and b are hex
  // digits.
  ASSERT_TRUE(
      c.send("DOWNLOAD E,\"A.BMP\",5,\x1b\x1c"
             "ab!"
             "GM\"B.PCX\"3\r\nxyz~!F\r\n"));
  // Files stored through either language share one listing: each name ends in a carriage return,
  // and one more line end closes the answer.
  EXPECT_EQ(c.readQuiet(Ms(200)), "A.BMP\rB.PCX\r\r\n");
  ASSERT_TRUE(c.send("SIZE 100mm,80mm\r\nCLS\r\nPUTBMP 0,10,\"A.BMP\"\r\nPRINT 1,1\r\nKILL E,\"A.BMP\"\r\n"));
  ASSERT_TRUE(c.send("~!F\r\n"));
  EXPECT_EQ(c.readQuiet(Ms(200)), "B.PCX\r\r\n");
  ASSERT_EQ(prints(vp).size(), 1u);
  EXPECT_EQ(prints(vp)[0].language, "tspl");
  EXPECT_EQ(prints(vp)[0].name, "A.BMP");
}

TEST(OwnCommands, PrintRecordsAndDeleteRemovesByKindAndName) {
  vprinter::VirtualPrinter vp;
  // The same name is stored under two kinds, so a delete that ignored the kind would also remove
  // the bitmap.
  vp.withDownloads([](vprinter::Downloads& d) {
    d.storeFile("labels", "label.zpl.prn", "L");
    d.storeFile("bitmaps", "label.zpl.prn", "B");
  });
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(text("do", {"print", "labels", "label.zpl.prn"})));
  ASSERT_TRUE(c.send(text("do", {"print", "labels", "label.prn"})));
  ASSERT_TRUE(c.send(text("do", {"delete", "labels", "label.zpl.prn"})));
  // None of these three commands is answered, so the test waits until they are counted before it
  // looks at their effects.
  ASSERT_TRUE(vp.waitForCommands(3));
  const auto p = prints(vp);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(p[0].found);
  EXPECT_FALSE(p[1].found);                                          // one name off: printed nothing
  EXPECT_EQ(images(vp), std::vector<std::string>{"label.zpl.prn"});  // the other kind stays
  ASSERT_TRUE(c.send(getval("labels")));
  // With no line end set, an empty listing is just the closing zero byte. It also confirms that no
  // earlier command left an answer waiting.
  EXPECT_EQ(c.readQuiet(Ms(200)), std::string(1, '\0'));
}

}  // namespace
