/*
 * Declares an edition with its own values, identity and name.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokRokako : public TOemClass {
 public:
  TGemesokRokako();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokRokako"; }
};
