// The fonts' command texts and parsers: the DPL download command's size digits and chunk count,
// the delete answer's check, the listing parsers of both kinds, the names with their storage, and
// the test labels byte for byte.
#include <gtest/gtest.h>

#include "downloads/xfer/FontSnippets.h"

namespace {

// The first name is the RAM store and the second the flash store. In these tests only the letter R
// or the exact name "RAM" picks the first, and anything else falls to the second.
const TFontStoreNames kStores{"RAM", "Flash"};

TEST(FontSnippets, DplDownloadCarriesTheFileSizeInEightHexDigitsAndChunksOf2048) {
  struct Case {
    int fileSize;
    const char* digits;
  };
  // 65541 and 70000 do not fit in 16 bits, so a size cut to a word would show: 70000 is 0x11170,
  // padded to "00011170". 255 shows that the digits are upper case.
  for (const Case& c :
       {Case{65541, "00010005"}, Case{70000, "00011170"}, Case{0, "00000000"}, Case{255, "000000FF"}}) {
    const QByteArray file(c.fileSize, '\x5a');
    const QByteArray data = DplFontDownloadData("51", "ARIAL", file, TDplBytes{});
    // The literal is split after "\x01" because D is a hex digit: "\x01D" would be read as one
    // escape.
    const QByteArray head = QByteArray(
                                "\x01"
                                "D\x02iET51ARIAL\r") +
                            c.digits;
    EXPECT_TRUE(data.startsWith(head)) << c.fileSize;
    EXPECT_EQ(data.size(), head.size() + c.fileSize);
    EXPECT_TRUE(data.endsWith(file));
  }
  // 30 bytes of command and 70,000 of file: 35 chunks, the last one 398 bytes.
  EXPECT_EQ(DplFontChunkCount(70030), 35);
  EXPECT_EQ(70030 - 34 * kDplFontChunk, 398);
  // The count rounds up: 4096 / 2048 is exactly 2 with no empty chunk after it, and one byte more
  // opens a third.
  EXPECT_EQ(DplFontChunkCount(4096), 2);
  EXPECT_EQ(DplFontChunkCount(4097), 3);
  EXPECT_EQ(DplFontChunkCount(1), 1);
  EXPECT_EQ(DplFontChunkCount(0), 0);
}

TEST(FontSnippets, DeleteAnswerCountsOnlyTheWordOkAlone) {
  struct Case {
    QByteArray reply;
    bool ok;
  };
  // A trailing blank, line end or NUL is dropped before the comparison, but a leading blank is
  // not. The NUL case passes its length 3, or the literal would end at "OK".
  for (const Case& c :
       {Case{"OK\r\n", true}, Case{"OK", true}, Case{"OK ", true}, Case{"OKAY", false}, Case{"O", false},
        Case{"", false}, Case{"NO\r\n", false}, Case{" OK", false}, Case{QByteArray("OK\0", 3), true}})
    EXPECT_EQ(FontDeleteAccepted(c.reply), c.ok) << c.reply.toStdString();
  EXPECT_EQ(TrimReplyAtControl("OK\x01rest"), "OK");
}

TEST(FontSnippets, OwnListingGivesTheStorageFromTheFirstLetter) {
  // The comma at the end leaves an empty third entry, which still becomes a row, whereas a wholly
  // empty answer gives none.
  EXPECT_EQ(ParseOwnFontList("R_A.TTF,E_B.TTF,", kStores, true),
            (QList<TFontRow>{{"RAM", "A.TTF"}, {"Flash", "B.TTF"}, {"Flash", ""}}));
  EXPECT_EQ(ParseOwnFontList("X_C.TTF", kStores, true), (QList<TFontRow>{{"Flash", "C.TTF"}}));
  EXPECT_EQ(ParseOwnFontList("E_ARIAL.TTF", kStores, false), (QList<TFontRow>{{"Flash", "E_ARIAL.TTF"}}));
  EXPECT_TRUE(ParseOwnFontList("", kStores, true).isEmpty());
}

TEST(FontSnippets, DplListingNamesEachFontByItsTypeAndKeepsOddLinesWithoutAName) {
  const QString answer = "FONT DIRECTORY E\r51 TTF\r52 fnt\r53 BMP\rA B TTF\rAVAIL 123\r\x03";
  // The type is upper-cased, so "fnt" gives "52.FNT". "53 BMP" has an unlisted type and "A B TTF"
  // has three words, so both keep their row with an empty name.
  EXPECT_EQ(ParseDplFontList(answer, kStores),
            (QList<TFontRow>{{"Flash", "51.TTF"}, {"Flash", "52.FNT"}, {"Flash", ""}, {"Flash", ""}}));
  EXPECT_TRUE(ParseDplFontList("FONT DIRECTORY E\rAVAIL 5\r", kStores).isEmpty());
  EXPECT_TRUE(ParseDplFontList("AVAIL 5", kStores).isEmpty());
  // Without "AVAIL" (an answer cut short) nothing is listed; one letter off is no "AVAIL" either.
  EXPECT_TRUE(ParseDplFontList("FONT DIRECTORY E\r51 TTF\r52 FNT\r", kStores).isEmpty());
  EXPECT_TRUE(ParseDplFontList("FONT DIRECTORY E\r51 TTF\rAVAL 5\r", kStores).isEmpty());
  EXPECT_TRUE(ParseDplFontList("FONT DIRECTORY E\r51 TTF\ravail 5\r", kStores).isEmpty());
  EXPECT_EQ(ParseDplFontList("FONT DIRECTORY E\r51 TTF\rAVAIL 5\r", kStores),
            (QList<TFontRow>{{"Flash", "51.TTF"}}));
}

TEST(FontSnippets, NamesCarryTheirStorageOnTheSecondGenerationOnly) {
  EXPECT_EQ(FontPrinterName("ARIAL.TTF", false, 2), "E_ARIAL.TTF");
  EXPECT_EQ(FontPrinterName("ARIAL.TTF", true, 2), "R_ARIAL.TTF");
  EXPECT_EQ(FontPrinterName("ARIAL.TTF", true, 1), "ARIAL.TTF");
  EXPECT_EQ(FontStorePrefix("RAM", kStores), "R_");
  // The store name must match exactly: one blank after "RAM" already selects the flash prefix.
  EXPECT_EQ(FontStorePrefix("RAM ", kStores), "E_");
}

TEST(FontSnippets, TestLabelsByteForByte) {
  EXPECT_EQ(ZplFontTestLabel("^CI28", "E:E_ABC.TTF", "Hello"),
            "^XA\r\n^CI28\r\n^A@N,50,50,E:E_ABC.TTF\r\n^FO100,100\r\n^FDHello^FS\r\n^XZ\r\n");
  // The flag changes two things: the blank before "mm" and the font scale, 48,48 against 1,1.
  EXPECT_EQ(TsplFontTestLabel("E_A.TTF", "t", true),
            "SIZE 100 mm,80 mm\r\nCLS\r\nTEXT 10,10,\"E_A.TTF\",0,48,48,\"t\"\r\nPRINT 1,1\r\n");
  EXPECT_EQ(TsplFontTestLabel("E_A.TTF", "t", false),
            "SIZE 100mm,80mm\r\nCLS\r\nTEXT 10,10,\"E_A.TTF\",0,1,1,\"t\"\r\nPRINT 1,1\r\n");
  EXPECT_EQ(DplFontTestLabel("51", "Hi", false, TDplBytes{}),
            "\x02m\r\n\x02KcLW1000;CL800\r\n\x02L\r\n1911S5106000030P010P010Hi\r\nE\r\r\n");
  // Offset 25 is where the text record starts: 4 bytes of "\x02m" line, 17 of label size and 4 of
  // "\x02L" line come before it. The flag turns the record's fifth character from S to U.
  EXPECT_EQ(DplFontTestLabel("51", "Hi", true, TDplBytes{}).mid(25, 8), "1911U510");
  EXPECT_EQ(DplFontDeleteLine("51.TTF", TDplBytes{}), "\x02xE51.TTF\r");
}

}  // namespace
