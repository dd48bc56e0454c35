/*
 * Declares the Dugamun profile, which inherits its model list query.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokDugamun : public TOemClass {
 public:
  TGemesokDugamun();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokDugamun"; }
};
