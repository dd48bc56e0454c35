#pragma once
// The language object: the current language id, the nine known languages, the port words and every
// preloaded user-interface text of the current language, with the optional language plug-in.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "app/LangKeys.h"
#include "app/PrtLangDll.h"

class QLibrary;

// What the language choice at start-up looks at. The program takes it from the running process and
// the global state (CurrentLangEnvironment); tests give their own.
struct TLangEnvironment {
  QString programDir;     // with a trailing "/"
  QStringList arguments;  // the command-line arguments after the program name
  uint16_t systemLangId = 0x0409;
  bool debugMode = false;
  // The per-user folder (trailing "/") that keeps the language choice while the program folder
  // cannot be written; empty: the choice always goes beside the program.
  QString userDataDir;
  // Whether a folder can be written; empty: the system's answer for this process.
  std::function<bool(const QString& dir)> isDirWritable;
};

TLangEnvironment CurrentLangEnvironment();

class TConstLangV {
 public:
  explicit TConstLangV(const TLangEnvironment& env);
  ~TConstLangV();
  TConstLangV(const TConstLangV&) = delete;
  TConstLangV& operator=(const TConstLangV&) = delete;

  // The id of the first command-line argument when it is a language switch, else ""; computed once.
  QString CommandLineLanguage();
  void InitLangFileName();
  // The start-up language choice; computed once.
  QString SelectLanguage();
  // The same, with the shown name of the chosen language (empty for an id without a name).
  void SelectLanguage(QString& id, QString& name);
  void SetLanguageId(const QString& id);
  QString LangFilePath(const QString& fileName, const QString& section) const;
  QString ReadIniText(const QString& fileName, const QString& section, const QString& key) const;
  QString ReadCurrentLangText(const QString& key) const;
  QString ReadTextViaPlugin(const QString& fileName, const QString& section, const QString& key) const;
  void LoadAllTexts();
  void LoadMessageTitles();
  // Writes SettingLanagueId and SettingLanagueName into the choice file of gLangDir (of the
  // object's folder while gLangDir is not set). A file that cannot be written is reported in an
  // error box; the result is then false.
  bool SaveLanguageChoice(const QString& id, const QString& name);
  // Where the user's language choice is kept for the language folder dir: its master file while
  // the program may write there (plat::WritesBesideProgram), else a file of the same name in the
  // per-user folder (an installed program). A start reads the choice there first and then beside
  // the program.
  QString ChoiceFilePath(const QString& dir) const;
  // The same rule for any file the program writes beside itself (a capture file, ...).
  QString WrittenFilePath(const QString& dir, const QString& fileName) const;
  QString GetTestSuffix() const { return QStringLiteral("(TEST)"); }

  void LoadPlugin();
  void PluginInit();
  void NotifyPluginLanguage();
  void PluginSetLanguageId(const QString& id);
  void PluginSetFileName(const QString& fullName);
  void PluginUnInit();
  void UnloadPlugin();
  bool PluginLoaded() const { return PluginModule != nullptr; }

  // The preloaded text of a key (empty before loading); by key, empty for a key that is not preloaded.
  const QString& Text(TLangKey key) const { return Texts[static_cast<size_t>(key)]; }
  QString Text(const QString& key) const;

  // Fields, in the order the object keeps them.
  QString ProgramDir;
  QString LangDir;
  QString CmdLineLangId;
  bool CmdLineLangIdReady = false;
  QString CurLangId;
  QString MasterFileName;
  bool MasterFileNameReady = false;
  QString SelectedLangId;
  bool SelectedLangIdReady = false;
  std::array<QString, 9> LangIds;
  std::array<QString, 9> LangNames;
  std::array<QString, 4> PortWords;
  QString PluginPath;
  QLibrary* PluginModule = nullptr;
  TPrtLangInit LangInit = nullptr;
  TPrtLangUnInit LangUnInit = nullptr;
  TPrtLangSetLanguageID LangSetLanguageID = nullptr;
  TPrtLangSetLanguageFN_FullName LangSetLanguageFN_FullName = nullptr;
  TPrtLangReadIni LangReadIni = nullptr;

  std::array<QString, kLangKeyCount> Texts;
  QString Lang_Word_Exclamation2;            // the second copy of Lang_Word_Exclamation
  std::array<QString, 4> Lang_All_00210215;  // Lang_All_00210215_11 to _14 once more, as a group
  QString TextON;
  QString TextOFF;

 private:
  TLangEnvironment Env;
};

// The one language object (defined with the other shared objects of app/mdlGlobalVar.h).
extern TConstLangV* gConstLangV;

// Create the object once from the running program (nothing when it exists) / free it and clear the
// global. The environment overload is for tests and tools.
void CreateConstLangV();
void CreateConstLangV(const TLangEnvironment& env);
void FreeConstLangV();

// The language text of a key for other units: the preloaded text when the key is preloaded, else the
// current language's text read from the files; empty without a language object.
QString CurrentLanguageText(const QString& key);
