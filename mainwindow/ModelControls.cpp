#include "mainwindow/ModelControls.h"

void TModelControls::Apply(TfrmSetTool&) {}

namespace {

std::unique_ptr<TModelControls>& Slot() {
  static std::unique_ptr<TModelControls> slot = std::make_unique<TModelControls>();
  return slot;
}

}  // namespace

TModelControls& ModelControls() {
  return *Slot();
}

std::unique_ptr<TModelControls> SetModelControls(std::unique_ptr<TModelControls> controls) {
  std::unique_ptr<TModelControls> previous = std::move(Slot());
  Slot() = controls ? std::move(controls) : std::make_unique<TModelControls>();
  return previous;
}
