/*
 * Chooses the user-interface language at start-up, preloads its texts and serves them to the rest
 * of the program. The constructor runs the whole chain: command line, language choice, texts, then
 * the optional plug-in. CurLangId is the shared state that decides which section later reads use.
 * CreateConstLangV builds the one object and registers CurrentLanguageText as the text source;
 * FreeConstLangV undoes this in reverse. Preloaded keys are answered from memory, others from the
 * language files.
 */
#include "app/mdlConstLangVar.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>
#include <memory>

#include "app/BoxSink.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/SystemLangId.h"
#include "app/WorkerLangTexts.h"
#include "app/mdlGlobalVar.h"
#include "platform/UserFolders.h"

namespace {

struct LangSwitch {
  const char* arg;
  const char* id;
};

// Matched exactly, with case: "-RU" gives "1049", while "-ru" matches nothing.
constexpr LangSwitch kSwitches[] = {
    {"-CN", "2052"}, {"-EN", "1033"}, {"-TW", "1028"}, {"-JP", "1041"},
    {"-RU", "1049"}, {"-PT", "1046"}, {"-ES", "1034"}, {"-HY", "1042"},
};

// Entry i names the language of KnownLanguageIds()[i], so a new order here must be made there too.
constexpr const char* kNameKeys[9] = {"Lang_Word_CN", "Lang_Word_EN", "Lang_Word_TW",
                                      "Lang_Word_Fy", "Lang_Word_ES", "Lang_Word_RU",
                                      "Lang_Word_JP", "Lang_Word_PT", "Lang_Word_HY"};

constexpr int kPluginBufferChars = 255;

}  // namespace

// Without gGlobalVar the program folder comes from the platform and userDataDir stays empty, so
// the choice is then kept beside the program.
TLangEnvironment CurrentLangEnvironment() {
  TLangEnvironment env;
  env.programDir = gGlobalVar ? gGlobalVar->AppDir : plat::ProgramDir();
  QStringList args = QCoreApplication::arguments();
  if (!args.isEmpty()) args.removeFirst();
  env.arguments = args;
  env.systemLangId = SystemDefaultLangId();
  env.debugMode = DebugModeOn();
  if (gGlobalVar) env.userDataDir = gGlobalVar->UserDataDir;
  return env;
}

// The order matters: a command-line id must be in CurLangId before SelectLanguage runs, and the
// master file name and LangDir must be set before a file is read. Texts follow the choice because
// their section is CurLangId.
TConstLangV::TConstLangV(const TLangEnvironment& env) : Env(env) {
  CmdLineLangIdReady = false;
  SelectedLangIdReady = false;
  MasterFileNameReady = false;
  CommandLineLanguage();
  InitLangFileName();
  ProgramDir = Env.programDir;
  LangDir = ProgramDir;
  SelectLanguage();
  LoadAllTexts();
  const QStringList& ids = KnownLanguageIds();
  for (int i = 0; i < 9; ++i) LangIds[i] = ids[i];
  for (int i = 0; i < 9; ++i)
    LangNames[i] = ReadIniText(MasterFileName, kLangSectionGlobal, QString::fromLatin1(kNameKeys[i]));
  PortWords = {"USB", "COM", "LPT", "ETH"};
  PluginPath = ProgramDir + kPrtLangDllRelPath;
  // The texts are loaded already, while LangReadIni was still null, so they came from the files; a
  // loaded plug-in serves ReadTextViaPlugin from here on.
  LoadPlugin();
  PluginInit();
  NotifyPluginLanguage();
}

// The plug-in's own clean-up must run first, since UnloadPlugin clears the pointer it is called
// through.
TConstLangV::~TConstLangV() {
  PluginUnInit();
  UnloadPlugin();
}

// A match also sets CurLangId, which keeps SelectLanguage from starting with the system language.
// The ready flag is set without a match too, so an empty result is not searched for again.
QString TConstLangV::CommandLineLanguage() {
  if (CmdLineLangIdReady) return CmdLineLangId;
  CmdLineLangId.clear();
  if (!Env.arguments.isEmpty()) {
    const QString& first = Env.arguments.first();
    for (const auto& s : kSwitches) {
      if (first == QLatin1String(s.arg)) {
        CmdLineLangId = QString::fromLatin1(s.id);
        CurLangId = CmdLineLangId;
        break;
      }
    }
  }
  CmdLineLangIdReady = true;
  return CmdLineLangId;
}

