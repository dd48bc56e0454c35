#pragma once
// The order Tab moves through a panel's controls.
#include <QStringList>
#include <QWidget>

namespace gem_test {

// The object names of the direct children of `parent` that Tab stops at, in the order Tab visits
// them; hidden ones count too, so that the order holds whatever a model shows.
inline QStringList TabStopsOf(QWidget* parent) {
  QStringList names;
  for (QWidget* w = parent->nextInFocusChain(); w != parent; w = w->nextInFocusChain())
    if (w->parentWidget() == parent && (w->focusPolicy() & Qt::TabFocus)) names << w->objectName();
  return names;
}

}  // namespace gem_test
