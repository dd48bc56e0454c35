/*
 * Answers feature questions by looking a model up in the feature's comma-separated list, and turns
 * printer names into the names those lists use. Questions without a model take a copy of the
 * shared current model under its lock. The capability object asks the same lists once per Refresh
 * and keeps the answers as flags.
 */
#include "printer/FTNClass.h"

#include <memory>

#include "app/ModelNames.h"
#include "platform/blocking/HookSlot.h"

TFtnModelText gCurrentFtnModel;

TFtnModelText& TFtnModelText::operator=(const QString& model) {
  std::lock_guard<std::mutex> guard(lock_);
  model_ = model;
  return *this;
}

QString TFtnModelText::value() const {
  std::lock_guard<std::mutex> guard(lock_);
  return model_;
}

namespace {

// The comma-list rule alone: the capability object asks through it, so it never asks itself.
bool IsInFtnList(const QString& ftnName, const QString& model, QString& modelList) {
  if (!FtnFindModelList(ftnName, modelList)) return false;
  // The commas on both sides make only whole names match: "A1" is not found in ",A10,".
  return modelList.contains(u',' + model + u',');
}

plat::THookSlot<TransformPrtNameHook> gTransformPrtName;

}  // namespace

bool IsFtnSupportedByModel(const QString& ftnName, const QString& model, QString& modelList) {
  modelList.clear();
  QString list;
  if (!FtnFindModelList(ftnName, list)) return false;
  bool supported;
  if (ftnName == FTNNo_IsRibbon && model == QLatin1String("hN9Z")) {
    // This one pair is answered by the capability object, whose constructor has already refreshed
    // its flags through IsInFtnList; if Refresh called this function instead, the two would call
    // each other without end.
    const auto hn9z = std::make_unique<TFTNHn9z>();
    supported = hn9z->IsRibbon != 0;
  } else {
    supported = list.contains(u',' + model + u',');
  }
  modelList = list;
  return supported;
}

bool IsFtnSupported(const QString& ftnName, QString& modelList) {
  return IsFtnSupportedByModel(ftnName, gCurrentFtnModel.value(), modelList);
}

bool FeatureSupported(const QString& ftnName) {
  QString list;
  return IsFtnSupported(ftnName, list);
}

TransformPrtNameHook SetTransformPrtNameHook(TransformPrtNameHook hook) {
  return gTransformPrtName.Swap(std::move(hook));
}

void MapPrinterName(const QString& printerName, int kind, QString& canonicalName) {
  Q_UNUSED(kind);
  canonicalName.clear();
  QString result = printerName;
  for (const AliasPair& pair : AliasPairs()) {
    if (pair.alias == printerName) {
      // The first matching alias wins and its base is not looked up again.
      result = pair.base;
      break;
    }
  }
  const TransformPrtNameHook transform = gTransformPrtName.Get();
  QString mapped;
  // The hook is given the name after the alias step, and its answer counts only when it returns
  // true.
  if (transform && transform(result, mapped) && mapped != result) result = mapped;
  canonicalName = result;
}

TFTNClass::TFTNClass() : IsRibbon(1), IsScreenFile(1) {}

void TFTNClass::SetModel(const QString& model) {
  Model = model;
  Refresh();
}

void TFTNClass::Refresh() {
  QString scratch;
  // A feature name missing from the catalogue gives 0, the same as a model that is not listed.
  IsRibbon = IsInFtnList(FTNNo_IsRibbon, Model, scratch) ? 1 : 0;
  IsScreenFile = IsInFtnList(FTNNo_IsScreenFile, Model, scratch) ? 1 : 0;
}

TFTNBaseHn9z::TFTNBaseHn9z() {
  // During construction the virtual Refresh resolves to the base version, so an override in a
  // derived class would not run here.
  SetModel(QStringLiteral("hN9Z"));
}
