#pragma once
// The printer session store: the current model, the tool's settings files, the value lists of the
// settings, the queue of communication events of the command plug-in, program-wide queries and small
// user-interface helpers. One instance, gKotugiVar, created at start-up and freed at shutdown.
//
// The unit is split along its seams: mdlKotugiVar.cpp (life, model and queries),
// mdlKotugiVarFiles.cpp (settings files), mdlKotugiVarEvents.cpp (event queue), mdlKotugiVarUi.cpp
// (value and user-interface helpers), mdlKotugiVarEnv.cpp (where the running program's folders come
// from, and the create/free procedures).
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "printer/mdlKotugiVar_Vocab.h"

class QComboBox;
class QObject;
class QWidget;
class TDevPrt;
namespace plat {
class NamedMutex;
}

// Longest wait for the event-queue lock. A consumer holds it only for a walk over the queue, so a
// wait this long means a stuck holder; the caller then gives up instead of hanging the plug-in's
// thread or the shutdown.
inline constexpr int kCedLockWaitMs = 3000;

// What the store takes from the running program. The program fills it from the global state, the
// edition profile and the language object (CurrentKotugiEnvironment); tests give their own folders.
struct TKotugiEnvironment {
  QString programDir;      // the program folder, trailing "/"
  QString userDataDir;     // the per-user folder of the program (LOCALAPPDATA/gemesok/UserData/)
  QString editionDataDir;  // the edition's own per-user folder ("OcUserData"), trailing "/"
  QStringList arguments;   // the command-line arguments after the program name
  // The language object's reader of (file, section, key); empty: every text reads empty.
  std::function<QString(const QString& file, const QString& section, const QString& key)> readLangIni;
  // The edition profile's own printer list and its two switches (see GetPrinterList).
  int printerListUse = 0;
  int printerListSet = 0;
  QString editionPrinterList;
  // Whether the program may create and change files in a folder. Empty: the system's answer.
  std::function<bool(const QString& dir)> isDirWritable;
  // The debug log of the global state; empty: nothing is logged.
  std::function<void(const QString& text)> writeLog;
  // Where the event queue's named mutex is held (the global state's CedMutex); null: in the store.
  std::unique_ptr<plat::NamedMutex>* cedMutexHolder = nullptr;
  // Longest wait for each of the event queue's locks (kCedLockWaitMs); tests shorten it.
  int cedLockWaitMs = kCedLockWaitMs;
};

// The running program's environment (needs the global state; folders of the language object and
// the edition profile when they exist).
TKotugiEnvironment CurrentKotugiEnvironment();

// One communication event of the command plug-in.
class TTypCEDMsg {
 public:
  int32_t Kind = 0;
  int32_t SubKind = 0;
  int32_t Num1 = 0;
  int32_t Num2 = 0;
  QString Text1, Text2, Text3, Text4, Text5, Text6, Text7;
  bool Handled = false;
};

// ButtonGrid: how the advanced-settings dialog lays its buttons out.
struct TButtonGrid {
  int32_t Count = 0;
  int32_t Columns = 3;
  int32_t MarginX = 6;
  int32_t MarginY = 6;
  int32_t GapX = 6;
  int32_t GapY = 6;
  int32_t NextColumn = 0;
  int32_t Rows = 0;
};

// The name of the mutex shared by every instance of the program (of one user) around the event queue.
inline constexpr const char* kCedMutexName = "CED_Mutex_EAB51DB13819401C8A286A5ACFB36558";

// The built-in address of the firmware-version web service.
inline constexpr const char* kFwVerServiceDefaultAddr = "https://upgrade.gemesok.com/portal/gemesok/getList";

// Files the program keeps beside itself and also writes: while the program folder can take them
// (plat::WritesBesideProgram) they live there; otherwise (an installed program) they go to the
// per-user folder. A read looks where the writes go, and, for a key that is not there, in the copy
// beside the program.
struct TProgramFileLocation {
  QString writePath;     // where writes go (the program folder or the per-user folder); empty: nowhere
  QString fallbackPath;  // the copy beside the program that reads fall back to; empty when writePath is it
};
TProgramFileLocation LocateProgramFile(const TKotugiEnvironment& env, const QString& fileName);

