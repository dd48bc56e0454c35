// The process-wide globals, the first-argument switches and the debug-marker and debug-log helpers.
#include <QFile>
#include <QStringList>

#include "app/LogAppend.h"
#include "app/mdlGlobalVar.h"
#include "platform/NamedMutex.h"
#include "platform/UserFolders.h"

int32_t gAccessLevel = 1;
int32_t gTestedSwitch = 0;
uint8_t gDModeAsked = 0;
uint8_t gDModeAnswer = 0;
std::unique_ptr<std::mutex> gDebugLogLock;
uint8_t gDebugLogLockReady = 0;
int32_t gPermissionValue = 0;

TGlobalVar* gGlobalVar = nullptr;
TConstLangV* gConstLangV = nullptr;
TGlobalCmdsVar* gGlobalCmdsVar = nullptr;

namespace {
const QString kMarkerFolder = QStringLiteral("xx47315926481752/");
const QString kFirstMarker = QStringLiteral("dfile47315926481752.txt");
const QString kSecondMarker = QStringLiteral("x62584731592046.txt");
const QString kRealMarker = QStringLiteral("dfile47315926481752-Real.txt");
const QString kRealSuffix = QStringLiteral("Real.txt");
// The TGlobalVar constructor builds the same folder name from its tag. Change both together, or
// the two log writers part into different folders.
const QString kDebugBaseFolder = QStringLiteral("Base_gemesok_20191110_084601/");
const QString kNoDebugBaseDir = QStringLiteral("x/x\\x");

QString MarkerFolder() {
  // Worked out on each call, so a changed environment variable takes effect here at once, while
  // TGlobalVar keeps the root its constructor read.
  return GetDriveRoot() + kMarkerFolder;
}
}  // namespace

void InitAppSwitches(const QStringList& arguments) {
  if (!gDebugLogLockReady) gDebugLogLock = std::make_unique<std::mutex>();
  gDebugLogLockReady = 1;
  // Only the first argument counts, compared exactly.
  const QString first = arguments.value(1);
  // Without an argument the string is empty and both switches keep their values; "-Factory
  // -Tested" sets only gAccessLevel.
  if (first == QLatin1String("-Factory")) {
    gAccessLevel = 0;
  } else if (first == QLatin1String("-Tested")) {
    gTestedSwitch = 1;
  }
}

// No thread may still be inside WriteDebugLog, whose guard refers to the mutex freed here. Later
// log calls go on without the in-process lock.
void DoneAppSwitches() {
  if (gDebugLogLockReady) gDebugLogLock.reset();
  gDebugLogLockReady = 0;
}

QString GetDriveRoot() {
  QString root = qEnvironmentVariable("GEMESOK_DRIVE_ROOT");
  if (root.isEmpty()) root = QStringLiteral("/");
  // Callers append names directly, so "/tmp/a" has to become "/tmp/a/".
  if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
  return root;
}

bool DebugMarkerExists() {
  return QFile::exists(MarkerFolder() + kFirstMarker);
}

bool SecondDebugMarkerExists() {
  return QFile::exists(GetExeDir() + kSecondMarker);
}

bool IsDebugLogOn() {
  // An answer given beforehand wins over the markers. Otherwise both files are looked up on each
  // call, so the log can be switched while the program runs.
  if (gDModeAsked == 1) return gDModeAnswer != 0;
  return DebugMarkerExists() && SecondDebugMarkerExists();
}

QString GetRealMarkerPrefix() {
  QString path = MarkerFolder() + kRealMarker;
  // Cuts the 8 characters of "Real.txt", leaving a path that ends in "dfile47315926481752-"; the
  // suffix must therefore stay the tail of kRealMarker.
  path.chop(kRealSuffix.size());
  return path;
}

bool RealMarkerExists() {
  return QFile::exists(MarkerFolder() + kRealMarker);
}

QString GetTestMarkerText() {
  return QStringLiteral("(TEST_DBGF1OFREALISY)");
}

QString GetExeDir() {
  return plat::ProgramDir();
}

QString GetPathDelim() {
  return QStringLiteral("/");
}

QString GetDebugBaseDir() {
  if (!IsDebugLogOn()) return kNoDebugBaseDir;
  const QString dir = MarkerFolder() + kDebugBaseFolder;
  plat::MakePrivateDir(dir);
  return dir;
}

QString GetDebugLogDir() {
  if (!IsDebugLogOn()) return QString();
  const QString base = GetDebugBaseDir();
  plat::MakePrivateDir(base + QStringLiteral("Log/"));
  const QString dir = base + QStringLiteral("Log/DebugLog/");
  plat::MakePrivateDir(dir);
  return dir;
}

QString GetDebugLogFile() {
  return GetDebugLogDir() + applog::DailyLogName();
}

void WriteDebugLog(const QString& text) {
  // Has to come first: with the log off, GetDebugLogFile would give a bare file name without a
  // folder.
  if (!IsDebugLogOn()) return;
  const QString line = applog::StampedLine(text);
  const QString file = GetDebugLogFile();
  // The same named mutex as TGlobalVar::WriteLog, so the two writers never overlap, also across
  // instances; a NamedMutex object of its own keeps this writer independent of gGlobalVar's life.
  static plat::NamedMutex crossInstance;
  // Declared outside the if so that the lock lasts until AppendLine is done. It stays empty and
  // locks nothing before InitAppSwitches or after DoneAppSwitches.
  std::unique_lock<std::mutex> guard;
  if (gDebugLogLockReady && gDebugLogLock) guard = std::unique_lock<std::mutex>(*gDebugLogLock);
  applog::AppendLine(file, line, crossInstance);
}
