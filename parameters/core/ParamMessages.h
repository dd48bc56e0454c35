#pragma once
// The boxes and failure lines of the parameter page. Boxes go through the box sink (app/BoxSink.h)
// with their titles read from the current language at the time they are shown.
#include <QString>

// An error box titled "_MSG_Title_Error" / an information box titled "_MSG_Title_Message".
void ParamErrorBox(const QString& text);
void ParamInfoBox(const QString& text);
// One line of a failure list: the item's label caption, the colon word and a blank, the text of the
// language key (such as "_Err_ReadData"), CR LF. A caption that ends in a colon keeps only its own.
QString ParamFailureLine(const QString& caption, const QString& key);
