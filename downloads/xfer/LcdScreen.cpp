/*
 * Prepares what a printer with a display needs for its screen files and logo, and interprets the
 * answers it gives while installing; nothing here touches the port. A logo image is LcdLogoHead
 * followed by LcdLogoPixels, and LcdLogoImageSize gives the length of the two together. After the
 * blocks, ScreenInstallStep picks the command and tells whether polling follows. While polling,
 * one TScreenPoll must see the answers in order, because its first complete answer fixes the total
 * that later ones are measured against.
 */
#include "downloads/xfer/LcdScreen.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

#include "printer/mdlTextCmdVocab.h"

namespace {

// A PNG opens with an 8-byte signature and the 4-byte length of its first chunk, so the chunk name
// sits at 12 at the earliest.
constexpr int kPngSearchFrom = 12;
constexpr int kLogoAlphaFlagAt = 24;
constexpr uint8_t kLogoBitsPerPixel = 16;
constexpr int32_t kKilobyte = 1024;

// The cast to uint8_t keeps a byte of 0x80 or more from sign-extending over the bytes already
// gathered. The caller makes sure four bytes exist from `at`.
uint32_t BigEndian32(const QByteArray& b, qsizetype at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// Starts at the highest byte, so 2C 01 00 00 gives 300 and FF FF FF FF gives -1.
int32_t LittleEndian32(const QByteArray& b, qsizetype at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}

// Keeps the low 16 bits of v and drops the rest. The array must already reach at + 1.
void PutLe16(QByteArray& out, qsizetype at, uint32_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// A picture that could not be decoded arrives as a null image and gives false before the
// destination is touched.
bool SaveAsPng(const QImage& image, const QString& destination) {
  return !image.isNull() && image.save(destination, "PNG");
}

}  // namespace

// With the name at 12, the width is read at 16, the height at 20, the depth at 24 and the colour
// type at 25, so 26 bytes are enough. Fewer bytes, or no name found, leave ok false and the fields
// 0.
TPngHeader ReadPngHeader(const QByteArray& firstBytes) {
  TPngHeader h;
  const qsizetype at = firstBytes.indexOf("IHDR", kPngSearchFrom);
  // Width, height, bit depth and colour type follow the chunk name.
  if (at < 0 || firstBytes.size() < at + 4 + 10) return h;
  h.width = BigEndian32(firstBytes, at + 4);
  h.height = BigEndian32(firstBytes, at + 8);
  h.bitDepth = static_cast<uint8_t>(firstBytes[at + 12]);
  h.colourType = static_cast<uint8_t>(firstBytes[at + 13]);
  h.ok = true;
  return h;
}

// In PNG, 4 is greyscale with alpha and 6 is truecolour with alpha. A palette picture (3) answers
// false even if it carries a transparency table.
bool PngColourTypeHasAlpha(uint8_t colourType) {
  return colourType == 4 || colourType == 6;
}

// Bytes not set below stay 0 from the fill. A width of 320 is stored as 40 01 and its doubled
// value 640 as 80 02.
QByteArray LcdLogoHead(int width, int height, bool alpha) {
  QByteArray head(kLcdLogoHeadSize, '\0');
  PutLe16(head, 0, static_cast<uint32_t>(width));
  PutLe16(head, 2, static_cast<uint32_t>(height));
  PutLe16(head, 4, static_cast<uint32_t>(width * 2));
  head[6] = static_cast<char>(kLogoBitsPerPixel);
  head[kLogoAlphaFlagAt] = alpha ? 1 : 0;
  return head;
}

// Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 31 << 11 | 32 << 5 | 0 = 0xFC00. Components
// must lie in 0 to 255, or their bits spill into the neighbouring field.
uint16_t Rgb565(int red, int green, int blue) {
  return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

QByteArray LcdLogoPixels(const QImage& picture) {
  // Straight (not premultiplied) colours, as the picture file holds them.
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  QByteArray out;
  // Widened before multiplying, so the product is not computed in int.
  out.reserve(static_cast<qsizetype>(image.width()) * image.height() * 2);
  // A 2 x 2 picture goes out as (0,0), (0,1), (1,0), (1,1). Swapping the loops would send rows
  // where the format has columns.
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      const QRgb p = image.pixel(x, y);
      // Opacity is dropped here, not blended: a fully transparent pixel still sends its stored
      // colour.
      const uint16_t v = Rgb565(qRed(p), qGreen(p), qBlue(p));
      out.append(static_cast<char>(v & 0xFF));
      out.append(static_cast<char>(v >> 8));
    }
  }
  return out;
}

// Must stay equal to the head and pixel bytes actually built: 320 x 240 gives 153,600 + 32 =
// 153,632.
int32_t LcdLogoImageSize(int width, int height) {
  return width * height * 2 + kLcdLogoHeadSize;
}

bool IsLogoNumber(const QString& text) {
  // all_of is true for an empty range, so empty text has to be refused first.
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

TPictureToPng PictureToPng(const QString& source, const QString& destination) {
  if (!QFile::exists(source)) return TPictureToPng::Missing;
  // The extension is compared as it is written: "logo.PNG" is no PNG here.
  const auto endsWith = [&](const char* ext) {
    return source.endsWith(QLatin1String(ext), Qt::CaseSensitive);
  };
  if (endsWith(".png")) {
    // QFile::copy does not overwrite, so an older destination has to go first. If it cannot be
    // removed, the copy fails and the result is Failed.
    QFile::remove(destination);
    return QFile::copy(source, destination) ? TPictureToPng::Written : TPictureToPng::Failed;
  }
  // Only these exact endings convert; ".jpeg" ends up as Unsupported.
  const char* format = endsWith(".jpg")   ? "JPEG"
                       : endsWith(".bmp") ? "BMP"
                       : endsWith(".gif") ? "GIF"
                                          : nullptr;
  if (!format) return TPictureToPng::Unsupported;
  // The reader's first image is a GIF's first frame.
  QImageReader reader(source, format);
  const QImage image = reader.read();
  return SaveAsPng(image, destination) ? TPictureToPng::Written : TPictureToPng::Failed;
}

// A resource file "a.bin" of 2048 bytes gives "len:2048;type:lcd_resources;name:a.bin;", while
// labeller firmware of that size gives just "len:2048;". The name goes in unchanged.
QString ScreenFileInfoValue(TScreenFileKind kind, int32_t size, const QString& fileName) {
  QString value = QStringLiteral("len:") + QString::number(size) + QLatin1Char(';');
  switch (kind) {
    case TScreenFileKind::LcdFirmware:
      return value + QStringLiteral("type:lcd_firmfile;name:") + fileName + QLatin1Char(';');
    case TScreenFileKind::LcdResources:
      return value + QStringLiteral("type:lcd_resources;name:") + fileName + QLatin1Char(';');
    case TScreenFileKind::Logo:
      return value + QStringLiteral("type:屏幕LOGO下载;name:") + fileName + QLatin1Char(';');
    case TScreenFileKind::LabellerFirmware:
      break;  // the labeller's firmware is announced by its length alone
  }
  return value;
}

TScreenInstall ScreenInstallStep(int generation, TScreenFileKind kind, bool firmwareEndsAtOnce,
                                 bool resourcesEndsAtOnce) {
  TScreenInstall step;
  // The first generation ignores both model features and leaves endAtOnce false for every kind.
  if (generation == 1) {
    switch (kind) {
      case TScreenFileKind::LcdFirmware:
        step.command = QByteArray(kCmd_lcd_update_lcd_firmfile);
        break;
      case TScreenFileKind::LcdResources:
      case TScreenFileKind::LabellerFirmware:
        step.command = QByteArray(kCmd_lcd_update_lcd_resources);
        break;
      // No install command here: the empty command tells the caller to send nothing.
      case TScreenFileKind::Logo:
        break;
    }
    return step;
  }
  switch (kind) {
    case TScreenFileKind::LcdFirmware:
      if (firmwareEndsAtOnce)
        step.endAtOnce = true;
      else
        step.command = QByteArray(kCmd_lcd_firmware2);
      break;
    case TScreenFileKind::LcdResources:
      if (resourcesEndsAtOnce)
        step.endAtOnce = true;
      else
        step.command = QByteArray(kCmd_lcd_resources2);
      break;
    case TScreenFileKind::Logo:
      step.command = QByteArray(kCmd_update_lcd_logo);
      break;
    case TScreenFileKind::LabellerFirmware:
      step.command = QByteArray(kCmd_labeller_firmware);
      // The one kind that both sends a command and ends without polling.
      step.endAtOnce = true;
      break;
  }
  return step;
}

int32_t ScreenProgressStep(int32_t blockSize) {
  return std::max<int32_t>(1, blockSize / kKilobyte);
}

// answers_ at 0 means the total is not known yet. An answer that is too short returns NoAnswer and
// changes no state, so the caller can simply poll again.
TScreenPoll::Result TScreenPoll::Take(const QByteArray& bytes, int count) {
  Result r;
  if (generation_ == 1) {
    // Both are checked because a buffer can be longer than what arrived in it.
    if (count < kLcdProgressSize1 || bytes.size() < kLcdProgressSize1) return r;
    const int32_t progress = LittleEndian32(bytes, 4);
    const auto state = static_cast<uint8_t>(bytes[8]);
    r.progress = progress;
    // Tested before the first-answer branch, so a failure in the very first answer is reported
    // too, with a total of 0.
    if (state >= 2) {
      r.verdict = Verdict::Failed;
      r.total = total_;
      return r;
    }
    if (answers_ == 0) {
      // Rounds up to whole KB: 2500 bytes give 2 + 1 = 3, and 2048 give 2.
      total_ = fileSize_ / kKilobyte + (fileSize_ % kKilobyte != 0 ? 1 : 0);
      answers_ = 1;
      r.total = total_;
      // The first answer yields Total even when its progress is already complete; Done takes a
      // further answer.
      r.verdict = Verdict::Total;
      return r;
    }
    ++answers_;
    r.total = total_;
    // Full progress is not enough: with state 1 the verdict stays Progress until an answer brings
    // state 0.
    r.verdict = progress >= total_ && state == 0 ? Verdict::Done : Verdict::Progress;
    return r;
  }
  if (count < kLcdProgressMin2 || bytes.size() < kLcdProgressMin2) return r;
  const int32_t number = LittleEndian32(bytes, 0);
  if (answers_ == 0) {
    // This first number is the total, not progress, so r.progress stays 0. The answers 50, 20, 50
    // give Total, Progress, Done.
    total_ = number;
    answers_ = 1;
    r.total = total_;
    r.verdict = Verdict::Total;
    return r;
  }
  ++answers_;
  r.progress = number;
  r.total = total_;
  // A printer that counts past its total has finished too.
  r.verdict = number >= total_ ? Verdict::Done : Verdict::Progress;
  return r;
}

// "{0}/{1} KB" with 3 and 10 becomes "3/10 KB". A placeholder the template lacks is skipped, and
// the inserted digits can never form a new one.
QString ScreenProgressCaption(const QString& templ, int32_t progress, int32_t total) {
  QString text = templ;
  const auto replaceFirst = [&](const QString& what, int32_t value) {
    const qsizetype at = text.indexOf(what);
    if (at >= 0) text.replace(at, what.size(), QString::number(value));
  };
  replaceFirst(QStringLiteral("{0}"), progress);
  replaceFirst(QStringLiteral("{1}"), total);
  return text;
}
