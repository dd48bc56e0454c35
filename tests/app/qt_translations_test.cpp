// Qt's own buttons speak the chosen language: loading the common texts of a language installs
// Qt's catalogue for it (Debian's qt6-translations-l10n), so a box's standard buttons and an input
// dialog's buttons are in that language; English and an id without a catalogue keep Qt's English,
// and a later language replaces the earlier one.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

#include "app/LangRoutines.h"
#include "app/QtTranslations.h"
#include "app/mdlConstLangVar.h"
#include "lang_fixture.h"

namespace {

using langtest::LangGlobalsGuard;
using langtest::ProgramFolder;

// A button's text as the user reads it, without its mnemonic: "&Yes" and "是(&Y)" are "Yes" and
// "是" here.
QString Drawn(const QAbstractButton* b) {
  QString t = b ? b->text() : QStringLiteral("<none>");
  t.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
  t.remove(QLatin1Char('&'));
  return t;
}

struct ButtonsRow {
  const char* langId;
  const char* cancel;
  const char* yes;
  const char* no;
};

// Loads a language's common texts as the program does and shows a box's standard buttons.
void ExpectButtons(const ProgramFolder& folder, const ButtonsRow& r) {
  gLangDir = folder.path();
  gLangFileName = "UtilityLanguage.ini";
  gLangId = QString::fromLatin1(r.langId);
  LoadCommonLangMessages();
  QMessageBox box(QMessageBox::Warning, gTxt_MSG_Title_Warn, QStringLiteral("?"),
                  QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(Drawn(box.button(QMessageBox::Cancel)).toStdString(), std::string(r.cancel)) << r.langId;
  EXPECT_EQ(Drawn(box.button(QMessageBox::Yes)).toStdString(), std::string(r.yes)) << r.langId;
  EXPECT_EQ(Drawn(box.button(QMessageBox::No)).toStdString(), std::string(r.no)) << r.langId;
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  EXPECT_EQ(Drawn(buttons.button(QDialogButtonBox::Cancel)).toStdString(), std::string(r.cancel)) << r.langId;
}

TEST(QtStandardButtons, AreInTheLanguageWhoseTextsWereLoaded) {
  LangGlobalsGuard guard;
  const auto english = qScopeGuard([] { InstallQtTranslations(QStringLiteral("1033")); });
  ProgramFolder folder;
  const ButtonsRow rows[] = {
      {"1049", "Отмена", "Да", "Нет"},
      {"2052", "取消", "是", "否"},
      {"1036", "Annuler", "Oui", "Non"},
      {"1033", "Cancel", "Yes", "No"},     // after French: the French catalogue is gone
      {"1041", "キャンセル", "はい", "いいえ"},
      {"9999", "Cancel", "Yes", "No"},     // an id of no catalogue: Qt's English, not the last one
      {"1034", "Cancelar", "Sí", "No"},
  };
  for (const ButtonsRow& r : rows) ExpectButtons(folder, r);
}

TEST(QtStandardButtons, EachOfTheNineLanguagesHasItsCatalogue) {
  const auto english = qScopeGuard([] { InstallQtTranslations(QStringLiteral("1033")); });
  for (const char* id : {"2052", "1028", "1036", "1034", "1049", "1041", "1046", "1042"}) {
    EXPECT_FALSE(QtTranslationLocale(QString::fromLatin1(id)).isEmpty()) << id;
    EXPECT_TRUE(InstallQtTranslations(QString::fromLatin1(id))) << id << ": no catalogue installed";
    QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::Cancel);
    EXPECT_NE(Drawn(box.button(QMessageBox::Cancel)), QStringLiteral("Cancel")) << id;
  }
  EXPECT_FALSE(InstallQtTranslations(QStringLiteral("1033")));
  QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::Cancel);
  EXPECT_EQ(Drawn(box.button(QMessageBox::Cancel)), QStringLiteral("Cancel"));
}

}  // namespace
