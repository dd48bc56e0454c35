#pragma once
// The protocol generation of the printer last detected: 0 none or unknown, 1 parameters by binary
// key frames, 2 parameters by text commands. 0 at start; the model application sets it and the
// pages' own detections refresh it. Workers only read it.
extern int gCmdGeneration;
