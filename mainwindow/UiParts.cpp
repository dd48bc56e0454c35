#include "mainwindow/UiParts.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  caption_ = new QLabel(this);
  caption_->setAlignment(Qt::AlignCenter);
  caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
  caption_->lower();
}

QString TPanel::text() const {
  return caption_->text();
}

void TPanel::setText(const QString& text) {
  caption_->setText(text);
}

void TPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  caption_->setGeometry(rect());
}

TImageList::TImageList(QObject* parent, int width, int height)
    : QObject(parent), width_(width), height_(height) {}

QIcon TImageList::icon(int index) const {
  return index >= 0 && index < icons_.size() ? icons_.at(index) : QIcon();
}

namespace {

// One glyph: a rounded tile with a simple sign of the page on it.
QPixmap PageGlyph(int index, int size, const QColor& base) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF tile(4, 4, size - 8, size - 8);
  p.setPen(Qt::NoPen);
  p.setBrush(base);
  p.drawRoundedRect(tile, 10, 10);
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QPointF c = tile.center();
  const qreal r = tile.width() / 4;
  switch (index) {
    case 0:  // settings: three sliders
      for (int i = -1; i <= 1; ++i) {
        p.drawLine(QPointF(c.x() - r, c.y() + i * r * 0.8), QPointF(c.x() + r, c.y() + i * r * 0.8));
        p.drawEllipse(QPointF(c.x() + i * r * 0.6, c.y() + i * r * 0.8), 3, 3);
      }
      break;
    case 1: {  // fonts: a letter A
      QFont font = p.font();
      font.setPixelSize(int(r * 2.4));
      font.setBold(true);
      p.setFont(font);
      p.drawText(tile, Qt::AlignCenter, QStringLiteral("A"));
      break;
    }
    case 2:  // files: a sheet with a folded corner
      p.drawPolygon(QPolygonF({QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r * 0.4, c.y() - r),
                               QPointF(c.x() + r, c.y() - r * 0.4), QPointF(c.x() + r, c.y() + r),
                               QPointF(c.x() - r, c.y() + r)}));
      break;
    case 3:  // tests: a tick
      p.drawPolyline(QPolygonF({QPointF(c.x() - r, c.y()), QPointF(c.x() - r * 0.2, c.y() + r * 0.8),
                                QPointF(c.x() + r, c.y() - r * 0.8)}));
      break;
    case 4:  // console: a prompt
      p.drawPolyline(QPolygonF({QPointF(c.x() - r, c.y() - r * 0.6), QPointF(c.x() - r * 0.2, c.y()),
                                QPointF(c.x() - r, c.y() + r * 0.6)}));
      p.drawLine(QPointF(c.x(), c.y() + r * 0.6), QPointF(c.x() + r, c.y() + r * 0.6));
      break;
    case 5:  // firmware: an arrow down onto a line
      p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r * 0.5));
      p.drawPolyline(QPolygonF({QPointF(c.x() - r * 0.5, c.y()), QPointF(c.x(), c.y() + r * 0.5),
                                QPointF(c.x() + r * 0.5, c.y())}));
      p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() + r));
      break;
    case 6: {  // font library: stacked letters
      QFont font = p.font();
      font.setPixelSize(int(r * 1.4));
      font.setBold(true);
      p.setFont(font);
      p.drawText(tile.adjusted(0, -r * 0.6, 0, -r * 0.6), Qt::AlignCenter, QStringLiteral("Aa"));
      p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() + r));
      break;
    }
    default:  // system: a gear-like ring
      p.drawEllipse(c, r * 0.9, r * 0.9);
      for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45);
        p.drawLine(QPointF(0, -r * 0.9), QPointF(0, -r * 1.3));
        p.restore();
      }
      break;
  }
  return pixmap;
}

}  // namespace

void FillPageGlyphs(TImageList& list, const QColor& base) {
  for (int i = 0; i < 8; ++i) list.add(QIcon(PageGlyph(i, list.width(), base)));
}
