// Picture helpers of mdlFunction: picture files to 1-bit bitmaps and the bitmap width check.
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "app/BoxSink.h"
#include "app/Gdiplus.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"

namespace {

void ErrorBox(const QString& textKey) {
  ShowErrorBox(LangText(textKey));
}

// Closest integer, an exact half to the even one.
int RoundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

QImage LoadAs(const QString& path, const char* format) {
  QImage img;
  if (!img.load(path, format))
    throw EInvalidGraphic(QString("Cannot load picture \"%1\"").arg(path).toStdString());
  return img;
}

// The source stretched to w x h (nearest pixel, as a stretch copy deletes or repeats pixels) and each
// pixel reduced to the nearer of black and white; transparency counts as the white paper.
QImage ToMono(const QImage& source, int w, int h) {
  QImage canvas(source.size(), QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter p(&canvas);
    p.drawImage(0, 0, source);
  }
  const QImage scaled = canvas.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QImage mono(w, h, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb c = scaled.pixel(x, y);
      // Nearer to white than to black in RGB distance.
      mono.setPixel(x, y, (qRed(c) + qGreen(c) + qBlue(c)) * 2 > 3 * 255 ? 1 : 0);
    }
  }
  return mono;
}

}  // namespace

bool ConvertImageToMonoBmp(const QString& source, const QString& target, double scale) {
  if (!QFileInfo::exists(source)) {
    ErrorBox("_Err_FileNotExist");
    return false;
  }
  const QString name = QFileInfo(source).fileName();
  const qsizetype dot = name.lastIndexOf('.');
  const QString ext = dot < 0 ? QString() : name.mid(dot);  // compared as written: ".BMP" is not ".bmp"
  bool converted = false;
  try {
    QImage picture;
    if (ext == ".bmp") {
      picture = LoadAs(source, "BMP");
    } else if (ext == ".jpg" || ext == ".jpeg") {
      picture = LoadAs(source, "JPEG");
    } else if (ext == ".png") {
      picture = LoadAs(source, "PNG");
    } else if (ext == ".gif") {
      TGpImage gif(source, false);
      gif.SelectActiveFrame(FrameDimensionTime, 0);
      QUuid bmp;
      if (!GetEncoderClsid("image/bmp", bmp)) CheckGdipStatus(GpStatus::FileNotFound);
      gif.Save(target, bmp);
      picture = LoadAs(target, "BMP");
    }
    if (!picture.isNull()) {
      const int w = RoundHalfEven(scale * picture.width());
      const int h = RoundHalfEven(scale * picture.height());
      if (w > 0 && h > 0) {
        if (!ToMono(picture, w, h).save(target, "BMP"))
          throw EInOutError(QString("Cannot create file \"%1\"").arg(target).toStdString());
        converted = true;
      }
    }
  } catch (...) {
    ErrorBox("_E_IC");
    throw;
  }
  if (!converted) ErrorBox("_E_IC");
  return converted;
}

bool CheckBitmapWidth(const QString& path, int maxWidth) {
  if (!QFileInfo::exists(path)) {
    ErrorBox("_Err_FileNotExist");
    return false;
  }
  const QImage bmp = LoadAs(path, "BMP");
  if (bmp.width() <= maxWidth) return true;
  ErrorBox("_E_ITW");
  return false;
}
