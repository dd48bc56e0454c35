#include "app/LogAppend.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <mutex>

#include "app/mdlGlobalVar.h"
#include "platform/NamedMutex.h"

namespace applog {
namespace {
// Orders the appends of this instance's threads, and every use of a NamedMutex object here (one
// object must not be driven from two threads at once).
std::mutex gAppendLock;
}  // namespace

QString StampedLine(const QString& text) {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QLatin1Char(':') +
         text;
}

void AppendLine(const QString& file, const QString& line, plat::NamedMutex& crossInstance) {
  const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
  std::lock_guard<std::mutex> local(gAppendLock);
  if (!crossInstance.isOpen()) crossInstance.open(QString::fromLatin1(kLogMutexName));
  const bool crossHeld = crossInstance.isOpen() && crossInstance.lock(-1);
  QFile out(file);
  // One write of the whole line: the command plug-in appends to the same file without our locks.
  if (out.open(QIODevice::WriteOnly | QIODevice::Append)) {
    if (out.write(bytes) != bytes.size()) qWarning("debug log: short write to %s", qPrintable(file));
    out.close();
  } else {
    qWarning("debug log: cannot open %s: %s", qPrintable(file), qPrintable(out.errorString()));
  }
  if (crossHeld) crossInstance.unlock();
}

void OpenMutex(plat::NamedMutex& crossInstance) {
  std::lock_guard<std::mutex> local(gAppendLock);
  if (!crossInstance.isOpen()) crossInstance.open(QString::fromLatin1(kLogMutexName));
}

void CloseMutex(plat::NamedMutex& crossInstance) {
  std::lock_guard<std::mutex> local(gAppendLock);
  crossInstance.close();
}

QString DailyLogName() {
  return QStringLiteral("logfile") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
         QStringLiteral(".log");
}

}  // namespace applog
