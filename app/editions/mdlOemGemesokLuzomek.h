/*
 * Declares the Luzomek profile, which relies on the base GetPrinterList().
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokLuzomek : public TOemClass {
 public:
  TGemesokLuzomek();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokLuzomek"; }
};
