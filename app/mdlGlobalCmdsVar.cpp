/*
 * Creates and frees the one shared command-set object, tolerating repeated calls of either.
 */
#include "app/mdlGlobalCmdsVar.h"

#include "app/mdlGlobalVar.h"

void CreateGlobalCmdsVar() {
  if (!gGlobalCmdsVar) gGlobalCmdsVar = new TGlobalCmdsVar();
}

void FreeGlobalCmdsVar() {
  TGlobalCmdsVar* doomed = gGlobalCmdsVar;
  gGlobalCmdsVar = nullptr;
  delete doomed;
}
