#pragma once
// Where the per-user key that protects secrets at rest is kept: the desktop's secret service, behind
// this small interface so that tests put in a store of their own. The program never carries a key
// of its own: without a secret service nothing can be protected, and the callers say so.
#include <QByteArray>
#include <QString>
#include <memory>

namespace plat {

enum class SecretResult {
  Ok,
  NotFound,     // the service answered and holds no entry of that name
  Unavailable,  // no service answered (none running, locked, refused, or too slow)
};

class TSecretStore {
 public:
  virtual ~TSecretStore() = default;
  virtual SecretResult Read(const QString& name, QByteArray& value) = 0;
  virtual SecretResult Write(const QString& name, const QByteArray& value) = 0;
};

// The desktop's secret service through QtKeychain. Every call waits at most timeoutMs, serving
// events meanwhile, so that a hung service costs a bounded pause and answers Unavailable (a missing
// one answers at once). The bound leaves the user time to unlock a locked keyring in its own
// prompt. It must be called on a thread that runs an event loop (the UI thread).
std::unique_ptr<TSecretStore> MakeKeychainSecretStore(int timeoutMs = 15000);

// The store in use: the keychain one until another is installed. Installing null puts the keychain
// one back; the one replaced is handed back so a test can restore it.
TSecretStore& SecretStore();
std::unique_ptr<TSecretStore> SetSecretStore(std::unique_ptr<TSecretStore> store);

}  // namespace plat
