#pragma once
// Rows of parameter controls that are laid out one below the other, each shown or hidden as a
// whole: the DPL tab stacks its rows this way.
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "parameters/RuntimeRows.h"

class QWidget;

// One row: the controls it places (never owned), whether the layout shows it, its height.
class TObj_Ult_PrtPara {
 public:
  void ClearControls() { Controls.clear(); }
  void AddControl(QWidget* control) { Controls.append(control); }

  QList<QPointer<QWidget>> Controls;
  int Visible = 1;  // 1: the layout shows the row; 0: it stays hidden
  QString RowName;  // for the debug trace of the layout
  int RowHeight = 0;
};

// The rows, owned, in layout order.
class TObj_Ult_PrtParaManage {
 public:
  void AddRow(std::unique_ptr<TObj_Ult_PrtPara> row);
  // Frees every row, the last first.
  void ClearRows();
  // Hides every control of every row, then shows the visible rows from top down, each RowHeight + 6
  // below the one before; bottom receives the top after the last row shown.
  void LayoutRows(int top, int& bottom);
  int RowCount() const { return static_cast<int>(Rows.size()); }

  int ShownCount = 0;

 private:
  std::vector<std::unique_ptr<TObj_Ult_PrtPara>> Rows;
};
