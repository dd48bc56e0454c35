/*
 * Exercises the routines that work on the global language folder, file name and id: filling the
 * language list, setting the language font, saving a choice, loading the common messages and
 * reading texts from the files. Those globals are shared by the whole test program, so a
 * LangGlobalsGuard stands at the top of each test. A test writes its language files into a
 * temporary folder, points the globals there and then calls the routine, because the routines look
 * the globals up when they are called.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/ui/LangWidgets.h"
#include "lang_fixture.h"
#include "platform/ProfileIni.h"
#include "support/RecordingBoxSink.h"

namespace {

using langtest::LangGlobalsGuard;
using langtest::ProgramFolder;

// The folder must outlive the calls that follow, since only its path is kept in the globals.
void PointGlobalsAt(const ProgramFolder& folder, const QString& id) {
  gLangDir = folder.path();
  gLangFileName = "UtilityLanguage.ini";
  gLangId = id;
}

TEST(FillLanguageCombo, UsesTheListOrTheLanguagesOwnList) {
  LangGlobalsGuard guard;
  ProgramFolder folder;
  folder.writeLanguage("1033", {{"cbbLanguageList", "简体中文,English"}});
  PointGlobalsAt(folder, "1033");
  struct Case {
    QString list;
    QStringList items;
  };
  // An empty list falls back on cbbLanguageList of the current language. Splitting keeps empty
  // parts, so \"a,,b\" gives three items and not two.
  const Case cases[] = {{"", {"简体中文", "English"}},
                        {"English,Español,Русский", {"English", "Español", "Русский"}},
                        {"a,,b", {"a", "", "b"}}};
  for (const Case& c : cases) {
    QComboBox combo;
    // Four old items, more than any case supplies, so leftovers would show in the comparison.
    combo.addItems({"old 1", "old 2", "old 3", "old 4"});
    FillLanguageCombo(&combo, c.list);
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i) shown << combo.itemText(i);
    EXPECT_EQ(shown, c.items) << c.list.toStdString();
  }
  // No list anywhere: one empty item, as the list splitter gives for an empty text.
  gLangId = "2052";
  // 2052 has no file in this folder, so its cbbLanguageList is empty too.
  QComboBox combo;
  FillLanguageCombo(&combo, "");
  EXPECT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.itemText(0), "");
}

// A dialog with controls that take the language font, one label that is left out by its name, and
// two spin boxes that differ only in whether a font was set on them. The controls are children of
// the dialog and are deleted with it.
struct FontForm {
  QDialog form;
  QLabel* lblUnit;
  QLabel* lblUnitX;
  QPushButton* btnGo;
  QGroupBox* grp;
  QLabel* lblInGroup;
  QSpinBox* ownFont;   // not a kind that takes the language font, and has a font of its own
  QSpinBox* follower;  // not such a kind either, but follows its parent's font
  FontForm() {
    QFont base("DejaVu Sans", 9);
    form.setFont(base);
    auto* l = new QVBoxLayout(&form);
    lblUnit = new QLabel("mm", &form);
    lblUnit->setObjectName("lblUnit");
    lblUnitX = new QLabel("x", &form);
    // The name begins with lblUnit but is not equal to it, so this label must still change.
    lblUnitX->setObjectName("lblUnitX");
    btnGo = new QPushButton("Go", &form);
    grp = new QGroupBox("g", &form);
    // Placed inside the group box, so the new font must reach controls below the first level too.
    lblInGroup = new QLabel("in group", grp);
    ownFont = new QSpinBox(&form);
    // Qt stops passing a parent's font down to a widget once a font has been set on it explicitly.
    ownFont->setFont(QFont("DejaVu Serif", 7));
    follower = new QSpinBox(&form);
    for (QWidget* w : {(QWidget*)lblUnit, (QWidget*)lblUnitX, (QWidget*)btnGo, (QWidget*)grp,
                       (QWidget*)ownFont, (QWidget*)follower})
      l->addWidget(w);
  }
};

TEST(ApplyLanguageFont, ChangesTheListedKindsAndLeavesLblUnit) {
  LangGlobalsGuard guard;
  gLangFontName = "Noto Sans CJK SC";
  gLangFontSize = "13";
  gLangFontCharset = "134";
  FontForm f;
  // Taken before the call. The label has no font of its own at this point and would otherwise
  // follow the form to the new one.
  const QFont unitBefore = f.lblUnit->font();
  ASSERT_TRUE(ApplyLanguageFont(&f.form));
  for (QWidget* w : {(QWidget*)&f.form, (QWidget*)f.lblUnitX, (QWidget*)f.btnGo, (QWidget*)f.grp,
                     (QWidget*)f.lblInGroup}) {
    EXPECT_EQ(w->font().family(), "Noto Sans CJK SC") << w->metaObject()->className();
    EXPECT_EQ(w->font().pointSize(), 13) << w->metaObject()->className();
  }
  EXPECT_EQ(f.lblUnit->font().family(), unitBefore.family());
  EXPECT_EQ(f.lblUnit->font().pointSize(), unitBefore.pointSize());
  EXPECT_EQ(f.ownFont->font().family(), "DejaVu Serif");
  EXPECT_EQ(f.ownFont->font().pointSize(), 7);
  // A control that follows its parent's font follows the form.
  EXPECT_EQ(f.follower->font().pointSize(), 13);
}

TEST(ApplyLanguageFont, AnUnreadableNumberChangesNothing) {
  LangGlobalsGuard guard;
  // Size and charset must both read as whole numbers: \"12pt\" fails on the size, \"ANSI\" on the
  // charset although 12 is fine. The font name is usable in all four cases, so a change made
  // before the check would show.
  const std::pair<const char*, const char*> cases[] = {{"", "0"}, {"12pt", "0"}, {"12", "ANSI"}, {"12", ""}};
  for (const auto& [size, charset] : cases) {
    gLangFontName = "Noto Sans CJK SC";
    gLangFontSize = size;
    gLangFontCharset = charset;
    FontForm f;
    EXPECT_FALSE(ApplyLanguageFont(&f.form)) << size << "/" << charset;
    EXPECT_EQ(f.form.font().family(), "DejaVu Sans");
    EXPECT_EQ(f.btnGo->font().pointSize(), 9);
  }
}

TEST(SaveLanguageChoice, WritesIdThenNameIntoTheMasterFileKeepingTheRest) {
  LangGlobalsGuard guard;
  RecordingBoxSink sink;
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", {{"List", "2052,1033"}, {"DefaultLanguageID", "1033"}}},
                      {"Global", {{"Lang_Word_EN", "English"}}}});
  TConstLangV lang(folder.env({}, 0x0409));
  // Saving goes to the folder in gLangDir, not to the one the object was built with, so the
  // globals must be set first.
  PointGlobalsAt(folder, "1033");
  ASSERT_TRUE(lang.SaveLanguageChoice("2052", "简体中文"));
  const QString master = folder.file("UtilityLanguage.ini");
  // The key's spelling is part of the file format: the start-up reads the choice back under the
  // same name.
  EXPECT_EQ(plat::ReadProfileString(master, "LanguageCollect", "SettingLanagueId"), "2052");
  EXPECT_EQ(plat::ReadProfileString(master, "LanguageCollect", "SettingLanagueName"), "简体中文");
  EXPECT_EQ(plat::ReadProfileString(master, "LanguageCollect", "List"), "2052,1033");
  EXPECT_EQ(plat::ReadProfileString(master, "Global", "Lang_Word_EN"), "English");
  EXPECT_TRUE(sink.boxes().isEmpty());
  // The next start takes the saved choice.
  TConstLangV next(folder.env({"-EN"}, 0x0409));
  // Without the saved choice -EN would give 1033, so a saved choice goes before the argument.
  EXPECT_EQ(next.SelectLanguage(), "2052");
}

TEST(LoadCommonLangMessages, FillsTheTenTextsOfTheCurrentLanguage) {
  LangGlobalsGuard guard;
  ProgramFolder folder;
  // Same order as the globals array below; the loop at the end pairs the two by index.
  const char* keys[] = {"_MSG_Title_Message",
                        "_MSG_Title_Error",
                        "_MSG_Title_Warn",
                        "_Err_CreatePrinter",
                        "_Err_OpenPort",
                        "_Err_WriteData",
                        "_Err_ReadData",
                        "_Err_CheckSum",
                        "_E_IC",
                        "_E_ITW"};
  langtest::Keys values;
  // The key is part of its own value, such as \"RU_E_IC\", so two texts swapped between globals
  // would be noticed.
  for (const char* k : keys) values.emplace_back(k, QString("RU") + k);
  folder.writeLanguage("1049", values);
  PointGlobalsAt(folder, "1049");
  LoadCommonLangMessages();
  const QString* globals[] = {&gTxt_MSG_Title_Message,
                              &gTxt_MSG_Title_Error,
                              &gTxt_MSG_Title_Warn,
                              &gTxt_Err_CreatePrinter,
                              &gTxt_Err_OpenPort,
                              &gTxt_Err_WriteData,
                              &gTxt_Err_ReadData,
                              &gTxt_Err_CheckSum,
                              &gTxt_E_IC,
                              &gTxt_E_ITW};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(*globals[i], QString("RU") + keys[i]);
}

TEST(LangFileText, ReadsTheCurrentLanguagesFileNeverTheSeam) {
  LangGlobalsGuard guard;
  ProgramFolder folder;
  folder.writeMaster({{"1033", {{"btnGet", "master 1033"}}},
                      {"2052", {{"btnGet", "master 2052"}}},
                      {"9999", {{"btnGet", "master 9999"}}}});
  folder.writeLanguage("1033", {{"btnGet", "Get"}});
  folder.writeLanguage("1049", {{"btnGet", "Получить"}});
  // The seam knows every key; a file read must not fall back on it.
  SetLangTextSource([](const QString& key) { return "seam:" + key; });
  // Takes the source out again even if an assertion leaves the test early; later tests would
  // otherwise get \"seam:\" texts.
  const auto restore = qScopeGuard([] { SetLangTextSource({}); });
  struct Case {
    const char* id;
    const char* key;
    QString text;
  };
  const Case cases[] = {
      {"1033", "btnGet", "Get"},          // a language with a file of its own reads that file
      {"1049", "btnGet", "Получить"},     // the id is read at the time of the call
      {"9999", "btnGet", "master 9999"},  // any other id reads its section of the master file
      {"1033", "btnMissing", ""},         // a key the file lacks is empty, not the seam's text
      {"2052", "btnGet", ""},             // one of the nine without its file: not the master's
  };
  for (const Case& c : cases) {
    // Done anew for each case, as the id decides which file and section the next read uses.
    PointGlobalsAt(folder, c.id);
    // The QString and the plain C string forms must give the same text.
    EXPECT_EQ(LangFileText(QString::fromLatin1(c.key)), c.text) << c.id << " " << c.key;
    EXPECT_EQ(LangFileText(c.key), c.text) << c.id << " " << c.key;
  }
  PointGlobalsAt(folder, "1033");
  // The contrast to the reads above: LangText does ask the installed source.
  EXPECT_EQ(LangText("btnGet"), "seam:btnGet");
}

TEST(LangReadRecorder, SeesEveryLanguageFileRead) {
  LangGlobalsGuard guard;
  ProgramFolder folder;
  folder.writeLanguage("1033", {{"btnGet", "Get"}});
  PointGlobalsAt(folder, "1033");
  QStringList seen;
  // The recorder is handed the file actually read, so the call names the master file while the
  // record shows UtilityLanguage_1033.ini.
  LangReadRecorder previous = SetLangReadRecorder(
      [&](const QString& path, const QString& section, const QString& key, const QString& text) {
        seen << QFileInfo(path).fileName() + "|" + section + "|" + key + "|" + text;
      });
  ReadLangString("UtilityLanguage.ini", "1033", "btnGet");
  ReadLangString("UtilityLanguage.ini", "1033", "btnMissing");
  // The lambda refers to the local list, so it must be taken out before the test ends.
  SetLangReadRecorder(previous);
  // A key that is missing is reported as well, with an empty text after the last bar.
  EXPECT_EQ(seen, (QStringList{"UtilityLanguage_1033.ini|1033|btnGet|Get",
                               "UtilityLanguage_1033.ini|1033|btnMissing|"}));
}

}  // namespace
