#pragma once
// The USB port chooser (TForm21), created hidden at start-up by the system page's unit. The port
// button of the main window shows it modally through this entry, handing it the shown model name
// under which the chosen port is saved; an empty entry means the chooser does not exist yet and the
// button does nothing for the USB kind.
#include <QString>
#include <functional>

extern std::function<void(const QString& portConfigName)> gShowUsbPortChooser;
