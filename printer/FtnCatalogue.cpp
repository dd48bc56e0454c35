#include "printer/FtnCatalogue.h"

#include <QHash>
#include <atomic>
#include <mutex>
#include <vector>

#include "app/ModelNames.h"

namespace {

// The vocabulary of the rows in FtnCatalogue.inc.
using M = QStringList;

M AllBut(const M& out) {
  M models;
  for (const QString& m : ModelRangeNames())
    if (!out.contains(m)) models << m;
  return models;
}

M Less(const M& from, const M& out) {
  M models;
  for (const QString& m : from)
    if (!out.contains(m)) models << m;
  return models;
}

// "," + each entry + "," so that the comma-list rule finds whole names only; no model gives ",".
QString ListText(const M& models) {
  if (models.isEmpty()) return QStringLiteral(",");
  return u',' + models.join(u',') + u',';
}

struct Table {
  std::vector<std::pair<QString, QString>> rows;  // feature name, model list text
  QHash<QString, qsizetype> rowOf;
  QHash<QString, QString> direct;  // getter name, model list text

  void add(const QString& name, const M& models) {
    // A name stands once; the first row would win the table-order search anyway.
    if (rowOf.contains(name)) return;
    rowOf.insert(name, qsizetype(rows.size()));
    rows.emplace_back(name, ListText(models));
  }
  void addDirect(const QString& name, const M& models) { direct.insert(name, ListText(models)); }
};

Table Build() {
  Table t;
#define FTN_SHARED(name, ...) const M name = __VA_ARGS__;
#define FTN(name, ...) t.add(QStringLiteral(#name), __VA_ARGS__);
#define FTN_DIRECT(name, ...) t.addDirect(QStringLiteral(#name), __VA_ARGS__);
#include "printer/FtnCatalogue.inc"
#undef FTN_SHARED
#undef FTN
#undef FTN_DIRECT
  return t;
}

// Built once on first use and never changed, so any thread may read it.
const Table& TheTable() {
  static const Table table = Build();
  return table;
}

QString DirectList(const QString& name) {
  return TheTable().direct.value(name);
}

// The lists tests stand in; the flag keeps the ordinary lookup free of the lock.
std::atomic<bool> gTestListsSet{false};
std::mutex gTestListsLock;
QHash<QString, QString>& TestLists() {
  static QHash<QString, QString> lists;
  return lists;
}

}  // namespace

QStringList FtnCatalogueNames() {
  QStringList names;
  for (const auto& row : TheTable().rows) names << row.first;
  return names;
}

bool FtnFindModelList(const QString& ftnName, QString& modelList) {
  const Table& t = TheTable();
  if (gTestListsSet.load()) {
    std::lock_guard<std::mutex> guard(gTestListsLock);
    const auto stand = TestLists().constFind(ftnName);
    if (stand != TestLists().constEnd() && t.rowOf.contains(ftnName)) {
      modelList = *stand;
      return true;
    }
  }
  const auto it = t.rowOf.constFind(ftnName);
  if (it == t.rowOf.constEnd()) {
    modelList.clear();
    return false;
  }
  modelList = t.rows[size_t(*it)].second;
  return true;
}

void SetFtnModelListForTest(const QString& ftnName, const QString& modelList) {
  std::lock_guard<std::mutex> guard(gTestListsLock);
  if (modelList.isEmpty())
    TestLists().remove(ftnName);
  else
    TestLists().insert(ftnName, modelList);
  gTestListsSet = !TestLists().isEmpty();
}

// The direct model lists: one getter per list, declared in the header.
#define FTN_SHARED(name, ...)
#define FTN(name, ...)
#define FTN_DIRECT(name, ...)                      \
  void name(QString& modelList) {                  \
    modelList = DirectList(QStringLiteral(#name)); \
  }
#include "printer/FtnCatalogue.inc"
#undef FTN_SHARED
#undef FTN
#undef FTN_DIRECT
