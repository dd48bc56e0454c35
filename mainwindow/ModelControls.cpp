#include "mainwindow/ModelControls.h"

#include "app/Replaceable.h"
#include "mainwindow/frm_SetTool.h"

void TModelControls::Apply(TfrmSetTool& form) {
  // The steps of the sequence that the window itself owns, in their order; the rest of the
  // model-dependent controls belong to the unit that replaces this object.
  form.LayoutParameterPage();
  form.ShowDebugSettingsTab();
  form.LayoutTestButtons();
  form.LayoutByLanguage();
}

TModelControls& ModelControls() {
  return Replaceable<TModelControls>::Current();
}

std::unique_ptr<TModelControls> SetModelControls(std::unique_ptr<TModelControls> controls) {
  return Replaceable<TModelControls>::Install(std::move(controls));
}
