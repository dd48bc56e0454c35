/*
 * Declares an edition with its own identity and class name.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokVASAMEL : public TOemClass {
 public:
  TGemesokVASAMEL();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokVASAMEL"; }
};
