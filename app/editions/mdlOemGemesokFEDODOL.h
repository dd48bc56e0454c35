/*
 * Declares the FEDODOL profile; the base class answers its model list query.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokFEDODOL : public TOemClass {
 public:
  TGemesokFEDODOL();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokFEDODOL"; }
};
