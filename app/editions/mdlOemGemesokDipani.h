/*
 * Declares the Dipani profile with overrides for its model list and identity.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokDipani : public TOemClass {
 public:
  TGemesokDipani();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokDipani"; }
};
