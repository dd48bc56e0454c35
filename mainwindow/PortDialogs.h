#pragma once
// The port dialogs the program creates hidden at start-up (serial, parallel, TCP/IP, and the USB
// port chooser). The port button of the main window shows them modally through these entries, each
// handed the shown model name under which the chosen port is saved. Whoever creates the dialogs
// fills the entries; an empty entry means that dialog does not exist and the button does nothing.
#include <QString>
#include <functional>

class QWidget;

struct TPortDialogs {
  std::function<void(const QString& prefix)> ShowRS232;     // TfrmRS232Set.SetLastPortPrefix, modal
  std::function<void(const QString& prefix)> ShowLPT;       // TfrmLPTSet.SetLastPortPrefix, modal
  std::function<void(const QString& prefix)> ShowNet;       // TfrmNetSet.SetLastPortPrefix, modal
  std::function<void(const QString& name)> ShowUsbChooser;  // TForm21.SetPortConfigName, modal
  // The developer byte-to-text window (TfrmByte2Str), created once; the session store keeps it.
  std::function<QWidget*()> CreateByte2Str;
};

extern TPortDialogs gPortDialogs;
