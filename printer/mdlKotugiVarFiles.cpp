// The session store's settings files: PrtInfo.ini and PrtConfig_User.ini beside the program,
// PrtConfig_SysPm.ini and the per-model user-configuration files in the edition's folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/ProfileIni.h"
#include "platform/UserFolders.h"
#include "printer/mdlKotugiVar.h"

namespace {

const QString kUserCfgSection = QStringLiteral("UserConfig");
const QString kUserCfgForm = QStringLiteral("frmSysPara");
constexpr int kUserCfgModelWidth = 60;

std::runtime_error FileError(const QString& what, const QString& path) {
  return std::runtime_error((what + QStringLiteral(": ") + QDir::toNativeSeparators(path)).toStdString());
}

QString WithSlash(QString dir) {
  if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

// The file's parent folder must exist for the file to be made; the per-user folders are private.
bool MakeParentDir(const QString& path) {
  const QString parent = QFileInfo(path).absolutePath();
  return QFileInfo(parent).isDir() || plat::MakePrivateDir(parent);
}

// Creates a missing file as an empty Unicode INI file (a byte-order mark only), so that the values
// written later keep every character. False when the file is still missing afterwards.
bool CreateEmptyIni(const QString& path) {
  if (path.isEmpty()) return false;
  if (QFileInfo::exists(path)) return true;
  if (!MakeParentDir(path)) return false;
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    file.write("\xEF\xBB\xBF");
    file.close();
  }
  return QFileInfo::exists(path);
}

}  // namespace

// ---- Where files go ----

QString ModelFolderName(const QString& model) {
  const bool encodeDots = model.contains(QLatin1String("..")) || model == QLatin1String(".");
  QString out;
  for (const QChar c : model) {
    const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('%') ||
                        c.unicode() == 0 || c.category() == QChar::Other_Control ||
                        (encodeDots && c == QLatin1Char('.'));
    if (unsafe)
      out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    else
      out += c;
  }
  return out;
}

bool PathIsUnder(const QString& path, const QString& base) {
  if (base.isEmpty() || path.isEmpty()) return false;
  const QString b = QDir::cleanPath(QDir(base).absolutePath());
  const QString p = QDir::cleanPath(QDir(base).absoluteFilePath(path));
  return p == b || p.startsWith(b == QLatin1String("/") ? b : b + QLatin1Char('/'));
}

TProgramFileLocation LocateProgramFile(const TKotugiEnvironment& env, const QString& fileName) {
  TProgramFileLocation where;
  const QString programDir = WithSlash(env.programDir);
  const QString besideProgram = programDir.isEmpty() ? QString() : programDir + fileName;
  if (!besideProgram.isEmpty() && !PathIsUnder(besideProgram, programDir)) return where;
  if (!besideProgram.isEmpty() && plat::WritesBesideProgram(programDir, fileName, env.isDirWritable)) {
    where.writePath = besideProgram;
    return where;
  }
  // An installed program cannot change its own folder: the user's copy lives in the per-user folder.
  const QString userDir = WithSlash(env.userDataDir);
  if (!userDir.isEmpty() && PathIsUnder(userDir + fileName, userDir)) where.writePath = userDir + fileName;
  where.fallbackPath = besideProgram;
  return where;
}

void TKotugiVar::EnsureFile(const QString& path) {
  if (path.isEmpty()) throw std::runtime_error("No folder can take the settings file");
  if (!CreateEmptyIni(path)) throw FileError(QStringLiteral("Cannot create file"), path);
}

QString TKotugiVar::SysPmFilePath() const {
  const QString dir = WithSlash(Env.editionDataDir);
  if (dir.isEmpty() || !(QFileInfo(dir).isDir() || plat::MakePrivateDir(dir))) return QString();
  const QString path = dir + QStringLiteral("PrtConfig_SysPm.ini");
  return PathIsUnder(path, dir) ? path : QString();
}

// ---- PrtInfo.ini and PrtConfig_SysPm.ini ----

QString TKotugiVar::ReadPrtInfoValue(const QString& section, const QString& key) {
  EnsureFile(PrtInfoPath);
  if (PrtInfoFile_.fallbackPath.isEmpty() || plat::ProfileKeyExists(PrtInfoPath, section, key))
    return plat::ReadProfileString(PrtInfoPath, section, key);
  return plat::ReadProfileString(PrtInfoFile_.fallbackPath, section, key);
}

void TKotugiVar::WritePrtInfoValue(const QString& section, const QString& key, const QString& value) {
  EnsureFile(PrtInfoPath);
  if (!plat::WriteProfileString(PrtInfoPath, section, key, value))
    throw FileError(QStringLiteral("Cannot write file"), PrtInfoPath);
}

QString TKotugiVar::ReadSysPmValue(const QString& section, const QString& key) {
  EnsureFile(SysPmPath);
  return plat::ReadProfileString(SysPmPath, section, key);
}

