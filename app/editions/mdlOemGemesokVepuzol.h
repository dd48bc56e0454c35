/*
 * Declares an edition whose values are set in its constructor.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokVepuzol : public TOemClass {
 public:
  TGemesokVepuzol();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokVepuzol"; }
};
