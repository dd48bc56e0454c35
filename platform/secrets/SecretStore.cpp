#include "platform/secrets/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace plat {
namespace {

// The service name under which the entries of this program sit in the user's keyring.
const QString kServiceName = QStringLiteral("gemesok Utility");

class TKeychainSecretStore : public TSecretStore {
 public:
  explicit TKeychainSecretStore(int timeoutMs) : timeoutMs_(timeoutMs) {}

  SecretResult Read(const QString& name, QByteArray& value) override {
    auto* job = new QKeychain::ReadPasswordJob(kServiceName);
    job->setKey(name);
    SecretResult result = SecretResult::Unavailable;
    Run(job, [&](QKeychain::Job* done) {
      result = Classify(done->error());
      if (result == SecretResult::Ok) value = static_cast<QKeychain::ReadPasswordJob*>(done)->binaryData();
    });
    return result;
  }

  SecretResult Write(const QString& name, const QByteArray& value) override {
    auto* job = new QKeychain::WritePasswordJob(kServiceName);
    job->setKey(name);
    job->setBinaryData(value);
    SecretResult result = SecretResult::Unavailable;
    Run(job, [&](QKeychain::Job* done) {
      result = done->error() == QKeychain::NoError ? SecretResult::Ok : SecretResult::Unavailable;
    });
    return result;
  }

 private:
  static SecretResult Classify(QKeychain::Error error) {
    if (error == QKeychain::NoError) return SecretResult::Ok;
    if (error == QKeychain::EntryNotFound) return SecretResult::NotFound;
    return SecretResult::Unavailable;
  }

  // The job deletes itself when it finishes, also after we stopped waiting for it: the guard object
  // dies with this call, so a late answer reaches no one.
  template <class OnDone>
  void Run(QKeychain::Job* job, OnDone onDone) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QObject guard;
    bool finished = false;
    // This layer has no guarded connect; the handler keeps any exception to itself instead.
    QObject::connect(job, &QKeychain::Job::finished, &guard, [&](QKeychain::Job* done) {
      finished = true;
      try {
        onDone(done);
      } catch (...) {
        // The result stays at its "unavailable" start value.
      }
      loop.quit();
    });
    QTimer::singleShot(timeoutMs_, &guard, [&] { loop.quit(); });
    job->start();
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  }

  int timeoutMs_;
};

std::unique_ptr<TSecretStore>& Slot() {
  static std::unique_ptr<TSecretStore> slot = MakeKeychainSecretStore();
  return slot;
}

}  // namespace

std::unique_ptr<TSecretStore> MakeKeychainSecretStore(int timeoutMs) {
  return std::make_unique<TKeychainSecretStore>(timeoutMs);
}

TSecretStore& SecretStore() {
  return *Slot();
}

std::unique_ptr<TSecretStore> SetSecretStore(std::unique_ptr<TSecretStore> store) {
  std::unique_ptr<TSecretStore> previous = std::move(Slot());
  Slot() = store ? std::move(store) : MakeKeychainSecretStore();
  return previous;
}

}  // namespace plat
