#pragma once
// The failure lines of the parameter page (its boxes are ShowErrorBox and ShowInfoBox,
// app/BoxSink.h).
#include <QString>

// One line of a failure list: the item's label caption, the colon word and a blank, the text of the
// language key (such as "_Err_ReadData"), CR LF. A caption that ends in a colon keeps only its own.
QString ParamFailureLine(const QString& caption, const QString& key);

// Whether a text goes whole into a key text frame of `size` bytes, counted in the code page's bytes.
// A text that does not fit is refused whole, never cut: a cut would keep another text in the
// printer, and in a two-byte code page half a character.
bool KeyTextFits(const QString& text, int size);
// The line that refuses such a text, naming its item by the caption.
QString KeyTextTooLongLine(const QString& caption, int size);
