#pragma once
// The row layout that the network and the serial/Bluetooth tabs share: a write-enable box, a label
// and the control in rows 30 pixels apart. Controls the shell made already keep their objects.
#include <QCheckBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "app/LangRoutines.h"
#include "app/ui/WidgetFactory.h"

namespace grouptab {

constexpr int kRowTop = 10;
constexpr int kRowStep = 30;
constexpr int kLabelLeft = 24;
constexpr int kLabelWidth = 120;
constexpr int kControlLeft = kLabelLeft + kLabelWidth + 4;
constexpr int kComboWidth = 150;
constexpr int kOctetWidth = 40;
constexpr int kOctetStep = 46;
constexpr int kRowHeight = 22;
constexpr int kBoxSize = 18;

// The page's key-filter property of its edits and its digits filter.
inline const char* const kKeyProperty = "gemParamKeys";
constexpr int kDigitsFilter = 1;

using ui::adopt::Make;

inline int Top(int row) {
  return kRowTop + row * kRowStep;
}

inline void Box(QWidget* tab, const char* name, int row) {
  if (name) Make<QCheckBox>(tab, QString::fromLatin1(name), 4, Top(row) + 2, kBoxSize, kBoxSize);
}

inline QLabel* Label(QWidget* tab, const char* name, int row) {
  return Make<QLabel>(tab, QString::fromLatin1(name), kLabelLeft, Top(row) + 2, kLabelWidth, 18);
}

inline QString T(const char* key) {
  return ReadLangString(gLangFileName, gLangId, QString::fromLatin1(key));
}

}  // namespace grouptab
