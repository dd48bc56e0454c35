/*
 * Builds the profile that gives one edition of the program its printer and language lists, texts,
 * logo and identity. CreateEditionProfileFor picks a class by tool type and oemCo; the TOemClass
 * constructor fills in defaults, an edition such as TGemesokMetado lays its own values over them
 * through ApplyEdition, and InitIdentity then sets the ids and makes the user folder. Language
 * names are copied from gConstLangV as the profile is constructed, so it has to be filled before
 * that. The bool queries read the profile held by gGlobalVar and answer false while there is none.
 */
#include "app/editions/mdlOemClass.h"

#include <QHash>

#include "app/ModelNames.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlGlobalVar.h"
#include "app/editions/mdlOemGemesokBORANA.h"
#include "app/editions/mdlOemGemesokBUZASE.h"
#include "app/editions/mdlOemGemesokDS139.h"
#include "app/editions/mdlOemGemesokDipani.h"
#include "app/editions/mdlOemGemesokDugamun.h"
#include "app/editions/mdlOemGemesokFEBILE.h"
#include "app/editions/mdlOemGemesokFEDODOL.h"
#include "app/editions/mdlOemGemesokFIPOVO.h"
#include "app/editions/mdlOemGemesokFactoryIsNGemesok.h"
#include "app/editions/mdlOemGemesokFamamar.h"
#include "app/editions/mdlOemGemesokFasafor.h"
#include "app/editions/mdlOemGemesokGemesok.h"
#include "app/editions/mdlOemGemesokKARELA.h"
#include "app/editions/mdlOemGemesokKP7038.h"
#include "app/editions/mdlOemGemesokKotugi.h"
#include "app/editions/mdlOemGemesokKotugi_Fafumen.h"
#include "app/editions/mdlOemGemesokLESUKIK.h"
#include "app/editions/mdlOemGemesokLOMOVI.h"
#include "app/editions/mdlOemGemesokLuzomek.h"
#include "app/editions/mdlOemGemesokMESAMIS.h"
#include "app/editions/mdlOemGemesokMukonur.h"
#include "app/editions/mdlOemGemesokNeutralPrinter.h"
#include "app/editions/mdlOemGemesokPadutu.h"
#include "app/editions/mdlOemGemesokPifageNeutral.h"
#include "app/editions/mdlOemGemesokProject01.h"
#include "app/editions/mdlOemGemesokQS10.h"
#include "app/editions/mdlOemGemesokRokako.h"
#include "app/editions/mdlOemGemesokSELEPA.h"
#include "app/editions/mdlOemGemesokTirufu.h"
#include "app/editions/mdlOemGemesokVASAMEL.h"
#include "app/editions/mdlOemGemesokVIVUZAR.h"
#include "app/editions/mdlOemGemesokVepuzol.h"
#include "app/editions/mdlOemGemesokZN115.h"
#include "app/editions/mdlOemGemesokZUBOTAK.h"
#include "platform/UserFolders.h"

namespace {

// Kept inside a function so that the source is constructed at first use, even when that comes
// while the statics of other files are still being set up. It returns a reference because
// SetEditionEnvironmentSource exchanges the value in place.
EditionEnvironmentSource& EnvironmentSource() {
  static EditionEnvironmentSource source;
  return source;
}

// The fallback while no source is set. Both values are asked for again on each call, so a change
// of debug mode counts for the next profile made.
TEditionEnvironment ProgramEditionEnvironment() {
  TEditionEnvironment env;
  env.debugMode = DebugModeOn();
  env.realMarker = RealMarkerExists();
  return env;
}

// The name key of each known id, and the note that debug mode puts behind the name.
struct LanguageNameKey {
  const char* id;
  const char* key;
  const char* debugNote;
};

// The notes hold characters beyond Latin-1 and are read with fromUtf8, the ids and keys as
// Latin-1. EditionLanguageName walks the nine rows with a fixed bound, which has to change when a
// row is added or removed.
constexpr LanguageNameKey kNameKeys[] = {
    {"2052", "Lang_Word_CN", "(备注:简体中文)"},
    {"1033", "Lang_Word_EN", "(备注:English)"},
    {"1028", "Lang_Word_TW", "(备注:繁体中文)"},
    {"1036", "Lang_Word_Fy", "(备注:法语)"},
    {"1034", "Lang_Word_ES", "(备注:西班牙语)"},
    {"1049", "Lang_Word_RU", "(备注:俄语)"},
    {"1041", "Lang_Word_JP", "(备注:日语)"},
    {"1046", "Lang_Word_PT", ""},
    {"1042", "Lang_Word_HY", ""},
};

// An id outside the table gives an empty key, which EditionLanguageName turns into an empty name.
QString NameKeyOfId(const QString& id) {
  for (const auto& k : kNameKeys)
    if (id == QLatin1String(k.id)) return QString::fromLatin1(k.key);
  return QString();
}

}  // namespace

