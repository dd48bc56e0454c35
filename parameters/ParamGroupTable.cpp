// The table of the parameter page's groups: the basic tabs here, the others from their units.
#include "parameters/NetworkGroups.h"
#include "parameters/ParamPage.h"
#include "parameters/PrinterLanguage.h"
#include "parameters/SerialBtGroups.h"

// ---- Groups ----

namespace {

void RegisterBasicGroups(QList<TParamGroup>& table) {
  using C = const TParamSnapshot&;
  TParamGroup page1;
  page1.name = QStringLiteral("page1");
  page1.readGate = [](C c) { return !c.InList(CompactModels); };
  page1.writeGate = [](C) { return true; };  // the items carry their own gates
  page1.setGate = [](C) { return true; };
  page1.read = ReadPage1Params;
  page1.write = WritePage1Params;
  page1.readButton = 22;
  page1.setButton = 23;
  page1.readOrder = 1;
  page1.writeOrder = 1;
  page1.fillSpeedsFirst = true;
  table << page1;

  TParamGroup page2;
  page2.name = QStringLiteral("page2");
  // One predicate serves both gates, so read-all and write-all take or skip this tab together. The
  // tab's own set button is not held to it: its gate below passes for every model.
  page2.readGate = Page2Gate;
  page2.writeGate = Page2Gate;
  page2.setGate = [](C) { return true; };
  page2.read = ReadPage2Params;
  page2.write = WritePage2Params;
  page2.readButton = 24;
  page2.setButton = 25;
  page2.readOrder = 2;
  page2.writeOrder = 2;
  page2.reappliesModel = false;
  table << page2;
}

}  // namespace

QList<TParamGroup>& ParamGroupTable() {
  // Built on the first call, whichever file makes it, so the order of static initialisation does
  // not matter.
  static QList<TParamGroup> table = [] {
    QList<TParamGroup> t;
    RegisterBasicGroups(t);
    RegisterNetworkGroups(t);
    RegisterLanguageGroups(t);
    RegisterSerialBtGroups(t);
    return t;
  }();
  return table;
}

// Going through ParamGroupTable() puts the built-in groups in place before this one is appended.
// Appending can move the list's storage, so hold no reference to a group across this call.
void RegisterParamGroup(TParamGroup group) {
  ParamGroupTable() << std::move(group);
}
