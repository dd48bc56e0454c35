#pragma once
// The production line's list editor: adds and deletes the items of one pick list and writes the
// list's file at once. Which list is chosen by the row label's text (FListKind); the printer-name
// list is that of one manufacturer (FManufacturer).
#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TForm4 : public QDialog {
 public:
  // folder: the program folder that holds the pick lists, with a trailing "/".
  TForm4(QWidget* parent, const QString& folder);

  QString FListKind;
  QString FManufacturer;

  // The items shown, in their sorted order.
  QStringList Items() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class List { Manufacturer, HeadFilm, Screen, Logo, Model, PrinterNames };
  List Chosen() const;
  QString FileOf(List list) const;
  void FormShow();
  void btnIPOKClick();
  void Button1Click();
  void Button2Click();
  void SaveList();
  void SaveModelList();
  bool AskDelete();

  QString folder_;
  QGroupBox* grpAdd = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* btnIPOK = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
};
