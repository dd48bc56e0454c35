#include "app/StartupHooks.h"

// Filled by the composition root before the start-up steps run; the core reaches the later
// libraries only through it.
StartupHooks gStartupHooks;