void TConstLangV::InitLangFileName() {
  if (MasterFileNameReady) return;
  MasterFileName = kLangMasterFileName;
  MasterFileNameReady = true;
}

// Each step may replace CurLangId, so the last one with a value wins: command line or else system
// id, debug id, DefaultLanguageID when the id is not offered, FirstLanguageID, then the saved
// choice. With "-EN" given, 1033 in List, no FirstLanguageID and 1049 saved, the result is 1049.
QString TConstLangV::SelectLanguage() {
  if (SelectedLangIdReady) return SelectedLangId;
  const uint16_t systemId = MapSystemLangId(Env.systemLangId);
  if (CurLangId.isEmpty()) CurLangId = QString::number(systemId);
  // Debug mode replaces even an id from the command line, with 2052 as the fallback when List
  // lacks 1049.
  if (Env.debugMode) CurLangId = QStringLiteral("1049");
  const QString offered = ReadIniText(MasterFileName, kLangSectionCollect, "List");
  // An id is offered when it occurs anywhere in List; an empty id is never offered.
  if (CurLangId.isEmpty() || !offered.contains(CurLangId))
    CurLangId = Env.debugMode ? QStringLiteral("2052")
                              : ReadIniText(MasterFileName, kLangSectionCollect, "DefaultLanguageID");
  const QString first = ReadIniText(MasterFileName, kLangSectionCollect, "FirstLanguageID");
  if (!first.isEmpty()) CurLangId = first;
  // The per-user copy of an installed program first, then the one beside the program.
  QString saved;
  const QString choiceFile = ChoiceFilePath(LangDir);
  if (choiceFile != LangFilePath(MasterFileName, kLangSectionCollect))
    saved = ReadLanguageFile(choiceFile, kLangSectionCollect, "SettingLanagueId");
  if (saved.isEmpty()) saved = ReadIniText(MasterFileName, kLangSectionCollect, "SettingLanagueId");
  if (!saved.isEmpty()) CurLangId = saved;
  SelectedLangId = CurLangId;
  SelectedLangIdReady = true;
  return SelectedLangId;
}

void TConstLangV::SelectLanguage(QString& id, QString& name) {
  id = SelectLanguage();
  name.clear();
  const auto it = std::find(LangIds.begin(), LangIds.end(), id);
  if (it != LangIds.end()) name = LangNames[static_cast<size_t>(it - LangIds.begin())];
}

// Changes CurLangId alone. Texts keep the old language until LoadAllTexts runs again, the plug-in
// until NotifyPluginLanguage, and SelectedLangId keeps the start-up choice.
void TConstLangV::SetLanguageId(const QString& id) {
  CurLangId = id;
}

QString TConstLangV::LangFilePath(const QString& fileName, const QString& section) const {
  return LanguageFilePath(LangDir, fileName, MasterFileName, CurLangId, section);
}

QString TConstLangV::ReadIniText(const QString& fileName, const QString& section, const QString& key) const {
  return ReadLanguageFile(LangFilePath(fileName, section), section, key);
}

QString TConstLangV::ReadCurrentLangText(const QString& key) const {
  return ReadIniText(MasterFileName, CurLangId, key);
}

QString TConstLangV::ReadTextViaPlugin(const QString& fileName, const QString& section,
                                       const QString& key) const {
  if (!LangReadIni) return ReadIniText(fileName, section, key);
  std::array<char16_t, kPluginBufferChars> keyBuf{};
  std::array<char16_t, kPluginBufferChars> out{};
  // A longer key is cut: of 300 characters 254 are copied, and the zero-filled buffer supplies the
  // terminator.
  const qsizetype n = std::min<qsizetype>(key.size(), kPluginBufferChars - 1);
  std::copy_n(reinterpret_cast<const char16_t*>(key.utf16()), n, keyBuf.begin());
  LangReadIni(reinterpret_cast<const char16_t*>(fileName.utf16()),
              reinterpret_cast<const char16_t*>(section.utf16()), keyBuf.data(), out.data(),
              kPluginBufferChars);
  // At most 254 characters count, whatever the plug-in left in the last one.
  out.back() = u'\0';
  return QString::fromUtf16(out.data());
}

