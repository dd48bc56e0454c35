/*
 * Declares a TOemClass subtype with its own identity step and class name.
 */
#pragma once
#include "app/mdlOemClass.h"

class TGemesokLESUKIK : public TOemClass {
 public:
  TGemesokLESUKIK();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokLESUKIK"; }
};
