/*
 * Answers feature and list questions for one model's names; a set ftn replaces the feature-table
 * lookup entirely, and ShownIn tests the combo text.
 */
#include "printer/ModelRuleInput.h"

#include "app/mdlFunction.h"
#include "printer/FTNClass.h"

bool TModelRuleInput::Ftn(const QString& ftnName) const {
  if (ftn) return ftn(ftnName);
  QString list;
  return IsFtnSupportedByModel(ftnName, canonical, list);
}

bool TModelRuleInput::In(const QString& list) const {
  return IsModelInList(canonical, list);
}

bool TModelRuleInput::ShownIn(const QString& list) const {
  return IsModelInList(shown, list);
}
