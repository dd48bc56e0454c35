/*
 * Declares an edition; its constructor supplies the values, InitIdentity the identity.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokTirufu : public TOemClass {
 public:
  TGemesokTirufu();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokTirufu"; }
};
