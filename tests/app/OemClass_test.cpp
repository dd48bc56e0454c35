/*
 * Builds edition profiles from a ToolType and OemCo pair with CreateEditionProfileFor and compares
 * their fields with expected values, mostly from one table of rows. All tests share a fixture that
 * writes a small language master file, creates the language object over it, points LOCALAPPDATA at
 * a temporary folder and supplies the debug and marker flags. A profile takes up those flags when
 * it is created, so a test changes env_ first and asks for the profile afterwards. Besides the
 * table, the tests cover pairs that match no edition, the flag-dependent lists, the data folder on
 * disk and rules that hang on one half of the pair.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "app/ModelNames.h"
#include "app/editions/mdlOemClass.h"
#include "common/ScopedEnv.h"
#include "lang_fixture.h"

namespace {

using langtest::LangGlobalsGuard;
using langtest::ProgramFolder;

// Language names as the master file of the fixture gives them.
const langtest::Keys kNames = {
    {"Lang_Word_CN", "简体中文"}, {"Lang_Word_EN", "English"},   {"Lang_Word_TW", "繁體中文"},
    {"Lang_Word_Fy", "Français"}, {"Lang_Word_ES", "Español"},   {"Lang_Word_RU", "Русский"},
    {"Lang_Word_JP", "日本語"},   {"Lang_Word_PT", "Português"}, {"Lang_Word_HY", "한국어"}};

// Turns a comma list of language IDs into the matching comma list of names, keeping the order:
// "2052,1033" becomes "简体中文,English". The expected names are spelled out here a second time so
// that they don't come from the code under test.
QString Names(const QString& ids) {
  static const std::map<QString, QString> byId = {
      {"2052", "简体中文"}, {"1033", "English"},   {"1028", "繁體中文"},
      {"1036", "Français"}, {"1034", "Español"},   {"1049", "Русский"},
      {"1041", "日本語"},   {"1046", "Português"}, {"1042", "한국어"}};
  QStringList l;
  // at() throws on an ID that is not in the map. An empty list throws too, because splitting an
  // empty string gives one empty entry, so callers must replace an empty ID list before they come
  // here.
  for (const QString& id : ids.split(',')) l << byId.at(id);
  return l.join(',');
}

// A language object over the fixture names, a private LOCALAPPDATA and a chosen environment for the
// editions (debug mode, Real marker).
class Editions : public ::testing::Test {
 protected:
  // The order matters: the master file has to be on disk before the language object is created
  // over its folder, and both come before a test creates a profile.
  void SetUp() override {
    // List offers only 2052 and 1033, yet the rows expect names such as Русский and 日本語. The names
    // come from the Global section, which holds all nine, and not from the languages on offer.
    folder_.writeMaster(
        {{"LanguageCollect", {{"List", "2052,1033"}, {"DefaultLanguageID", "1033"}}}, {"Global", kNames}});
    CreateConstLangV(folder_.env({"-EN"}));
    // The lambda holds this and copies env_ on each call, so a flag that a test sets later reaches
    // the next profile it creates.
    previous_ = SetEditionEnvironmentSource([this] { return env_; });
  }
  // The source set in SetUp points into this fixture object, so the former one has to be back
  // before the object is destroyed.
  void TearDown() override { SetEditionEnvironmentSource(previous_); }

  LangGlobalsGuard langGuard_;
  ProgramFolder folder_;
  QTemporaryDir appData_;
  // The initializer reads appData_, so appData_ must stay declared above this member. Destruction
  // runs the other way round: the guard goes first, while the folder still exists.
  ScopedEnv appDataGuard_{"LOCALAPPDATA", appData_.path().toUtf8()};
  // Starts with the defaults of its type. The table test depends on that, since debugMode would
  // add notes to the names and realMarker would lengthen the Fasafor list.
  TEditionEnvironment env_;
  EditionEnvironmentSource previous_;
};

// One expected profile, keyed by oemCo; the ToolType is "gemesok" for all rows. Fields that only
// the Mukonur or Metado class sets differently have no column here, the test derives them from
// cls.
struct Row {
  const char* oemCo;
  const char* cls;
  const char* productId;
  QString printers;  // PrinterList, or "#n" for a count checked elsewhere
  // Empty in the two Mukonur rows, where the test puts the IDs "2052,1028,1033,1034" in its place.
  // A new row must name at least one ID, and only IDs that Names knows.
  const char* languageIds;
  // True expects the fixed text ",hN9Z,tZ4K,kW0Q,bB6V,", with a comma at both ends as well; false
  // expects an empty list.
  bool secondList;
  const char* version;
  int captionStyle;
  const char* captionSuffix;
  int captionFromLanguage;
  int aboutVisible;
  const char* logo;
  const char* aboutName;
  const char* appTitle;
};

const char* K = "kotugi.png";
const char* L = "LGPic.png";
const char* I = "ImagePic.png";
// The five IDs most of the upper rows share. The comparison is on the whole string, so the order
// counts, and an edition with another set or order spells its list out.
const char* L5 = "2052,1028,1033,1034,1049";
const char* GU = "gemesok Utility For Label";
const char* KU = "KOTUGI Utility For Label";
const char* PU = "Printer Utility";

// 36 rows for 35 classes: gemesok_Mukonur and gemesok_NP_G537 lead to the same class and the same
// product ID. When a row with a new class is added, the class count at the end of the table test
// has to grow with it.
const Row kRows[] = {
    {"gemesok_gemesok", "TGemesokGemesok", "SW47995Gbh", "#59", L5, true, "V1.0.0.59", 0, "", 0, 1, K, GU,
     PU},
    {"gemesok_QS10", "TGemesokQS10", "PI10004QS10", "C971,QS10", L5, true, "V1.0.0.1", 0, "", 0, 1, K, GU,
     PU},
    {"gemesok_FactoryIsN_gemesok", "TGemesokFactoryIsNGemesok", "MJ88970Crw", "R-0564,WN1P", L5, true,
     "V1.0.0.1", 0, "", 0, 1, K, GU, PU},
    {"gemesok_Fasafor", "TGemesokFasafor", "KK32258Qfw", "#23", L5, true, "V1.0.0.17", 1, "", 0, 1, K, KU,
     PU},
    {"gemesok_BORANA", "TGemesokBORANA", "PI10009BORANA", "TT3289Z", "2052,1033,1049", true, "V1.0.0.3", 1,
     "", 0, 1, K, "BORANA Utility For Label", "BORANA Utility"},
    {"gemesok_LOMOVI", "TGemesokLOMOVI", "PI10009LOMOVI", "W735,QW916,PK941,N198", "2052,1033,1049", true,
     "V1.0.0.0", 1, "", 0, 0, K, "LOMOVI Utility For Label", "LOMOVI Utility"},
    {"gemesok_KOTUGI", "TGemesokKotugi", "QK84491Ncj",
     "hN9Z,tZ4K,kW0Q,bB6V,dW0R,zH6N,bN2G,hB8B,gM5Z,xP2V,qW9J,tQ1V", L5, true, "V1.0.0.5", 0, "", 0, 0, K, KU,
     PU},
    {"gemesok_KOTUGI_Fafumen", "TGemesokKotugi_Fafumen", "SC01141Jhs", "", L5, true, "V1.0.0.2", 0, "", 0, 0,
     K, KU, PU},
    {"gemesok_dipani", "TGemesokDipani", "HD49618Vwc", "TIZEBU WS6635", L5, false, "V1.0.0.2", 1, "Dipani", 0,
     0, K, KU, PU},
    {"gemesok_PROJECT", "TGemesokProject01", "CK66629Msh", "qG7969Z", L5, true, "V1.0.0.0", 2, "", 0, 1, K,
     GU, PU},
    {"gemesok_METADO", "TGemesokMetado", "GQ41611Vvg", "DJ-625r", L5, true, "V1.0.0.3", 1,
     "METADO INDUSTRIAL", 0, 0, L, GU, PU},
    {"gemesok_Mukonur", "TGemesokMukonur", "WD91588Xgk", "NP-G537", "", true, "V1.0.0.1", 1, "MUKONUR", 0, 0,
     K, "gemesok Utility", PU},
    {"gemesok_NP_G537", "TGemesokMukonur", "WD91588Xgk", "NP-G537", "", true, "V1.0.0.1", 1, "MUKONUR", 0, 0,
     K, "gemesok Utility", PU},
    {"gemesok_Padutu", "TGemesokPadutu", "MJ86873Hnk", "CT18Z", L5, true, "V1.0.0.1", 1, "Padutu", 0, 0, K,
     GU, PU},
    {"gemesok_ROKAKO", "TGemesokRokako", "WZ35989Td",
     "ROKAKO XK71 USE,ROKAKO XK71 LCD USE,ROKAKO QW03,ROKAKO SF793", L5, true, "V1.0.0.4", 1, "ROKAKO", 0, 0,
     L, GU, PU},
    {"gemesok_Famamar", "TGemesokFamamar", "ZJ74501Hn",
     "QMQ936,SWZ246,DMZ818,KKM924,FAMAMAR Q686,FAMAMAR B399,FAMAMAR J222,FAMAMAR H161,FAMAMAR V554,FAMAMAR "
     "M522,FAMAMAR Q938,FAMAMAR R491,FAMAMAR Q547,FAMAMAR H296,FAMAMAR Z315",
     L5, true, "V1.0.0.6", 1, "FAMAMAR", 0, 0, L, "FAMAMAR Utility For Label", PU},
    {"gemesok_Luzomek", "TGemesokLuzomek", "FS54470Qt", "sK3K", L5, true, "V1.0.0.1", 1, "Luzomek", 0, 0, I,
     "Luzomek Utility For Label", PU},
    {"gemesok_PIFAGE_Neutral", "TGemesokPifageNeutral", "HG64761Wsn", "J2q,J5f,T5t", L5, true, "V1.0.0.4", 1,
     "", 1, 0, I, PU, PU},
    {"gemesok_TIRUFU", "TGemesokTirufu", "FS76592Kkj", "NJG-548", L5, true, "V1.0.0.3", 1, "TIRUFU", 1, 0, I,
     PU, PU},
    {"gemesok_Neutral_OfPrinter", "TGemesokNeutralPrinter", "WK76979Gfq", "XP16", L5, true, "V1.0.0.0", 1, "",
     1, 0, I, PU, PU},
    {"gemesok_FEBILE", "TGemesokFEBILE", "PI10018FEBILE", "X137", L5, false, "V1.0.0.0", 0, "", 0, 0, K, PU,
     PU},
    {"gemesok_VASAMEL", "TGemesokVASAMEL", "QV24737DSS", "Rovosa-L,nKN-870", L5, false, "V1.0.0.1", 0, "", 0,
     0, K, PU, PU},
    {"gemesok_KP7038", "TGemesokKP7038", "PI10020KP7038", "KP7038", L5, false, "V1.0.0.0", 0, "", 0, 0, K, PU,
     "Utility Tool for KP7038"},
    {"gemesok_SELEPA", "TGemesokSELEPA", "PI10021SELEPA", "ZS03", "2052,1028,1033,1034,1049,1041", false,
     "V1.0.0.2", 0, "", 0, 1, L, PU, "Utility Tool for SELEPA"},
    {"gemesok_ZN115", "TGemesokZN115", "PI10022ZN115", "ZN115 PLUS", "1046,1033", false, "V1.0.0.13", 0, "",
     0, 0, K, PU, PU},
    {"gemesok_FEDODOL", "TGemesokFEDODOL", "PI10023FEDODOL", "MXJ-76KX", "2052,1033", false, "V1.0.0.3", 0,
     "", 0, 1, L, PU, PU},
    {"gemesok_KARELA", "TGemesokKARELA", "PI10024KARELA", "VG-MVZ-G55", "2052,1033", false, "V1.0.0.3", 0, "",
     0, 0, L, PU, PU},
    {"gemesok_LESUKIK", "TGemesokLESUKIK", "PI10025LESUKIK", "FJ-JXG-J64Q", "2052,1033", false, "V1.0.0.2", 0,
     "", 0, 0, L, PU, PU},
    {"gemesok_BUZASE", "TGemesokBUZASE", "PI10025BUZASE", "VZ536", "2052,1046,1033", false, "V1.0.0.1", 0, "",
     0, 0, L, "BUZASE Utility", "BUZASE Utility"},
    {"gemesok_Dugamun", "TGemesokDugamun", "PI10025Dugamun", "QS10,C971,DS139,WCK6448", "2052,1033", false,
     "V1.0.0.0", 0, "", 0, 1, K, PU, PU},
    {"gemesok_ZUBOTAK", "TGemesokZUBOTAK", "PI10023ZUBOTAK", "RUBEKA,CF-595", "2052,1042,1033", false,
     "V1.0.0.0", 0, "", 0, 1, L, PU, PU},
    {"gemesok_MESAMIS", "TGemesokMESAMIS", "PI10023MESAMIS", "DZM-615V", "2052,1033", false, "V1.0.0.0", 0,
     "", 0, 0, L, PU, PU},
    {"gemesok_DS139", "TGemesokDS139", "PI10023DS139", "DS139", "2052,1033", false, "V1.0.0.1", 0, "", 0, 0,
     L, PU, PU},
    {"gemesok_FIPOVO", "TGemesokFIPOVO", "PI10023FIPOVO", "MJB-15GRB", "2052,1033", false, "V1.0.0.1", 0, "",
     0, 1, L, PU, PU},
    {"gemesok_VIVUZAR", "TGemesokVIVUZAR", "PI10023VIVUZAR", "KM172", "2052,1033,1049", false, "V1.0.0.1", 0,
     "", 0, 1, L, PU, PU},
    {"gemesok_Vepuzol", "TGemesokVepuzol", "PI10024Vepuzol", "Vepuzol", "2052,1033", false, "V1.0.0.1", 0, "",
     0, 1, L, PU, PU},
};

// Creates the profile of each row and checks the row's columns, then the fields that depend on the
// class, then the values common to all editions. The trace names the OemCo, since the assertions
// are the same lines for every row.
TEST_F(Editions, EveryEditionRowGivesItsProfile) {
  QSet<QString> classes;
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.oemCo);
    const auto p = CreateEditionProfileFor("gemesok", r.oemCo);
    classes.insert(r.cls);
    // ClassName gives a C string, so the characters are compared and not the pointers.
    EXPECT_STREQ(p->ClassName(), r.cls);
    EXPECT_EQ(p->ToolType, "gemesok");
    EXPECT_EQ(p->OemCo, r.oemCo);
    EXPECT_EQ(p->ProductId, r.productId);
    // A leading # turns the cell into a count: "#59" loses its first character and asks for 59
    // entries. The contents of those two long lists are checked in tests of their own. An empty
    // cell, as for gemesok_KOTUGI_Fafumen, is compared as it stands.
    if (QString(r.printers).startsWith('#'))
      EXPECT_EQ(p->PrinterList.split(',').size(), QString(r.printers).mid(1).toInt());
    else
      EXPECT_EQ(p->PrinterList, r.printers);
    // Taken from the class and not from oemCo, so that both names leading to this class get the
    // same exceptions.
    const bool mukonur = QString(r.cls) == "TGemesokMukonur";
    // Mukonur leaves the ID list switched off but still filled, with the same four IDs that the
    // base profile carries.
    EXPECT_EQ(p->LanguageIdListUse, mukonur ? 0 : 1);
    EXPECT_EQ(p->LanguageIdList, mukonur ? "2052,1028,1033,1034" : r.languageIds);
    EXPECT_EQ(p->LanguageList, Names(mukonur ? "2052,1028,1033,1034" : r.languageIds));
    EXPECT_EQ(p->SecondPrinterList, r.secondList ? ",hN9Z,tZ4K,kW0Q,bB6V," : "");
    EXPECT_EQ(p->Version, r.version);
    EXPECT_EQ(p->CaptionStyle, r.captionStyle);
    EXPECT_EQ(p->CaptionSuffix, r.captionSuffix);
    EXPECT_EQ(p->CaptionNameFromLanguage, r.captionFromLanguage);
    EXPECT_EQ(p->AboutPanelVisible, r.aboutVisible);
    EXPECT_EQ(p->LogoFile, r.logo);
    EXPECT_EQ(p->AboutName, r.aboutName);
    EXPECT_EQ(p->AppTitle, r.appTitle);
    EXPECT_EQ(p->ReducedMainWindow, mukonur ? 1 : 0);
    const bool metado = QString(r.cls) == "TGemesokMetado";
    // Metado is the one class with these three values reversed: LogoClearOnError is 1, while the
    // company text and the about button are hidden.
    EXPECT_EQ(p->LogoClearOnError, metado ? 1 : 0);
    EXPECT_EQ(p->CompanyTextVisible, metado ? 0 : 1);
    EXPECT_EQ(p->AboutButtonVisible, metado ? 0 : 1);
    // What every edition sets alike.
    EXPECT_EQ(p->PrinterListUse, 1);
    EXPECT_EQ(p->PrinterListSet, 1);
    EXPECT_EQ(p->PrinterListCheck, 0);
    EXPECT_EQ(p->LanguageListCheck, 0);
    EXPECT_EQ(p->LanguageListUse, 1);
    EXPECT_EQ(p->SecondPrinterListUse, 1);
    EXPECT_EQ(p->VersionUse, 1);
    EXPECT_EQ(p->AboutPanelSet, 1);
    EXPECT_EQ(p->AboutNameMode, 1);
    EXPECT_EQ(p->AppTitleMode, 1);
    EXPECT_EQ(p->RightsLineMode, 2);
    EXPECT_EQ(p->TelephoneMode, 2);
    EXPECT_EQ(p->LogoUse, 1);
    EXPECT_EQ(p->EditionId.size(), 32);
    // The folder follows the product ID and not the OemCo: gemesok_QS10 gives
    // PI10004QS10/OcUserData/ below LOCALAPPDATA. The closing slash is part of the value.
    EXPECT_EQ(p->OcUserDataDir, appData_.path() + "/" + r.productId + "/OcUserData/");
  }
  // 36 rows less the one shared class. This fails when a class name is used twice by mistake in
  // the table.
  EXPECT_EQ(classes.size(), 35);
}

// Both halves must match exactly, upper and lower case included: "Gemesok" is not "gemesok", and
// gemesok_kotugi is not gemesok_KOTUGI. Anything else, empty strings too, still gives a usable
// TOemClass object and not a null pointer.
TEST_F(Editions, AnyOtherPairGivesTheBaseProfile) {
  const std::pair<const char*, const char*> pairs[] = {{"Gemesok", "gemesok_gemesok"},
                                                       {"GEMESOK", "gemesok_Mukonur"},
                                                       {"gemesok", "gemesok_kotugi"},
                                                       {"gemesok", "gemesok_nobody"},
                                                       {"gemesok", ""},
                                                       {"", ""},
                                                       {"other", "gemesok_gemesok"}};
  for (const auto& [tool, oem] : pairs) {
    SCOPED_TRACE(std::string(tool) + "/" + oem);
    const auto p = CreateEditionProfileFor(tool, oem);
    EXPECT_STREQ(p->ClassName(), "TOemClass");
    // The pair is kept as it was passed even though it chose no edition, which lets rules that
    // look at OemCo alone still apply.
    EXPECT_EQ(p->ToolType, tool);
    EXPECT_EQ(p->OemCo, oem);
    EXPECT_EQ(p->ProductId, "");
    EXPECT_EQ(p->OcUserDataDir, "");
    EXPECT_EQ(p->PrinterListUse, 0);
    EXPECT_EQ(p->PrinterList, "");
    // The list is switched off but not empty. Code that reads LanguageList without looking at
    // LanguageListUse gets these four names.
    EXPECT_EQ(p->LanguageListUse, 0);
    EXPECT_EQ(p->LanguageList, Names("2052,1028,1033,1034"));
    EXPECT_EQ(p->LanguageIdList, "2052,1028,1033,1034");
    EXPECT_EQ(p->VersionUse, 0);
    // The base profile has 2 in this field and in the two mode fields below, where the editions
    // have 1.
    EXPECT_EQ(p->AboutPanelSet, 2);
    EXPECT_EQ(p->AboutPanelVisible, 1);
    EXPECT_EQ(p->LogoFile, "kotugi.png");
    EXPECT_EQ(p->AboutNameMode, 2);
    EXPECT_EQ(p->AppTitleMode, 2);
    EXPECT_EQ(p->ReducedMainWindow, 0);
    EXPECT_EQ(p->GetPrinterList(), "");
  }
  // Runs after all seven pairs: a base profile has no product ID and must leave nothing behind in
  // LOCALAPPDATA.
  EXPECT_TRUE(QDir(appData_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(Editions, TheMakersRangeIsTheKotugiModelsThenTheRest) {
  const auto p = CreateEditionProfileFor("gemesok", "gemesok_gemesok");
  const QStringList range = p->PrinterList.split(',');
  // Stops the test on a wrong size, because the fixed positions read below would lie outside a
  // shorter list.
  ASSERT_EQ(range.size(), 59);
  // A set drops duplicates, so 59 entries in it as well means that no model is listed twice.
  EXPECT_EQ(QSet<QString>(range.begin(), range.end()).size(), 59);
  // The same twelve names in the same order as the gemesok_KOTUGI row, so position 12 is the first
  // model beyond them.
  EXPECT_EQ(range.mid(0, 12).join(','), "hN9Z,tZ4K,kW0Q,bB6V,dW0R,zH6N,bN2G,hB8B,gM5Z,xP2V,qW9J,tQ1V");
  EXPECT_EQ(range[12], "gV6X");
  EXPECT_EQ(range[21], "TIZEBU WS6635");
  EXPECT_EQ(range[30], "hB8B Plus");
  EXPECT_EQ(range.last(), "hC1 PLUS");
  // Every one is a model of the maker's range that the feature lists know.
  for (const QString& m : range) EXPECT_TRUE(ModelRangeNames().contains(m)) << m.toStdString();
  EXPECT_EQ(p->GetPrinterList(), p->PrinterList);
}

TEST_F(Editions, FasaforListsFourTestEntriesOnlyWithTheRealMarker) {
  const QString first23 =
      "Fasafor,Lusuvo,Daziro,BIGAVON,Tilipo,Fafumen,Rovosa-L,Kinovu,Rovosa,Vepuzol,Bebuse,QW916,PK941,VZ536,"
      "MN663,"
      "Suluto,Pevefal,Suluto Pro,Pevefal Pro,Luneti-L,Luneti,Rageni,kW0Q";
  EXPECT_EQ(CreateEditionProfileFor("gemesok", "gemesok_Fasafor")->PrinterList, first23);
  // Reaches the next profile through the source set in SetUp. The profile created above keeps its
  // 23 entries, which is why a new one is requested here.
  env_.realMarker = true;
  const QStringList withTests = CreateEditionProfileFor("gemesok", "gemesok_Fasafor")->PrinterList.split(',');
  // 23 regular names and four more. They come at the end, so the positions of the regular models
  // stay the same with and without the marker.
  ASSERT_EQ(withTests.size(), 27);
  EXPECT_EQ(withTests.mid(0, 23).join(','), first23);
  EXPECT_EQ(withTests[23], "--test--");
  EXPECT_EQ(withTests[24], "tZ4K");
  // This entry is tested by its membership in the placeholder names and by its ending, not by its
  // full text.
  EXPECT_TRUE(PlaceholderModelNames().contains(withTests[25])) << withTests[25].toStdString();
  EXPECT_TRUE(withTests[25].endsWith("_Daziro"));
  EXPECT_EQ(withTests[26], "gM5Z");
}

// In debug mode each name gets a note in brackets, and the Mukonur and gemesok_gemesok editions
// list seven names. The ID lists stay as they are, so position 4 is 日本語 among the Mukonur names
// while its ID list ends at position 3. Names and IDs must not be paired by position in this mode.
TEST_F(Editions, DebugModeAddsNotesAndNamesButNotIds) {
  env_.debugMode = true;
  const auto muk = CreateEditionProfileFor("gemesok", "gemesok_Mukonur");
  const QStringList names = muk->LanguageList.split(',');
  ASSERT_EQ(names.size(), 7);
  EXPECT_EQ(names[0], "简体中文(备注:简体中文)");
  EXPECT_EQ(names[2], "English(备注:English)");
  EXPECT_EQ(names[4], "日本語(备注:日语)");
  EXPECT_EQ(names[5], "Français(备注:法语)");
  EXPECT_EQ(names[6], "Русский(备注:俄语)");
  EXPECT_EQ(muk->LanguageIdList, "2052,1028,1033,1034");
  EXPECT_EQ(muk->LanguageIdListUse, 0);
  // Debug mode also appends a model here; without it the list is "NP-G537" alone, as in the table.
  EXPECT_EQ(muk->PrinterList, "NP-G537,kB8W");

  const auto gem = CreateEditionProfileFor("gemesok", "gemesok_gemesok");
  EXPECT_EQ(gem->LanguageList.split(',').size(), 7);
  EXPECT_EQ(gem->LanguageIdList, L5);
  const auto bor = CreateEditionProfileFor("gemesok", "gemesok_BORANA");
  // BORANA keeps its three languages in debug mode and gains only the notes, so the longer list is
  // not common to all editions.
  EXPECT_EQ(bor->LanguageList, "简体中文(备注:简体中文),English(备注:English),Русский(备注:俄语)");
}

TEST_F(Editions, TheEditionFolderIsCreatedOwnerOnly) {
  const auto p = CreateEditionProfileFor("gemesok", "gemesok_KOTUGI");
  const QString dir = appData_.path() + "/QK84491Ncj/OcUserData/";
  ASSERT_EQ(p->OcUserDataDir, dir);
  // Creating the profile makes two levels, the product folder and OcUserData inside it, and the
  // restriction has to hold for both.
  for (const QString& d : {appData_.path() + "/QK84491Ncj", dir}) {
    QFileInfo info(d);
    ASSERT_TRUE(info.isDir()) << d.toStdString();
    // Masks out the owner's bits and expects nothing to remain: one permission for group or others
    // on either folder fails the test.
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
  }
}

TEST_F(Editions, AFolderThatCannotBeMadeIsNotReported) {
  // LOCALAPPDATA names a file: nothing can be created below it, the path is kept all the same.
  const QString blocker = appData_.path() + "/file";
  QFile f(blocker);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // Overrides the fixture's value for this test only. As a local it is destroyed before the
  // fixture's own guard, so the two are undone in reverse order.
  ScopedEnv guard("LOCALAPPDATA", blocker.toUtf8());
  const auto p = CreateEditionProfileFor("gemesok", "gemesok_QS10");
  EXPECT_EQ(p->OcUserDataDir, blocker + "/PI10004QS10/OcUserData/");
}

// The single-edition rules follow the pair: some hold only with the tool's own ToolType, some for
// the OemCo whichever profile it chose, and a name one letter off holds none.
TEST_F(Editions, SingleEditionRulesFollowThePair) {
  struct Row {
    const char* toolType;
    const char* oemCo;
    const char* ownTextsLangId;
    bool spaceHidden, spaceHiddenOnModel, loadMethodNote;
  };
  // SELEPA and DS139 give the same values under "other", so their rules look at OemCo alone. QS10
  // loses both flags with "gemesoK", so it needs the full pair. BORANA is the reverse case: the
  // note is set under "other" and not under "gemesok".
  const Row rows[] = {
      {"gemesok", "gemesok_SELEPA", "1041", false, false, false},
      {"other", "gemesok_SELEPA", "1041", false, false, false},
      {"gemesok", "gemesok_SELEPa", "", false, false, false},
      {"gemesok", "gemesok_QS10", "", true, true, false},
      {"gemesoK", "gemesok_QS10", "", false, false, false},
      {"gemesok", "gemesok_DS139", "", true, false, false},
      {"other", "gemesok_DS139", "", true, false, false},
      {"gemesok", "gemesok_DS13", "", false, false, false},
      {"gemesok", "gemesok_BORANA", "", false, false, false},
      {"other", "gemesok_BORANA", "", false, false, true},
      {"gemesok", "gemesok_gemesok", "", false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.toolType) + " " + r.oemCo);
    const auto p = CreateEditionProfileFor(r.toolType, r.oemCo);
    EXPECT_EQ(p->OwnTextsLangId, QString::fromLatin1(r.ownTextsLangId));
    EXPECT_EQ(p->SpaceCaptionsHidden, r.spaceHidden);
    EXPECT_EQ(p->SpaceCaptionsHiddenOnModel, r.spaceHiddenOnModel);
    EXPECT_EQ(p->LoadMethodNote, r.loadMethodNote);
  }
}

}  // namespace
