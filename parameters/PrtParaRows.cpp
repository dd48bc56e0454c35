/*
 * Keeps a list of parameter rows and stacks the controls of the visible ones below each other.
 */
#include "parameters/PrtParaRows.h"

#include <QWidget>

#include "app/mdlGlobalVar.h"

namespace {
constexpr int kRowGap = 6;
}  // namespace

void TObj_Ult_PrtParaManage::AddRow(std::unique_ptr<TObj_Ult_PrtPara> row) {
  if (row) Rows.push_back(std::move(row));
}

void TObj_Ult_PrtParaManage::ClearRows() {
  while (!Rows.empty()) Rows.pop_back();
}

void TObj_Ult_PrtParaManage::LayoutRows(int top, int& bottom) {
  // Everything is hidden first, so a row no longer visible does not keep its controls from the
  // last layout.
  for (const auto& row : Rows)
    for (const QPointer<QWidget>& control : row->Controls)
      if (control) control->hide();
  ShownCount = 0;
  QString trace;
  int current = top;
  for (const auto& row : Rows) {
    if (row->Visible != 1) continue;
    for (const QPointer<QWidget>& control : row->Controls) {
      // The pointer is null once its widget has been deleted.
      if (!control) continue;
      control->move(control->x(), current);
      control->show();
    }
    ++ShownCount;
    trace += QStringLiteral("\r\n%1,Top:%2,TheHeight:%3,SpaceOfHeight:%4,sum:%5")
                 .arg(row->RowName)
                 .arg(current)
                 .arg(row->RowHeight)
                 .arg(kRowGap)
                 .arg(row->RowHeight + kRowGap);
    // From top 10, two rows of height 20 stand at 10 and 36; bottom becomes 62, last gap included.
    current += row->RowHeight + kRowGap;
  }
  bottom = current;
  // One entry for the whole layout, so the trace of one layout stays together in the log.
  WriteDebugLog(trace);
}
