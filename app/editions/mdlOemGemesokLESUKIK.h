/*
 * Declares the LESUKIK profile, with GetPrinterList() inherited from the base class.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokLESUKIK : public TOemClass {
 public:
  TGemesokLESUKIK();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokLESUKIK"; }
};
