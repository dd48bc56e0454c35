#include "mainwindow/ModelControls.h"

#include "app/Replaceable.h"

void TModelControls::Apply(TfrmSetTool&) {}

TModelControls& ModelControls() {
  return Replaceable<TModelControls>::Current();
}

std::unique_ptr<TModelControls> SetModelControls(std::unique_ptr<TModelControls> controls) {
  return Replaceable<TModelControls>::Install(std::move(controls));
}
