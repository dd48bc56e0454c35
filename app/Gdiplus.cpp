#include "app/Gdiplus.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

const QUuid FrameDimensionTime = QUuid::fromString(QLatin1String("{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}"));
const QUuid FrameDimensionPage = QUuid::fromString(QLatin1String("{7462DC86-6180-4C7E-8E3F-EE7333A7A483}"));
const QUuid FrameDimensionResolution =
    QUuid::fromString(QLatin1String("{84236F7B-3BD3-428F-8DAB-4EA1439CA315}"));

uintptr_t gGdipToken = 0;
GdiplusStartupInput gGdipStartupInput;
TGdipGenerics* gGdipGenerics = nullptr;
TPens* gPens = nullptr;
TBrushs* gBrushs = nullptr;

QString GdipStatusName(int status) {
  static const char* const kNames[] = {"Ok",
                                       "GenericError",
                                       "InvalidParameter",
                                       "OutOfMemory",
                                       "ObjectBusy",
                                       "InsufficientBuffer",
                                       "NotImplemented",
                                       "Win32Error",
                                       "WrongState",
                                       "Aborted",
                                       "FileNotFound",
                                       "ValueOverflow",
                                       "AccessDenied",
                                       "UnknownImageFormat",
                                       "FontFamilyNotFound",
                                       "FontStyleNotFound",
                                       "NotTrueTypeFont",
                                       "UnsupportedGdiplusVersion",
                                       "GdiplusNotInitialized",
                                       "PropertyNotFound",
                                       "PropertyNotSupported"};
  if (status < 1 || status > 20) return QString();
  return QString::fromLatin1(kNames[status]);
}

EGdiplusException::EGdiplusException(int status)
    : std::runtime_error(("Gdiplus Error: " + GdipStatusName(status)).toStdString()), status_(status) {}

void CheckGdipStatus(int status) {
  if (status != 0) throw EGdiplusException(status);
}

namespace {

struct Encoder {
  const char* mime;
  const char* format;
  const char* clsid;
};

// The class ids GDI+ gives its built-in encoders.
const Encoder kEncoders[] = {
    {"image/bmp", "bmp", "{557CF400-1A04-11D3-9A73-0000F81EF32E}"},
    {"image/jpeg", "jpeg", "{557CF401-1A04-11D3-9A73-0000F81EF32E}"},
    {"image/gif", "gif", "{557CF402-1A04-11D3-9A73-0000F81EF32E}"},
    {"image/tiff", "tiff", "{557CF405-1A04-11D3-9A73-0000F81EF32E}"},
    {"image/png", "png", "{557CF406-1A04-11D3-9A73-0000F81EF32E}"},
};

bool CanWrite(const char* format) {
  return QImageWriter::supportedImageFormats().contains(format);
}

QImage ReadFrame(const QString& fileName, const QByteArray& format, int index) {
  QImageReader reader(fileName, format);
  QImage img;
  // Read up to the frame: a GIF frame is only complete after the ones before it are drawn.
  for (int i = 0; i <= index; ++i) {
    img = reader.read();
    if (img.isNull()) return QImage();
  }
  return img;
}

}  // namespace

TGpImage::TGpImage(const QString& fileName, bool /*useEmbeddedColorManagement*/) : fileName_(fileName) {
  if (!QFileInfo(fileName).isFile()) CheckGdipStatus(GpStatus::FileNotFound);
  QImageReader reader(fileName);
  format_ = reader.format();
  if (format_.isEmpty()) CheckGdipStatus(GpStatus::UnknownImageFormat);
  frameCount_ = std::max(1, reader.imageCount());
  image_ = reader.read();
  if (image_.isNull()) CheckGdipStatus(GpStatus::UnknownImageFormat);
}

int TGpImage::GetFrameDimensionsCount() const {
  return 1;
}

QList<QUuid> TGpImage::GetFrameDimensionsList() const {
  // Animated formats count their frames in time, the others in pages, as GDI+ reports them.
  return {format_ == "gif" ? FrameDimensionTime : FrameDimensionPage};
}

int TGpImage::GetFrameCount(const QUuid& dimension) const {
  return GetFrameDimensionsList().contains(dimension) ? frameCount_ : 0;
}

void TGpImage::SelectActiveFrame(const QUuid& dimension, int index) {
  if (!GetFrameDimensionsList().contains(dimension) || index < 0 || index >= frameCount_)
    CheckGdipStatus(GpStatus::InvalidParameter);
  QImage frame = ReadFrame(fileName_, format_, index);
  if (frame.isNull()) CheckGdipStatus(GpStatus::GenericError);
  image_ = frame;
}

void TGpImage::Save(const QString& fileName, const QUuid& clsidEncoder, const void* encoderParams) {
  if (encoderParams) CheckGdipStatus(GpStatus::NotImplemented);
  const Encoder* enc = nullptr;
  for (const Encoder& e : kEncoders)
    if (QUuid::fromString(QLatin1String(e.clsid)) == clsidEncoder) enc = &e;
  if (!enc || !CanWrite(enc->format))
    CheckGdipStatus(GpStatus::FileNotFound);  // as GDI+ says for a missing codec
  QImageWriter writer(fileName, enc->format);
  if (!writer.write(image_)) CheckGdipStatus(GpStatus::Win32Error);
}

bool GetEncoderClsid(const QString& mimeType, QUuid& clsid) {
  for (const Encoder& e : kEncoders) {
    if (mimeType.compare(QLatin1String(e.mime), Qt::CaseInsensitive) == 0 && CanWrite(e.format)) {
      clsid = QUuid::fromString(QLatin1String(e.clsid));
      return true;
    }
  }
  return false;
}

void InitGdiplusUnit() {
  gGdipStartupInput = GdiplusStartupInput();
  gGdipToken = 1;
  if (!gGdipGenerics) gGdipGenerics = new TGdipGenerics;
  if (!gPens) gPens = new TPens;
  if (!gBrushs) gBrushs = new TBrushs;
}

void GdiplusShutdown() {
  delete gBrushs;
  gBrushs = nullptr;
  delete gPens;
  gPens = nullptr;
  delete gGdipGenerics;
  gGdipGenerics = nullptr;
  gGdipToken = 0;
}
