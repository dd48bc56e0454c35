#pragma once
// The one way the program's hand-placed forms make their controls: a named control at its place.
// A file that builds a form says `using ui::Make;` (a new control each call) or
// `using ui::adopt::Make;` (a part that places controls the shell may have made already).
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QTabWidget>
#include <QWidget>

namespace ui {

// A new control under the parent, with its object name and its place.
template <class T>
T* Make(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  T* w = new T(parent);
  w->setObjectName(name);
  w->setGeometry(left, top, width, height);
  return w;
}

template <class T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
  return Make<T>(parent, QString::fromLatin1(name), left, top, width, height);
}

// A caption of the form design's size (150 by 18) with its text.
inline QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top,
                         const QString& text = QString()) {
  auto* label = Make<QLabel>(parent, name, left, top, 150, 18);
  label->setText(text);
  return label;
}

// A button captioned with its text, or with its name until the language step captions it.
inline QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                               const QString& text = QString()) {
  auto* button = Make<QPushButton>(parent, name, left, top, width, height);
  button->setText(text.isEmpty() ? QString::fromLatin1(name) : text);
  return button;
}

// A new tab page of that object name at the end of the tab box.
inline QWidget* AddTab(QTabWidget* tabs, const char* name, const QString& caption) {
  auto* tab = new QWidget();
  tab->setObjectName(QString::fromLatin1(name));
  tabs->addTab(tab, caption);
  return tab;
}

// A scroll box with its content widget (name + "_Content"), 20 pixels narrower for the bar.
inline QScrollArea* MakeScrollBox(QWidget* parent, const char* name, int left, int top, int width,
                                  int height) {
  auto* box = Make<QScrollArea>(parent, name, left, top, width, height);
  auto* content = new QWidget();
  content->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Content"));
  content->resize(width - 20, height);
  box->setWidget(content);
  return box;
}

namespace adopt {

// The control of that class and name anywhere under the parent keeps its object and is only placed;
// without one a new control is made.
template <class T>
T* Make(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  if (T* existing = parent->findChild<T*>(name)) {
    existing->setGeometry(left, top, width, height);
    return existing;
  }
  return ui::Make<T>(parent, name, left, top, width, height);
}

template <class T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
  return Make<T>(parent, QString::fromLatin1(name), left, top, width, height);
}

}  // namespace adopt

// The first column right of a control, where the next one on its row may start.
inline int RightOf(const QWidget* w) {
  return w->x() + w->width();
}

}  // namespace ui
