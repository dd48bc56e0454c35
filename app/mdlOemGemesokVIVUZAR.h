/*
 * Declares a TOemClass subtype with its own identity step and class name.
 */
#pragma once
#include "app/mdlOemClass.h"

class TGemesokVIVUZAR : public TOemClass {
 public:
  TGemesokVIVUZAR();
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokVIVUZAR"; }
};
