// Selection and listing helpers for list controls.
#include "app/ui/ComboHelpers.h"

#include <QComboBox>
#include <QListWidget>

QString JoinListBoxItems(const QListWidget* listBox, const QString& separator) {
  QStringList items;
  // The null test sits in the loop condition, so a null list gives an empty string.
  for (int i = 0; listBox && i < listBox->count(); ++i) items << listBox->item(i)->text();
  return items.join(separator);
}

bool TrySelectComboItem(QComboBox* combo, const QString& text) {
  if (!combo) return false;
  // A fixed string without the case flag: the whole text, ignoring case.
  const int found = combo->findText(text, Qt::MatchFixedString);
  combo->setCurrentIndex(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
  return found >= 0;
}

void SelectComboItem(QComboBox* combo, const QString& text) {
  TrySelectComboItem(combo, text);
}

void SelectComboItemAfterColon(QComboBox* combo, const QString& text) {
  if (!combo) return;
  const QString want = text.toLower();
  for (int i = 0; i < combo->count(); ++i) {
    // Compares only the field between the first and second colon: "2: Abc :x" gives "abc". The
    // wanted text is not trimmed, so outer spaces in it prevent a match.
    if (combo->itemText(i).section(':', 1, 1).trimmed().toLower() == want) {
      combo->setCurrentIndex(i);
      return;
    }
  }
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void SelectComboItemInParens(QComboBox* combo, const QString& lowerText) {
  if (!combo) return;
  for (int i = 0; i < combo->count(); ++i) {
    const QString item = combo->itemText(i);
    // The part after the first "(" loses its last character, taken to be the ")": "LPT (Usb)"
    // gives "Usb)" and then "Usb".
    QString inner = item.mid(item.indexOf('(') + 1);
    inner.chop(1);
    // Only the item is lowered here, so lowerText must arrive in lower case to match.
    if (inner.toLower() == lowerText) {
      combo->setCurrentIndex(i);
      return;
    }
  }
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}
