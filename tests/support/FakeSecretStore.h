#pragma once
// Test double of the secret store (platform/secrets/SecretStore.h): entries in memory, or a store
// that answers Unavailable as a desktop without a secret service does. Counts the calls.
#include <QByteArray>
#include <QMap>
#include <QString>

#include "platform/secrets/SecretStore.h"

class FakeSecretStore : public plat::TSecretStore {
 public:
  explicit FakeSecretStore(bool available = true) : available(available) {}
  plat::SecretResult Read(const QString& name, QByteArray& value) override {
    ++reads;
    if (!available) return plat::SecretResult::Unavailable;
    if (!entries.contains(name)) return plat::SecretResult::NotFound;
    value = entries.value(name);
    return plat::SecretResult::Ok;
  }
  plat::SecretResult Write(const QString& name, const QByteArray& value) override {
    ++writes;
    if (!available) return plat::SecretResult::Unavailable;
    entries.insert(name, value);
    return plat::SecretResult::Ok;
  }
  bool available;
  QMap<QString, QByteArray> entries;
  int reads = 0;
  int writes = 0;
};
