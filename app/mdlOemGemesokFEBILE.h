/*
 * Declares a TOemClass subtype with its own identity step and class name.
 */
#pragma once
#include "app/mdlOemClass.h"

class TGemesokFEBILE : public TOemClass {
 public:
  TGemesokFEBILE();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokFEBILE"; }
};
