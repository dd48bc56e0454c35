#pragma once
// The DPL tab's user control codes (SOH, STX, CR, count-by) as rows. The page builds a row of
// edits for each code (a caption, an input and a hint) and frees them; what each item is, and how
// it is read, checked and written, is here. A code goes by key frame on generation 1, as a decimal
// byte, and by text command otherwise, as one or two hexadecimal digits.
#include <QList>
#include <QString>
#include <array>

#include "parameters/core/ParamRows.h"

struct TDplUserCode {
  const char* name;        // the stem of its edits' names: <name>_Caption, <name>_Input, <name>_Hint
  const char* feature;     // the model feature that offers it
  const char* captionKey;  // the language key of its name in the caption
  TParamRow row;           // the caption edit, the input, the text name and the key id (one byte)
};

// SOH, STX, CR and count-by, in the order the page shows them.
const std::array<TDplUserCode, 4>& DplUserCodes();
// The code of that name; nullptr for another.
const TDplUserCode* FindDplUserCode(const QString& name);

// A code as the page built its row: the caption the row shows (without its colon).
struct TDplUserCodeRow {
  const TDplUserCode* code = nullptr;
  QString caption;
};

// An input's text as it is checked and sent: trimmed, in capitals.
QString DplUserCodeText(const QString& input);
// A text the item takes: on generation 1 a decimal byte (0 to 255), else one or two hexadecimal
// digits.
bool DplUserCodeValid(const QString& text, int generation);

// Reads the rows whose feature the model has, each counted; the first that fails ends the read
// (the rest neither asked nor counted, and emptied with it) and gives its caption. True when there
// is a row and none failed.
bool ReadDplUserCodes(TItemReader& r, const QList<TDplUserCodeRow>& rows, QString& failedCaption);
// The inputs checked before anything is sent (an empty one is skipped): false with the range
// message of the first bad one.
bool CheckDplUserCodes(TParamSurface& s, const TParamSnapshot& x, const QList<TDplUserCodeRow>& rows,
                       QString& message);
// Writes the rows whose feature the model has and whose input is not empty (an empty one is named
// in the end message); a failure is the writer's line.
void WriteDplUserCodes(TItemWriter& w, const QList<TDplUserCodeRow>& rows);
