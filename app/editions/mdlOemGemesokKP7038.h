/*
 * Declares the KP7038 profile; GetPrinterList() stays the base class's.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokKP7038 : public TOemClass {
 public:
  TGemesokKP7038();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokKP7038"; }
};
