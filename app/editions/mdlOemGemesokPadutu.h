/*
 * Declares an edition that also answers for its printer list itself.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokPadutu : public TOemClass {
 public:
  TGemesokPadutu();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokPadutu"; }
};
