#pragma once
// Small user-interface parts the main window is built from: a panel with a caption (its text sits in
// the middle, as the waiting panel needs) and an image list of page glyphs. The open and save
// dialogs are app/FileDialog.h.
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

#include "app/FileDialog.h"

class QLabel;

class TPanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
 public:
  explicit TPanel(QWidget* parent = nullptr);
  QString text() const;
  void setText(const QString& text);
  // The caption label; children placed on the panel lie above it.
  QLabel* captionLabel() const { return caption_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* caption_ = nullptr;
};

// A list of same-sized pictures, addressed by index.
class TImageList : public QObject {
  Q_OBJECT
 public:
  TImageList(QObject* parent, int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  int count() const { return icons_.size(); }
  void add(const QIcon& icon) { icons_.append(icon); }
  // An empty icon for an index out of range.
  QIcon icon(int index) const;

 private:
  int width_;
  int height_;
  QList<QIcon> icons_;
};

// The eight page glyphs (Config, Fonts, Files, Test, CT, DFU, DownFontLib, System), drawn in code in
// one base colour so that no picture file is needed beside the program.
void FillPageGlyphs(TImageList& list, const QColor& base);
