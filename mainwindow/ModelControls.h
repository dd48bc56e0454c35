#pragma once
// The model-dependent controls of the main window: after the model application has settled the
// names, the port and the protocol generation, this object shows, hides, enables and fills the
// controls of every page for the model, in its own order. It is replaceable: the unit of the
// model-dependent controls installs its object; the default one runs only the three steps of the
// sequence that the window owns (the parameter page's layout, the debug settings tab and the
// layout by language).
//
// Inside its sequence it calls TfrmSetTool::LoadFactoryDefaultSettings (the factory-mode default
// settings) and UpdateModelInSecondList (mdlModelDetect.h) where their turn comes.
#include <memory>

class TfrmSetTool;

class TModelControls {
 public:
  virtual ~TModelControls() = default;
  virtual void Apply(TfrmSetTool& form);
};

// The object in use (the default until one is installed).
TModelControls& ModelControls();
// Installs an object (null: the default again); returns the one it replaces.
std::unique_ptr<TModelControls> SetModelControls(std::unique_ptr<TModelControls> controls);
