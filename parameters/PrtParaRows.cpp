#include "parameters/PrtParaRows.h"

#include <QWidget>

#include "app/mdlGlobalVar.h"

void TObj_Ult_PrtParaManage::AddRow(std::unique_ptr<TObj_Ult_PrtPara> row) {
  if (row) Rows.push_back(std::move(row));
}

void TObj_Ult_PrtParaManage::ClearRows() {
  while (!Rows.empty()) Rows.pop_back();
}

void TObj_Ult_PrtParaManage::LayoutRows(int top, int& bottom) {
  for (const auto& row : Rows)
    for (const QPointer<QWidget>& control : row->Controls)
      if (control) control->hide();
  ShownCount = 0;
  int current = top;
  for (const auto& row : Rows) {
    if (row->Visible != 1) continue;
    for (const QPointer<QWidget>& control : row->Controls) {
      if (!control) continue;
      control->move(control->x(), current);
      control->show();
    }
    ++ShownCount;
    WriteDebugLog(QStringLiteral("LayoutRows:%1,top=%2").arg(row->RowName).arg(current));
    current += row->RowHeight + 6;
  }
  bottom = current;
}
