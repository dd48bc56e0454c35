// The LCD logo image byte for byte, the PNG head it reads, the picture conversion by extension, the
// start and install commands of each kind, and the reading of the printer's installation progress.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <vector>
#include <ostream>

#include "downloads/xfer/LcdScreen.h"
#include "downloads/xfer/XferPlan.h"
#include "common/CaseNames.h"
#include "common/HexBytes.h"

namespace {

// A file that cannot be opened reads as empty bytes with no failure raised here, so a caller has
// to check beforehand that the file was written.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture of 2 columns and 3 rows, each pixel a different colour, so that a row-by-row walk or a
// swapped byte order gives other bytes.
QImage SixPixels() {
  QImage image(2, 3, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 0, 0));      // red    F800
  image.setPixel(0, 1, qRgb(0, 255, 0));      // green  07E0
  image.setPixel(0, 2, qRgb(0, 0, 255));      // blue   001F
  image.setPixel(1, 0, qRgb(255, 255, 255));  // white  FFFF
  // Red and blue keep their top five bits and green its top six: 8 >> 3 = 1, 4 >> 2 = 1 and 8 >> 3
  // = 1, which gives 0x0800 + 0x0020 + 0x0001. The low bits are cut off, not rounded, so the next
  // pixel's 7, 3, 7 becomes zero.
  image.setPixel(1, 1, qRgb(8, 4, 8));        // lowest step of each channel: 0821
  image.setPixel(1, 2, qRgb(7, 3, 7));        // just below it: 0000
  return image;
}

TEST(LcdLogo, TwoByOneImageIsHeadThenPixelsLowByteFirst) {
  QImage image(2, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 0, 0));
  image.setPixel(1, 0, qRgb(0, 0, 255));
  const QByteArray out = LcdLogoHead(2, 1, false) + LcdLogoPixels(image);
  // The 16-bit fields are low byte first: width 2, height 1, then 4, the width doubled. Seven
  // bytes and 25 zeros make the 32-byte head, and two pixels of two bytes bring the total to 36.
  QByteArray expected = Hex("02000100040010") + QByteArray(25, '\0') +
                        Hex("00F8"
                            "1F00");
  ASSERT_EQ(out.size(), 36);
  EXPECT_EQ(out.toHex(), expected.toHex());
  EXPECT_EQ(LcdLogoImageSize(2, 1), 36);
}

TEST(LcdLogo, PixelsGoColumnByColumnTopToBottom) {
  // The first three values are column 0 from top to bottom, the last three column 1. A row-by-row
  // walk would put ffff second.
  EXPECT_EQ(LcdLogoPixels(SixPixels()).toHex(), QByteArray("00f8"
                                                           "e007"
                                                           "1f00"
                                                           "ffff"
                                                           "2108"
                                                           "0000"));
}

TEST(LcdLogo, HeadCarriesWidthTwiceAndTheAlphaFlagAt24) {
  const QByteArray head = LcdLogoHead(320, 240, true);
  // The size is asserted, not just expected, because the lines below index up to byte 31.
  ASSERT_EQ(head.size(), kLcdLogoHeadSize);
  // 320 is 0x0140, 240 is 0x00F0 and twice the width is 640, 0x0280, each stored low byte first.
  EXPECT_EQ(head.left(7).toHex(), QByteArray("4001f000800210"));
  for (int i = 7; i < 32; ++i) EXPECT_EQ(static_cast<uint8_t>(head[i]), i == 24 ? 1 : 0) << "byte " << i;
  EXPECT_EQ(LcdLogoHead(320, 240, false)[24], '\0');
}

// GoogleTest finds PrintTo through the namespace of its argument, so the function has to stay in
// the same namespace as this struct.
struct ColourCase {
  uint8_t type;
  bool alpha;
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << "colour type " << int(c.type) << (c.alpha ? " with alpha" : "");
}
class ColourTypes : public ::testing::TestWithParam<ColourCase> {};
TEST_P(ColourTypes, OnlyGreyAndColourWithOpacitySetTheFlag) {
  EXPECT_EQ(PngColourTypeHasAlpha(GetParam().type), GetParam().alpha);
}
// Type 3 is a palette picture. It counts as having no alpha, although PNG lets a palette carry
// transparency in a separate chunk. Type 7 is not defined by PNG and shows that an unknown value
// leaves the flag clear.
INSTANTIATE_TEST_SUITE_P(Png, ColourTypes,
                         ::testing::Values(ColourCase{0, false}, ColourCase{2, false}, ColourCase{3, false},
                                           ColourCase{4, true}, ColourCase{6, true}, ColourCase{7, false}));

