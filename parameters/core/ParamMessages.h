#pragma once
// The failure lines of the parameter page (its boxes are ShowErrorBox and ShowInfoBox,
// app/BoxSink.h).
#include <QString>

// One line of a failure list: the item's label caption, the colon word and a blank, the text of the
// language key (such as "_Err_ReadData"), CR LF. A caption that ends in a colon keeps only its own.
QString ParamFailureLine(const QString& caption, const QString& key);
