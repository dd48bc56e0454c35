/*
 * Answers an operation's model tests from the snapshot's own fields, handing its captured model
 * name to the list and feature lookups.
 */
#include "parameters/core/ParamSnapshot.h"

#include "printer/FTNClass.h"
#include "app/mdlFunction.h"

bool TParamSnapshot::InList(const QString& list) const {
  return IsModelInList(model, list);
}

bool TParamSnapshot::Ftn(const QString& name) const {
  // Filled for the lookup's sake only; its content is dropped.
  QString list;
  return IsFtnSupportedByModel(name, model, list);
}

bool TParamSnapshot::KeyPath(const QString& keyModels) const {
  return generation == 1 || permission == 1 || InList(keyModels);
}

bool Page2Gate(const TParamSnapshot& c) {
  return c.InList(ComSet2TabModels) || c.InList(ComSet2TabExtraModels) ||
         (c.generation == 1 && c.InList(Page2KeyFamilyModels));
}
