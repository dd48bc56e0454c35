/*
 * Answers feature and list questions about one model, preferring the injected ftn over the feature
 * table and testing canonical or shown names.
 */
#include "printer/ModelFacts.h"

#include "app/mdlFunction.h"
#include "printer/FTNClass.h"

bool TModelFacts::Ftn(const QString& ftnName) const {
  if (ftn) return ftn(ftnName);
  QString list;
  return IsFtnSupportedByModel(ftnName, canonical, list);
}

bool TModelFacts::In(const QString& list) const {
  return IsModelInList(canonical, list);
}

bool TModelFacts::ShownIn(const QString& list) const {
  return IsModelInList(shown, list);
}
