/*
 * Keeps the single gConstVar object, which a repeated create leaves in place, and maps its
 * Ethernet switch words.
 */
#include "app/mdlConstVar.h"

TConstVar* gConstVar = nullptr;

void CreateConstVar() {
  if (!gConstVar) gConstVar = new TConstVar;
}

void FreeConstVar() {
  TConstVar* c = gConstVar;
  gConstVar = nullptr;
  delete c;
}

QString TConstVar::MapOnOff(const QString& value) const {
  if (value == EthSwitchOn) return TestEthSwitchOn;
  if (value == EthSwitchOff) return TestEthSwitchOff;
  return value;
}
