#pragma once
// Edition profiles: what differs between the maker's own edition and the OEM editions (model list,
// languages, version, caption, logo, about box, title, per-user folder, reduced window). Each pair
// (mode, value) means: mode 1 takes the profile's value, any other mode the language file's.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// What the editions look at besides the language object; the program takes it from the global state
// and the Real marker, tests give their own.
struct TEditionEnvironment {
  bool debugMode = false;
  bool realMarker = false;
};
using EditionEnvironmentSource = std::function<TEditionEnvironment()>;
// Replaces the source (empty: the program's own); returns the previous one.
EditionEnvironmentSource SetEditionEnvironmentSource(EditionEnvironmentSource source);
TEditionEnvironment CurrentEditionEnvironment();

class TOemClass {
 public:
  TOemClass();
  virtual ~TOemClass() = default;
  TOemClass(const TOemClass&) = delete;
  TOemClass& operator=(const TOemClass&) = delete;

  virtual QString GetPrinterList();
  virtual void InitIdentity();
  // LOCALAPPDATA/ProductId/OcUserData/, each level created owner-only when missing.
  void MakeUserDataDir();
  // The class name, for tests and the debug log.
  virtual const char* ClassName() const { return "TOemClass"; }

  QString ToolType;
  QString OemCo;
  QString PathDelim;
  QString EditionId;
  QString ProductId;
  QString OcUserDataDir;
  int PrinterListUse = 0;
  int PrinterListSet = 0;
  QString PrinterList;
  int PrinterListCheck = 0;
  int LanguageListCheck = 0;
  int LanguageListUse = 0;
  QString LanguageList;
  int LanguageIdListUse = 0;
  QString LanguageIdList;
  int SecondPrinterListUse = 0;
  QString SecondPrinterList;
  int CaptionStyle = 0;
  int CaptionNameFromLanguage = 0;
  QString CaptionSuffix;
  int VersionUse = 0;
  QString Version;
  int AboutPanelSet = 2;
  int AboutPanelVisible = 1;
  int LogoUse = 1;
  QString LogoFile;
  int LogoClearOnError = 0;
  int CompanyTextVisible = 1;
  int AboutButtonVisible = 1;
  int AboutNameMode = 2;
  QString AboutName;
  int AppTitleMode = 2;
  QString AppTitle;
  int RightsLineMode = 2;
  QString RightsLine;
  int WebSiteMode = 2;
  QString WebSite;
  int EMailMode = 2;
  QString EMail;
  int TelephoneMode = 2;
  QString Telephone;
  int ReducedMainWindow = 0;
  // Rules of single editions that the pages ask by name; set from the pair, whichever profile it
  // chose, since some hold for the OemCo alone.
  QString OwnTextsLangId;                  // in this language a few controls read keys of their own
  bool SpaceCaptionsHidden = false;        // the storage-space captions stay hidden when space is read
  bool SpaceCaptionsHiddenOnModel = false;  // the model application hides them too
  bool LoadMethodNote = false;             // the console's load-method caption carries a note

 protected:
  // The values that every edition sets, with its own column values of the edition table.
  struct EditionValues {
    QStringList printers;    // the main window's model list
    QString languageIds;     // "2052,1033,..."; empty: ids from the language file
    QStringList nameKeys;    // the name keys of the offered languages, in id order
    bool secondList = true;  // the second model list, EditionSecondPrinterList()
    QString version;
    int captionStyle = 0;
    QString captionSuffix;
    bool captionNameFromLanguage = false;
    int aboutPanelVisible = 0;
    QString logoFile;  // empty: the default
    QString aboutName;
    QString appTitle;
    QStringList debugExtraNameKeys;  // names added in debug mode behind the offered ones
  };
  void ApplyEdition(const EditionValues& values);
  // EditionId and ProductId, then the per-user folder.
  void SetIdentity(const QString& editionId, const QString& productId);
};

// The METADO edition; it shares the unit of the base class.
class TGemesokMetado : public TOemClass {
 public:
  TGemesokMetado();
  QString GetPrinterList() override;
  void InitIdentity() override;
  const char* ClassName() const override { return "TGemesokMetado"; }
};

// The language name of a name key ("Lang_Word_CN" ...) from the language object; in debug mode
// with its note in brackets.
QString EditionLanguageName(const QString& nameKey, bool debugMode);
// The common second model list of the editions.
QString EditionSecondPrinterList();

// The single-edition rules of the running edition's profile; all off before there is one.
bool EditionOwnTextsIn(const QString& langId);
bool EditionHidesSpaceCaptions();
bool EditionHidesSpaceCaptionsOnModel();
bool EditionLoadMethodNote();

// The profile of a pair: the edition whose OemCo matches (ToolType exactly "gemesok"), else the base
// profile. Stores the pair and runs InitIdentity.
std::unique_ptr<TOemClass> CreateEditionProfileFor(const QString& toolType, const QString& oemCo);
