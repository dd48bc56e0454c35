#pragma once
// The firmware-version check on the main window's firmware page: its buttons, the check itself,
// the version dialog, and the check at start when the system options ask for it.
class TfrmSetTool;

namespace fwcheck {

// Creates the page's check buttons, the current-version label and the support note in the check
// group, and connects the buttons. Runs once, before the window's texts are applied.
void AttachMainWindowCheck(TfrmSetTool& form);
// The main window's online check (the group's button).
void btnChkPrtFwVerClick(TfrmSetTool& form);
// The version dialog for the shown model.
void btnCheckPrtFwVerClick(TfrmSetTool& form);
// With "check at start" on and the plug-in's grant: the latest version is looked up for the model
// the start-up applied; a newer one is announced in the new-version dialog.
void CheckFirmwareAtStart(TfrmSetTool& form);

}  // namespace fwcheck
