/*
 * Declares an edition with its own identity and its own printer-list answer.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokProject01 : public TOemClass {
 public:
  TGemesokProject01();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokProject01"; }
};