// Hands back the source it replaces, so that a caller can restore it afterwards. An empty source
// brings back the program's own reading.
EditionEnvironmentSource SetEditionEnvironmentSource(EditionEnvironmentSource source) {
  return std::exchange(EnvironmentSource(), std::move(source));
}

TEditionEnvironment CurrentEditionEnvironment() {
  return EnvironmentSource() ? EnvironmentSource()() : ProgramEditionEnvironment();
}

// Goes from key to id in kNameKeys and from id to name in gConstLangV, whose LangNames must run
// parallel to LangIds: "Lang_Word_EN" leads to "1033", then to the name at the index where LangIds
// holds "1033". An unknown key gives an empty text. When gConstLangV is null or lacks the id the
// name stays empty, yet debug mode still adds the note.
QString EditionLanguageName(const QString& nameKey, bool debugMode) {
  QString name;
  for (int i = 0; i < 9; ++i) {
    if (nameKey != QLatin1String(kNameKeys[i].key)) continue;
    if (gConstLangV) {
      const auto& ids = gConstLangV->LangIds;
      for (size_t j = 0; j < ids.size(); ++j)
        if (ids[j] == QLatin1String(kNameKeys[i].id)) name = gConstLangV->LangNames[j];
    }
    if (debugMode) name += QString::fromUtf8(kNameKeys[i].debugNote);
  }
  return name;
}

// Commas also enclose the list as a whole, so the first and last names have one on both sides like
// the others; PrinterList is joined without outer commas.
QString EditionSecondPrinterList() {
  return QStringLiteral(",hN9Z,tZ4K,kW0Q,bB6V,");
}

TOemClass::TOemClass() {
  PathDelim = QStringLiteral("/");
  QStringList names;
  // The order must match LanguageIdList below: the third key, Lang_Word_EN, belongs to the third
  // id, 1033. Debug notes are left out here in either mode.
  for (const char* key : {"Lang_Word_CN", "Lang_Word_TW", "Lang_Word_EN", "Lang_Word_ES"})
    names << EditionLanguageName(QString::fromLatin1(key), false);
  LanguageList = names.join(',');
  LanguageIdList = QStringLiteral("2052,1028,1033,1034");
  LogoFile = QStringLiteral("kotugi.png");
}

QString TOemClass::GetPrinterList() {
  return QString();
}

void TOemClass::InitIdentity() {}

// ProductId must be set first, as both paths are built from it: "P1" gives P1/OcUserData/ under
// the local application data folder. The path ends in a slash, so a file name can be appended
// directly.
void TOemClass::MakeUserDataDir() {
  // Not being able to create the folder is not reported: the path is kept all the same.
  const QString productDir = plat::LocalAppDataDir() + "/" + ProductId + "/";
  plat::MakePrivateDir(productDir);
  const QString userDir = productDir + "OcUserData/";
  plat::MakePrivateDir(userDir);
  OcUserDataDir = userDir;
}

// Called from an edition's constructor once v is filled. An empty languageIds or logoFile keeps
// the TOemClass default, while texts such as the version and the titles are taken over even when
// empty.
void TOemClass::ApplyEdition(const EditionValues& v) {
  const bool debugMode = CurrentEditionEnvironment().debugMode;
  // These switches do not come from v. An edition that needs another value has to set it after
  // this call, which overwrites an earlier one.
  PrinterListUse = 1;
  PrinterListSet = 1;
  PrinterListCheck = 0;
  LanguageListCheck = 0;
  LanguageListUse = 1;
  LanguageIdListUse = 1;
  SecondPrinterListUse = 1;
  VersionUse = 1;
  AboutPanelSet = 1;
  AboutNameMode = 1;
  AppTitleMode = 1;
  PrinterList = v.printers.join(',');
  QStringList keys = v.nameKeys;
  if (!v.languageIds.isEmpty()) {
    LanguageIdList = v.languageIds;
    // Name keys given by the edition win; otherwise each id yields one, in order: "2052,1028"
    // gives Lang_Word_CN and Lang_Word_TW. An unknown id still adds an empty key, so the names
    // after it keep the positions of their ids.
    if (keys.isEmpty())
      for (const QString& id : v.languageIds.split(',')) keys << NameKeyOfId(id);
  }
  // Appended last, so the names before them do not shift.
  if (debugMode) keys << v.debugExtraNameKeys;
  QStringList names;
  for (const QString& key : keys) names << EditionLanguageName(key, debugMode);
  LanguageList = names.join(',');
  SecondPrinterList = v.secondList ? EditionSecondPrinterList() : QString();
  CaptionStyle = v.captionStyle;
  CaptionSuffix = v.captionSuffix;
  CaptionNameFromLanguage = v.captionNameFromLanguage ? 1 : 0;
  Version = v.version;
  AboutPanelVisible = v.aboutPanelVisible;
  if (!v.logoFile.isEmpty()) LogoFile = v.logoFile;
  AboutName = v.aboutName;
  AppTitle = v.appTitle;
}

