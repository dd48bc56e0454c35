#pragma once
// The model-dependent controls of the main window: after the model application has settled the
// names, the port and the protocol generation, this object shows, hides, enables and fills the
// controls of every page for the model, in one fixed order (later steps may undo earlier ones, so
// the order is part of the behaviour). Each page applies its own rules to its own controls; this
// sequence holds only the order of the calls and the window's own controls. It is replaceable so
// that a test can watch the sequence.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "printer/ModelRuleInput.h"

class TfrmSetTool;

// The facts of the model now applied: the combo's names, gCmdGeneration, the store's factory
// switch, the debug switches and the plug-in's permission.
TModelRuleInput CurrentModelRuleInput(const TfrmSetTool& form);

// The whole sequence for the given facts.
void ApplyModelControls(TfrmSetTool& form, const TModelRuleInput& facts);


class TModelControls {
 public:
  virtual ~TModelControls() = default;
  // ApplyModelControls with the current facts.
  virtual void Apply(TfrmSetTool& form);
};

// The object in use (the default until one is installed).
TModelControls& ModelControls();
// Installs an object (null: the default again); returns the one it replaces.
std::unique_ptr<TModelControls> SetModelControls(std::unique_ptr<TModelControls> controls);