// A model name as a folder name: characters that could leave the folder or confuse a file system
// ("/", "\", NUL and other control characters, "%" itself, and the dots of a name holding "..") are
// written as "%" and two hex digits, so distinct names stay distinct folders. Empty for an empty name.
QString ModelFolderName(const QString& model);
// True when path lies inside base (after "." and ".." are resolved); base must not be empty.
bool PathIsUnder(const QString& path, const QString& base);

class TKotugiVar : public TSettingVocab {
 public:
  explicit TKotugiVar(const TKotugiEnvironment& env);
  virtual ~TKotugiVar();
  TKotugiVar(const TKotugiVar&) = delete;
  TKotugiVar& operator=(const TKotugiVar&) = delete;

  // ---- Fields, in declared order ----
  QString DefaultSettingsPath;
  QString EditionCode;
  // PrtInfo names.
  QString PrtInfoSec_Is1;          // "__Is1"
  QString PrtInfoKey_Is1Date;      // "__Is1Date"
  QString PrtInfoSec_T1;           // "T1"
  QString PrtInfoKey_DefPrt;       // "DefPrt"
  QString PrtInfoKey_DefLangID;    // "DefLangID"
  QString PrtInfoKey_OtaDelay;     // "DownFirmwareOtaDelay"
  QString PrtInfoSec_OpenPort;     // "PrtInfo_OpenPort"
  QString PrtInfoKey_OpenPortRes;  // "OpenPortRes"
  QString PrtInfoSec_PrtName;      // "PrtInfo_PrtName"
  QString PrtInfoKey_PrtNameRes;   // "Get_PrtName_Res"
  QString PrtInfoPath;
  QString HeadCloseListName;  // "PrinterList_ZHeadClose.txt"
  QString SysPmPath;
  // SysPm names.
  QString SysPmSec;                    // "SysPm"
  QString SysPmKey_LastSelPrtName;     // "LastSelPrtName"
  QString SysPmKey_FwVServiceUrlAddr;  // "PFwVServiceUrlAddr"
  QString SysPmKey_CheckFwWhenRun;     // "CheckPrtFwVerWhenRun"
  QString SysPmKey_CheckFwWhenSelPrt;  // "CheckPrtFwVerWhenSelPrt"
  QString SysPmSec_LastPrtPort;        // "SysPm_LastPrtPort"
  QString PrtModel;
  QString ShownModelName;
  QString ShownModelName2;
  bool FactoryMode = false;
  TDevPrt* DevPrt = nullptr;  // owned
  bool BuzzerReadOk = false;
  bool LabelWidthReadOk = false;
  int32_t DensityMax = 30;
  int32_t DensityMin = 0;
  // Three on/off pairs: value "enable", value "disable", display of "enable", display of "disable".
  std::array<QString, 12> BtOnOffPairs;
  QStringList PostPrintActionValues;
  QStringList PostPrintActionTexts;
  // The value lists: entries value "=" display text.
  QStringList RibbonList;
  QStringList MediaPowerUpList;
  QStringList HeadCloseList;
  QStringList PaperSensorList;
  QStringList ReprintAfterErrorList;
  QStringList ProtocolList;
  QStringList ZPrintModeList;
  QStringList SensorSelectList;
  QStringList ParityList;
  QStringList EthDhcpList;
  QStringList BtSimplePairingList;
  QStringList WlanModeList;
  QStringList WlanDhcpList;
  QStringList DplControlCodeList;
  QStringList FlowControlList;
  QStringList RepeatLastLabelList;
  QStringList StopBitsList;
  QStringList CustomerCodeList;
  QStringList FamilyPrintModeList;
  QStringList FamilyRibbonList;
  QStringList DetectionSwitchList;
  QStringList CutterRetreatList;
  QStringList DisplayLanguageList;
  QString LangFileName;
  QString LangSection;
  QObject* Byte2StrForm = nullptr;  // a dialog, owned once the main window's menu created it
  QColor EditColour;
  QColor ReadOnlyEditColour;
  TButtonGrid ButtonGrid;
  int32_t PageButtonStyle = 1;
  int32_t MaxFileNameLen = 31;
  QString LastSelPrtName;
  QString FwVerServiceAddr;
  QString CheckFwWhenRun;
  QString CheckFwWhenSelPrt;
  // Oldest first; the queue owns its events. Touch it only between LockEvents and UnlockEvents.
  std::deque<std::unique_ptr<TTypCEDMsg>> EventQueue;

