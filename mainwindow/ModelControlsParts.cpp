/*
 * Finds the container that governs a control's visibility and works through it. The setter and the
 * query try the same cases in the same order, so what one sets the other reads back.
 */
#include "mainwindow/ModelControlsParts.h"

#include <QAction>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

namespace {

// Qt keeps tab pages in a stacked widget inside the tab widget, hence the two steps up. When null
// is returned, index is -1.
QTabWidget* TabsHoldingPage(const QWidget* w, int& index) {
  auto* stack = w ? qobject_cast<QStackedWidget*>(w->parentWidget()) : nullptr;
  auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  index = tabs ? tabs->indexOf(const_cast<QWidget*>(w)) : -1;
  return index >= 0 ? tabs : nullptr;
}

QAction* ToolBarAction(const QWidget* w) {
  auto* bar = w ? qobject_cast<QToolBar*>(w->parentWidget()) : nullptr;
  if (!bar) return nullptr;
  for (QAction* a : bar->actions())
    if (bar->widgetForAction(a) == w) return a;
  return nullptr;
}

}  // namespace

void SetControlShown(QWidget* control, bool shown) {
  if (!control) return;
  int index = -1;
  if (QTabWidget* tabs = TabsHoldingPage(control, index)) {
    tabs->setTabVisible(index, shown);
  } else if (QAction* action = ToolBarAction(control)) {
    action->setVisible(shown);
  } else {
    control->setVisible(shown);
  }
}

bool ControlShown(const QWidget* control) {
  if (!control) return false;
  int index = -1;
  if (QTabWidget* tabs = TabsHoldingPage(control, index)) return tabs->isTabVisible(index);
  if (QAction* action = ToolBarAction(control)) return action->isVisible();
  // isHidden reads the control's own state, so a control in a window not yet shown still counts as
  // shown.
  return !control->isHidden();
}
