/*
 * Shows one pick list in a modal dialog and writes the list back to its file after each change.
 * The opener sets FListKind, and FManufacturer for printer names, before showing the dialog,
 * because FormShow uses them to pick and read the file. Chosen turns the label text into a list
 * and FileOf turns that into a path, both when loading and when saving. A button's handler edits
 * the list widget, SaveList writes what the widget then holds, and the dialog closes.
 */
#include "parameters/PickListEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "parameters/core/ProductionLineRules.h"

// Only builds the controls; captions and items wait for FormShow, as the kind of list isn't known
// yet.
TForm4::TForm4(QWidget* parent, const QString& folder) : QDialog(parent), folder_(folder) {
  setObjectName(QStringLiteral("Form4"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  grpAdd = new QGroupBox(this);
  grpAdd->setObjectName(QStringLiteral("grpAdd"));
  auto* addRow = new QHBoxLayout(grpAdd);
  Edit1 = new QLineEdit(grpAdd);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  btnIPOK = new QPushButton(grpAdd);
  btnIPOK->setObjectName(QStringLiteral("btnIPOK"));
  addRow->addWidget(Edit1, 1);
  addRow->addWidget(btnIPOK);
  layout->addWidget(grpAdd);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // Sorting also decides the file's order, since Items reads the rows from top to bottom and the
  // save functions receive that result.
  ListBox1->setSortingEnabled(true);
  layout->addWidget(ListBox1, 1);
  auto* buttons = new QHBoxLayout();
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button3 = new QPushButton(this);
  Button3->setObjectName(QStringLiteral("Button3"));
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addStretch(1);
  buttons->addWidget(Button3);
  layout->addLayout(buttons);
  resize(360, 380);

  // Each button closes the editor after its action, as the opener refills its combo then.
  ConnectGuarded(btnIPOK, &QPushButton::clicked, "Form4.btnIPOKClick", [this] {
    btnIPOKClick();
    accept();
  });
  // The editor also closes when the handler returned early, for example after a refused deletion.
  // An exception leaving the handler would skip accept.
  ConnectGuarded(Button1, &QPushButton::clicked, "Form4.Button1Click", [this] {
    Button1Click();
    accept();
  });
  ConnectGuarded(Button2, &QPushButton::clicked, "Form4.Button2Click", [this] {
    Button2Click();
    accept();
  });
  ConnectGuarded(Button3, &QPushButton::clicked, "Form4.Button3Click", [this] { accept(); });
}

QStringList TForm4::Items() const {
  QStringList out;
  for (int i = 0; i < ListBox1->count(); ++i) out << ListBox1->item(i)->text();
  return out;
}

// Loading here means that each showing reads the file again.
void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded("Form4.FormShow", [this] { FormShow(); });
}

// Compares with the texts of the current language, so FListKind must hold the label exactly as
// that language gives it. With the text of lblLCDName the first three tests fail and the fourth
// gives Logo, hence kLogoNameFile. A text that matches none means printer names.
TForm4::List TForm4::Chosen() const {
  if (FListKind == LangText(QStringLiteral("lblFactoryName"))) return List::Manufacturer;
  if (FListKind == LangText(QStringLiteral("lblHeadFilmManuFacturerName"))) return List::HeadFilm;
  if (FListKind == LangText(QStringLiteral("lblScreenName"))) return List::Screen;
  if (FListKind == LangText(QStringLiteral("lblLCDName"))) return List::Logo;
  if (FListKind == LangText(QStringLiteral("lblModelName"))) return List::Model;
  return List::PrinterNames;
}

// Plain concatenation: the folder must end in "/", or its last part would run into the file name.
QString TForm4::FileOf(List list) const {
  switch (list) {
    case List::Manufacturer:
      return folder_ + prodline::kManufacturerFile;
    case List::HeadFilm:
      return folder_ + prodline::kHeadFactoryFile;
    case List::Screen:
      return folder_ + prodline::kScreenNameFile;
    case List::Logo:
      return folder_ + prodline::kLogoNameFile;
    case List::Model:
      return folder_ + prodline::kModelListFile;
    case List::PrinterNames:
      return folder_ + prodline::kPrinterListIni;
  }
  return {};
}

void TForm4::FormShow() {
  setWindowTitle(FListKind + QStringLiteral(" ") + LangText(QStringLiteral("lblEdit")));
  grpAdd->setTitle(LangText(QStringLiteral("lblNewAddition")));
  btnIPOK->setText(LangText(QStringLiteral("lblNewAddition")));
  Button1->setText(LangText(QStringLiteral("FormScreen_btnDel")));
  Button2->setText(LangText(QStringLiteral("lblDeleteAll")));
  Button3->setText(LangText(QStringLiteral("FormRTC_btnClose")));
  // The dialog can be shown more than once; without this the items would be appended to those of
  // the last showing.
  ListBox1->clear();
  const List list = Chosen();
  QStringList items = list == List::PrinterNames
                          ? prodline::ReadPrinterNames(FileOf(list), FManufacturer)
                          : prodline::ReadPickList(FileOf(list), prodline::TPickRead::EveryLine);
  // An emptied list is written as one empty line; that line is no item.
  if (!items.isEmpty() && items.front().trimmed().isEmpty()) items.removeFirst();
  // Added after the empty first line is gone, because sorting may move lines and the front would
  // no longer be the file's first.
  ListBox1->addItems(items);
}

void TForm4::btnIPOKClick() {
  const QString text = Edit1->text().trimmed();
  if (text.isEmpty()) return;
  // The comparison is exact and case-sensitive: with "AB" present, " AB " is refused after
  // trimming but "ab" is accepted.
  if (Items().contains(text)) {
    ShowErrorBox(QStringLiteral("添加的项目已存在！"));
    return;
  }
  ListBox1->addItem(text);
  SaveList();
}

// Cancel is the default button, and any answer other than OK, however the box was closed, counts
// as no.
bool TForm4::AskDelete() {
  BoxRequest box;
  box.kind = BoxKind::Question;
  box.title = LangText(QStringLiteral("_MSG_Title_Warn"));
  box.text = QStringLiteral("是否确定删除？");
  box.buttons = BoxOk | BoxCancel;
  box.defaultButton = BoxCancel;
  box.onTop = true;
  return ShowBox(box).button == BoxOk;
}

void TForm4::Button1Click() {
  QListWidgetItem* item = ListBox1->currentItem();
  // A list can have a current item that isn't selected; deleting needs both, so that the user sees
  // which row goes.
  if (!item || !item->isSelected()) return;
  if (!AskDelete()) return;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete ListBox1->takeItem(ListBox1->row(item));
  SaveList();
}

void TForm4::Button2Click() {
  // With nothing to delete, neither the question nor a write of the file takes place.
  if (ListBox1->count() == 0) return;
  if (!AskDelete()) return;
  ListBox1->clear();
  SaveList();
}

void TForm4::SaveModelList() {
  prodline::SavePickList(FileOf(List::Model), Items());
}

// Rewrites the whole list, not just the changed item. Chosen runs again here, so FListKind and
// FManufacturer must be the same as at loading, or the items would go to another list. A failure
// reported as a standard exception ends in a box; the widget keeps the change until the next
// FormShow reloads the file.
void TForm4::SaveList() {
  try {
    const List list = Chosen();
    if (list == List::Model)
      SaveModelList();
    else if (list == List::PrinterNames)
      prodline::SavePrinterNames(FileOf(list), FManufacturer, Items());
    else
      prodline::SavePickList(FileOf(list), Items());
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromUtf8(e.what()));
  }
}