// The ids come before the folder step, because MakeUserDataDir reads ProductId.
void TOemClass::SetIdentity(const QString& editionId, const QString& productId) {
  EditionId = editionId;
  ProductId = productId;
  MakeUserDataDir();
}

TGemesokMetado::TGemesokMetado() {
  EditionValues v;
  v.printers = {"DJ-625r"};
  // One language more than the TOemClass default: 1049, whose key is Lang_Word_RU.
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.3");
  v.captionStyle = 1;
  v.captionSuffix = QStringLiteral("METADO INDUSTRIAL");
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("gemesok Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  // v is read only during this call, so its fields must be complete by now.
  ApplyEdition(v);
  LogoClearOnError = 1;
  CompanyTextVisible = 0;
  AboutButtonVisible = 0;
}

QString TGemesokMetado::GetPrinterList() {
  return PrinterList;
}

// Kept apart from the constructor, so that constructing this edition creates no folder;
// SetIdentity does that here.
void TGemesokMetado::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("0EC6E7E16C3CB9899A15A6099462CCBD"), QStringLiteral("GQ41611Vvg"));
}

namespace {

struct EditionEntry {
  const char* oemCo;
  // A lambda without captures converts to this plain pointer, so the table holds only ways to make
  // a profile and constructs none until an entry is chosen.
  std::unique_ptr<TOemClass> (*make)();
};

// Names are matched exactly, case included, and the first match wins. Two names may share a class,
// as those for TGemesokMukonur do; OemCo on the finished profile tells them apart.
const EditionEntry kEditions[] = {
    {"gemesok_gemesok", [] { return std::unique_ptr<TOemClass>(new TGemesokGemesok); }},
    {"gemesok_QS10", [] { return std::unique_ptr<TOemClass>(new TGemesokQS10); }},
    {"gemesok_FactoryIsN_gemesok", [] { return std::unique_ptr<TOemClass>(new TGemesokFactoryIsNGemesok); }},
    {"gemesok_Fasafor", [] { return std::unique_ptr<TOemClass>(new TGemesokFasafor); }},
    {"gemesok_BORANA", [] { return std::unique_ptr<TOemClass>(new TGemesokBORANA); }},
    {"gemesok_LOMOVI", [] { return std::unique_ptr<TOemClass>(new TGemesokLOMOVI); }},
    {"gemesok_KOTUGI", [] { return std::unique_ptr<TOemClass>(new TGemesokKotugi); }},
    {"gemesok_KOTUGI_Fafumen", [] { return std::unique_ptr<TOemClass>(new TGemesokKotugi_Fafumen); }},
    {"gemesok_dipani", [] { return std::unique_ptr<TOemClass>(new TGemesokDipani); }},
    {"gemesok_PROJECT", [] { return std::unique_ptr<TOemClass>(new TGemesokProject01); }},
    {"gemesok_METADO", [] { return std::unique_ptr<TOemClass>(new TGemesokMetado); }},
    {"gemesok_Mukonur", [] { return std::unique_ptr<TOemClass>(new TGemesokMukonur); }},
    {"gemesok_NP_G537", [] { return std::unique_ptr<TOemClass>(new TGemesokMukonur); }},
    {"gemesok_Padutu", [] { return std::unique_ptr<TOemClass>(new TGemesokPadutu); }},
    {"gemesok_ROKAKO", [] { return std::unique_ptr<TOemClass>(new TGemesokRokako); }},
    {"gemesok_Famamar", [] { return std::unique_ptr<TOemClass>(new TGemesokFamamar); }},
    {"gemesok_Luzomek", [] { return std::unique_ptr<TOemClass>(new TGemesokLuzomek); }},
    {"gemesok_PIFAGE_Neutral", [] { return std::unique_ptr<TOemClass>(new TGemesokPifageNeutral); }},
    {"gemesok_TIRUFU", [] { return std::unique_ptr<TOemClass>(new TGemesokTirufu); }},
    {"gemesok_Neutral_OfPrinter", [] { return std::unique_ptr<TOemClass>(new TGemesokNeutralPrinter); }},
    {"gemesok_FEBILE", [] { return std::unique_ptr<TOemClass>(new TGemesokFEBILE); }},
    {"gemesok_VASAMEL", [] { return std::unique_ptr<TOemClass>(new TGemesokVASAMEL); }},
    {"gemesok_KP7038", [] { return std::unique_ptr<TOemClass>(new TGemesokKP7038); }},
    {"gemesok_SELEPA", [] { return std::unique_ptr<TOemClass>(new TGemesokSELEPA); }},
    {"gemesok_ZN115", [] { return std::unique_ptr<TOemClass>(new TGemesokZN115); }},
    {"gemesok_FEDODOL", [] { return std::unique_ptr<TOemClass>(new TGemesokFEDODOL); }},
    {"gemesok_KARELA", [] { return std::unique_ptr<TOemClass>(new TGemesokKARELA); }},
    {"gemesok_LESUKIK", [] { return std::unique_ptr<TOemClass>(new TGemesokLESUKIK); }},
    {"gemesok_BUZASE", [] { return std::unique_ptr<TOemClass>(new TGemesokBUZASE); }},
    {"gemesok_Dugamun", [] { return std::unique_ptr<TOemClass>(new TGemesokDugamun); }},
    {"gemesok_ZUBOTAK", [] { return std::unique_ptr<TOemClass>(new TGemesokZUBOTAK); }},
    {"gemesok_MESAMIS", [] { return std::unique_ptr<TOemClass>(new TGemesokMESAMIS); }},
    {"gemesok_DS139", [] { return std::unique_ptr<TOemClass>(new TGemesokDS139); }},
    {"gemesok_FIPOVO", [] { return std::unique_ptr<TOemClass>(new TGemesokFIPOVO); }},
    {"gemesok_VIVUZAR", [] { return std::unique_ptr<TOemClass>(new TGemesokVIVUZAR); }},
    {"gemesok_Vepuzol", [] { return std::unique_ptr<TOemClass>(new TGemesokVepuzol); }},
};

}  // namespace

