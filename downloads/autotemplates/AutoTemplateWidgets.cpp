/*
 * Lets the auto-template service read and change a page's list and switch button through plain
 * calls. Each call goes straight to the widgets, so nothing is stored here but the two captions.
 * The widgets are not owned and must outlive the view.
 */
#include "downloads/autotemplates/AutoTemplateWidgets.h"

#include <QListWidget>
#include <QPushButton>
#include <utility>

TAutoTemplateWidgets::TAutoTemplateWidgets(QListWidget* list, QPushButton* switchButton, QString switchOn,
                                           QString switchOff)
    : list_(list), switch_(switchButton), switchOn_(std::move(switchOn)), switchOff_(std::move(switchOff)) {}

int TAutoTemplateWidgets::Count() const {
  return list_->count();
}

QString TAutoTemplateWidgets::Name(int row) const {
  const QListWidgetItem* item = list_->item(row);
  return item ? item->text() : QString();
}

int TAutoTemplateWidgets::SelectedRow() const {
  const int row = list_->currentRow();
  return row >= 0 && list_->currentItem() && list_->currentItem()->isSelected() ? row : -1;
}

void TAutoTemplateWidgets::ShowNames(const QStringList& names) {
  list_->clear();
  list_->addItems(names);
}

void TAutoTemplateWidgets::RemoveRow(int row) {
  // takeItem hands the item over to the caller, hence the delete; a row outside the list gives
  // null, which delete ignores.
  delete list_->takeItem(row);
}

void TAutoTemplateWidgets::AddName(const QString& name) {
  list_->addItem(name);
}

QString TAutoTemplateWidgets::SwitchCaption() const {
  return switch_->text();
}

void TAutoTemplateWidgets::ShowSwitchCaption(const QString& caption) {
  switch_->setText(caption);
}
