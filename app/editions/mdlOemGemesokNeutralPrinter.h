/*
 * Declares an edition that overrides only the identity and class name.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokNeutralPrinter : public TOemClass {
 public:
  TGemesokNeutralPrinter();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokNeutralPrinter"; }
};
