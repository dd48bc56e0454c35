// The parameter page's captions in every language: no control of the two basic tabs or of the
// button row shows an empty text or its own object name.
#include <QAbstractButton>

#include "ParamPageFixture.h"
#include "app/LangRoutines.h"

namespace ptest {
namespace {

class PageTexts : public ParamPageTest {};

TEST_F(PageTexts, EveryCaptionOfTheBasicTabsInAllNineLanguages) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  QStringList captions;
  for (const QString& id : KnownLanguageIds()) {
    SCOPED_TRACE(id.toStdString());
    // The form is opened once and recaptioned in place, so the id has to be set before
    // ApplyLanguage runs for the checks below to see that language.
    gLangId = id;
    form->ApplyLanguage();
    for (const char* tab : {"tabComSet", "tabComSet2"}) {
      // findChildren searches recursively, so labels inside nested containers count too, and a
      // label left without text on purpose would fail here.
      for (QLabel* label : W<QWidget>(tab)->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
        EXPECT_NE(label->text(), label->objectName());
      }
      for (QAbstractButton* button : W<QWidget>(tab)->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->text().isEmpty()) << button->objectName().toStdString();
        EXPECT_NE(button->text(), button->objectName());
      }
    }
    for (const char* name : {"btnGet", "btnSet"}) EXPECT_NE(W<QPushButton>(name)->text(), name);
    // Item texts are only checked for being non-empty, since an item has no object name to compare
    // with.
    for (const char* combo : {"cmbBuzzerVolume", "cmbCutterType"})
      for (int i = 0; i < W<QComboBox>(combo)->count(); ++i)
        EXPECT_FALSE(W<QComboBox>(combo)->itemText(i).isEmpty());
    captions << W<QLabel>("lblDensity")->text();
  }
  captions.removeDuplicates();
  // One density caption is collected per language, so two languages sharing the same word leave 8
  // and fail. A tenth language with its own word gives 10, so this number must change with the
  // list.
  EXPECT_EQ(captions.size(), 9) << "each language its own words: " << captions.join(" | ").toStdString();
}

}  // namespace
}  // namespace ptest
