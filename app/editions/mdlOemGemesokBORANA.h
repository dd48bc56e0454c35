/*
 * Declares the BORANA profile, whose own GetPrinterList() returns the stored list.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokBORANA : public TOemClass {
 public:
  TGemesokBORANA();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokBORANA"; }
};
