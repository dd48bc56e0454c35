#pragma once
// How the program creates its main window. The printer object's creation that the window's start-up
// makes, and its replacement for tests (SetPrinterObjectCreator), are the port layer's
// (printer/mdlPort.h).

class QWidget;

// The window the program runs: the reduced main window when the edition asks for it and it is
// available, else the main window. Shown; the caller owns it.
QWidget* CreateMainWindow();
