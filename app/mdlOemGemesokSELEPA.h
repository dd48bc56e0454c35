/*
 * Declares a TOemClass subtype with its own identity step and class name.
 */
#pragma once
#include "app/mdlOemClass.h"

class TGemesokSELEPA : public TOemClass {
 public:
  TGemesokSELEPA();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokSELEPA"; }
};
