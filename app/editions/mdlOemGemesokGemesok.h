#pragma once
#include "app/editions/mdlOemClass.h"

// The maker's whole range, in the order the model combo shows it.
QStringList GemesokRange();

class TGemesokGemesok : public TOemClass {
 public:
  TGemesokGemesok();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokGemesok"; }
};
