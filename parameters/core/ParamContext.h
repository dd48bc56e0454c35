#pragma once
// What an operation of the parameter page works with, and the model lists its items test.
#include <QString>
#include <cstdint>

#include "parameters/core/LengthUnits.h"
#include "printer/ModelLists.h"

// Taken on the UI thread when an operation starts, so that a worker never reads the window's
// globals while the user may change them.
struct TParamContext {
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

// The engine's and the basic tabs' names for lists of the model table (printer/ModelLists.h).
namespace ParamModels {
inline const QString& Page2Family = CompactModels;
inline const QString& Page2Group = ComSet2TabModels;
inline const QString& Page2Extra = ComSet2TabExtraModels;
inline const QString& Page2Key = Page2KeyFamilyModels;
inline const QString& NoDpl = DplTabHiddenModels;
inline const QString& Legacy = FirstFamilyWithEmptyModels;
inline const QString& NoSerial = SerialTabHiddenModels;
inline const QString& IPv6 = IPv6TabModels;
inline const QString& PrintModeKey = PrintModeKeyModels;
inline const QString& LegacyPrintMode = FirstFamilyModels;
inline const QString& DetectCount = Page2DetectCountModels;
inline const QString& NetPort = Page2NetPortModels;
inline const QString& RfidMileage = Page2RfidMileageModels;
inline const QString& PrintWidth = PrintWidthFamilyModels;
inline const QString& LabelWidth = LabelWidthFamilyModels;
inline const QString& HeatTime = Page2HeatTimeModels;
inline const QString& X137 = KeyFrameOnlyModels;
inline const QString& Zn115 = Zn115PlusModels;
inline const QString& NoTearOffWrite = TearOffReadOnlyModels;
inline const QString& Tt3289z = RussianDensityCaptionModels;
}  // namespace ParamModels

// The page-2 gate: the second basic-settings tab is read and written for these models.
bool Page2Gate(const TParamContext& context);
