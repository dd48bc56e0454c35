// Where the shell calls into the window's other pages and dialogs (function tests, developer
// windows, model-dependent controls). Those pages replace these bodies;
// until they exist each call leaves the window as it is and opens nothing.
#include <QComboBox>

#include "downloads/FontsPage.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParameterServices.h"

void TfrmSetTool::SelectFontId(const QString& fontStore) {
  const int index = fonts_->w.cmbFontID->findText(fontStore, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) fonts_->w.cmbFontID->setCurrentIndex(index);
}

void TfrmSetTool::btnAdvancedSettingsClick() {
  ParameterServices().ShowAdvancedSettings(*this);
}
