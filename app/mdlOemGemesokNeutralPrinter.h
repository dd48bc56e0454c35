/*
 * Declares a TOemClass subtype with its own identity step and class name.
 */
#pragma once
#include "app/mdlOemClass.h"

class TGemesokNeutralPrinter : public TOemClass {
 public:
  TGemesokNeutralPrinter();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokNeutralPrinter"; }
};
