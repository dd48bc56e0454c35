/*
 * Declares an edition that replaces the printer-list and identity steps of TOemClass.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokQS10 : public TOemClass {
 public:
  TGemesokQS10();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokQS10"; }
};
