/*
 * Declares the LOMOVI profile, whose GetPrinterList() returns the stored list without a condition.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokLOMOVI : public TOemClass {
 public:
  TGemesokLOMOVI();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokLOMOVI"; }
};
