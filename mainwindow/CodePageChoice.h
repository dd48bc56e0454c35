#pragma once
// The code-page choice of the parameter page for the model now applied: whether the code page is
// read and written at all, the window's code-page table, and what the code-page combo offers.
class TfrmSetTool;

void FillCodePageChoice(TfrmSetTool& form);
