/*
 * Declares the DS139 profile; its model list query is the inherited one.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokDS139 : public TOemClass {
 public:
  TGemesokDS139();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokDS139"; }
};
