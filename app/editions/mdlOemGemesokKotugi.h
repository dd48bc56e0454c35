/*
 * Declares the Kotugi profile and its model list, which the Gemesok edition builds on.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

// The maker's twelve models.
QStringList KotugiRange();

class TGemesokKotugi : public TOemClass {
 public:
  TGemesokKotugi();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokKotugi"; }
};
