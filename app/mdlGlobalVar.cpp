/*
 * Gathers the start-up state of the program in one object and tears it down again. The constructor
 * settles the debug mode early, because the log and the choice of edition depend on it, then fills
 * the cached paths, ini name and edition pair through the same getters that later callers use.
 * Work bound through gStartupHooks is skipped when its hook is empty. FreeGlobalVar clears the
 * global before it runs Destroy, so code reached from the teardown steps finds gGlobalVar null.
 */
#include "app/mdlGlobalVar.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include "app/LogAppend.h"
#include "app/StartupHooks.h"
#include "platform/ProfileIni.h"
#include "platform/UserFolders.h"

TGlobalVar::TGlobalVar(uint8_t decidedByCaller, uint8_t answer) {
  AppPathsReady = 0;
  OptionIniNameReady = 0;
  EditionPairReady = 0;
  PathDelim = GetPathDelim();
  LineBreak = QStringLiteral("\r\n");
  AppDir = GetExeDir();

  MakeUserDataDir();

  DebugMode = 0;
  DriveRoot = GetDriveRoot();
  MarkerDir = DriveRoot + QStringLiteral("xx47315926481752/");
  if (decidedByCaller == 0) {
    // Both markers must exist, one under the drive root and one beside the program. A caller that
    // has already decided skips this test, and its answer is taken as it is.
    if (QFile::exists(MarkerDir + QStringLiteral("dfile47315926481752.txt")) &&
        QFile::exists(AppDir + QStringLiteral("x62584731592046.txt")))
      DebugMode = 1;
  } else {
    DebugMode = answer;
  }

  DebugDirTag = QStringLiteral("20191110_084601");
  DebugBaseDir = DebugMode ? MarkerDir + QStringLiteral("Base_gemesok_") + DebugDirTag + QLatin1Char('/')
                           : QStringLiteral("x/x\\x");

  // Must come before the first WriteLog, which hands LogMutex to the append.
  OpenLogMutex();

  WriteLog(QString());
  WriteLog(QStringLiteral("运行时间:") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss-zzz")));

  MsgBoxHeight = 390;
  MsgBoxWidth = 396;

  QString appPath, iniDir, name, toolType, oemCo;
  uint8_t ready = 0;
  GetAppPaths(appPath, iniDir, ready);
  GetOptionIniName(name, ready);
  GetToolTypeAndOemCo(toolType, oemCo, ready);

  ModelPortKind = 0;
  PortKind = 0;

  InitCmdsDll();
}

TGlobalVar::~TGlobalVar() {
  try {
    Destroy();
  } catch (...) {
    // FreeGlobalVar has run Destroy already and passes its error on; nothing may leave here.
  }
}

void TGlobalVar::Destroy() {
  if (destroyed_) return;
  // Set before the steps run, so that after a step has thrown, the second call from the destructor
  // returns at once instead of repeating them.
  destroyed_ = true;
  // The waiting window and the log mutex go whatever the earlier steps do.
  const auto rest = qScopeGuard([this] {
    FreeWaitingForm();
    CloseLogMutex();
  });
  FreeEditionProfile();
  UninitCmdsDll();
}

void TGlobalVar::CreateEditionProfile(const QString& toolType, const QString& oemCo) {
  if (EditionProfileReady) return;
  if (gStartupHooks.CreateEditionProfile)
    EditionProfile = gStartupHooks.CreateEditionProfile(toolType, oemCo);
  // Set even when no hook is bound, and left set by FreeEditionProfile, so these methods make the
  // profile at most once per object.
  EditionProfileReady = 1;
}

void TGlobalVar::FreeEditionProfile() {
  EditionProfile.reset();
}

void TGlobalVar::MakeUserDataDir() {
  // A folder that cannot be created is not reported; the path is kept all the same. Unlike the
  // Windows folder, the base (~/.local/share on a fresh account) may be missing: make it too.
  QString dir = plat::LocalAppDataDir() + QStringLiteral("/gemesok/");
  QDir().mkpath(dir);
  dir += QStringLiteral("UserData/");
  QDir().mkpath(dir);
  UserDataDir = dir;
}

void TGlobalVar::GetAppPaths(QString& appPath, QString& iniDir, uint8_t& ready) {
  if (!AppPathsReady) {
    AppPath = GetExeDir();
    IniDir = AppPath;
    AppPathsReady = 1;
  }
  appPath = AppPath;
  iniDir = IniDir;
  ready = AppPathsReady;
}

void TGlobalVar::GetOptionIniName(QString& name, uint8_t& ready) {
  if (!OptionIniNameReady) {
    OptionIniName = QStringLiteral("Option.ini");
    OptionIniNameReady = 1;
  }
  name = OptionIniName;
  ready = OptionIniNameReady;
}

void TGlobalVar::GetToolTypeAndOemCo(QString& toolType, QString& oemCo, uint8_t& ready) {
  if (!EditionPairReady) {
    bool chosen = false;
    if (DebugMode && gStartupHooks.ShowEditionConfigDialog) {
      const auto [dialogToolType, dialogOemCo] = gStartupHooks.ShowEditionConfigDialog();
      // The dialog counts only when both values are filled in. Otherwise both are read from
      // Option.ini, so the pair never mixes the two sources.
      if (!dialogToolType.isEmpty() && !dialogOemCo.isEmpty()) {
        ToolType = dialogToolType;
        OemCo = dialogOemCo;
        chosen = true;
      }
    }
    if (!chosen) {
      QString name;
      uint8_t nameReady = 0;
      GetOptionIniName(name, nameReady);
      ToolType = ReadOptionIni(name, QStringLiteral("Option"), QStringLiteral("ToolType"));
      OemCo = ReadOptionIni(name, QStringLiteral("Option"), QStringLiteral("OemCo"));
    }
    // Cached from here on, even when the values read are empty, so this getter does not notice
    // later changes to Option.ini.
    EditionPairReady = 1;
  }
  toolType = ToolType;
  oemCo = OemCo;
  ready = EditionPairReady;
}

QString TGlobalVar::ReadOptionIni(const QString& fileName, const QString& section, const QString& key) {
  QString appPath, iniDir;
  uint8_t ready = 0;
  GetAppPaths(appPath, iniDir, ready);
  const QString path = iniDir + fileName;
  // The box does not end the call: the read goes on with the same path, and a file that is still
  // missing is reported again for the next key.
  if (!QFile::exists(path))
    ShowError(QStringLiteral("File ") + path + QStringLiteral(" Not File(ERRNO:20191220_152701)"));
  return plat::ReadProfileString(path, section, key, QString());
}

// The hook gets the object itself because gGlobalVar is null at both ends: not yet assigned while
// the constructor runs, and already cleared when FreeGlobalVar reaches UninitCmdsDll.
void TGlobalVar::InitCmdsDll() {
  if (gStartupHooks.InitCmdsDll) gStartupHooks.InitCmdsDll(*this);
}

void TGlobalVar::UninitCmdsDll() {
  if (gStartupHooks.UninitCmdsDll) gStartupHooks.UninitCmdsDll(*this);
}

int32_t TGlobalVar::GetPermissionByNo(const QString& number) {
  return gStartupHooks.GetPermissionByNo ? gStartupHooks.GetPermissionByNo(number) : 0;
}

void TGlobalVar::OpenLogMutex() {
  applog::OpenMutex(LogMutex);
}

void TGlobalVar::CloseLogMutex() {
  applog::CloseMutex(LogMutex);
}

void TGlobalVar::LockLogMutex() {
  LogMutex.lock(-1);
}

void TGlobalVar::UnlockLogMutex() {
  LogMutex.unlock();
}

QString TGlobalVar::GetLogDir() {
  if (!DebugMode) return QString();
  plat::MakePrivateDir(DebugBaseDir);
  plat::MakePrivateDir(DebugBaseDir + QStringLiteral("Log/"));
  const QString dir = DebugBaseDir + QStringLiteral("Log/DebugLog/");
  plat::MakePrivateDir(dir);
  return dir;
}

// With debug mode off the folder is empty and only the bare file name comes back; WriteLog returns
// before it gets that far.
QString TGlobalVar::GetLogFileName() {
  return GetLogDir() + applog::DailyLogName();
}

void TGlobalVar::WriteLog(const QString& text) {
  if (!DebugMode) return;
  const QString line = applog::StampedLine(text);
  applog::AppendLine(GetLogFileName(), line, LogMutex);
}

// Looks at the first marker alone, so it can differ from DebugMode, which needs both markers or
// follows the caller.
bool TGlobalVar::IsDebugMarkerPresent() {
  return DebugMarkerExists();
}

uint32_t TGlobalVar::TickDiff(uint32_t start, uint32_t end) {
  if (end < start) return (0xFFFFFFFFu - start) + end;
  return end - start;
}

// Creating and freeing the global state and the command-set object.

void CreateGlobalVar(uint8_t decidedByCaller, uint8_t answer) {
  if (!gGlobalVar) gGlobalVar = new TGlobalVar(decidedByCaller, answer);
}

void FreeGlobalVar() {
  if (!gGlobalVar) return;
  // The unique_ptr frees the object even when Destroy throws, while the error still reaches the
  // caller.
  std::unique_ptr<TGlobalVar> doomed(gGlobalVar);
  gGlobalVar = nullptr;
  doomed->Destroy();
}

bool DebugModeOn() {
  return gGlobalVar && gGlobalVar->DebugMode != 0;
}

void LoadAppPermissionFlag() {
  if (gGlobalVar) gPermissionValue = gGlobalVar->GetPermissionByNo(QStringLiteral("2114478943"));
}
