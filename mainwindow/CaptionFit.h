#pragma once
// Captions that fit their controls in every language. The form gives each control its size; a
// text longer than that is drawn in a smaller font rather than cut at both ends, and the buttons
// the form word-wraps are drawn wrapped.
#include <QPushButton>

class QWidget;

// A push button whose caption wraps at word boundaries inside the button (text() stays the whole
// caption). Marked with the dynamic property "wordWrap".
class TWordWrapButton : public QPushButton {
 public:
  explicit TWordWrapButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Every caption under root (labels, buttons, check and radio buttons, group titles) that is wider
// than its control gets the largest smaller font that fits, down to a floor; a caption that fits
// gets its own font back, so a switch to a shorter language restores it.
void FitCaptions(QWidget* root);
