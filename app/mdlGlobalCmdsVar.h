#pragma once
// The command-set object: it holds nothing yet; it exists from start-up to shutdown.
class TGlobalCmdsVar {
 public:
  TGlobalCmdsVar() = default;
};

void CreateGlobalCmdsVar();
void FreeGlobalCmdsVar();
