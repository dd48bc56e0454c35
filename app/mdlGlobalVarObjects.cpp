// Creating and freeing the helper object and the keyword constants.
#include "app/mdlConstVar.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"

void CreateGlobalFunc() {
  if (!gGlobalFunc) gGlobalFunc = new TGlobalFunc();
}

void CreateConstVar() {
  if (!gConstVar) gConstVar = new TConstVar();
}

void FreeGlobalFunc() {
  TGlobalFunc* doomed = gGlobalFunc;
  gGlobalFunc = nullptr;
  delete doomed;
}

void FreeConstVar() {
  TConstVar* doomed = gConstVar;
  gConstVar = nullptr;
  delete doomed;
}
