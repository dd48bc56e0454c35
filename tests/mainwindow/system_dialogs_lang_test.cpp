// The system options, the about box and the USB chooser in every language: no text they read is
// missing and none of their captions is empty.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

#include "MainWindowFixture.h"
#include "mainwindow/frm_About.h"
#include "mainwindow/frm_SysPara.h"
#include "mainwindow/frm_USBPortSet.h"

namespace mwtest {
namespace {

// The captions a user reads on the dialog: title, labels, buttons, label edits, tabs, list items.
QStringList EmptyCaptions(QWidget& dialog) {
  // Collects names such as "dialog.label" instead of failing at the first blank, so that one run
  // lists every gap.
  QStringList empty;
  auto check = [&](const QString& where, const QString& text) {
    // Trimmed first, so a caption made of spaces counts as empty.
    if (text.trimmed().isEmpty()) empty << dialog.objectName() + "." + where;
  };
  check("title", dialog.windowTitle());
  // Image1 is left out because it holds a picture and has no text to read.
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->objectName() != "Image1") check(label->objectName(), label->text());
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) check(button->objectName(), button->text());
  // Read-only edits serve as labels in these dialogs, while editable ones hold input and may be
  // blank. The address edit is read-only too when the firmware check is not granted, but its
  // content is a setting and no caption.
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    if (edit->isReadOnly() && edit->objectName() != "edtPFwVServiceUrlAddr")
      check(edit->objectName(), edit->text());
  // count() includes hidden tabs, so the titles of pages the user does not see at present are
  // checked as well.
  for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i) check(tabs->widget(i)->objectName(), tabs->tabText(i));
  for (QComboBox* combo : dialog.findChildren<QComboBox*>())
    for (int i = 0; i < combo->count(); ++i)
      // The AUTO choice's first item is the empty "not set".
      if (!(combo->objectName() == "cmbProtocolType_Auto_Support" && i == 0))
        check(combo->objectName() + QString("[%1]").arg(i), combo->itemText(i));
  return empty;
}

// Looks from two sides: the recorder catches a text that is read but not found, and EmptyCaptions
// catches a widget that was left blank without any such read.
TEST_F(MainWindowTest, TheSystemDialogsFindEveryTextInEveryLanguage) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  WaitFor([&] { return !form->timStartUp->isActive(); });
  // Points the USB lookup at a folder that does not exist, so the chooser does not depend on the
  // devices of the machine that runs the test.
  ScopedEnv noUsb("GEMESOK_SYSFS_ROOT", (temp.path() + "/no-sysfs").toUtf8());
  // The USB chooser exists once, from start-up, and is shown again for each language; the other
  // two dialogs are built anew in each round.
  ASSERT_NE(Form21.data(), nullptr);

  QStringList missing, empty;
  QSet<QString> titles, keysRead;
  SetLangReadRecorder(
      [&](const QString& path, const QString& section, const QString& key, const QString& text) {
        keysRead << key;
        if (text.isEmpty()) missing << section + "/" + key + " in " + path;
      });
  for (const QString& id : KnownLanguageIds()) {
    // The language is switched and its texts loaded before any dialog is built or shown, since
    // that is when the dialogs read them.
    gConstLangV->SetLanguageId(id);
    gConstLangV->LoadAllTexts();
    gLangId = id;
    TfrmSysPara options;
    TfrmAbout about;
    about.show();
    Form21->show();
    for (QWidget* dialog : std::initializer_list<QWidget*>{&options, &about, Form21.data()})
      for (const QString& e : EmptyCaptions(*dialog)) empty << id + ": " + e;
    // Joins the three titles into one entry per language. A language that shows the texts of
    // another adds no new entry, and the count at the end falls short.
    titles << options.windowTitle() + "|" + about.windowTitle() + "|" + Form21->windowTitle();
    about.hide();
    Form21->hide();
  }
  // The recorder writes to locals of this test, so it is removed before they go out of scope.
  SetLangReadRecorder({});
  // Shows that the recorder really saw the dialogs' reads; had it seen none, the list of missing
  // texts would be empty for the wrong reason.
  for (const char* key : {"FormAbout_Caption", "FormAbout_lblT1", "FormRTC_btnClose", "lblUSBPortSet", "_OK",
                          "Lang_All_00210073_11", "Lang_All_00210355_11"})
    EXPECT_TRUE(keysRead.contains(key)) << key;
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
  EXPECT_TRUE(empty.isEmpty()) << empty.join("\n").toStdString();
  EXPECT_EQ(titles.size(), KnownLanguageIds().size());  // each language its own
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();
}

}  // namespace
}  // namespace mwtest
