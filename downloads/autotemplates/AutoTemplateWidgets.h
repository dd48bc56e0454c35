#pragma once
// The auto-template list and the switch button of a page, as the auto-template service sees them
// (downloads/xfer/AutoTemplates.h). Made for one press, with the captions the page shows now.
#include <QString>

#include "downloads/xfer/AutoTemplates.h"

class QListWidget;
class QPushButton;

class TAutoTemplateWidgets final : public TAutoTemplateView {
 public:
  // switchOn: the caption shown while the mode is off; switchOff: while it is on.
  TAutoTemplateWidgets(QListWidget* list, QPushButton* switchButton, QString switchOn, QString switchOff);

  int Count() const override;
  QString Name(int row) const override;
  // A row counts as selected when it is the current one and its item is selected.
  int SelectedRow() const override;
  void ShowNames(const QStringList& names) override;
  void RemoveRow(int row) override;
  void AddName(const QString& name) override;
  QString SwitchCaption() const override;
  void ShowSwitchCaption(const QString& caption) override;
  QString SwitchOnCaption() const override { return switchOn_; }
  QString SwitchOffCaption() const override { return switchOff_; }

 private:
  QListWidget* list_;
  QPushButton* switch_;
  QString switchOn_;
  QString switchOff_;
};
