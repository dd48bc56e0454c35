#pragma once
// The process-wide state object TGlobalVar (folders, debug mode, the edition pair, the log, the
// waiting window, the dialog captions, the port kinds), the start-up switches, the shared-object
// globals with their creating and freeing procedures, and the debug-log helpers.
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/NamedMutex.h"

class TConstLangV;
class TGlobalCmdsVar;
class TOemClass;
class TfrmWaiting;
class QWidget;

// Name of the mutex shared by every instance of the program while it appends to the debug log.
inline constexpr const char* kLogMutexName = "LOG_Mutex_0E6D16E74D5F41099016BA0F1AD3D876";

class TGlobalVar {
 public:
  TGlobalVar(uint8_t decidedByCaller, uint8_t answer);
  ~TGlobalVar();
  TGlobalVar(const TGlobalVar&) = delete;
  TGlobalVar& operator=(const TGlobalVar&) = delete;

  QString LineBreak;
  QString AppDir;  // program folder, trailing "/"
  QString PathDelim;
  uint8_t DebugMode = 0;
  QString DebugBaseDir;
  QString DebugDirTag;
  QString DriveRoot;
  QString MarkerDir;
  QString UserDataDir;
  QString ErrorCaption;
  QString InfoCaption;
  QString WarnCaption;
  int32_t MsgBoxHeight = 0;
  int32_t MsgBoxWidth = 0;
  QPointer<QWidget> NoticeForm;
  QPointer<QWidget> NoticePanel;
  TfrmWaiting* WaitingForm = nullptr;                  // owned
  void (*WaitingFormDeleter)(TfrmWaiting*) = nullptr;  // set with the window by the user-interface library
  plat::NamedMutex LogMutex;
  QString AppPath;
  QString IniDir;
  uint8_t AppPathsReady = 0;
  uint8_t OptionIniNameReady = 0;
  uint8_t EditionPairReady = 0;
  uint8_t EditionProfileReady = 0;
  QString OptionIniName;
  QString ToolType;
  QString OemCo;
  std::shared_ptr<TOemClass> EditionProfile;  // owned; freed by FreeEditionProfile
  int32_t ModelPortKind = 0;                  // 1 USB, 2 serial, 3 parallel, 4 TCP/IP
  int32_t PortKind = 0;                       // same coding
  // The communication-event queue's named mutex; created and used by the session store.
  std::unique_ptr<plat::NamedMutex> CedMutex;

  // The destructor's steps (edition profile, command plug-in, waiting window, log mutex); run once,
  // by FreeGlobalVar before the object goes, so that an error in a step reaches its caller.
  void Destroy();

  // Life cycle and folders.
  // The waiting window, the notice panel and the cursors are widgets: these members are defined in
  // the user-interface library (app/ui/mdlGlobalVarUi.cpp).
  void CreateWaitingForm();
  void RelocalizeWaitingForm();
  void CreateEditionProfile(const QString& toolType, const QString& oemCo);
  void FreeEditionProfile();
  void MakeUserDataDir();
  void GetAppPaths(QString& appPath, QString& iniDir, uint8_t& ready);
  void GetOptionIniName(QString& name, uint8_t& ready);
  void GetToolTypeAndOemCo(QString& toolType, QString& oemCo, uint8_t& ready);
  QString ReadOptionIni(const QString& fileName, const QString& section, const QString& key);

  // The command plug-in (bound by a later library through gStartupHooks).
  void InitCmdsDll();
  void UninitCmdsDll();
  int32_t GetPermissionByNo(const QString& number);

  // The daily debug log.
  void OpenLogMutex();
  void CloseLogMutex();
  void LockLogMutex();
  void UnlockLogMutex();
  QString GetLogDir();
  QString GetLogFileName();
  void WriteLog(const QString& text);
  bool IsDebugMarkerPresent();
  static uint32_t TickDiff(uint32_t start, uint32_t end);
  void DebugStopHook() {}
  void TraceNote(const QString&) {}

