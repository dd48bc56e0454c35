#pragma once
// Selection and listing helpers for list controls.
#include <QString>

class QComboBox;
class QListWidget;

QString JoinListBoxItems(const QListWidget* listBox, const QString& separator);
// Selects the first item equal to text without regard to case; else the first item (none when empty).
bool TrySelectComboItem(QComboBox* combo, const QString& text);
void SelectComboItem(QComboBox* combo, const QString& text);
// The same, comparing the part after the first colon (trimmed, lower case).
void SelectComboItemAfterColon(QComboBox* combo, const QString& text);
// The same, comparing the part inside the parentheses with lowerText.
void SelectComboItemInParens(QComboBox* combo, const QString& lowerText);
