#pragma once
// A push button whose caption wraps at word boundaries inside the button (text() stays the whole
// caption). Marked with the dynamic property "wordWrap", which the caption fitter reads.
#include <QPushButton>

class TWordWrapButton : public QPushButton {
 public:
  explicit TWordWrapButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
