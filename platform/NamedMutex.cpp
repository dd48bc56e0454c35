#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/UserFolders.h"

// A lock file with flock() rather than QSystemSemaphore: the kernel drops a flock when its holder
// dies, so a crashed instance never leaves the mutex taken (a System V semaphore would stay down),
// and a non-blocking try in a short poll gives the bounded wait that QSystemSemaphore lacks.
// The files live in the user's runtime folder (per user, owner-only), so only the same user's
// instances share a mutex, as with a session-local Windows mutex.

namespace plat {
namespace {

QString LockDir() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime + "/gemesok-locks";
  return QDir::tempPath() + "/gemesok-locks-" + QString::number(getuid());
}

// Names may hold "\" and other characters that are not fit for a file name.
QString FileNameFor(const QString& name) {
  QString out;
  for (QChar c : name) {
    if (c.isLetterOrNumber() && c.unicode() < 128)
      out += c;
    else if (c == '_' || c == '-' || c == '.')
      out += c;
    else
      out += QString("%%1").arg(c.unicode(), 4, 16, QChar('0'));
  }
  return out + ".lock";
}

bool PrivateDirOk(const QString& dir) {
  if (!MakePrivateDir(dir)) return false;
  struct stat st;
  const QByteArray d = QFile::encodeName(dir);
  // Someone else's folder under /tmp must not decide who gets our lock.
  return ::lstat(d.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

}  // namespace

struct NamedMutex::Impl {
  QString name;
  int fd = -1;
  // flock is per open file: threads of one process sharing this object need their own exclusion.
  std::recursive_timed_mutex local;
  int depth = 0;  // levels held by the owning thread
};

NamedMutex::NamedMutex() : d(std::make_unique<Impl>()) {}

NamedMutex::~NamedMutex() {
  close();
}

bool NamedMutex::open(const QString& name) {
  close();
  const QString dir = LockDir();
  if (name.isEmpty() || !PrivateDirOk(dir)) return false;
  const QByteArray path = QFile::encodeName(dir + "/" + FileNameFor(name));
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  d->fd = fd;
  d->name = name;
  return true;
}

bool NamedMutex::isOpen() const {
  return d->fd >= 0;
}

void NamedMutex::close() {
  if (d->fd < 0) return;
  ::close(d->fd);  // also drops a flock still held
  d->fd = -1;
  d->depth = 0;
  d->name.clear();
}

bool NamedMutex::lock(int timeoutMs) {
  if (d->fd < 0) return false;
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  if (timeoutMs < 0)
    d->local.lock();
  else if (!d->local.try_lock_until(deadline))
    return false;
  if (d->depth++ > 0) return true;  // the same thread again, as a Windows mutex allows
  for (;;) {
    if (::flock(d->fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (timeoutMs >= 0 && clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  --d->depth;
  d->local.unlock();
  return false;
}

void NamedMutex::unlock() {
  if (d->fd < 0 || d->depth <= 0) return;
  if (--d->depth == 0) ::flock(d->fd, LOCK_UN);
  d->local.unlock();
}

QString NamedMutex::name() const {
  return d->name;
}

}  // namespace plat