  // ---- Settings files ----
  QString ReadPrtInfoValue(const QString& section, const QString& key);
  QString ReadSysPmValue(const QString& section, const QString& key);
  // Both throw std::runtime_error when the file cannot be created or written.
  void WritePrtInfoValue(const QString& section, const QString& key, const QString& value);
  void WriteSysPmValue(const QString& section, const QString& key, const QString& value);
  void LoadSysPm();
  QString GetLastPrtKey(const QString& printer) const;
  QString GetLastPortTypeIdKey(const QString& printer) const;
  QString GetLastPrtPortKey(const QString& printer) const;
  // The current model's user-configuration folder, created; empty when it cannot be made (then no
  // user-configuration file is read or written).
  QString GetUserCfgDir();
  // The group's file, created empty when missing; empty when the folder cannot be made.
  QString GetUserCfgFile(const QString& group);
  QString BuildUserCfgKey(const QString& model, const QString& setting, const QString& form) const;
  // The model padded on the right with "_" to 60 characters (a longer name stays whole).
  static QString PadUserCfgModel(const QString& model);
  QString GetUserCfgValue(const QString& setting, const QString& group);
  // False when the file cannot be made or written.
  bool SetUserCfgValue(const QString& setting, const QString& group, const QString& value);
  // Where PrtConfig_User.ini lies (nothing reads or writes it).
  QString UserIniPath() const { return UserIniPath_; }

  // ---- Model and queries ----
  QString GetPrtModel() const { return PrtModel; }
  void SetPrtModel(const QString& name) { PrtModel = name; }
  QString GetShownModelName() const { return ShownModelName; }
  void SetShownModelName(const QString& name) { ShownModelName = name; }
  QString GetShownModelName2() const { return ShownModelName2; }
  void SetShownModelName2(const QString& name) { ShownModelName2 = name; }
  bool IsFtnSupported(const QString& ftnName, QString& modelList) const;
  bool IsFtnSupportedByModel(const QString& ftnName, const QString& model) const;
  QString GetLangText(const QString& key) const;
  QString ReadLangIniString(const QString& file, const QString& section, const QString& key) const;
  // Debug mode only: asks the printer's version once through the command plug-in's own port path
  // (a self-test of the plug-in's port callbacks); the reply's text, empty outside debug mode.
  QString DebugQueryVersion();
  // Appends the pieces of the chosen list (empty pieces too) to list; the two raw texts come back.
  void GetPrinterList(QStringList& list, QString& langFileList, QString& editionList) const;

  // ---- Event queue ----
  // Appends one event under the lock; false (and nothing queued) when the lock could not be had.
  bool PushEvent(int32_t kind, int32_t subKind, int32_t num1, int32_t num2, const QString& text1,
                 const QString& text2, const QString& text3, const QString& text4, const QString& text5,
                 const QString& text6, const QString& text7);
  // Bracket every walk over EventQueue; LockEvents false means the lock was not had: hands off.
  bool LockEvents();
  void UnlockEvents();
  // The oldest event, removed from the queue (the caller now owns it); false when none or no lock.
  bool TakeEvent(TTypCEDMsg& event);
  // Frees every event, the last first; false when the lock could not be had (nothing freed).
  bool ClearEvents();
  // Waits up to ms for PushEvent to have appended an event since the last wait; true when it has.
  // The consumer wakes on the push itself instead of looking at the queue over and over.
  bool WaitForEvents(int ms);

