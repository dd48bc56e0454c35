#pragma once
// Secrets kept in INI files (the Bluetooth PIN and the Wi-Fi key of parameter files and defaults):
// stored as a marker and Base64 of nonce, AES-256-GCM ciphertext and tag, under a random per-user
// key that lives in the secret store. A text without the marker is a plain value written before
// protection existed and is taken unchanged.
#include <QByteArray>
#include <QString>

#include "platform/secrets/SecretStore.h"

namespace plat {

inline constexpr const char* kProtectedMarker = "{gsp1}";

enum class TUnprotect {
  Plain,     // no marker: the text itself
  Restored,  // a protected value opened with this user's key
  Lost,      // protected, but not by this user's key here (another computer or user, another
             // program's protection, a damaged text, or no secret service): it stays empty
};

// Protects and opens the secrets of one load or save: the per-user key is fetched from the store
// once, at the first value that needs it, and created there when the store holds none.
class TSecretBox {
 public:
  explicit TSecretBox(TSecretStore& store) : store_(store) {}
  ~TSecretBox();
  TSecretBox(const TSecretBox&) = delete;
  TSecretBox& operator=(const TSecretBox&) = delete;

  // The text to store for the value of a field (field: the INI key, bound into the tag so that a
  // value copied to another field does not open). An empty value stays empty. Without a usable
  // store the result is empty and Unavailable() becomes true: never the value in the clear.
  QString Protect(const QString& field, const QString& value);
  TUnprotect Unprotect(const QString& field, const QString& stored, QString& value);
  bool Unavailable() const { return unavailable_; }

 private:
  bool Key(bool create);

  TSecretStore& store_;
  QByteArray key_;
  bool fetched_ = false;
  bool unavailable_ = false;
};

// True for a text that carries a value protected by the Windows data-protection API (the Base64
// of its blob head): such a value can only be opened on the Windows account that made it.
bool IsWindowsProtectedText(const QString& stored);

}  // namespace plat
