// The page as the surface its groups' readers and writers fill: controls found by their names on
// the window, read and set as the user would see them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "parameters/NetworkGroups.h"
#include "parameters/ParamPage.h"

// The cast is to a reference, so a surface that is not a TParamPage throws std::bad_cast; callers
// get no null to test.
TParamPage& PageOf(const TItemReader& r) {
  return dynamic_cast<TParamPage&>(r.Surface());
}

TParamPage& PageOf(const TItemWriter& w) {
  return dynamic_cast<TParamPage&>(w.Surface());
}

QObject* TParamPage::Control(const QString& name) {
  // The parameter tabs first: a dialog of the window may hold a control of the same name.
  if (QWidget* tabs = Shell().stbSS)
    if (QWidget* w = tabs->findChild<QWidget*>(name)) return w;
  // Reaches what lies outside the tab box, such as the button row, and serves alone when there is
  // no tab box. Null when no widget has the name.
  return form_.findChild<QWidget*>(name);
}

bool TParamPage::BoxTicked(const QString& box) {
  const QCheckBox* b = form_.findChild<QCheckBox*>(box);
  // A box that does not exist counts as not ticked.
  return b && b->isChecked();
}

QString TParamPage::Caption(const QObject* label) {
  const auto* l = qobject_cast<const QLabel*>(label);
  return l ? l->text() : QString();
}

// Null and other kinds of control give an empty string, which a caller cannot tell from an empty
// edit.
QString TParamPage::Text(const QObject* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  return {};
}

void TParamPage::SetText(QObject* edit, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(edit)) e->setText(text);
}

int TParamPage::Index(const QObject* combo) {
  const auto* c = qobject_cast<const QComboBox*>(combo);
  // -1 stands both for a combo with no choice and for something that is not a combo.
  return c ? c->currentIndex() : -1;
}

int TParamPage::Count(const QObject* combo) {
  const auto* c = qobject_cast<const QComboBox*>(combo);
  return c ? c->count() : 0;
}

void TParamPage::SetIndex(QObject* combo, int index) {
  if (auto* c = qobject_cast<QComboBox*>(combo)) c->setCurrentIndex(index);
}

// Compares whole texts; with caseBlind "AUTO" also finds "Auto". When nothing matches, the present
// choice stays and the result is false.
bool TParamPage::SelectText(QObject* combo, const QString& text, bool caseBlind) {
  auto* c = qobject_cast<QComboBox*>(combo);
  if (!c) return false;
  const int found = caseBlind ? c->findText(text, Qt::MatchFixedString) : c->findText(text);
  if (found < 0) return false;
  c->setCurrentIndex(found);
  return true;
}

void TParamPage::Follow(const QObject* control) {
  // Needed for more than safety of the calls: a null control would compare equal to any combo
  // pointer that is null and run its handler.
  if (!control) return;
  if (control == c.cmbZPrintMode) {
    cmbZPrintModeChange();
  } else if (control == c.cmbPaperSensor) {
    // The enabling rules follow the paper type; the sensor read from the printer stays chosen.
    bool& autoSelect = host_->SensorAutoSelect();
    // autoSelect refers to the host's own flag, so the handler called next already sees it
    // cleared.
    autoSelect = false;
    cmbPaperSensorChange();
    autoSelect = true;
  } else if (control == c.cmbProtocol) {
    UpdateDensityRange();
  } else if (TNetworkGroups* net = TNetworkGroups::Of(*this)) {
    if (control == net->c.cmbDHCP.data()) net->cmbDHCPChange();
    if (control == net->c.cmbWifiMode.data()) net->cmbWifiModeChange();
    if (control == net->c.cmbWifiDhcp.data()) net->cmbWifiDhcpChange();
  }
}

bool TParamPage::Shown(const QObject* control) {
  const auto* w = qobject_cast<const QWidget*>(control);
  // Looks at the control's own visibility within its parent, so a control on a tab that is not in
  // front still counts as shown.
  return w && w->isVisibleTo(w->parentWidget());
}

bool TParamPage::Enabled(const QObject* control) {
  const auto* w = qobject_cast<const QWidget*>(control);
  // Unlike Shown this takes in the parents: a control inside a disabled parent is not enabled.
  return w && w->isEnabled();
}

QString TParamPage::PrinterLangToUiName(const QString& name) {
  return host_->PrinterLangToUiName(name);
}

QString TParamPage::UiLangToPrinterName(const QString& name) {
  return host_->UiLangToPrinterName(name);
}
