/*
 * Declares an edition that leaves the printer list to TOemClass.
 */
#pragma once
#include "app/editions/mdlOemClass.h"

class TGemesokVIVUZAR : public TOemClass {
 public:
  TGemesokVIVUZAR();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokVIVUZAR"; }
};
