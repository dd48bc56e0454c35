// The clock dialog, the RFID frame, a user-variable frame and the two firmware-version dialogs in
// every language: every text they read is there, and none of their captions is empty.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include "ParamPageFixture.h"
#include "app/LangRoutines.h"
#include "app/mdlConstLangVar.h"
#include "downloads/firmware/FormCheckVer.h"
#include "parameters/FormRTC.h"
#include "parameters/FrameIntelligentVar.h"
#include "parameters/FrameRfidTest.h"

namespace ptest {
namespace {

// Walks the widget's whole child tree and returns "object.where" for each label, button and combo
// entry whose trimmed text is empty, so a caption of blanks counts as empty. Two labels are left
// out: lblRfidInputLength, which is blank while no tag is shown, and pnlVer, which the test checks
// itself.
QStringList EmptyCaptions(QWidget& w, bool title) {
  QStringList empty;
  auto check = [&](const QString& where, const QString& text) {
    if (text.trimmed().isEmpty()) empty << w.objectName() + "." + where;
  };
  if (title) check("title", w.windowTitle());
  for (QLabel* label : w.findChildren<QLabel*>())
    if (label->objectName() != "lblRfidInputLength" && label->objectName() != "pnlVer")
      check(label->objectName(), label->text());
  for (QPushButton* button : w.findChildren<QPushButton*>()) check(button->objectName(), button->text());
  for (QComboBox* combo : w.findChildren<QComboBox*>())
    for (int i = 0; i < combo->count(); ++i)
      check(combo->objectName() + QString("[%1]").arg(i), combo->itemText(i));
  return empty;
}

TEST_F(ParamPageTest, FeatureDialogsAndFramesFindEveryTextInEveryLanguage) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  QStringList missing, empty;
  QSet<QString> keysRead, captions;
  // The recorder holds the locals by reference, so it has to be taken off again before the test
  // returns.
  SetLangReadRecorder(
      [&](const QString& path, const QString& section, const QString& key, const QString& text) {
        keysRead << key;
        if (text.isEmpty()) missing << section + "/" + key + " in " + path;
      });
  for (const QString& id : KnownLanguageIds()) {
    // The language must be in force before the widgets below are built, because their captions are
    // read from it on the way.
    gConstLangV->SetLanguageId(id);
    gConstLangV->LoadAllTexts();
    gLangId = id;
    Tfrm_RTC clock;
    clock.InitLanguage();
    TfraRfidTest rfid(nullptr);
    TfraIntelligentVar var(nullptr, 3);
    InitIntelligentVarLanguage(var);
    TfrmCheckVer version;
    TfrmCheckPrtFwVer newer;
    newer.SetNewVersionInfo("V2.0", "https://fw.example.com/a.bin");
    for (const QString& e : EmptyCaptions(clock, true)) empty << id + ": " + e;
    for (const QString& e : EmptyCaptions(rfid, false)) empty << id + ": " + e;
    for (const QString& e : EmptyCaptions(var, false)) empty << id + ": " + e;
    for (const QString& e : EmptyCaptions(version, true)) empty << id + ": " + e;
    for (const QString& e : EmptyCaptions(newer, true)) empty << id + ": " + e;
    if (newer.pnlVer->text().isEmpty()) empty << id + ": pnlVer";
    // A set keeps equal captions once, so a language showing another's caption makes the final
    // count too small.
    captions << clock.windowTitle();
  }
  SetLangReadRecorder({});
  // These keys must have been read at least once; otherwise an empty list of missing texts could
  // only mean that nothing was looked up.
  for (const char* key : {"FormRTC_Caption", "FormRTC_lblSecond", "FormRTC_btnGetNow", "FormRTC_btnSetup",
                          "btnGet", "FormRTC_btnClose"})
    EXPECT_TRUE(keysRead.contains(key)) << key;
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
  EXPECT_TRUE(empty.isEmpty()) << empty.join("\n").toStdString();
  EXPECT_EQ(captions.size(), KnownLanguageIds().size()) << "each language its own clock caption";
}

}  // namespace
}  // namespace ptest
