/*
 * Declares an edition; ClassName returns a literal that callers must not free.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokPifageNeutral : public TOemClass {
 public:
  TGemesokPifageNeutral();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokPifageNeutral"; }
};
