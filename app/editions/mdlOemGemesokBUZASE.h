/*
 * Declares the BUZASE profile, which keeps the base class's GetPrinterList().
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokBUZASE : public TOemClass {
 public:
  TGemesokBUZASE();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokBUZASE"; }
};
