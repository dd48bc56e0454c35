/*
 * Declares the Mukonur profile, whose model list query depends on PrinterListUse.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokMukonur : public TOemClass {
 public:
  TGemesokMukonur();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokMukonur"; }
};
