/*
 * Declares the Kotugi_Fafumen profile, which derives from TOemClass directly, not from
 * TGemesokKotugi.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokKotugi_Fafumen : public TOemClass {
 public:
  TGemesokKotugi_Fafumen();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokKotugi_Fafumen"; }
};
