// The session store's value helpers (entries value "=" display text) and user-interface helpers.
#include <QComboBox>
#include <QWidget>

#include "printer/mdlKotugiVar.h"

namespace {

// The printer value (before the first "=") and the display text (after it); an entry without "="
// has neither.
struct Entry {
  QString value;
  QString display;
};

// Only the first "=" splits, so "1=a=b" gives the value "1" and the display text "a=b".
Entry SplitEntry(const QString& line) {
  const int eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return {};
  return {line.left(eq), line.mid(eq + 1)};
}

}  // namespace

// Takes the text before "=" and returns the text after it, from the first line that matches. found
// is what tells a match with an empty display text from no match, as both return an empty string.
QString TKotugiVar::FindValueByName(const QString& text, const QStringList* list, int caseBlind,
                                    int& found) const {
  found = 0;
  if (!list) return QString();
  // Only caseBlind 1 ignores case; other numbers compare exactly.
  const Qt::CaseSensitivity cs = caseBlind == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (const QString& line : *list) {
    const Entry e = SplitEntry(line);
    if (QString::compare(e.value, text, cs) == 0) {
      found = 1;
      return e.display;
    }
  }
  return QString();
}

// The reverse of FindValueByName and always case-sensitive. When two entries show the same text,
// the value of the earlier one is returned.
QString TKotugiVar::FindNameByValue(const QString& text, const QStringList* list, int& found) const {
  found = 0;
  if (!list) return QString();
  for (const QString& line : *list) {
    const Entry e = SplitEntry(line);
    if (e.display == text) {
      found = 1;
      return e.value;
    }
  }
  return QString();
}

// The lists are parallel: text is looked up in second and the answer is taken from the same place
// in first. With first {A, B} and second {0, 1}, "1" gives "B". The size check covers a first list
// that is shorter than second.
QString TKotugiVar::ValueToDisplay(const QString& text, const QStringList& first,
                                   const QStringList& second) const {
  const int i = second.indexOf(text);
  return i >= 0 && i < first.size() ? first.at(i) : QString();
}

QString TKotugiVar::DisplayToValue(const QString& text, const QStringList& first,
                                   const QStringList& second) const {
  const int i = first.indexOf(text);
  return i >= 0 && i < second.size() ? second.at(i) : QString();
}

// BtOnOffPairs holds the two printer values at 0 and 1 and their display texts at 2 and 3, so a
// value and its text are always two places apart.
QString TKotugiVar::BtValueToDisplay(const QString& value) const {
  if (value == BtOnOffPairs[0]) return BtOnOffPairs[2];
  if (value == BtOnOffPairs[1]) return BtOnOffPairs[3];
  return QString();
}

QString TKotugiVar::BtDisplayToValue(const QString& text) const {
  if (text == BtOnOffPairs[2]) return BtOnOffPairs[0];
  if (text == BtOnOffPairs[3]) return BtOnOffPairs[1];
  return QString();
}

void TKotugiVar::FreePostPrintActions() {
  PostPrintActionValues.clear();
  PostPrintActionTexts.clear();
}

void TKotugiVar::ResetReadFlags() {
  BuzzerReadOk = false;
  LabelWidthReadOk = false;
}

// An exact, case-sensitive match is needed. When there is none the current selection stays, so
// callers must check the result.
bool TKotugiVar::SelectComboItemByText(QComboBox* combo, const QString& text) const {
  if (!combo) return false;
  const int found = combo->findText(text);
  if (found < 0) return false;
  combo->setCurrentIndex(found);
  return true;
}

void TKotugiVar::FillComboItems(QComboBox* combo, const QStringList& texts) const {
  if (!combo) return;
  combo->clear();
  combo->addItems(texts);
}

// Only the display texts go into the combo; FindNameByValue leads back from a chosen text to its
// value. An entry without "=" still adds an empty item, which keeps combo and list positions
// equal.
void TKotugiVar::FillComboFromListValues(QComboBox* combo, const QStringList* list) const {
  if (!combo || !list) return;
  combo->clear();
  for (const QString& line : *list) combo->addItem(SplitEntry(line).display);
}

bool TKotugiVar::ListContains(const QString& text, const QStringList& list) const {
  return list.contains(text);
}

// Columns, margins and gap go back to their defaults along with the count, so set them after this
// call and before the first PlaceButtonInGrid.
void TKotugiVar::ResetButtonGrid() {
  ButtonGrid = TButtonGrid{};
}

// Fills the grid row by row. With 3 columns, 80x20 buttons, MarginX 5, MarginY 10 and GapY 4, the
// fifth button (n = 4) lands in row 1, column 1: top 1 * 24 + 10 = 34, left 80 + 2 * 5 = 90.
// Positions come from the size of the button at hand, so the buttons should all be the same size.
void TKotugiVar::PlaceButtonInGrid(QWidget* button) {
  if (!button) return;
  TButtonGrid& g = ButtonGrid;
  const int n = g.Count;
  // Keeps the divisions below from dividing by zero when no column count is set.
  const int c = g.Columns > 0 ? g.Columns : 1;
  const int top = (n / c) * (button->height() + g.GapY) + g.MarginY;
  const int k = n % c;
  const int left = k == 0 ? g.MarginX : k * button->width() + (k + 1) * g.MarginX;
  button->move(left, top);
  g.Count = n + 1;
  // Rounds up so that a part-filled row counts: 5 buttons in 3 columns make 2 rows.
  g.Rows = g.Count / c + (g.Count % c != 0 ? 1 : 0);
  g.NextColumn = g.Count % c;
}

void TKotugiVar::SetDialogBorder(QWidget* form) const {
  if (!form) return;
  // Only the window-type bits are replaced; the other flags stay. Qt hides a visible widget when
  // its flags change, so a form already on screen must be shown again.
  form->setWindowFlags((form->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog |
                       Qt::MSWindowsFixedSizeDialogHint);
  // Freezes the size the form has now, so any resizing has to come before this call.
  form->setFixedSize(form->size());
}

// Code 8 is backspace, let through so that typed text can still be corrected. Letters outside
// ASCII, such as accented ones, are refused.
bool TKotugiVar::IsAlnumKey(QChar key) {
  const char16_t k = key.unicode();
  return k == 8 || (k >= u'0' && k <= u'9') || (k >= u'A' && k <= u'Z') || (k >= u'a' && k <= u'z');
}

bool TKotugiVar::IsHexKey(QChar key) {
  const char16_t k = key.unicode();
  return k == 8 || (k >= u'0' && k <= u'9') || (k >= u'A' && k <= u'F') || (k >= u'a' && k <= u'f');
}