void TKotugiVar::WriteSysPmValue(const QString& section, const QString& key, const QString& value) {
  EnsureFile(SysPmPath);
  if (!plat::WriteProfileString(SysPmPath, section, key, value))
    throw FileError(QStringLiteral("Cannot write file"), SysPmPath);
}

void TKotugiVar::LoadSysPm() {
  if (SysPmPath.isEmpty() || !QFileInfo::exists(SysPmPath)) return;

  // The profile-string layer matches names without regard to case, so the check does too: a key
  // spelt in another case counts as present and is never overwritten with its default.
  const QStringList keys = {SysPmKey_LastSelPrtName, SysPmKey_FwVServiceUrlAddr, SysPmKey_CheckFwWhenRun,
                            SysPmKey_CheckFwWhenSelPrt};
  const QString defaults[] = {QString(), QString::fromLatin1(kFwVerServiceDefaultAddr), QStringLiteral("0"),
                              QStringLiteral("0")};
  bool missing[4] = {true, true, true, true};
  if (plat::ReadProfileSectionNames(SysPmPath).contains(SysPmSec, Qt::CaseInsensitive)) {
    const QStringList present = plat::ReadProfileSectionKeys(SysPmPath, SysPmSec);
    for (int i = 0; i < 4; ++i) missing[i] = !present.contains(keys[i], Qt::CaseInsensitive);
  }

  LastSelPrtName = defaults[0];
  FwVerServiceAddr = defaults[1];
  CheckFwWhenRun = defaults[2];
  CheckFwWhenSelPrt = defaults[3];

  for (int i = 0; i < 4; ++i)
    if (missing[i]) WriteSysPmValue(SysPmSec, keys[i], defaults[i]);

  // The service address is never taken from the file: the built-in one stays in use.
  LastSelPrtName = ReadSysPmValue(SysPmSec, SysPmKey_LastSelPrtName);
  CheckFwWhenRun = ReadSysPmValue(SysPmSec, SysPmKey_CheckFwWhenRun);
  CheckFwWhenSelPrt = ReadSysPmValue(SysPmSec, SysPmKey_CheckFwWhenSelPrt);
}

QString TKotugiVar::GetLastPrtKey(const QString& printer) const {
  return printer + QStringLiteral("_LastPrt");
}

QString TKotugiVar::GetLastPortTypeIdKey(const QString& printer) const {
  return printer + QStringLiteral("_LastPortTypeId");
}

QString TKotugiVar::GetLastPrtPortKey(const QString& printer) const {
  return printer + QStringLiteral("_LastPrtPort");
}

// ---- User-configuration files ----

QString TKotugiVar::GetUserCfgDir() {
  // Never the working folder: without the edition's folder there is no user configuration.
  const QString editionDir = WithSlash(Env.editionDataDir);
  if (editionDir.isEmpty()) return QString();
  const QString base = editionDir + QStringLiteral("UcByPrt/");
  QString dir = base + ModelFolderName(PrtModel);
  dir = WithSlash(dir);
  if (!PathIsUnder(dir, base)) return QString();
  if (!QFileInfo(dir).isDir() && !plat::MakePrivateDir(dir)) return QString();
  return dir;
}

QString TKotugiVar::GetUserCfgFile(const QString& group) {
  const QString dir = GetUserCfgDir();
  if (dir.isEmpty()) return QString();
  const QString file =
      dir + QStringLiteral("Uc__") + kUserCfgForm + QStringLiteral("__") + group + QStringLiteral(".ini");
  // The file sits in the model's folder itself, whatever the group name holds.
  if (QDir::cleanPath(QFileInfo(file).absolutePath()) != QDir::cleanPath(QDir(dir).absolutePath()))
    return QString();
  return CreateEmptyIni(file) ? file : QString();
}

QString TKotugiVar::PadUserCfgModel(const QString& model) {
  return model.leftJustified(kUserCfgModelWidth, QLatin1Char('_'));
}

QString TKotugiVar::BuildUserCfgKey(const QString& model, const QString& setting, const QString& form) const {
  return QStringLiteral("(") + model + QStringLiteral("){FTN999}") + QStringLiteral(" - (") + form +
         QStringLiteral(")") + QStringLiteral(" - ") + setting;
}

QString TKotugiVar::GetUserCfgValue(const QString& setting, const QString& group) {
  const QString file = GetUserCfgFile(group);
  if (file.isEmpty()) return QString();
  const QString key =
      BuildUserCfgKey(PadUserCfgModel(PrtModel), setting, kUserCfgForm) + QStringLiteral("_CfgValue");
  return plat::ReadProfileString(file, kUserCfgSection, key);
}

bool TKotugiVar::SetUserCfgValue(const QString& setting, const QString& group, const QString& value) {
  const QString file = GetUserCfgFile(group);
  if (file.isEmpty()) return false;
  const QString key =
      BuildUserCfgKey(PadUserCfgModel(PrtModel), setting, kUserCfgForm) + QStringLiteral("_CfgValue");
  return plat::WriteProfileString(file, kUserCfgSection, key, value);
}
