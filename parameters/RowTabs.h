#pragma once
// The parameter page's tabs built from their rows (parameters/core): per row the box it shows, its
// label and its control on one line, the rows 30 pixels apart in columns. The control is a combo or
// an edit as the row's codec asks, or the four or six edits of an address. A control the shell
// made already keeps its object and is only placed.
//
// The part that owns a tab keeps pointers to its controls in a struct of its own; the tab's place
// table names, per row control, the members its label and control go to, the control's width
// where it is not the tab's usual one, and a unit label after the control.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>
#include <stdexcept>

#include "app/GuardedCall.h"
#include "app/ui/WidgetFactory.h"
#include "parameters/core/ParamRows.h"

namespace rowtab {

inline constexpr int kRowTop = 10;
inline constexpr int kRowStep = 30;
inline constexpr int kRowHeight = 22;
inline constexpr int kBoxSize = 18;
// A row's label has room for two lines, centred on its control: a long caption wraps beside the
// control in a legible font instead of shrinking or running under it.
inline constexpr int kLabelHeight = 30;
// One edit of an address and the step to the next.
inline constexpr int kPartWidth = 40;
inline constexpr int kPartStep = 46;

// The page's key-filter property of its edits and its digits filter (ParamPage.cpp applies them).
inline const char* const kKeyProperty = "gemParamKeys";
inline constexpr int kDigitsFilter = 1;

// One column of rows on a tab: the box at `left`, the label 20 pixels right of it, the control
// after the label. `row` is the line the next row takes.
struct TColumn {
  QWidget* tab = nullptr;
  int left = 4;
  int labelWidth = 120;
  int row = 0;

  int Top() const { return kRowTop + row * kRowStep; }
  int LabelLeft() const { return left + 20; }
  int ControlLeft() const { return LabelLeft() + labelWidth + 4; }

  QCheckBox* Box(const char* name) const {
    return ui::adopt::Make<QCheckBox>(tab, name, left, Top() + 2, kBoxSize, kBoxSize);
  }
  QLabel* Label(const char* name) const {
    auto* label = ui::adopt::Make<QLabel>(tab, name, LabelLeft(), Top() - (kLabelHeight - kRowHeight) / 2,
                                          labelWidth, kLabelHeight);
    label->setWordWrap(true);
    return label;
  }
  template <class T>
  T* Control(const char* name, int width) const {
    return ui::adopt::Make<T>(tab, name, ControlLeft(), Top(), width, kRowHeight);
  }
  // The edits <prefix>1 to <prefix><count> side by side.
  QList<QPointer<QLineEdit>> Parts(const char* prefix, int count) const {
    QList<QPointer<QLineEdit>> out;
    for (int i = 0; i < count; ++i)
      out << ui::adopt::Make<QLineEdit>(tab, QString::fromLatin1(prefix) + QString::number(i + 1),
                                        ControlLeft() + i * kPartStep, Top(), kPartWidth, kRowHeight);
    return out;
  }
  // A control beside the row's, at x on the row's line moved by dy.
  template <class T>
  T* Beside(const char* name, int x, int dy, int width, int height) const {
    return ui::adopt::Make<T>(tab, name, x, Top() + dy, width, height);
  }
};

// Where a row's controls go in the owner's struct of pointers (a member left out: not kept).
template <class Controls>
struct TPlace {
  const char* control;
  QPointer<QLabel> Controls::*label = nullptr;
  QPointer<QComboBox> Controls::*combo = nullptr;
  QPointer<QLineEdit> Controls::*edit = nullptr;
  // A unit label after the control.
  const char* unit = nullptr;
  int unitWidth = 80;
  QPointer<QLabel> Controls::*unitLabel = nullptr;
  QList<QPointer<QLineEdit>> Controls::*parts = nullptr;  // the edits of an address row
  int width = 0;                                          // 0: the tab's width for the control's kind
};

// The widths a tab gives its combos and edits where the place names none.
struct TWidths {
  int combo;
  int edit;
};

inline bool IsRow(const TParamRow& row, const char* control) {
  return qstrcmp(row.control, control) == 0;
}

// A row's edit holds no value until a read shows one or the user types one (kUnreadProperty);
// what the user types is marked so (kTypedProperty) until a read shows the printer's value.
inline void StartUnread(QLineEdit* edit) {
  MarkUnread(edit, true);
  ConnectGuarded(edit, &QLineEdit::textEdited, "frmSetTool.ParamEditTyped", [edit](const QString&) {
    MarkUnread(edit, false);
    MarkTyped(edit, true);
  });
}

// Builds the rows in their order, each in the column `columnOf` picks for it; `beside` then adds
// what a row carries beside its control, before the column moves to its next line.
template <class Controls>
void BuildRows(Controls& c, const QList<TParamRow>& rows, std::span<const TPlace<Controls>> places,
               TWidths widths, const std::function<TColumn&(const TParamRow&, int index)>& columnOf,
               const std::function<void(const TParamRow&, TColumn&)>& beside = {}) {
  for (int i = 0; i < rows.size(); ++i) {
    const TParamRow& row = rows[i];
    const TPlace<Controls>* place = nullptr;
    for (const TPlace<Controls>& p : places)
      if (IsRow(row, p.control)) place = &p;
    if (!place) throw std::logic_error("a row without its place on its tab");
    TColumn& col = columnOf(row, i);
    if (const char* box = RowShownBox(row)) col.Box(box);
    QLabel* label = col.Label(row.label);
    if (place->label) c.*place->label = label;
    int width = place->width;
    if (const int parts = RowPartCount(row)) {
      const QList<QPointer<QLineEdit>> edits = col.Parts(row.control, parts);
      for (QLineEdit* edit : edits) StartUnread(edit);
      if (place->parts) c.*place->parts = edits;
    } else if (RowWidget(row) == TRowWidget::Combo) {
      if (!width) width = widths.combo;
      auto* combo = col.Control<QComboBox>(row.control, width);
      if (place->combo) c.*place->combo = combo;
    } else {
      if (!width) width = widths.edit;
      auto* edit = col.Control<QLineEdit>(row.control, width);
      StartUnread(edit);
      if (place->edit) c.*place->edit = edit;
    }
    if (place->unit) {
      QLabel* unit = col.Beside<QLabel>(place->unit, col.ControlLeft() + width + 4, 2, place->unitWidth, 18);
      if (place->unitLabel) c.*place->unitLabel = unit;
    }
    if (beside) beside(row, col);
    ++col.row;
  }
}

// The same with every row in one column.
template <class Controls>
void BuildRows(Controls& c, const QList<TParamRow>& rows, std::span<const TPlace<Controls>> places,
               TWidths widths, TColumn& column,
               const std::function<void(const TParamRow&, TColumn&)>& beside = {}) {
  BuildRows<Controls>(
      c, rows, places, widths, [&](const TParamRow&, int) -> TColumn& { return column; }, beside);
}

}  // namespace rowtab