  // ---- Settings-value helpers ----
  QString FindValueByName(const QString& text, const QStringList* list, int caseBlind, int& found) const;
  QString FindNameByValue(const QString& text, const QStringList* list, int& found) const;
  QString ValueToDisplay(const QString& text, const QStringList& first, const QStringList& second) const;
  QString DisplayToValue(const QString& text, const QStringList& first, const QStringList& second) const;
  QString BtValueToDisplay(const QString& value) const;
  QString BtDisplayToValue(const QString& text) const;
  void FreePostPrintActions();
  void ResetReadFlags();

  // ---- User-interface helpers ----
  bool SelectComboItemByText(QComboBox* combo, const QString& text) const;
  void FillComboItems(QComboBox* combo, const QStringList& texts) const;
  void FillComboFromListValues(QComboBox* combo, const QStringList* list) const;
  bool ListContains(const QString& text, const QStringList& list) const;
  void ResetButtonGrid();
  void PlaceButtonInGrid(QWidget* button);
  void SetDialogBorder(QWidget* form) const;
  static bool IsAlnumKey(QChar key);
  static bool IsVarValueKey(QChar key) { return IsAlnumKey(key); }
  static bool CheckAlnumKey(QChar key) { return IsAlnumKey(key); }
  static bool IsHexKey(QChar key);

  const TKotugiEnvironment& Environment() const { return Env; }

  // ---- Setting vocabulary ----
  // The value getters, display texts, list fillers and questions come from TSettingVocab and answer
  // for this store's model, shown name, factory switch, edition and user configuration.
  using TSettingVocab::BuildPostPrintActionTables;
  using TSettingVocab::ClearPostPrintActionTables;
  // Fill or empty PostPrintActionValues and PostPrintActionTexts.
  void BuildPostPrintActionTables() {
    BuildPostPrintActionTables(PostPrintActionValues, PostPrintActionTexts);
  }
  void ClearPostPrintActionTables() {
    ClearPostPrintActionTables(PostPrintActionValues, PostPrintActionTexts);
  }
  // The model application's rebuild for the selected printer.
  void RebuildPostPrintActions() { BuildPostPrintActionTables(); }

 protected:
  QString VocabModel() const override { return GetPrtModel(); }
  QString VocabShownModel() const override { return GetShownModelName(); }
  bool VocabFactoryMode() const override { return FactoryMode; }
  QString VocabEditionCode() const override { return EditionCode; }
  QString VocabUserCfgValue(const QString& setting, const QString& group) override {
    return GetUserCfgValue(setting, group);
  }

 private:
  struct SysPmKeyCheck;
  // The file exists afterwards (created empty, as Unicode, when it was missing); throws otherwise.
  static void EnsureFile(const QString& path);
  // Edition folder + "PrtConfig_SysPm.ini"; empty without a usable edition folder.
  QString SysPmFilePath() const;
  void OpenCedMutex();
  void CloseCedMutex();
  void Log(const QString& text) const;
  // The event-queue mutex: in the global state when it exists, else this store's own.
  plat::NamedMutex* CedMutex() const;

  TKotugiEnvironment Env;
  TProgramFileLocation PrtInfoFile_;
  QString UserIniPath_;
  // Guards EventQueue between this program's threads; the named mutex is the lock shared with the
  // other instances, taken with it when it can be had in time.
  std::timed_mutex QueueLock_;
  bool NamedHeld_ = false;  // written and read only while QueueLock_ is held
  std::mutex PushedLock_;
  std::condition_variable Pushed_;
  bool PushedSinceWait_ = false;  // under PushedLock_
  std::unique_ptr<plat::NamedMutex> OwnCedMutex_;
};

// The one session store of the program.
extern TKotugiVar* gKotugiVar;
// The model now applied to the store; "" before the first model application or without a store.
QString AppliedModel();

// Create the store once (nothing when it exists) / free it and clear gKotugiVar (nothing when gone).
void CreateKotugiVar();
void CreateKotugiVar(const TKotugiEnvironment& env);
void FreeKotugiVar();
