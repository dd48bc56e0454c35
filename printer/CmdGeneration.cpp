/*
 * Holds the one shared generation number, which starts at 0.
 */
#include "printer/CmdGeneration.h"

int gCmdGeneration = 0;
