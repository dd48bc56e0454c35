#pragma once
// Per-model feature questions ("does model M have feature F?"), the model lists asked without a
// feature name, the capability object and the printer-name mapping to canonical model names.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <mutex>

#include "printer/FtnCatalogue.h"

// The model that questions without an explicit model answer for. The UI thread writes it when a
// model is applied; workers read it, so every access takes the lock.
class TFtnModelText {
 public:
  TFtnModelText& operator=(const QString& model);
  operator QString() const { return value(); }
  QString value() const;

 private:
  mutable std::mutex lock_;
  QString model_;
};
extern TFtnModelText gCurrentFtnModel;

// True when the feature's list holds "," + model + "," (exact, case-sensitive). modelList receives
// the feature's list, or the empty text for an unknown name. Nothing is cached.
bool IsFtnSupportedByModel(const QString& ftnName, const QString& model, QString& modelList);
// The same question for the model in gCurrentFtnModel, read at the time of the call.
bool IsFtnSupported(const QString& ftnName, QString& modelList);
// IsFtnSupported for callers that do not want the feature's list.
bool FeatureSupported(const QString& ftnName);

// Maps a shown or reported printer name to the canonical model name that the model lists hold:
// an OEM alias gives its base model, any other name stays; then the command plug-in may rename it.
// kind (1: the model box, 2: an entry of the model list) takes no part in the result.
void MapPrinterName(const QString& printerName, int kind, QString& canonicalName);

// The command plug-in's printer-name transform: true and the mapped text when it mapped the name.
// Unset (the default) it answers false. Returns the hook it replaces.
using TransformPrtNameHook = std::function<bool(const QString& printerName, QString& mappedName)>;
TransformPrtNameHook SetTransformPrtNameHook(TransformPrtNameHook hook);

// Capability object for one model: whether it has a ribbon setting and screen files.
class TFTNClass {
 public:
  TFTNClass();  // both flags true, model empty, until SetModel runs
  virtual ~TFTNClass() = default;
  TFTNClass(const TFTNClass&) = delete;
  TFTNClass& operator=(const TFTNClass&) = delete;

  QString GetModel() const { return Model; }
  void SetModel(const QString& model);  // stores the model, then Refresh
  virtual void Refresh();

  QString Model;
  quint8 IsRibbon;
  quint8 IsScreenFile;
};

class TFTNBaseHn9z : public TFTNClass {
 public:
  TFTNBaseHn9z();  // the model "hN9Z"
};

class TFTNHn9z : public TFTNBaseHn9z {};
