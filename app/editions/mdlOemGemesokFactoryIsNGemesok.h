/*
 * Declares the TGemesokFactoryIsNGemesok profile, whose GetPrinterList() override returns the
 * stored list directly.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokFactoryIsNGemesok : public TOemClass {
 public:
  TGemesokFactoryIsNGemesok();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokFactoryIsNGemesok"; }
};