  // Message boxes, the custom message box and the waiting panel (every box goes through ShowBox).
  void ShowError(const QString& text);
  void ShowTestError(const QString& text);
  void ShowInfo(const QString& text);
  bool AskOkCancel(const QString& text);
  void ShowMsgForm(const QString& text);
  void ShowMsgFormSized(const QString& text, int32_t height, int32_t width);
  bool AskMsgForm(const QString& text, int32_t height, int32_t width);
  void ShowNotice(QWidget* form, QWidget* panel, int32_t width, const QString& text);
  void HideNotice();
  void SetBusyCursor(QWidget* control);
  void SetDefaultCursor(QWidget* control);
  void DelayMs(uint32_t milliseconds);
  QString TranslateBuiltinText(const QString& text) { return text; }
  QString TranslateBuiltinMsg(const QString& text) { return text; }

  // Byte and hexadecimal helpers.
  QString StrToHexDump(const QString& text);
  void StrToBuf(const QString& text, uint8_t* buffer);
  QString BytesToChars(const QByteArray& bytes, int start, int count);
  QString BytesToIndexedDecList(const QByteArray& bytes, int start, int count);
  QString BytesToIndexedHexList(const QByteArray& bytes, int start, int count);
  QString BufToIndexedHexList(const uint8_t* buffer, int start, int count);
  int32_t HexToInt(const QString& text);

  // Callers initialise results and flags with these.
  void SetBool(bool& target, bool value) { target = value; }
  void SetInt64(int64_t& target, int64_t value) { target = value; }
  void SetCardinal(uint32_t& target, uint32_t value) { target = value; }
  void SetByte(uint8_t& target, uint8_t value) { target = value; }
  void SetInt(int32_t& target, int32_t value) { target = value; }
  void SetStr(QString& target, const QString& value) { target = value; }
  void FailureHook() {}

 private:
  void FreeWaitingForm();
  bool destroyed_ = false;
  int ShowMsgFormBox(const QString& text, int32_t height, int32_t width, int32_t mode);
};

// Process-wide globals.
extern int32_t gAccessLevel;   // 0 in factory mode ("-Factory"), else 1
extern int32_t gTestedSwitch;  // 1 with "-Tested"
extern uint8_t gDModeAsked;
extern uint8_t gDModeAnswer;
extern std::unique_ptr<std::mutex> gDebugLogLock;  // serialises WriteDebugLog
extern uint8_t gDebugLogLockReady;
// The command plug-in's grant of key commands for every model (refreshed by LoadAppPermissionFlag).
extern int32_t gPermissionValue;

// The shared objects (gGlobalFunc and gConstVar, with their creating and freeing procedures, are
// in app/mdlGlobalFunc.h and app/mdlConstVar.h).
extern TGlobalVar* gGlobalVar;
extern TConstLangV* gConstLangV;
extern TGlobalCmdsVar* gGlobalCmdsVar;

// True while the global state exists and runs in debug mode.
bool DebugModeOn();

// arguments as QCoreApplication::arguments() gives them: the program first, then the arguments.
void InitAppSwitches(const QStringList& arguments);
void DoneAppSwitches();

void CreateGlobalVar(uint8_t decidedByCaller, uint8_t answer);
void FreeGlobalVar();
// CreateGlobalCmdsVar and FreeGlobalCmdsVar: app/mdlGlobalCmdsVar.h.
void LoadAppPermissionFlag();

// Debug helpers. The drive root ("/" unless GEMESOK_DRIVE_ROOT names another folder, for tests)
// holds the first and the Real marker; the second marker lies in the program folder.
QString GetDriveRoot();
bool DebugMarkerExists();
bool SecondDebugMarkerExists();
bool IsDebugLogOn();
QString GetRealMarkerPrefix();
bool RealMarkerExists();
QString GetTestMarkerText();
QString GetExeDir();
QString GetPathDelim();
QString GetDebugBaseDir();
QString GetDebugLogDir();
QString GetDebugLogFile();
void WriteDebugLog(const QString& text);