namespace {
// Null until gGlobalVar exists and has been given a profile. The profile stays owned by
// gGlobalVar, so the pointer is for use within the call, not for keeping.
const TOemClass* RunningEdition() {
  return gGlobalVar ? gGlobalVar->EditionProfile.get() : nullptr;
}
}  // namespace

// The test for an empty OwnTextsLangId keeps an edition without its own texts from matching an
// empty langId.
bool EditionOwnTextsIn(const QString& langId) {
  const TOemClass* e = RunningEdition();
  return e && !e->OwnTextsLangId.isEmpty() && e->OwnTextsLangId == langId;
}

bool EditionHidesSpaceCaptions() {
  const TOemClass* e = RunningEdition();
  return e && e->SpaceCaptionsHidden;
}

bool EditionHidesSpaceCaptionsOnModel() {
  const TOemClass* e = RunningEdition();
  return e && e->SpaceCaptionsHiddenOnModel;
}

bool EditionLoadMethodNote() {
  const TOemClass* e = RunningEdition();
  return e && e->LoadMethodNote;
}

// The result is never null: another tool type or an unknown oemCo gets a plain TOemClass, which
// still carries both names as they were passed.
std::unique_ptr<TOemClass> CreateEditionProfileFor(const QString& toolType, const QString& oemCo) {
  std::unique_ptr<TOemClass> profile;
  if (toolType == QLatin1String("gemesok")) {
    for (const auto& e : kEditions) {
      if (oemCo == QLatin1String(e.oemCo)) {
        profile = e.make();
        break;
      }
    }
  }
  if (!profile) profile = std::make_unique<TOemClass>();
  profile->ToolType = toolType;
  profile->OemCo = oemCo;
  const bool ownTool = toolType == QLatin1String("gemesok");
  if (oemCo == QLatin1String("gemesok_SELEPA")) profile->OwnTextsLangId = QStringLiteral("1041");
  // This and the two flags below are assigned for every profile, so a value set in an edition's
  // constructor would be lost.
  profile->SpaceCaptionsHiddenOnModel = ownTool && oemCo == QLatin1String("gemesok_QS10");
  // Includes the narrower flag above, so a profile that hides the captions on the model also hides
  // them here; the second name counts under any tool type.
  profile->SpaceCaptionsHidden = profile->SpaceCaptionsHiddenOnModel || oemCo == QLatin1String("gemesok_DS139");
  // Holds only under a foreign tool type, where the table was skipped and the profile is a plain
  // TOemClass; the same oemCo under "gemesok" gets false.
  profile->LoadMethodNote = !ownTool && oemCo == QLatin1String("gemesok_BORANA");
  // Comes last, so that the identity step finds the tool type, oemCo and flags already set.
  profile->InitIdentity();
  return profile;
}
