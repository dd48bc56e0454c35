// The language's captions, list and font applied to widgets.
#include "app/ui/LangWidgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

#include "app/LangRoutines.h"

namespace {

// The tab widget whose page w is, with the page's index; null when w is no page.
QTabWidget* TabsOfPage(const QWidget* w, int& index) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
      index = tabs->indexOf(const_cast<QWidget*>(w));
      return index >= 0 ? tabs : nullptr;
    }
  }
  return nullptr;
}

}  // namespace

bool SetControlCaption(QObject* control, const QString& text) {
  if (!control) return false;
  if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(text);
    return true;
  }
  if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
    return true;
  }
  if (auto* w = qobject_cast<QWidget*>(control)) {
    int index = -1;
    if (QTabWidget* tabs = TabsOfPage(w, index)) {
      tabs->setTabText(index, text);
      return true;
    }
  }
  // Buttons, labels, edits, menu items and the captioned panel all show a "text".
  if (control->metaObject()->indexOfProperty("text") < 0) return false;
  return control->setProperty("text", text);
}

QString ControlCaption(const QObject* control) {
  if (!control) return QString();
  if (auto* menu = qobject_cast<const QMenu*>(control)) return menu->title();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto* w = qobject_cast<const QWidget*>(control)) {
    int index = -1;
    if (QTabWidget* tabs = TabsOfPage(w, index)) return tabs->tabText(index);
  }
  return control->property("text").toString();
}

void ApplyCaptionKeys(std::initializer_list<TCaptionKey> rows) {
  for (const TCaptionKey& row : rows)
    if (row.control) SetControlCaption(row.control, LangFileText(row.key));
}

void FillLanguageCombo(QComboBox* combo, const QString& list) {
  if (!combo) return;
  const QString text = list.isEmpty() ? LangFileText("cbbLanguageList") : list;
  // An empty text still gives one (empty) item, as the list splitter of the helpers does.
  const QStringList items = text.split(',', Qt::KeepEmptyParts);
  combo->clear();
  combo->addItems(items);
}

namespace {

// A decimal integer as the language files store it: optional sign, digits, nothing else.
bool ParseDecimal(const QString& text, int& value) {
  static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
  if (!re.match(text).hasMatch()) return false;
  bool ok = false;
  value = text.toInt(&ok);
  return ok;
}

bool TakesLanguageFont(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->objectName() != QLatin1String("lblUnit");
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QListView*>(w) ||
      qobject_cast<const QTreeView*>(w) || qobject_cast<const QGroupBox*>(w) ||
      qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTabWidget*>(w) ||
      qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w))
    return true;
  // A panel is a plain frame, not one of the many widgets derived from QFrame.
  return w->metaObject() == &QFrame::staticMetaObject;
}

// Makes the widget's present family and size its own, so that a change of its parent's font no
// longer reaches it.
void PinFont(QWidget* w) {
  QFont f = w->font();
  f.setFamilies(f.families().isEmpty() ? QStringList{f.family()} : f.families());
  if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF());
  else if (f.pixelSize() > 0)
    f.setPixelSize(f.pixelSize());
  w->setFont(f);
}

void SetLanguageFont(QWidget* w, int size) {
  QFont f = w->font();
  f.setFamilies({gLangFontName});
  if (size > 0) f.setPointSize(size);
  w->setFont(f);
}

}  // namespace

bool ApplyLanguageFont(QWidget* form) {
  if (!form) return false;
  int size = 0;
  int charset = 0;
  if (!ParseDecimal(gLangFontSize, size) || !ParseDecimal(gLangFontCharset, charset)) return false;
  // Qt picks the script from the text itself; the character set only has to be a valid number.
  (void)charset;
  const QList<QWidget*> children = form->findChildren<QWidget*>();
  QList<QWidget*> targets;
  for (QWidget* w : children) {
    if (TakesLanguageFont(w))
      targets << w;
    else if (w->testAttribute(Qt::WA_SetFont) || w->objectName() == QLatin1String("lblUnit"))
      PinFont(w);
  }
  SetLanguageFont(form, size);
  for (QWidget* w : targets) SetLanguageFont(w, size);
  return true;
}
