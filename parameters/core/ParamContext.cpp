/*
 * Tests an operation's captured model, generation and permission against model lists to decide
 * which path and tab apply.
 */
#include "parameters/core/ParamContext.h"

#include "printer/FTNClass.h"
#include "app/mdlFunction.h"

bool TParamContext::InList(const QString& list) const {
  return IsModelInList(model, list);
}

bool TParamContext::Ftn(const QString& name) const {
  QString list;
  return IsFtnSupportedByModel(name, model, list);
}

bool TParamContext::KeyPath(const QString& keyModels) const {
  return generation == 1 || permission == 1 || InList(keyModels);
}

// Page2KeyFamilyModels count only with generation 1; permission 1 does not open the gate.
bool Page2Gate(const TParamContext& c) {
  return c.InList(ComSet2TabModels) || c.InList(ComSet2TabExtraModels) ||
         (c.generation == 1 && c.InList(Page2KeyFamilyModels));
}
