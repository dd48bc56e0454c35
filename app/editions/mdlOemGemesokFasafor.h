#pragma once
#include "app/editions/mdlOemClass.h"

// The customer's 23 models; with the Real marker four test entries follow.
QStringList FasaforPrinters(bool realMarker);

class TGemesokFasafor : public TOemClass {
 public:
  TGemesokFasafor();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokFasafor"; }
};
