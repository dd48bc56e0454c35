#pragma once
// A mutex shared by every instance of the program run by the same user (a named mutex on Windows).
// Opened when it exists, else created. Waits are bounded unless the caller asks otherwise.
#include <QString>
#include <memory>

namespace plat {

class NamedMutex {
 public:
  NamedMutex();
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;
  bool open(const QString& name);  // true once usable
  bool isOpen() const;
  void close();
  // timeoutMs < 0: wait without limit. Returns false on time-out or when not open.
  bool lock(int timeoutMs = -1);
  void unlock();
  QString name() const;
 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace plat