TEST(PngHeader, ReadsWidthHeightDepthAndTypeAfterIhdr) {
  // Signature, chunk length 13, "IHDR", width 321, height 2, depth 8, colour type 6.
  const QByteArray head =
      Hex("89504E470D0A1A0A"
          "0000000D"
          "49484452"
          "00000141"
          "00000002"
          "0806000000");
  // PNG numbers are high byte first, so 00000141 is 321, the opposite order to the logo head. The
  // depth and the colour type are bytes 24 and 25 of the file.
  const TPngHeader h = ReadPngHeader(head);
  ASSERT_TRUE(h.ok);
  EXPECT_EQ(h.width, 321u);
  EXPECT_EQ(h.height, 2u);
  EXPECT_EQ(h.bitDepth, 8);
  EXPECT_EQ(h.colourType, 6);
  // The name is looked for from offset 12 on; a file without it has no head.
  EXPECT_FALSE(ReadPngHeader(Hex("89504E470D0A1A0A0000000D49484453000001410000000208060000")).ok);
  // Twenty bytes reach only to the end of the width. The name is there, but the height, depth and
  // type are not, so the head must be refused rather than read past the end.
  EXPECT_FALSE(ReadPngHeader(head.left(20)).ok);
}

TEST(PngHeader, PngsWrittenWithAndWithoutOpacity) {
  QTemporaryDir dir;
  const QString rgb = dir.filePath("rgb.png"), argb = dir.filePath("argb.png");
  ASSERT_TRUE(SixPixels().save(rgb, "PNG"));
  // Each pixel here is fully opaque, yet the file gets colour type 6: the type follows from the
  // image format, not from the pixels' values.
  ASSERT_TRUE(SixPixels().convertToFormat(QImage::Format_ARGB32).save(argb, "PNG"));
  EXPECT_EQ(ReadPngHeader(ReadAll(rgb).left(32)).colourType, 2);
  EXPECT_EQ(ReadPngHeader(ReadAll(argb).left(32)).colourType, 6);
}

