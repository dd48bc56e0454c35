#pragma once
// What the files of the main window share: the firmware-check permission, the edition profile, the
// device channel, the version text of the caption and the waiting panel over the window. Internal to
// the main window's files. The language file's text, the model and the debug-mode test are
// LangFileText (app/LangRoutines.h), AppliedModel (printer/mdlKotugiVar.h) and DebugModeOn
// (app/mdlGlobalVar.h).
#include <QScopeGuard>
#include <QString>

#include "app/LangRoutines.h"
#include "app/mdlGlobalVar.h"
#include "app/editions/mdlOemClass.h"
#include "printer/ModelLists.h"
#include "printer/mdlKotugiVar.h"

class QWidget;
class TDevPrt;

namespace shell {

// The permission that shows the printer-firmware check.
inline const QString kPermFwVersionCheck = QStringLiteral("8523863384");

// An information line for the user.
inline void Info(const QString& text) {
  if (gGlobalVar) gGlobalVar->ShowInfo(text);
}

// The edition profile; null before the global state has one.
inline TOemClass* Edition() {
  return gGlobalVar ? gGlobalVar->EditionProfile.get() : nullptr;
}

// The session store's device channel; null when there is none.
inline TDevPrt* DeviceChannel() {
  return gKotugiVar ? gKotugiVar->DevPrt : nullptr;
}

// The version of the window caption: the edition's own when it sets one, else the language file's.
inline QString CaptionVersionText() {
  const TOemClass* edition = Edition();
  if (edition && edition->VersionUse == 1) return edition->Version;
  return ReadLangString(gLangFileName, QString::fromLatin1(kLangSectionGlobal), QStringLiteral("_Version"));
}

// The waiting panel (430 wide) over the window, or a new text on it.
inline void ShowWaitingPanel(QWidget* form, QWidget* panel, const QString& text) {
  if (gGlobalVar) gGlobalVar->ShowNotice(form, panel, 430, text);
}

// The waiting panel while the work of the scope runs; hidden again when it ends, also by an error.
[[nodiscard]] inline auto WaitingPanelScope(QWidget* form, QWidget* panel, const QString& text) {
  ShowWaitingPanel(form, panel, text);
  return qScopeGuard([] {
    if (gGlobalVar) gGlobalVar->HideNotice();
  });
}

}  // namespace shell
