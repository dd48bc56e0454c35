/*
 * Declares an edition with its own identity and class name.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokZN115 : public TOemClass {
 public:
  TGemesokZN115();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokZN115"; }
};