TEST(PictureToPng, ConvertsByTheExactExtension) {
  QTemporaryDir dir;
  const QString out = dir.filePath("CBT.png");
  const QImage six = SixPixels();
  ASSERT_TRUE(six.save(dir.filePath("a.bmp"), "BMP"));
  ASSERT_TRUE(six.save(dir.filePath("a.png"), "PNG"));
  // The content is a valid PNG, so the refusal further down can come only from the upper-case
  // extension.
  QFile::copy(dir.filePath("a.png"), dir.filePath("b.PNG"));

  EXPECT_EQ(PictureToPng(dir.filePath("a.bmp"), out), TPictureToPng::Written);
  // The converted file is decoded again and compared as logo pixels, since the compressed bytes of
  // a PNG depend on its encoder.
  EXPECT_EQ(LcdLogoPixels(QImage(out)), LcdLogoPixels(six));
  // QFile::copy refuses to overwrite an existing file, so the earlier result has to go before the
  // BMP can be put in its place.
  QFile::remove(out);
  // A PNG is copied as it is, over an older destination.
  QFile::copy(dir.filePath("a.bmp"), out);
  EXPECT_EQ(PictureToPng(dir.filePath("a.png"), out), TPictureToPng::Written);
  EXPECT_EQ(ReadAll(out), ReadAll(dir.filePath("a.png")));

  EXPECT_EQ(PictureToPng(dir.filePath("b.PNG"), out), TPictureToPng::Unsupported);
  EXPECT_EQ(PictureToPng(dir.filePath("missing.bmp"), out), TPictureToPng::Missing);
  QFile bad(dir.filePath("bad.jpg"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  // Closing writes the buffered text to disk. Without it the conversion could find an empty file.
  bad.close();
  // The extension is accepted but the content cannot be decoded, which gives a result of its own,
  // apart from an unknown extension and from a missing file.
  EXPECT_EQ(PictureToPng(dir.filePath("bad.jpg"), out), TPictureToPng::Failed);
}

TEST(LogoNumber, DigitsOnly) {
  EXPECT_TRUE(IsLogoNumber("0"));
  EXPECT_TRUE(IsLogoNumber("12"));
  // The last entry is a full-width digit one, which a Unicode digit test would accept. Only 0 to 9
  // may pass, with no sign, blank or quote, and at least one digit is required.
  for (const char* bad : {"", " 1", "1 ", "1a", "-1", "1\"", "１"})
    EXPECT_FALSE(IsLogoNumber(QString::fromUtf8(bad))) << bad;
}

TEST(ScreenAnnounce, FileInfoValueByKind) {
  EXPECT_EQ(ScreenFileInfoValue(TScreenFileKind::LcdFirmware, 1025, "ui.bin"),
            "len:1025;type:lcd_firmfile;name:ui.bin;");
  EXPECT_EQ(ScreenFileInfoValue(TScreenFileKind::LcdResources, 7, "res.img"),
            "len:7;type:lcd_resources;name:res.img;");
  // The type word of a logo is Chinese text, so the expected string is built from UTF-8.
  EXPECT_EQ(ScreenFileInfoValue(TScreenFileKind::Logo, 36, "a.png"),
            QString::fromUtf8("len:36;type:屏幕LOGO下载;name:a.png;"));
  // For the labeller only the length is announced, and the file name passed in is left out.
  EXPECT_EQ(ScreenFileInfoValue(TScreenFileKind::LabellerFirmware, 9, "l.bin"), "len:9;");
}

using gem_test::PrintTo;  // cases print as their names

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct InstallCase {
  const char* name;
  int generation;
  TScreenFileKind kind;
  bool firmwareEnds, resourcesEnds;
  const char* command;
  bool endAtOnce;
};
class InstallTable : public ::testing::TestWithParam<InstallCase> {};
TEST_P(InstallTable, CommandAfterTheLastBlock) {
  const InstallCase& c = GetParam();
  const TScreenInstall step = ScreenInstallStep(c.generation, c.kind, c.firmwareEnds, c.resourcesEnds);
  EXPECT_EQ(step.command, QByteArray(c.command));
  EXPECT_EQ(step.endAtOnce, c.endAtOnce);
}
using K = TScreenFileKind;
// On generation 2 each flag acts only on its own kind: firmwareEnds drops the firmware command and
// ends at once, while resourcesEnds leaves firmware alone. The generation 1 rows with both flags
// set still send their command and go on. The generation 2 labeller is the one row that both sends
// a command and ends at once.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InstallTable,
    ::testing::Values(
        InstallCase{"g1_firmware", 1, K::LcdFirmware, true, true, "\"lcd_update\" \"lcd_firmfile\"", false},
        InstallCase{"g1_resources", 1, K::LcdResources, true, true, "\"lcd_update\" \"lcd_resources\"",
                    false},
        InstallCase{"g1_labeller", 1, K::LabellerFirmware, false, false, "\"lcd_update\" \"lcd_resources\"",
                    false},
        InstallCase{"g1_logo", 1, K::Logo, false, false, "", false},
        InstallCase{"g2_firmware", 2, K::LcdFirmware, false, true, "\"lcd_firmware\"", false},
        InstallCase{"g2_firmware_ends", 2, K::LcdFirmware, true, false, "", true},
        InstallCase{"g2_resources", 2, K::LcdResources, true, false, "\"lcd_resources\"", false},
        InstallCase{"g2_resources_ends", 2, K::LcdResources, false, true, "", true},
        InstallCase{"g2_logo", 2, K::Logo, true, true, "\"update_lcd_logo\"", false},
        InstallCase{"g2_labeller", 2, K::LabellerFirmware, false, false, "\"labeller_firmware\"", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenBlocks, PackLengthZeroKeepsTheDefaultAndTheStepIsAtLeastOne) {
  const QByteArray zero(4, '\0');
  EXPECT_EQ(BlockSizeFromPackLength(zero, 4), 1024);
  // The step is the block size in whole KB, 64512 / 1024 = 63. Below 1024 the division gives 0,
  // which is raised to 1 so that progress still moves.
  EXPECT_EQ(ScreenProgressStep(BlockSizeFromPackLength(zero, 4)), 1);
  EXPECT_EQ(ScreenProgressStep(512), 1);
  EXPECT_EQ(ScreenProgressStep(1023), 1);
  EXPECT_EQ(ScreenProgressStep(2048), 2);
  EXPECT_EQ(ScreenProgressStep(64512), 63);
}

// Builds the 12-byte answer of the first generation: the progress in bytes 4 to 7, low byte first,
// and the state in byte 8.
QByteArray Gen1Answer(int32_t progress, uint8_t state) {
  QByteArray b(12, '\0');
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>((progress >> (8 * i)) & 0xFF);
  b[8] = static_cast<char>(state);
  b[0] = '\x1B';  // bytes not looked at
  b[9] = '\x7F';
  return b;
}

// The number fills the first four bytes, low byte first, so size must be at least 4 or the loop
// writes past the end.
QByteArray Gen2Answer(int32_t number, int size = 5) {
  QByteArray b(size, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
  return b;
}

using V = TScreenPoll::Verdict;

TEST(ScreenPoll, FirstGenerationCountsKilobytesAndNeedsStateZero) {
  TScreenPoll poll(1, 2049);  // 3 KB
  // An answer one byte short is ignored and does not use up the first-answer step: the next full
  // one still gives the total.
  EXPECT_EQ(poll.Take(Gen1Answer(0, 1).left(11), 11).verdict, V::NoAnswer);
  // The first answer gives the total even when it already says done.
  auto r = poll.Take(Gen1Answer(3, 0), 12);
  EXPECT_EQ(r.verdict, V::Total);
  EXPECT_EQ(r.total, 3);
  // State 0 alone does not finish the job; the count must have reached the total of 3 as well.
  EXPECT_EQ(poll.Take(Gen1Answer(2, 0), 12).verdict, V::Progress);
  EXPECT_EQ(poll.Take(Gen1Answer(3, 1), 12).verdict, V::Progress);  // at the count but still working
  r = poll.Take(Gen1Answer(3, 0), 12);
  EXPECT_EQ(r.verdict, V::Done);
  EXPECT_EQ(r.progress, 3);
}

TEST(ScreenPoll, FirstGenerationStateTwoFails) {
  TScreenPoll poll(1, 1024);
  EXPECT_EQ(poll.Take(Gen1Answer(0, 1), 12).total, 1);
  EXPECT_EQ(poll.Take(Gen1Answer(0, 2), 12).verdict, V::Failed);
  // A failing state wins even on the first answer, where states 0 and 1 would report the total.
  TScreenPoll first(1, 1024);
  EXPECT_EQ(first.Take(Gen1Answer(0, 0xFF), 12).verdict, V::Failed);
}

TEST(ScreenPoll, SecondGenerationFirstNumberIsTheTotalAndAnyNumberAtOrPastItEnds) {
  TScreenPoll poll(2, 0);
  // The count passed in decides, not the buffer: five bytes are there, but 3 were read, so nothing
  // is taken and the total stays open for the next call.
  EXPECT_EQ(poll.Take(Gen2Answer(7), 3).verdict, V::NoAnswer);
  auto r = poll.Take(Gen2Answer(7, 4), 4);
  EXPECT_EQ(r.verdict, V::Total);
  EXPECT_EQ(poll.Total(), 7);
  r = poll.Take(Gen2Answer(6), 5);
  EXPECT_EQ(r.verdict, V::Progress);
  EXPECT_EQ(r.progress, 6);
  EXPECT_EQ(poll.Take(Gen2Answer(7), 5).verdict, V::Done);

  // The reported number may jump past the total, 11 after 10, so the end is tested with "at or
  // past" and not with equality.
  TScreenPoll over(2, 0);
  over.Take(Gen2Answer(10), 5);
  EXPECT_EQ(over.Take(Gen2Answer(11), 5).verdict, V::Done);
}

TEST(ScreenPoll, CaptionFillsFirstPlaceholders) {
  // Each placeholder is filled once, so a second {0} stays in the text.
  EXPECT_EQ(ScreenProgressCaption("{0}/{1} {0}", 3, 9), "3/9 {0}");
}

}  // namespace
