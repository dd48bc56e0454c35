/*
 * Checks the conversion of picture files to 1-bit BMPs, the check of a bitmap's width, and the
 * imaging layer with its status codes and shared drawing objects. Sources are built from raw bytes
 * or saved with QImage, converted through files in a temporary folder, and the resulting BMPs are
 * parsed byte by byte, so a library error cannot cancel itself out on both sides. In the fixture's
 * tests language texts are replaced by their bracketed keys and message boxes are recorded, so a
 * refusal is recognised by its key.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/Gdiplus.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "support/RecordingBoxSink.h"

namespace {

// Stores the lowest size bytes of v, least significant first; higher bytes are dropped. The buffer
// must already reach pos + size, and size may be at most 4, the width of v.
void PutLE(QByteArray& b, int pos, uint32_t v, int size) {
  for (int k = 0; k < size; ++k) b[pos + k] = static_cast<char>(v >> (8 * k));
}
uint32_t GetLE(const QByteArray& b, int pos, int size) {
  uint32_t v = 0;
  // Goes through uint8_t first: where char is signed, a byte from 0x80 up would otherwise be
  // sign-extended and set all the higher bits of v.
  for (int k = 0; k < size; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[pos + k])) << (8 * k);
  return v;
}

// A 24-bit BMP written byte by byte, rows given from the top.
QByteArray Bmp24(const QList<QList<QRgb>>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and get a stride of 16.
  // The zero fill below supplies the padding. All rows must be as long as the first, and there
  // must be at least one.
  const int stride = (w * 3 + 3) & ~3;
  QByteArray b(54 + stride * h, '\0');
  b[0] = 'B';
  b[1] = 'M';
  PutLE(b, 2, b.size(), 4);
  PutLE(b, 10, 54, 4);
  PutLE(b, 14, 40, 4);
  PutLE(b, 18, w, 4);
  // A positive height declares the rows bottom-up, which the fileRow calculation below has to
  // match.
  PutLE(b, 22, h, 4);
  PutLE(b, 26, 1, 2);
  PutLE(b, 28, 24, 2);
  for (int y = 0; y < h; ++y) {
    const int fileRow = h - 1 - y;  // bottom-up
    for (int x = 0; x < w; ++x) {
      const QRgb c = rows[y][x];
      const int p = 54 + fileRow * stride + x * 3;
      b[p] = static_cast<char>(qBlue(c));
      b[p + 1] = static_cast<char>(qGreen(c));
      b[p + 2] = static_cast<char>(qRed(c));
    }
  }
  return b;
}

// Stays all zero and without rows when the bytes are no BMP, so a failed conversion shows up as a
// mismatch in the test.
struct MonoBmp {
  int width = 0, height = 0, bitCount = 0;
  QRgb palette0 = 0, palette1 = 0;
  QList<QList<int>> rows;  // from the top, one bit per pixel
};

// Reads the 1-bit BMP from its bytes, not through an image library.
MonoBmp ParseMono(const QByteArray& b) {
  MonoBmp m;
  // 62 bytes are the smallest complete header: 14 for the file header, 40 for the info header and
  // 8 for two palette entries.
  if (b.size() < 62 || b[0] != 'B' || b[1] != 'M') return m;
  const uint32_t offBits = GetLE(b, 10, 4);
  m.width = static_cast<int>(GetLE(b, 18, 4));
  // Read as signed, because a negative height means that the rows are stored from the top; both
  // orders end up top-down in rows.
  const auto rawHeight = static_cast<int32_t>(GetLE(b, 22, 4));
  m.height = rawHeight < 0 ? -rawHeight : rawHeight;
  m.bitCount = static_cast<int>(GetLE(b, 28, 2));
  // The palette follows the info header, whose own size field is used here rather than a fixed 40.
  // Entries are stored blue, green, red, reserved.
  const int palette = 14 + static_cast<int>(GetLE(b, 14, 4));
  m.palette0 = qRgb(static_cast<uint8_t>(b[palette + 2]), static_cast<uint8_t>(b[palette + 1]),
                    static_cast<uint8_t>(b[palette]));
  m.palette1 = qRgb(static_cast<uint8_t>(b[palette + 6]), static_cast<uint8_t>(b[palette + 5]),
                    static_cast<uint8_t>(b[palette + 4]));
  // Rows are padded to 32 bits: widths 1 to 32 take 4 bytes, 33 takes 8.
  const int stride = ((m.width + 31) / 32) * 4;
  for (int y = 0; y < m.height; ++y) {
    const int fileRow = rawHeight > 0 ? m.height - 1 - y : y;
    QList<int> row;
    for (int x = 0; x < m.width; ++x) {
      const auto byte = static_cast<uint8_t>(b[offBits + fileRow * stride + x / 8]);
      // The leftmost pixel is the highest bit: x = 0 reads bit 7, and x = 9 reads bit 6 of the
      // second byte.
      row << ((byte >> (7 - x % 8)) & 1);
    }
    m.rows << row;
  }
  return m;
}

// A file that cannot be opened gives an empty array, which ParseMono turns into an empty picture.
QByteArray ReadAll(const QString& p) {
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it; a failed open ends only this helper, and the calling
// test runs on.
void WriteAll(const QString& p, const QByteArray& b) {
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

// Two frames of 2 x 1 pixels over a black/white palette: frame 0 black-white, frame 1 white-black.
QByteArray TwoFrameGif() {
  // The length is passed explicitly, since the data holds zero bytes that would end a C string
  // early.
  return QByteArray(
      "GIF89a\x02\x00\x01\x00\x80\x00\x00"
      "\x00\x00\x00\xFF\xFF\xFF"
      "\x21\xF9\x04\x00\x0A\x00\x00\x00"
      "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00"
      "\x02\x02\x44\x0A\x00"
      "\x21\xF9\x04\x00\x0A\x00\x00\x00"
      "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00"
      "\x02\x02\x0C\x0A\x00"
      "\x3B",
      13 + 6 + 2 * (8 + 10 + 5) + 1);
}

// Each test gets a fresh folder and a fresh recorder, so box counts start at zero.
class MonoBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLangTextSource([](const QString& key) { return "<" + key + ">"; });
  }
  // The text source is global and would otherwise stay in place for later tests.
  void TearDown() override { SetLangTextSource(nullptr); }
  QTemporaryDir dir;
  RecordingBoxSink boxes;
  QString path(const QString& n) const { return dir.filePath(n); }
};

// Both are fully opaque, so comparing a pixel with them checks its alpha as well.
const QRgb K = qRgb(0, 0, 0), W = qRgb(255, 255, 255);

TEST_F(MonoBitmapTest, EveryPixelBitByBitZeroIsBlackRowsFromTheTop) {
  // Near the middle: 128+128+127 = 383 is nearer white, 127+128+127 = 382 nearer black.
  const QList<QList<QRgb>> picture = {
      {K, W, K, W, W},
      {qRgb(128, 128, 127), qRgb(127, 128, 127), qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(0, 0, 200)},
      {W, W, W, W, K},
  };
  WriteAll(path("in.bmp"), Bmp24(picture));
  ASSERT_TRUE(ConvertImageToMonoBmp(path("in.bmp"), path("out.bmp"), 1.0));
  EXPECT_TRUE(boxes.boxes().isEmpty());
  const MonoBmp m = ParseMono(ReadAll(path("out.bmp")));
  EXPECT_EQ(m.bitCount, 1);
  EXPECT_EQ(m.width, 5);
  EXPECT_EQ(m.height, 3);
  EXPECT_EQ(m.palette0, K);
  EXPECT_EQ(m.palette1, W);
  // In the second row red sums to 255 and becomes 0, yellow to 510 and becomes 1, and blue 200
  // becomes 0.
  const QList<QList<int>> expected = {
      {0, 1, 0, 1, 1},
      {1, 0, 0, 1, 0},
      {1, 1, 1, 1, 0},
  };
  EXPECT_EQ(m.rows, expected);
}

TEST_F(MonoBitmapTest, ScaledSizesRoundHalfToEven) {
  QList<QList<QRgb>> picture(3, QList<QRgb>(5, K));
  WriteAll(path("in.bmp"), Bmp24(picture));
  struct Case {
    double scale;
    // From 5 x 3: 0.5 gives 2.5 and 1.5, both rounded to 2; 1.5 gives 7.5 and 4.5, so 8 and 4.
    // Rounding halves up would give 3 and 5 instead.
    int w, h;
  } cases[] = {{0.5, 2, 2}, {1.5, 8, 4}, {2.0, 10, 6}, {0.3, 2, 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ConvertImageToMonoBmp(path("in.bmp"), path("out.bmp"), c.scale)) << c.scale;
    const MonoBmp m = ParseMono(ReadAll(path("out.bmp")));
    EXPECT_EQ(m.width, c.w) << c.scale;
    EXPECT_EQ(m.height, c.h) << c.scale;
    EXPECT_EQ(m.rows, QList<QList<int>>(c.h, QList<int>(c.w, 0))) << "all black stays black";
  }
}

TEST_F(MonoBitmapTest, PngAndJpegSourcesConvert) {
  QImage img(4, 2, QImage::Format_ARGB32);
  img.fill(Qt::white);
  img.setPixel(0, 0, qRgba(0, 0, 0, 255));
  // Its colour parts are black, so ignoring alpha would yield 0 here instead of 1.
  img.setPixel(1, 0, qRgba(0, 0, 0, 0));  // transparent counts as the white paper
  ASSERT_TRUE(img.save(path("in.png"), "PNG"));
  ASSERT_TRUE(ConvertImageToMonoBmp(path("in.png"), path("png.bmp"), 1.0));
  EXPECT_EQ(ParseMono(ReadAll(path("png.bmp"))).rows, (QList<QList<int>>{{0, 1, 1, 1}, {1, 1, 1, 1}}));
  QImage big(16, 16, QImage::Format_RGB32);
  big.fill(Qt::black);
  ASSERT_TRUE(big.save(path("in.jpeg"), "JPEG", 100));
  // 16 pixels at 0.25 leave 4 each way.
  ASSERT_TRUE(ConvertImageToMonoBmp(path("in.jpeg"), path("jpg.bmp"), 0.25));
  EXPECT_EQ(ParseMono(ReadAll(path("jpg.bmp"))).rows, QList<QList<int>>(4, QList<int>(4, 0)));
}

TEST_F(MonoBitmapTest, GifTakesFrameZero) {
  WriteAll(path("anim.gif"), TwoFrameGif());
  ASSERT_TRUE(ConvertImageToMonoBmp(path("anim.gif"), path("gif.bmp"), 1.0));
  // Frame 1 would give {1, 0}, so this tells the two frames apart.
  EXPECT_EQ(ParseMono(ReadAll(path("gif.bmp"))).rows, (QList<QList<int>>{{0, 1}}));
}

TEST_F(MonoBitmapTest, UpperCaseExtensionConvertsNothing) {
  // The content is a valid BMP, so the refusal can only come from the extension. It is reported by
  // a box and a false result, without an exception.
  WriteAll(path("in.BMP"), Bmp24({{K}}));
  EXPECT_FALSE(ConvertImageToMonoBmp(path("in.BMP"), path("out.bmp"), 1.0));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes.boxes()[0].text, "<_E_IC>");
  EXPECT_EQ(boxes.boxes()[0].title, "<_MSG_Title_Error>");
  EXPECT_FALSE(QFile::exists(path("out.bmp")));
}

TEST_F(MonoBitmapTest, MissingSourceShowsFileNotExist) {
  EXPECT_FALSE(ConvertImageToMonoBmp(path("none.bmp"), path("out.bmp"), 1.0));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, "<_Err_FileNotExist>");
}

// Unlike a wrong extension or a missing file, unreadable content raises, and the exception type
// depends on the format: PNG and GIF differ.
TEST_F(MonoBitmapTest, BrokenPictureShowsTheBoxThenRaises) {
  WriteAll(path("bad.png"), "not a picture");
  EXPECT_THROW(ConvertImageToMonoBmp(path("bad.png"), path("out.bmp"), 1.0), EInvalidGraphic);
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, "<_E_IC>");
  WriteAll(path("bad.gif"), "GIF89a broken");
  EXPECT_THROW(ConvertImageToMonoBmp(path("bad.gif"), path("out.bmp"), 1.0), EGdiplusException);
}

TEST_F(MonoBitmapTest, CheckBitmapWidth) {
  WriteAll(path("w5.bmp"), Bmp24(QList<QList<QRgb>>(1, QList<QRgb>(5, W))));
  EXPECT_TRUE(CheckBitmapWidth(path("w5.bmp"), 5));
  EXPECT_TRUE(boxes.boxes().isEmpty());
  // One pixel too wide is enough to fail, while an equal width passed above.
  EXPECT_FALSE(CheckBitmapWidth(path("w5.bmp"), 4));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, "<_E_ITW>");
  EXPECT_FALSE(CheckBitmapWidth(path("none.bmp"), 4));
  EXPECT_EQ(boxes.boxes().last().text, "<_Err_FileNotExist>");
}

// ---- the imaging layer itself ----

TEST(Gdiplus, FramesOfAnAnimatedGifAndSavingByMimeType) {
  QTemporaryDir dir;
  WriteAll(dir.filePath("a.gif"), TwoFrameGif());
  TGpImage img(dir.filePath("a.gif"), false);
  EXPECT_EQ(img.GetFrameDimensionsCount(), 1);
  ASSERT_EQ(img.GetFrameDimensionsList(), QList<QUuid>{FrameDimensionTime});
  EXPECT_EQ(img.GetFrameCount(FrameDimensionTime), 2);
  // A dimension the picture lacks counts zero frames rather than raising.
  EXPECT_EQ(img.GetFrameCount(FrameDimensionPage), 0);
  img.SelectActiveFrame(FrameDimensionTime, 1);
  EXPECT_EQ(img.Image().pixel(0, 0), W);
  EXPECT_EQ(img.Image().pixel(1, 0), K);
  // Indexes start at 0, so 2 is already past the end of two frames.
  EXPECT_THROW(img.SelectActiveFrame(FrameDimensionTime, 2), EGdiplusException);
  QUuid png;
  // The MIME type is matched without regard to case.
  ASSERT_TRUE(GetEncoderClsid("IMAGE/PNG", png));
  EXPECT_EQ(png, QUuid::fromString(QLatin1String("{557CF406-1A04-11D3-9A73-0000F81EF32E}")));
  img.Save(dir.filePath("f1.png"), png);
  QImage back(dir.filePath("f1.png"), "PNG");
  ASSERT_FALSE(back.isNull());
  // White at the left proves that Save wrote the selected frame 1, not frame 0.
  EXPECT_EQ(back.pixel(0, 0), W);
  QUuid bmp;
  ASSERT_TRUE(GetEncoderClsid("image/bmp", bmp));
  EXPECT_EQ(bmp, QUuid::fromString(QLatin1String("{557CF400-1A04-11D3-9A73-0000F81EF32E}")));
  QUuid none;
  EXPECT_FALSE(GetEncoderClsid("image/x-none", none));
}

// Codes 1 to 20 mark the named range, probed at both ends; 0 is success and has no name. An
// unnamed code such as 99 still raises, with nothing after the prefix.
TEST(Gdiplus, StatusNamesAndErrors) {
  EXPECT_EQ(GdipStatusName(1), "GenericError");
  EXPECT_EQ(GdipStatusName(13), "UnknownImageFormat");
  EXPECT_EQ(GdipStatusName(20), "PropertyNotSupported");
  EXPECT_EQ(GdipStatusName(0), "");
  EXPECT_EQ(GdipStatusName(21), "");
  EXPECT_NO_THROW(CheckGdipStatus(0));
  try {
    CheckGdipStatus(10);
    FAIL() << "no exception";
  } catch (const EGdiplusException& e) {
    EXPECT_STREQ(e.what(), "Gdiplus Error: FileNotFound");
    EXPECT_EQ(e.GdipStatus(), 10);
  }
  try {
    CheckGdipStatus(99);
    FAIL() << "no exception";
  } catch (const EGdiplusException& e) {
    EXPECT_STREQ(e.what(), "Gdiplus Error: ");
  }
  EXPECT_THROW(TGpImage("/no/such/file.gif"), EGdiplusException);
}

TEST(Gdiplus, StartupCreatesAndShutdownFreesTheSharedHolders) {
  InitGdiplusUnit();
  // Asserted, not just expected, because both pointers are dereferenced below.
  ASSERT_NE(gPens, nullptr);
  ASSERT_NE(gBrushs, nullptr);
  EXPECT_NE(gGdipGenerics, nullptr);
  EXPECT_EQ(gPens->Black.Pen.color(), QColor(Qt::black));
  EXPECT_EQ(gPens->Black.Pen.widthF(), 1.0);
  EXPECT_EQ(gBrushs->Black.Brush.color(), QColor(Qt::black));
  EXPECT_EQ(gGdipStartupInput.GdiplusVersion, 1u);
  // Leaves the shared pointers null for whatever runs next in this process.
  GdiplusShutdown();
  EXPECT_EQ(gPens, nullptr);
  EXPECT_EQ(gBrushs, nullptr);
  EXPECT_EQ(gGdipGenerics, nullptr);
}

}  // namespace
