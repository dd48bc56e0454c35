#pragma once
// The screen files and the logo of printers with a display, apart from any window: the LCD logo
// image made from a picture, the picture's conversion to PNG, the start and install commands of
// each kind, and the reading of the printer's own installation progress.
//
// LCD logo image (numbers little-endian): a 32-byte head TTyp_LcdLogoHead
//   0 width W (2), 2 height H (2), 4 W x 2 (2), 6 bits per pixel 16 (1), 24 alpha flag (1), zeros
// then W x H pixels in RGB565, column by column (x outer, y inner, top to bottom), low byte first.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

// FScreenFileKind: what a screen-file download sends.
enum class TScreenFileKind : int32_t { LcdFirmware = 0, LcdResources = 1, Logo = 2, LabellerFirmware = 3 };

inline constexpr int kLcdLogoHeadSize = 32;
inline constexpr int kLcdLogoMaxWidth = 320;
inline constexpr int kLcdLogoMaxHeight = 240;
// The fixed answer sizes of the progress polls: 12 bytes on the first generation, 5 asked (4 enough)
// on the second.
inline constexpr int kLcdProgressSize1 = 12;
inline constexpr int kLcdProgressAsk2 = 5;
inline constexpr int kLcdProgressMin2 = 4;

// The fields of a PNG's IHDR chunk, searched from offset 12 of the file's first 32 bytes.
struct TPngHeader {
  bool ok = false;
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bitDepth = 0;
  uint8_t colourType = 0;
};
TPngHeader ReadPngHeader(const QByteArray& firstBytes);

// The head of the logo image; alpha: the PNG's colour type is 4 or 6.
QByteArray LcdLogoHead(int width, int height, bool alpha);
// One pixel as RGB565.
uint16_t Rgb565(int red, int green, int blue);
// The pixels of the picture, column by column, 2 bytes each, low byte first.
QByteArray LcdLogoPixels(const QImage& picture);
// W x H x 2 + 32.
int32_t LcdLogoImageSize(int width, int height);
// A colour type that carries opacity.
bool PngColourTypeHasAlpha(uint8_t colourType);

// The logo number travels in a command's quotes: digits only, at least one.
bool IsLogoNumber(const QString& text);

// SI2P: the picture at source as a PNG at destination, by the exact extension of the source (".png"
// copied, ".jpg", ".bmp", ".gif" converted; anything else refused).
enum class TPictureToPng { Written, Missing, Unsupported, Failed };
TPictureToPng PictureToPng(const QString& source, const QString& destination);

// The value of "file_info" that announces a screen file on the first generation (sent lower-cased).
QString ScreenFileInfoValue(TScreenFileKind kind, int32_t size, const QString& fileName);

// What follows the last block: the install command (empty: none) and whether the download ends at
// once instead of polling the printer's progress.
struct TScreenInstall {
  QByteArray command;
  bool endAtOnce = false;
};
// firmwareEndsAtOnce / resourcesEndsAtOnce: the model's features that end those downloads after the
// blocks on the second generation.
TScreenInstall ScreenInstallStep(int generation, TScreenFileKind kind, bool firmwareEndsAtOnce,
                                 bool resourcesEndsAtOnce);

// Progress units per block: the block size in KB, at least 1 (a block under 1 KB still moves the bar).
int32_t ScreenProgressStep(int32_t blockSize);

// The printer's progress while it installs, one answer at a time.
class TScreenPoll {
 public:
  enum class Verdict {
    NoAnswer,  // too few bytes: poll again
    Total,     // the first answer: the total is known (first generation: also the progress)
    Progress,  // a later answer
    Done,      // the printer reports completion
    Failed,    // first generation: state 2 or more
  };
  struct Result {
    Verdict verdict = Verdict::NoAnswer;
    int32_t progress = 0;
    int32_t total = 0;
  };
  // generation 1: fileSize gives the total in KB; generation 2: the printer's first number does.
  TScreenPoll(int generation, int32_t fileSize) : generation_(generation), fileSize_(fileSize) {}
  Result Take(const QByteArray& bytes, int count);
  int32_t Total() const { return total_; }
  int32_t Answers() const { return answers_; }

 private:
  int generation_;
  int32_t fileSize_;
  int32_t total_ = 0;
  int32_t answers_ = 0;
};

// The progress caption: the first "{0}" := progress, the first "{1}" := total.
QString ScreenProgressCaption(const QString& templ, int32_t progress, int32_t total);
