#pragma once
// How the program creates its main window, and the printer object's creation that the window's
// start-up makes (replaceable, so that a failed creation can be shown without a broken library).
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

// The window the program runs: the reduced main window when the edition asks for it and it is
// available, else the main window. Shown; the caller owns it.
QWidget* CreateMainWindow();

// Creates the port library's printer object for the model text; returns the library's result.
using PrinterObjectCreator = std::function<int32_t(const QString& model)>;
// Empty: the port layer's own creation. Returns the creator it replaces.
PrinterObjectCreator SetPrinterObjectCreator(PrinterObjectCreator creator);
int32_t CreatePrinterObject(const QString& model);
