/*
 * Declares the KARELA profile, which does not override the model list query.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokKARELA : public TOemClass {
 public:
  TGemesokKARELA();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokKARELA"; }
};
