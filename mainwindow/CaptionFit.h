#pragma once
// Captions that fit their controls in every language. The form gives each control its size; a
// text longer than that is drawn in a smaller font rather than cut at both ends, and the buttons
// the form word-wraps (app/ui/WordWrapButton.h) are fitted wrapped.
class QWidget;

// Every caption under root (labels, buttons, check and radio buttons, group titles, read-only
// caption edits) that is wider than the room its control's style draws it in gets the largest
// smaller font that fits, never under 10 px: a text that needs less is the form's to mend (a
// shorter text, a second line, a wider control). A caption that fits gets its own font back, so a
// switch to a shorter language restores it.
void FitCaptions(QWidget* root);
