/*
 * Works out the per-user data folder and the program's own folder, creates owner-only folders, and
 * decides whether a file can be written beside the program. Answers come from the environment and
 * the file system at each call. LocalAppDataDir drops trailing slashes, while ProgramDir ends in
 * one.
 */
#include "platform/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace plat {
namespace {
// Stops at one character, so "/" stays the root instead of becoming empty; "/a//" gives "/a".
QString WithoutTrailingSlash(QString p) {
  while (p.size() > 1 && p.endsWith('/')) p.chop(1);
  return p;
}
}  // namespace

QString LocalAppDataDir() {
  const QString local = qEnvironmentVariable("LOCALAPPDATA");
  if (!local.isEmpty()) return WithoutTrailingSlash(local);
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  if (!xdg.isEmpty()) return WithoutTrailingSlash(xdg);
  return WithoutTrailingSlash(QDir::homePath()) + "/.local/share";
}

QString ProgramDir() {
  // applicationDirPath needs the application object; before it exists, the /proc link supplies the
  // path.
  QString dir;
  if (QCoreApplication::instance())
    dir = QCoreApplication::applicationDirPath();
  else
    dir = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath();
  return WithoutTrailingSlash(dir) + "/";
}

bool MakePrivateDir(const QString& path) {
  if (path.isEmpty()) return false;
  const QString abs = QDir::cleanPath(QDir(path).absolutePath());
  // Each missing level is made 0700 itself: QDir::mkpath would leave the parents to the umask.
  const QStringList parts = abs.split('/', Qt::SkipEmptyParts);
  QString current;
  for (const QString& part : parts) {
    current += "/" + part;
    const QByteArray p = QFile::encodeName(current);
    // An existing level is accepted with its permissions unchanged.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also reported for a plain file, so the final level is checked here.
  return QFileInfo(abs).isDir();
}

bool WritesBesideProgram(const QString& dir, const QString& fileName,
                         const std::function<bool(const QString& dir)>& isDirWritable) {
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
  const QDir folder(dir);
  if (QFileInfo::exists(folder.filePath(QString::fromLatin1(kInstalledMarkName)))) return false;
  const bool dirWritable = isDirWritable ? isDirWritable(dir)
                                         : ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
  if (!dirWritable) return false;
  const QString file = folder.filePath(fileName);
  // A missing file needs only the folder's permission; an existing one must itself be writable.
  return !QFileInfo::exists(file) || ::access(QFile::encodeName(file).constData(), W_OK) == 0;
}

}  // namespace plat
