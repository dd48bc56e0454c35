#pragma once
// The table of the parameter page's groups. A group's reader and writer (parameters/core) walk its
// items; they reach the page's controls through the page, which is their surface.
#include <QList>
#include <QString>
#include <functional>

#include "parameters/core/BasicRows.h"
#include "parameters/core/ParamItems.h"

class TParamPage;

// The page a reader or writer of a group on the main window fills.
TParamPage& PageOf(const TItemReader& r);
TParamPage& PageOf(const TItemWriter& w);

// One group of the parameter page: its gates and its reader and writer.
struct TParamGroup {
  QString name;
  std::function<bool(const TParamSnapshot&)> readGate;
  std::function<bool(const TParamSnapshot&)> writeGate;  // write-all
  std::function<bool(const TParamSnapshot&)> setGate;    // the tab's own set button
  std::function<bool(TItemReader&)> read;               // true when every item read succeeded
  std::function<void(TItemWriter&)> write;
  // Inputs checked before anything of a write goes out (optional); false: the check showed its
  // message and nothing is sent.
  std::function<bool(TParamPage&, const TParamSnapshot&)> check;
  int readButton = 0;  // 22, 24, ..., 40
  int setButton = 0;   // 23, 25, ..., 41
  int readOrder = 0;   // place in the read-all order (1 to 10)
  int writeOrder = 0;  // place in the write-all order (1 to 10)
  bool fillSpeedsFirst = false;
  bool reappliesModel = true;  // a per-tab read applies the model again first
  // In debug mode a failed read of this group shows its detail in the test box and counts as read.
  bool debugTestBox = false;
};

// The groups that exist, in no order; the engine sorts them. Later groups register themselves here.
QList<TParamGroup>& ParamGroupTable();
void RegisterParamGroup(TParamGroup group);
