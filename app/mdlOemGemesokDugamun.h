/*
 * Declares a TOemClass subtype with its own identity step and class name.
 */
#pragma once
#include "app/mdlOemClass.h"

class TGemesokDugamun : public TOemClass {
 public:
  TGemesokDugamun();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokDugamun"; }
};