void TConstLangV::LoadMessageTitles() {
  Texts[size_t(TLangKey::MSG_Title_Message)] = ReadCurrentLangText("_MSG_Title_Message");
  Texts[size_t(TLangKey::MSG_Title_Error)] = ReadCurrentLangText("_MSG_Title_Error");
}

void TConstLangV::LoadAllTexts() {
  LoadMessageTitles();
  for (int i = 0; i < kLangKeyCount; ++i) {
    const TLangKey id = TLangKey(i);
    // LoadMessageTitles has already read these two from the files.
    if (id == TLangKey::MSG_Title_Message || id == TLangKey::MSG_Title_Error) continue;
    const TLangKeyInfo& info = LangKeyInfo(id);
    const QString key = QString::fromLatin1(info.key);
    Texts[size_t(i)] = info.way == TLangKeyWay::File ? ReadCurrentLangText(key)
                                                     : ReadTextViaPlugin(MasterFileName, CurLangId, key);
  }
  // The profile functions trim blanks, so a lone blank is stored between two 1s.
  Texts[size_t(TLangKey::Lang_Word_Space)].remove(QLatin1Char('1'));
  // Here the outer blanks go as well: "1 Aa 1" becomes "Aa".
  QString& fonts = Texts[size_t(TLangKey::btnT_Fonts)];
  fonts = fonts.remove(QLatin1Char('1')).trimmed();
  Lang_Word_Exclamation2 = Text(TLangKey::Lang_Word_Exclamation);
  Lang_All_00210215 = {Text(TLangKey::Lang_All_00210215_11), Text(TLangKey::Lang_All_00210215_12),
                       Text(TLangKey::Lang_All_00210215_13), Text(TLangKey::Lang_All_00210215_14)};
  TextON = QStringLiteral("ON");
  TextOFF = QStringLiteral("OFF");
}

QString TConstLangV::ChoiceFilePath(const QString& dir) const {
  return WrittenFilePath(dir, MasterFileName);
}

// The paths are joined without a separator, so both folders must end in "/". An empty userDataDir
// keeps the place beside the program even when it cannot be written.
QString TConstLangV::WrittenFilePath(const QString& dir, const QString& fileName) const {
  const QString beside = dir + fileName;
  if (plat::WritesBesideProgram(dir, fileName, Env.isDirWritable) || Env.userDataDir.isEmpty()) return beside;
  return Env.userDataDir + fileName;
}

bool TConstLangV::SaveLanguageChoice(const QString& id, const QString& name) {
  // The language folder of the routines once the window has set it, the object's own before.
  const QString file = ChoiceFilePath(gLangDir.isEmpty() ? LangDir : gLangDir);
  const QString dir = QFileInfo(file).absolutePath();
  // The folder must exist before the first write, and the name is written only after the id went
  // through.
  if ((QFileInfo(dir).isDir() || plat::MakePrivateDir(dir)) &&
      WriteIniString(file, kLangSectionCollect, "SettingLanagueId", id) &&
      WriteIniString(file, kLangSectionCollect, "SettingLanagueName", name))
    return true;
  BoxRequest box;
  box.kind = BoxKind::Error;
  box.title = gTxt_MSG_Title_Error;
  box.text = QStringLiteral("Unable to write to ") + file;
  ShowBox(box);
  return false;
}

QString TConstLangV::Text(const QString& key) const {
  const auto id = FindLangKey(key);
  return id ? Text(*id) : QString();
}

