#pragma once
// Makes the real Qt dialogs the boxes' default (the box sink stays replaceable for tests).
#include "app/BoxSink.h"

void InstallDialogBoxes();
