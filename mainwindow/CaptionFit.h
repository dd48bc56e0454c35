#pragma once
// Captions that fit their controls in every language. The form gives each control its size; a
// text longer than that is drawn in a smaller font rather than cut at both ends, and the buttons
// the form word-wraps (app/ui/WordWrapButton.h) are fitted wrapped.
class QWidget;

// Every caption under root (labels, buttons, check and radio buttons, group titles) that is wider
// than its control gets the largest smaller font that fits, down to a floor; a caption that fits
// gets its own font back, so a switch to a shorter language restores it.
void FitCaptions(QWidget* root);
