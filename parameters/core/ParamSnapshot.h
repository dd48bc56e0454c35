#pragma once
// What an operation of the parameter page works with, and the model lists its items test.
#include <QString>
#include <cstdint>

#include "parameters/core/LengthUnits.h"
#include "printer/ModelLists.h"

// Taken on the UI thread when an operation starts, so that a worker never reads the window's
// globals while the user may change them.
struct TParamSnapshot {
  int generation = 0;  // gCmdGeneration
  int permission = 0;  // gPermissionValue
  uint8_t access = 1;  // gAccessLevel: the key frames' mode byte
  QString model;       // the canonical model name (the session store's)
  QString shownModel;  // the text of the model combo
  bool storeFactoryMode = false;
  bool debug = false;
  bool reprintSupported = false;
  TLengthContext length;
  bool InList(const QString& list) const;
  bool Ftn(const QString& name) const;
  // Generation 1, the plug-in's grant, or one of the item's key-frame models.
  bool KeyPath(const QString& keyModels) const;
};

// The page-2 gate: the second basic-settings tab is read and written for these models.
bool Page2Gate(const TParamSnapshot& context);
