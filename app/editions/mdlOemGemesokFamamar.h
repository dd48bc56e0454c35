/*
 * Declares the Famamar profile, which uses the inherited GetPrinterList().
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokFamamar : public TOemClass {
 public:
  TGemesokFamamar();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokFamamar"; }
};
