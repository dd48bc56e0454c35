/*
 * Declares the FEBILE profile, which overrides the identity but not GetPrinterList().
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokFEBILE : public TOemClass {
 public:
  TGemesokFEBILE();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokFEBILE"; }
};
