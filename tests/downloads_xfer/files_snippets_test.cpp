// The storage pages' label-language side without a port: which language an action speaks, the
// directory answers parsed from fixtures, the print and delete commands and the image encoders,
// byte for byte.
#include <gtest/gtest.h>

#include <QImage>

#include "downloads/xfer/FilesSnippets.h"
#include "common/CaseNames.h"
#include "common/HexBytes.h"

namespace {

// A picture from rows of '#' (black) and '.' (white).
QImage Picture(std::initializer_list<const char*> rows) {
  // The first row sets the width, so the list must not be empty and no row may be shorter than the
  // first.
  const int w = static_cast<int>(strlen(*rows.begin()));
  QImage image(w, static_cast<int>(rows.size()), QImage::Format_RGB32);
  int y = 0;
  for (const char* row : rows) {
    // Each pixel is written, which matters because a QImage built from a size starts with
    // uninitialised data.
    for (int x = 0; x < w; ++x) image.setPixel(x, y, row[x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    ++y;
  }
  return image;
}

// ---- Which language ----

using gem_test::PrintTo;  // cases print as their names

struct LangCase {
  const char* name;
  const char* model;
  // The printer language in use, passed on as text; the table shows that its letter case does not
  // matter.
  const char* ppl;
  TStoreLang expected;
};

class StoreLanguageTable : public ::testing::TestWithParam<LangCase> {};

TEST_P(StoreLanguageTable, ModelListAndLanguageInUse) {
  const LangCase& c = GetParam();
  EXPECT_EQ(StoreLanguage(QString::fromLatin1(c.model), QString::fromLatin1(c.ppl)), c.expected);
}

// A label language comes back only when the model is known for the language in use: hB8B with
// "zpl" gives Zpl, but hB8B with "dpl" gives Own. A model or language one letter off falls back to
// Own too, as does "auto".
INSTANTIATE_TEST_SUITE_P(Cases, StoreLanguageTable,
                         ::testing::Values(LangCase{"ZplModelZpl", "hB8B", "zpl", TStoreLang::Zpl},
                                           LangCase{"ZplModelDplNotInDplList", "hB8B", "dpl",
                                                    TStoreLang::Own},
                                           LangCase{"DplModelDpl", "rT2D", "dpl", TStoreLang::Dpl},
                                           LangCase{"ModelOneLetterOff", "hB8C", "zpl", TStoreLang::Own},
                                           LangCase{"LanguageAsTheTextPathKeepsIt", "hB8B", "ZPL", TStoreLang::Zpl},
                                           LangCase{"LanguageOneLetterOff", "hB8B", "ZPM", TStoreLang::Own},
                                           LangCase{"TsplListHoldsNoModel", "hB8B", "tspl", TStoreLang::Own},
                                           LangCase{"Auto", "rT2D", "auto", TStoreLang::Own}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZplGrfOnly, GrfModelsAlwaysSecondGenerationOutsideTheAllFilesList) {
  // This model answers true in generation 1 already, while hB8B below changes its answer with the
  // generation.
  EXPECT_TRUE(ZplGrfOnly("kB8W", 1));
  EXPECT_TRUE(ZplGrfOnly("hB8B", 2));
  EXPECT_FALSE(ZplGrfOnly("hB8B", 1));
  EXPECT_FALSE(ZplGrfOnly("rT2D", 2));     // in the all-files list
  EXPECT_TRUE(ZplGrfOnly("hB8B Plu", 2));  // one letter short of an all-files model
}

// ---- Directory answers ----

TEST(ParseZplImageList, GrfListingTakesTheNameUpToGrfBetweenHeadAndTail) {
  const QString answer =
      "\x02\r\n- DIR E:*.GRF\r\n*E:LOGO.GRF   130\r\n*E:sign.grf 12\r\n*E:NOTE.TXT 3\r\n\r\n-   8000 bytes "
      "free\r\n\x03";
  // The extension is matched in either letter case, yet the name keeps its own: sign.grf stays
  // lower case. The blanks and the size after the name are cut off, and NOTE.TXT is passed over.
  EXPECT_EQ(ParseZplImageList(answer, true), (QStringList{"LOGO.GRF", "sign.grf"}));
}

TEST(ParseZplImageList, AllFilesListingKeepsTheBlankAfterTheName) {
  const QString answer =
      "\x02\r\n- DIR E:*.*\r\n*E:LOGO.GRF 130\r\n*E:PIC.PNG 9\r\n*E:NOBLANK.BMP\r\n*E:FONT.TTF 4\r\n\r\n-  1 "
      "bytes "
      "free\r\n\x03";
  // In this mode a name counts only when a blank follows it, so NOBLANK.BMP drops out, and
  // FONT.TTF fails on its extension. The blank stays part of the entry, so callers must expect
  // "LOGO.GRF " with its last character.
  EXPECT_EQ(ParseZplImageList(answer, false), (QStringList{"LOGO.GRF ", "PIC.PNG "}));
}

TEST(ParseZplImageList, FourLinesListNothingFiveLinesOnlyTheThird) {
  // Two lines are skipped at the head and two at the tail. Here the third line, though a valid
  // entry, already belongs to the tail.
  EXPECT_TRUE(ParseZplImageList("a\r\nb\r\n*E:X.GRF 1\r\nd", true).isEmpty());
  // A and B fall to the head, D and E to the tail, which leaves C.
  EXPECT_EQ(ParseZplImageList("*E:A.GRF 1\r\n*E:B.GRF 1\r\n*E:C.GRF 1\r\n*E:D.GRF 1\r\n*E:E.GRF 1", true),
            QStringList{"C.GRF"});
  EXPECT_TRUE(ParseZplImageList(QString(), true).isEmpty());
}

// The cut before "AVAIL" keeps every character before it: a name that runs into "AVAIL" keeps its
// last letter (a cut one character earlier would turn "BMP" into "BM" and lose the entry), and an
// answer without "AVAIL" lists nothing.
TEST(ParseDplImageList, EverythingBeforeAvailFirstLineSkippedTwoPartsOnly) {
  bool found = false;
  const QString answer = "DIRECTORY E\rLOGO BMP\rPIC  png\rA B C\rODD XYZ\r   \rSHOT JPG\rAVAIL 1234\r\x03";
  // The two blanks in "PIC  png" count as one separator, and name and extension are joined by a
  // dot in upper case. "A B C" has three parts, "ODD XYZ" has no image extension and the blank
  // line has no parts, so none of them is listed.
  EXPECT_EQ(ParseDplImageList(answer, found), (QStringList{"LOGO.BMP", "PIC.PNG", "SHOT.JPG"}));
  EXPECT_TRUE(found);

  EXPECT_EQ(ParseDplImageList("DIRECTORY E\rLOGO BMPAVAIL 9\r", found), QStringList{"LOGO.BMP"});
  EXPECT_TRUE(found);
}

TEST(ParseDplImageList, NoAvailOrNothingBeforeItIsNoAnswer) {
  // Starts as true so that the false below must have been written by the parser.
  bool found = true;
  EXPECT_TRUE(ParseDplImageList("DIRECTORY E\rLOGO BMP\r", found).isEmpty());
  EXPECT_FALSE(found);
  found = true;
  // "AVAIL" at the very start leaves nothing before it, which counts as no answer, unlike the lone
  // head line below.
  EXPECT_TRUE(ParseDplImageList("AVAIL 100\r", found).isEmpty());
  EXPECT_FALSE(found);
  // Only the head line: an answer that lists no image.
  EXPECT_TRUE(ParseDplImageList("DIRECTORY E\rAVAIL 100\r", found).isEmpty());
  EXPECT_TRUE(found);
}

TEST(ParseTsplImageList, LastTwoCharactersDroppedPictureLinesWhole) {
  // The final "\r\n" goes first and the rest is split at "\r". Empty lines and B.TXT are left out,
  // and c.png keeps its lower case.
  EXPECT_EQ(ParseTsplImageList("A.BMP\rB.TXT\rc.png\rD.GIF\r\r\n"), (QStringList{"A.BMP", "c.png", "D.GIF"}));
  // Without its last two characters the text ends in "X.BM", which is no picture name.
  EXPECT_EQ(ParseTsplImageList("A.BMP\rX.BM\r\n"), (QStringList{"A.BMP"}));
}

TEST(ParseOwnList, TwoNamesAndATrailingCommaAreThreeEntries) {
  // The empty piece after the last comma is kept, so the number of entries is one more than the
  // number of names.
  EXPECT_EQ(ParseOwnList("a.bmp,b.bmp,"), (QStringList{"a.bmp", "b.bmp", ""}));
}

// ---- Print and delete ----

TEST(ImageCommands, PrintInEachLanguage) {
  const TDplBytes standard;
  // The name goes in with the trailing blank that the all-files listing leaves on it, and it
  // reaches the command unchanged.
  EXPECT_EQ(ImagePrintCommand(TStoreLang::Zpl, "LOGO.GRF ", standard),
            QByteArray("^XA^PW1000^LL480^PON^FO100,100^XGE:LOGO.GRF ^FS^XZ\r\n\r\n\r\n\r\n"));
  EXPECT_EQ(ImagePrintCommand(TStoreLang::Dpl, "LOGO.PNG", standard),
            QByteArray("\x02m\r\n\x02KcLW1000;CL0800\r\n\x02L\r\n1Y1100000000030LOGO.PNG\r\nE\r\r\n"));
  const TDplBytes alternate2{0x7E, 0x7C, 0x5E};
  // The first byte of the set replaces the 0x02 before m, KcL and L; the second replaces the
  // carriage return right after E. The "\r\n" line ends do not change with the set.
  EXPECT_EQ(ImagePrintCommand(TStoreLang::Dpl, "A", alternate2),
            QByteArray("~m\r\n~KcLW1000;CL0800\r\n~L\r\n1Y1100000000030A\r\nE|\r\n"));
  EXPECT_EQ(ImagePrintCommand(TStoreLang::Tspl, "A.BMP", standard),
            QByteArray("SIZE 100mm,80mm\r\nDIRECTION 0\r\nCLS\r\nPUTBMP 0,10,\"A.BMP\"\r\nPRINT 1,1\r\n"));
}

TEST(ImageCommands, DeleteOneAndAll) {
  const TDplBytes standard;
  EXPECT_EQ(ImageDeleteLine(TStoreLang::Zpl, "A.GRF", standard), "^XA\r\n^IDE:A.GRF\r\n^XZ");
  EXPECT_EQ(ImageDeleteLine(TStoreLang::Dpl, "A.BMP", standard), "\x02xEGA.BMP\r");
  EXPECT_EQ(ImageDeleteLine(TStoreLang::Tspl, "A.BMP", standard), "KILL E,\"A.BMP\"");
  // ZPL puts one ^ID line for each image into a single label, so the list has one entry for two
  // images.
  EXPECT_EQ(ImageDeleteAllLines(TStoreLang::Zpl, {"A.GRF", "B.GRF"}, standard),
            QStringList{"^XA\r\n^IDE:A.GRF\r\n^IDE:B.GRF\r\n^XZ"});
  // DPL needs a command of its own for each image, so two images give two entries.
  EXPECT_EQ(ImageDeleteAllLines(TStoreLang::Dpl, {"A.BMP", "B.BMP"}, standard),
            (QStringList{"\x02xEGA.BMP\r", "\x02xEGB.BMP\r"}));
}

TEST(PadTo4Digits, OneToFourCharactersElseEmpty) {
  EXPECT_EQ(PadTo4Digits("1"), "0001");
  EXPECT_EQ(PadTo4Digits("30"), "0030");
  EXPECT_EQ(PadTo4Digits("800"), "0800");
  EXPECT_EQ(PadTo4Digits("1000"), "1000");
  // Text that is too long gives an empty result rather than a cut number.
  EXPECT_EQ(PadTo4Digits("12345"), "");
  EXPECT_EQ(PadTo4Digits(""), "");
}

// ---- Image encoders ----

// 10 pixels wide: the last byte of a row holds two picture bits and six padding bits.
const QImage kTenWide = Picture({"#........#", "##########"});
// 16 wide: no padding anywhere, so nothing of the last byte may be forced.
const QImage kSixteenWide = Picture({"################", "#..............."});

TEST(ImageEncoders, RowsFromTheTopLightPixelsSetHighBitFirst) {
  // Row one is 0111 1111 10, packed as 7F 80 with the six padding bits at zero; the black row is
  // 00 00.
  EXPECT_EQ(MonoRows(kTenWide), Hex("7f800000"));
  EXPECT_EQ(MonoRows(kSixteenWide), Hex("00007fff"));
}

TEST(ImageEncoders, ZplInvertsAndClearsOnlyPadding) {
  // 7F 80 inverts to 80 7F. Keeping only the top two bits of the last byte turns 7F into 40, and
  // in the black row FF into C0.
  EXPECT_EQ(EncodeZplRows(MonoRows(kTenWide), 10, 2), Hex("8040ffc0"));
  // Padding bits that arrive set are cleared as well.
  EXPECT_EQ(EncodeZplRows(Hex("7fbf00ff"), 10, 2), Hex("8040ff00"));
  // With a width divisible by 8 the last byte is inverted whole; a mask worked out for eight
  // padding bits would wipe it.
  EXPECT_EQ(EncodeZplRows(MonoRows(kSixteenWide), 16, 2), Hex("ffff8000"));
}

TEST(ImageEncoders, EplAndTsplKeepBytesAndSetOnlyPadding) {
  // White stays a set bit here, so the padding is filled with ones to print as white: 80 | 3F = BF
  // and 00 | 3F = 3F.
  EXPECT_EQ(EncodeWhitePaddedRows(MonoRows(kTenWide), 10, 2), Hex("7fbf003f"));
  EXPECT_EQ(EncodeWhitePaddedRows(MonoRows(kSixteenWide), 16, 2), Hex("00007fff"));
}

TEST(ImageEncoders, ZplDownloadCommandByteForByte) {
  const QByteArray data = EncodeZplRows(MonoRows(kTenWide), 10, 2);
  // The two numbers are the total bytes and the bytes in a row, counted before the data doubles in
  // length as hexadecimal text.
  EXPECT_EQ(ZplDownloadCommand("LOGO.GRF", data, 2), QByteArray("^XA\r\n~DGE:LOGO.GRF,4,2,8040FFC0^XZ\r\n"));
  // 100 x 10: 13 bytes a row, 130 in all, 260 hexadecimal digits.
  const QByteArray wide = ZplDownloadCommand("W.GRF", QByteArray(130, '\x0a'), 13);
  EXPECT_TRUE(wide.startsWith("^XA\r\n~DGE:W.GRF,130,13,0A0A"));
  // The last 5 characters are "^XZ" and the line end.
  EXPECT_EQ(wide.size(), QByteArray("^XA\r\n~DGE:W.GRF,130,13,").size() + 260 + 5);
}

TEST(ImageEncoders, DplSendsTheWholeBitmapFileAfterItsHead) {
  // The length is given because the zero bytes would otherwise end the literal early.
  const QByteArray bmp("BM\x06\x00\x00\x00", 6);
  // The literal is split after \x01 because D is a hexadecimal digit and would be read as part of
  // the escape.
  EXPECT_EQ(DplDownloadCommand("LOGO.PNG", bmp, TDplBytes{}), QByteArray("\x01"
                                                                         "D\x02IEBLOGO.PNG\r") +
                                                                  bmp);
  // The third byte of the set replaces the leading 0x01 and the first replaces the 0x02 before
  // IEB.
  EXPECT_EQ(DplDownloadCommand("A", bmp, TDplBytes{0x7E, 0x0D, 0x5E}), QByteArray("^D~IEBA\r") + bmp);
}

TEST(ImageEncoders, EplAndTsplDownloads) {
  const QByteArray data = EncodeWhitePaddedRows(MonoRows(kTenWide), 10, 2);
  EXPECT_EQ(EplDownloadCommand("A", data), QByteArray("GM\"A\"4\r\n") + Hex("7fbf003f"));

  const QByteArray tspl = TsplDownloadCommand("A.BMP", data, 10, 2);
  // The announced size is that of the whole file, 62 header bytes plus 4 of pixel data.
  const QByteArray head("DOWNLOAD E,\"A.BMP\",66,");
  // Asserted first, since the slices below rely on the header filling exactly the 62 bytes between
  // head and pixels.
  ASSERT_EQ(tspl.size(), head.size() + 62 + 4);
  EXPECT_EQ(tspl.left(head.size()), head);
  EXPECT_EQ(tspl.mid(head.size() + 62), Hex("7fbf003f"));
  EXPECT_EQ(tspl.mid(head.size(), 62), BMPHeaderbyte(4, 10, 2));
}

TEST(BMPHeaderbyte, SixtyTwoBytesLittleEndianBlackThenWhite) {
  // 14 bytes of file header, 40 of information header and two palette entries of 4. What is not
  // filled in below must be zero.
  QByteArray expected(62, '\0');
  const QByteArray named =
      Hex("424d"        // BM
          "42000000"    // file size 4 + 62
          "00000000"    // reserved
          "3e000000"    // pixel data at 62
          "28000000"    // information header 40
          "0a000000"    // width 10
          "02000000"    // height 2
          "0100"        // planes
          "0100"        // bits per pixel
          "00000000"    // compression
          "04000000");  // data size
  expected.replace(0, named.size(), named);
  // The first palette entry, at 54, stays zero for black. The second, at 58, is white, which fits
  // the encoder's rule that a set bit is a light pixel.
  expected.replace(58, 4, Hex("ffffff00"));
  EXPECT_EQ(BMPHeaderbyte(4, 10, 2), expected);
}

TEST(LabelImageName, GrfForGrfOnlyZplUpperCaseForZplAndDpl) {
  // The flag changes the extension for ZPL alone: with DPL it is set below and the name still ends
  // in PNG. TSPL keeps the name as it was given.
  EXPECT_EQ(LabelImageName("logo.png", TStoreLang::Zpl, true), "LOGO.GRF");
  EXPECT_EQ(LabelImageName("logo.png", TStoreLang::Zpl, false), "LOGO.PNG");
  EXPECT_EQ(LabelImageName("logo.png", TStoreLang::Dpl, true), "LOGO.PNG");
  EXPECT_EQ(LabelImageName("logo.png", TStoreLang::Tspl, true), "logo.png");
}

}  // namespace
