/*
 * Puts the record back to its starting values, which construction also uses.
 */
#include "printer/mdlDevData.h"

void TDevData::Reset() {
  Status = 0;
  Text.clear();
  Number = 0;
  Version = QStringLiteral("1.0.0.0");
}
