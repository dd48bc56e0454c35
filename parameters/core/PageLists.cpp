#include "parameters/core/PageLists.h"

#include <map>

#include "parameters/core/BasicRows.h"
#include "parameters/core/BtRows.h"
#include "parameters/core/DplRows.h"
#include "parameters/core/NetRows.h"
#include "parameters/core/ParamSnapshot.h"
#include "parameters/core/ParamRows.h"
#include "parameters/core/SerialRows.h"
#include "parameters/core/ZplRows.h"

namespace {

// Every row that can stand in one of the lists, tab by tab. The DPL rows are the same for every
// model as far as their boxes and keys go.
QList<TParamRow> ListedRows() {
  QList<TParamRow> rows;
  rows << Page1Rows() << Page2Rows() << ZplRows() << DplRows(TParamSnapshot{}, false) << SerialRows()
       << BtRows() << EthRows() << IPv6Rows() << WlanRows();
  return rows;
}

// Boxes of the list whose rows are no item rows: the print height, sent by its own set button.
struct TRowlessBox {
  const char* box;
  int listAt;
};
constexpr TRowlessBox kRowlessBoxes[] = {{"CheckBox11", 23}};

}  // namespace

const QList<const char*>& RwBoxOrder() {
  static const QList<const char*> order = [] {
    std::map<int, const char*> at;
    for (const TParamRow& row : ListedRows())
      if (row.listAt) at.emplace(row.listAt, RowShownBox(row));
    for (const TRowlessBox& b : kRowlessBoxes) at.emplace(b.listAt, b.box);
    QList<const char*> out;
    for (const auto& entry : at) out << entry.second;
    return out;
  }();
  return order;
}

const QList<TFileKey>& FileKeyOrder() {
  static const QList<TFileKey> keys = [] {
    std::map<int, TFileKey> at;
    for (const TParamRow& row : ListedRows()) {
      if (!row.fileKey) continue;
      const QString key = QString::fromLatin1(row.fileKey);
      const QString control = QString::fromLatin1(row.control);
      const bool combo = RowWidget(row) == TRowWidget::Combo;
      const int parts = RowPartCount(row);
      if (parts == 0) {
        at.emplace(row.fileAt, TFileKey{key, control, combo});
        continue;
      }
      for (int i = 1; i <= parts; ++i)
        at.emplace(row.fileAt + i - 1,
                   TFileKey{key + QString::number(i), control + QString::number(i), false});
    }
    QList<TFileKey> out;
    for (const auto& entry : at) out << entry.second;
    return out;
  }();
  return keys;
}
