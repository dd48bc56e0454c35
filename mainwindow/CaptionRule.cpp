#include "mainwindow/CaptionRule.h"

#include <QMenu>
#include <QWidget>

using Then = TCaptionThen;

const std::vector<TCaptionRow>& CaptionRuleRows() {
  static const std::vector<TCaptionRow> rows = {
      // Printer panel: printer information and state.
      {"lblPrinter", "Label15"},
      {"grbPrinterInfo", "grbPrinterInfo"},
      {"lblVersion", "lblVersion"},
      {"lblCutTimes", "lblCutTimes"},
      {"lblNo", "lblNO"},
      {"lblPrintLengthUnit", "Label2"},
      {"btnGetPrinterInfo", "btnGetPrinterInfo", Then::ParameterPage},
      // State box.
      {"grbPrinterState", "grbPrinterState"},
      {"btnGetState", "btnGetState"},
      // System page.
      {"btnAbout", "btnAbout"},
      {"btnHelp", "btnHelp"},
      // Names no control of the window carries (the automatic-template frame captions its own).
      {"gpbDLFiles", "gpbDLFiles"},
      {"cmbFileType_1", "lblImage_File"},
      {"cmbFileType_2", "lblTemplate_File"},
      {"cmbFileType_3", "lblAutoTmp_File"},
      // Menus.
      {"btnResetPrinter", "mitemResetPrinter"},
      {"lblDLabelWidth", "mitemPaperWidth"},
      {"Lang_BtParameters", "mitembtParameters"},
  };
  return rows;
}

namespace {

// Whether the object lies on the form itself: not in a hosted frame and not in another window the
// form owns (its dialogs have controls of the same names and captions of their own). Menus count as
// the form's.
bool OnForm(const QObject* object, const QWidget* form, const QList<const QWidget*>& frames) {
  for (const QObject* o = object; o && o != form; o = o->parent()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w) continue;
    if (frames.contains(w)) return false;
    if (w->isWindow() && !qobject_cast<const QMenu*>(w)) return false;
  }
  return true;
}

}  // namespace

QObject* FindFormControl(const QWidget* form, const QString& name, const QList<const QWidget*>& frames) {
  for (QObject* o : form->findChildren<QObject*>(name))
    if (OnForm(o, form, frames)) return o;
  return nullptr;
}
