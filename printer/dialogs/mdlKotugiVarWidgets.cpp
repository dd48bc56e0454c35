// The session store's list and grid helpers for dialogs (widgets).
#include <QComboBox>
#include <QWidget>

#include "printer/mdlKotugiVar.h"

bool TKotugiVar::SelectComboItemByText(QComboBox* combo, const QString& text) const {
  if (!combo) return false;
  const int found = combo->findText(text);
  if (found < 0) return false;
  combo->setCurrentIndex(found);
  return true;
}

// A refilled combo shows no choice until the page selects one: Qt picks the first item a combo
// gets, which would show (and send) a value nobody read or chose.
void TKotugiVar::FillComboItems(QComboBox* combo, const QStringList& texts) const {
  if (!combo) return;
  combo->clear();
  combo->addItems(texts);
  combo->setCurrentIndex(-1);
}

void TKotugiVar::FillComboFromListValues(QComboBox* combo, const QStringList* list) const {
  if (!combo || !list) return;
  combo->clear();
  // The display text after the first "="; an entry without "=" shows as an empty item.
  for (const QString& line : *list) {
    const int eq = line.indexOf(QLatin1Char('='));
    combo->addItem(eq < 0 ? QString() : line.mid(eq + 1));
  }
  combo->setCurrentIndex(-1);
}

void TKotugiVar::PlaceButtonInGrid(QWidget* button) {
  if (!button) return;
  TButtonGrid& g = ButtonGrid;
  const int n = g.Count;
  const int c = g.Columns > 0 ? g.Columns : 1;
  const int top = (n / c) * (button->height() + g.GapY) + g.MarginY;
  const int k = n % c;
  const int left = k == 0 ? g.MarginX : k * button->width() + (k + 1) * g.MarginX;
  button->move(left, top);
  g.Count = n + 1;
  g.Rows = g.Count / c + (g.Count % c != 0 ? 1 : 0);
  g.NextColumn = g.Count % c;
}

void TKotugiVar::SetDialogBorder(QWidget* form) const {
  if (!form) return;
  form->setWindowFlags((form->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog |
                       Qt::MSWindowsFixedSizeDialogHint);
  form->setFixedSize(form->size());
}
