#pragma once
// The small part of the GDI+ imaging interface the program uses, over QImage / QImageReader: load a
// picture, choose a frame of one of its frame dimensions, save it with an encoder found by MIME type.
#include <QBrush>
#include <QImage>
#include <QList>
#include <QPen>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <stdexcept>

// Status values as GDI+ numbers them.
enum class GpStatus : int {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};

// "GenericError" .. "PropertyNotSupported" for 1..20, empty for any other value.
QString GdipStatusName(int status);

class EGdiplusException : public std::runtime_error {
 public:
  explicit EGdiplusException(int status);
  int GdipStatus() const { return status_; }

 private:
  int status_;
};

// Raises EGdiplusException ("Gdiplus Error: " + the status name) when status is not 0.
void CheckGdipStatus(int status);
inline void CheckGdipStatus(GpStatus status) {
  CheckGdipStatus(static_cast<int>(status));
}

// Frame dimensions of GDI+.
extern const QUuid FrameDimensionTime;
extern const QUuid FrameDimensionPage;
extern const QUuid FrameDimensionResolution;

class TGdiplusBase {
 public:
  virtual ~TGdiplusBase() = default;
};

class TGpImage : public TGdiplusBase {
 public:
  // Loads frame 0; raises EGdiplusException when the file is missing or no picture.
  TGpImage(const QString& fileName, bool useEmbeddedColorManagement = false);
  int GetFrameDimensionsCount() const;
  QList<QUuid> GetFrameDimensionsList() const;
  int GetFrameCount(const QUuid& dimension) const;
  void SelectActiveFrame(const QUuid& dimension, int index);
  // Writes the active frame with the encoder of that class id; parameters are not supported.
  void Save(const QString& fileName, const QUuid& clsidEncoder, const void* encoderParams = nullptr);
  int GetWidth() const { return image_.width(); }
  int GetHeight() const { return image_.height(); }
  const QImage& Image() const { return image_; }

 private:
  QString fileName_;
  QByteArray format_;
  int frameCount_ = 1;
  QImage image_;
};

class TGpBrush : public TGdiplusBase {
 public:
  QBrush Brush;
};
class TGpSolidBrush : public TGpBrush {
 public:
  explicit TGpSolidBrush(const QColor& color) { Brush = QBrush(color); }
};
class TGpPen : public TGdiplusBase {
 public:
  TGpPen(const QColor& color, double width) : Pen(QBrush(color), width) {}
  QPen Pen;
};
// Holders of one opaque black pen of width 1 and one opaque black solid brush.
class TPens {
 public:
  TGpPen Black{Qt::black, 1.0};
};
class TBrushs {
 public:
  TGpSolidBrush Black{Qt::black};
};
class TGdipGenerics {};

// Looks through the image encoders this platform has for one whose MIME type equals mimeType
// (ignoring case); its class id is the GDI+ one ("image/bmp" {557CF400-1A04-11D3-9A73-0000F81EF32E}).
bool GetEncoderClsid(const QString& mimeType, QUuid& clsid);

struct GdiplusStartupInput {
  uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  bool SuppressBackgroundThread = false;
  bool SuppressExternalCodecs = false;
};

extern uintptr_t gGdipToken;
extern GdiplusStartupInput gGdipStartupInput;
extern TGdipGenerics* gGdipGenerics;
extern TPens* gPens;
extern TBrushs* gBrushs;

// Start-up and shutdown of the imaging layer and its shared pen and brush holders. Qt needs no
// start-up of its own, so pictures load also before InitGdiplusUnit.
void InitGdiplusUnit();
void GdiplusShutdown();
