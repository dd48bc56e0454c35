/*
 * Declares an edition that keeps the inherited printer-list answer.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokSELEPA : public TOemClass {
 public:
  TGemesokSELEPA();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokSELEPA"; }
};