// Does nothing while a module is loaded. A missing file or failed load is silent and leaves the
// pointers null; resolve also gives null for an export the library lacks, so callers check each
// pointer.
void TConstLangV::LoadPlugin() {
  if (PluginModule || !QFileInfo::exists(PluginPath)) return;
  auto* lib = new QLibrary(PluginPath);
  if (!lib->load()) {
    delete lib;
    return;
  }
  PluginModule = lib;
  LangInit = reinterpret_cast<TPrtLangInit>(lib->resolve("LangInit"));
  LangUnInit = reinterpret_cast<TPrtLangUnInit>(lib->resolve("LangUnInit"));
  LangSetLanguageID = reinterpret_cast<TPrtLangSetLanguageID>(lib->resolve("LangSetLanguageID"));
  LangSetLanguageFN_FullName =
      reinterpret_cast<TPrtLangSetLanguageFN_FullName>(lib->resolve("LangSetLanguageFN_FullName"));
  LangReadIni = reinterpret_cast<TPrtLangReadIni>(lib->resolve("LangReadIni"));
}

void TConstLangV::PluginInit() {
  if (LangInit) LangInit();
}

void TConstLangV::NotifyPluginLanguage() {
  PluginSetLanguageId(CurLangId);
  const QString path = LangFilePath(MasterFileName, CurLangId);
  if (QFileInfo::exists(path)) PluginSetFileName(path);
}

void TConstLangV::PluginSetLanguageId(const QString& id) {
  if (LangSetLanguageID) LangSetLanguageID(reinterpret_cast<const char16_t*>(id.utf16()));
}

void TConstLangV::PluginSetFileName(const QString& fullName) {
  if (LangSetLanguageFN_FullName)
    LangSetLanguageFN_FullName(reinterpret_cast<const char16_t*>(fullName.utf16()));
}

void TConstLangV::PluginUnInit() {
  if (LangUnInit) LangUnInit();
}

// With the pointers cleared, later plug-in calls do nothing and ReadTextViaPlugin falls back to
// the files. QLibrary does not unload when deleted, so unload is called explicitly.
void TConstLangV::UnloadPlugin() {
  LangInit = nullptr;
  LangUnInit = nullptr;
  LangSetLanguageID = nullptr;
  LangSetLanguageFN_FullName = nullptr;
  LangReadIni = nullptr;
  if (!PluginModule) return;
  PluginModule->unload();
  delete PluginModule;
  PluginModule = nullptr;
}

namespace {

// A reader of the language object's texts as they stand now, which no later switch of the language
// reaches: what a worker reads (app/WorkerLangTexts.h).
LangTextFn CopyOfCurrentLanguageTexts() {
  if (!gConstLangV) return {};
  // The same reads as CurrentLanguageText, from what they read as it stands now.
  auto texts = std::make_shared<const std::array<QString, kLangKeyCount>>(gConstLangV->Texts);
  const QString section = gConstLangV->CurLangId;
  const QString path = gConstLangV->LangFilePath(gConstLangV->MasterFileName, section);
  // Captures copies instead of the object, so the reader stays usable after FreeConstLangV; copies
  // of the function share one text array.
  return [texts, path, section](const QString& key) {
    if (const auto id = FindLangKey(key)) return (*texts)[static_cast<size_t>(*id)];
    return ReadLanguageFile(path, section, key);
  };
}

}  // namespace

void CreateConstLangV() {
  if (gConstLangV) return;
  CreateConstLangV(CurrentLangEnvironment());
}

void CreateConstLangV(const TLangEnvironment& env) {
  if (gConstLangV) return;
  // The global stays null until the constructor returns, so code it calls cannot reach a
  // half-built object through it.
  gConstLangV = new TConstLangV(env);
  // From now on the helpers' texts (box captions, error texts) are this object's.
  SetLangTextSource(CurrentLanguageText, CopyOfCurrentLanguageTexts);
}

void FreeConstLangV() {
  TConstLangV* obj = gConstLangV;
  if (!obj) return;
  // The source is dropped and the global cleared before the delete, so neither leads to an object
  // being destroyed.
  SetLangTextSource({});
  gConstLangV = nullptr;
  delete obj;
}

QString CurrentLanguageText(const QString& key) {
  if (!gConstLangV) return QString();
  if (FindLangKey(key)) return gConstLangV->Text(key);
  return gConstLangV->ReadCurrentLangText(key);
}
