/*
 * Declares the MESAMIS profile, which overrides only identity and class name.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokMESAMIS : public TOemClass {
 public:
  TGemesokMESAMIS();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokMESAMIS"; }
};
