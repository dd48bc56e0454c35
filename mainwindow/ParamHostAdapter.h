#pragma once
// The main window's side of the parameter page: what the page asks of the window (parameters/ParamHost.h).
#include <memory>

#include "parameters/ParamHost.h"

class TfrmSetTool;

std::unique_ptr<TParamHost> MakeParamHost(TfrmSetTool& form);
