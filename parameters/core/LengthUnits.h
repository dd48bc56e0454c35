#pragma once
// Lengths between the unit the page shows ("mm" or "Inch") and printer dots. The caller hands in
// the unit, the resolution and the model's dots switch, so a worker can convert without reading
// the window's globals.
#include <QString>

struct TLengthContext {
  QString unit = QStringLiteral("mm");  // gLengthUnit: "mm" or "Inch"
  QString dpiText;                      // gDpiText: "203", "300", "600" (anything else counts as 203)
  bool dotsAsIs = false;                // the model has "FTNNo_ZdzccdType1": the page works in dots
};

// BbB: a length in the unit to dots. Millimetres are a whole number; inches a decimal number in the
// user's number format (a point is accepted too). Dots = mm x 8, 11.8 or 23.6 by resolution, rounded
// to the closest whole number, halves to even. Empty in, empty out. A text that is not a number of
// the expected kind raises EConvertError (app/mdlFunction.h).
QString BbB(const QString& text, const TLengthContext& context);
// CcC: dots (a whole number) to the unit: 203 dpi truncates toward zero, 300 and 600 round halves to
// even; inches are whole millimetres / 25.4 with two decimals in the user's number format.
QString CcC(const QString& text, const TLengthContext& context);

// The user's number format reading an inch text: digits with the locale's decimal separator or a
// point; false for anything else.
bool ParseInchText(const QString& text, double& value);
