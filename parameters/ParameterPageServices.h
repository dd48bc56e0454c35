#pragma once
// The parameter page's own services, installed by the program in place of the default ones
// (SetParameterServices): every call goes to the page of the window it names.
#include <memory>

#include "parameters/ParameterServices.h"

std::unique_ptr<TParameterServices> MakeParameterPageServices();
