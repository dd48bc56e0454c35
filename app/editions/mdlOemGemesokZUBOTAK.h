/*
 * Declares an edition that overrides the identity step of TOemClass.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokZUBOTAK : public TOemClass {
 public:
  TGemesokZUBOTAK();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokZUBOTAK"; }
};
