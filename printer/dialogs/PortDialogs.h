#pragma once
// What the three port dialogs share: their window style, their icon and what confirming one does
// with the new port descriptor.
#include <QPointer>
#include <QString>

class QDialog;
class QWidget;
class TfrmLPTSet;
class TfrmNetSet;
class TfrmRS232Set;

// The section of the serial-port defaults in the registry stand-in, and its file in the user's
// data folder (written only; nothing reads it back).
inline constexpr const char* kPortDefaultsSection = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Ports";
inline constexpr const char* kPortDefaultsFile = "HKEY_LOCAL_MACHINE.ini";

namespace portdialog {

// Fixed single border with only a close box; centred on the owner when shown.
void SetDialogStyle(QDialog* dialog);
// The window icon from "icon/icon16.ico" in the program folder (none when the file is missing).
void LoadIcon(QDialog* dialog);
// The descriptor becomes the current port of the port layer and of the device channel, and is
// saved under the printer's key in section "SysPm_LastPrtPort". The port is not closed.
void StoreAndSave(const QString& descriptor, const QString& lastPortPrefix);
// Resets the port layer's open flag, so that the next guarded open opens the new descriptor.
void ResetOpenFlag();

}  // namespace portdialog

// The registry stand-in's file: the user's data folder of the global state + kPortDefaultsFile;
// empty without the global state.
QString PortDefaultsFilePath();

// The three dialogs, created hidden at start-up with the main window as owner (which frees them
// with itself; the pointers then read empty).
extern QPointer<TfrmLPTSet> frmLPTSet;
extern QPointer<TfrmNetSet> frmNetSet;
extern QPointer<TfrmRS232Set> frmRS232Set;
// In this order: parallel, TCP/IP, serial. Nothing for a dialog that exists.
void CreatePortDialogs(QWidget* owner);
void FreePortDialogs();
