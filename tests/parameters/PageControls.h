#pragma once
// The controls a user gives values in, found in a tab, frame or dialog itself: its shown combos,
// editable edits and groups of entries (the edits of one address are one control), each with the
// caption its line shows; and what they show, cleared and given as a user gives them.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRadioButton>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <cstdlib>
#include <map>

namespace ptest {

// One control the user gives a value: a combo, an edit, the edits of one address, or a group of
// entries of which one is picked.
struct Control {
  QString name;
  QList<QWidget*> widgets;
  QString caption;
};
// What a control showed: each combo's choice, edit's text or group's checked entry.
using Shown = QList<QVariant>;

// The caption a control's line shows: a group's own title, else the nearest label (or read-only
// caption edit) left of it on its line.
inline QString CaptionOf(QWidget* box, QWidget* w) {
  if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().trimmed().isEmpty())
    return group->title().trimmed();
  const QRect at(w->mapTo(box, QPoint(0, 0)), w->size());
  QWidget* best = nullptr;
  int bestRight = -1;
  for (QWidget* other : box->findChildren<QWidget*>()) {
    if (other == w || !other->isVisibleTo(box)) continue;
    auto* edit = qobject_cast<QLineEdit*>(other);
    if (!qobject_cast<QLabel*>(other) && !(edit && edit->isReadOnly())) continue;
    // A combo's own line edit is no caption.
    if (edit && qobject_cast<QComboBox*>(edit->parentWidget())) continue;
    const QRect r(other->mapTo(box, QPoint(0, 0)), other->size());
    if (std::abs(r.center().y() - at.center().y()) > 8 || r.right() > at.left() + 2) continue;
    if (r.right() > bestRight) {
      best = other;
      bestRight = r.right();
    }
  }
  QString text = best ? (qobject_cast<QLabel*>(best) ? qobject_cast<QLabel*>(best)->text()
                                                     : qobject_cast<QLineEdit*>(best)->text())
                      : QString();
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text.trimmed();
}

// The check box on a control's line, left of it, that ticks it for the write (nullptr: none).
inline QCheckBox* TickOf(QWidget* box, QWidget* w) {
  const QRect at(w->mapTo(box, QPoint(0, 0)), w->size());
  QCheckBox* best = nullptr;
  for (QCheckBox* tick : box->findChildren<QCheckBox*>()) {
    if (!tick->isVisibleTo(box)) continue;
    const QRect r(tick->mapTo(box, QPoint(0, 0)), tick->size());
    if (std::abs(r.center().y() - at.center().y()) > 8 || r.right() > at.left() + 2) continue;
    if (!best || r.right() > best->mapTo(box, QPoint(0, 0)).x() + best->width()) best = tick;
  }
  return best;
}

// The entries of a group box whose buttons are picked one of, or none.
inline QList<QRadioButton*> EntriesOf(QWidget* w) {
  auto* group = qobject_cast<QGroupBox*>(w);
  return group ? group->findChildren<QRadioButton*>() : QList<QRadioButton*>{};
}

// The combos, editable edits and enabled groups of entries the box shows; the edits of an address
// (<name>1 to <name>4 or 6) are one control.
inline QList<Control> ControlsOf(QWidget* box) {
  static const QRegularExpression part(QStringLiteral("^(.*\\D)([1-6])$"));
  QList<Control> out;
  std::map<QString, int> parts;
  for (QWidget* w : box->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(box) || w->objectName().isEmpty()) continue;
    auto* edit = qobject_cast<QLineEdit*>(w);
    const bool entries = !EntriesOf(w).isEmpty() && w->isEnabled();
    if (!qobject_cast<QComboBox*>(w) && !entries && !(edit && !edit->isReadOnly() && edit->isEnabled()))
      continue;
    // A combo's own line edit is the combo.
    if (edit && qobject_cast<QComboBox*>(w->parentWidget())) continue;
    QString name = w->objectName();
    const auto m = part.match(name);
    if (edit && m.hasMatch() && box->findChild<QLineEdit*>(m.captured(1) + QStringLiteral("1")) &&
        box->findChild<QLineEdit*>(m.captured(1) + QStringLiteral("4")))
      name = m.captured(1);
    if (const auto it = parts.find(name); it != parts.end()) {
      out[it->second].widgets << w;
      continue;
    }
    parts[name] = int(out.size());
    out << Control{name, {w}, CaptionOf(box, w)};
  }
  return out;
}

inline int CheckedEntry(QWidget* w) {
  const QList<QRadioButton*> entries = EntriesOf(w);
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i]->isChecked()) return i;
  return -1;
}

inline Shown SaveShown(const Control& c) {
  Shown s;
  for (QWidget* w : c.widgets) {
    if (auto* combo = qobject_cast<QComboBox*>(w))
      s << (combo->isEditable() && combo->currentIndex() < 0 ? QVariant(combo->currentText())
                                                              : QVariant(combo->currentIndex()));
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
      s << edit->text();
    else
      s << CheckedEntry(w);
  }
  return s;
}
// Put back as it was, without the handlers a user's choice runs.
inline void RestoreShown(const Control& c, const Shown& s) {
  for (int i = 0; i < c.widgets.size(); ++i) {
    if (auto* combo = qobject_cast<QComboBox*>(c.widgets[i])) {
      if (s[i].typeId() == QMetaType::QString)
        combo->setEditText(s[i].toString());
      else
        combo->setCurrentIndex(s[i].toInt());
    } else if (auto* edit = qobject_cast<QLineEdit*>(c.widgets[i])) {
      edit->setText(s[i].toString());
    }
  }
}
inline void ClearShown(const Control& c) {
  for (QWidget* w : c.widgets) {
    if (auto* combo = qobject_cast<QComboBox*>(w))
      combo->setCurrentIndex(-1);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
      edit->clear();
  }
}
// Unchosen, empty, or no entry picked.
inline bool IsClear(const Control& c) {
  for (QWidget* w : c.widgets) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (combo->currentIndex() != -1 || !combo->currentText().isEmpty()) return false;
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      if (!edit->text().isEmpty()) return false;
    } else if (CheckedEntry(w) != -1) {
      return false;
    }
  }
  return true;
}

// A line of the box that begins with the caption: the item is named as not written.
inline bool NamesCaption(const QString& said, const QString& caption) {
  for (const QString& line : said.split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
    if (line.trimmed().startsWith(caption + QLatin1Char(' '))) return true;
  return false;
}

}  // namespace ptest
