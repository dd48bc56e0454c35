/*
 * Declares the FIPOVO profile, which leaves GetPrinterList() to the base class.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokFIPOVO : public TOemClass {
 public:
  TGemesokFIPOVO();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokFIPOVO"; }
};
