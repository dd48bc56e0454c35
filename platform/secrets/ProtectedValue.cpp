/*
 * Turns secret field values into storable text and back with AES-256-GCM. Protect obtains the key,
 * creating it if need be, then seals the value and encodes the result; Unprotect first sorts out
 * foreign and unmarked texts and only then asks for the key, without ever creating one. Both feed
 * the field name in as authenticated data, so a value opens only under the name it was sealed
 * with. The box keeps the key once it has it, and its two flags keep a failed fetch from being
 * repeated needlessly.
 */
#include "platform/secrets/ProtectedValue.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace plat {
namespace {

// Under another name Key() would not find the existing entry, and values already stored would no
// longer open.
const QString kKeyName = QStringLiteral("parameter-file-key");
constexpr int kKeySize = 32;
// Nonce and tag sizes fix the layout of stored values: Seal writes by them and Open cuts by them,
// so changing one makes older values unreadable.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

// Every data-protection blob begins with version 1 and the provider's GUID
// df9d8cd0-1501-11d1-8c7a-00c04fc297eb; in Base64 that head reads as below wherever the blob
// starts on a three-byte boundary, which it does behind a text marker of any length when the
// Base64 was made of the blob alone.
const QString kWindowsBlobHead = QStringLiteral("AQAAANCMnd8BFdERjHoAwE/Cl+s");

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Output is nonce, ciphertext, tag. GCM adds no padding, so a value of 5 bytes gives 12 + 5 + 16 =
// 33 bytes. `out` is set only on success.
bool Seal(const QByteArray& key, const QByteArray& aad, const QByteArray& plain, QByteArray& out) {
  QByteArray nonce(kNonceSize, '\0');
  // GCM must never see the same nonce twice under one key, so each call draws a new one; equal
  // values therefore give different texts.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceSize) != 1) return false;
  Ctx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return false;
  const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
  const auto* n = reinterpret_cast<const unsigned char*>(nonce.constData());
  int len = 0;
  QByteArray cipher(plain.size() + kTagSize, '\0');
  auto* c = reinterpret_cast<unsigned char*>(cipher.data());
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, n) != 1) return false;
  // A null output pointer marks the input as authenticated data: the tag covers it, but it is not
  // part of the output.
  if (EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                        static_cast<int>(aad.size())) != 1)
    return false;
  if (EVP_EncryptUpdate(ctx.get(), c, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<int>(plain.size())) != 1)
    return false;
  int total = len;
  if (EVP_EncryptFinal_ex(ctx.get(), c + total, &len) != 1) return false;
  total += len;
  // The tag exists only after the final step; it goes right behind the ciphertext, into the room
  // reserved above.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, c + total) != 1) return false;
  cipher.resize(total + kTagSize);
  out = nonce + cipher;
  return true;
}

bool Open(const QByteArray& key, const QByteArray& aad, const QByteArray& sealed, QByteArray& plain) {
  // Anything under 28 bytes cannot hold nonce and tag, and would give a negative body length
  // below. Exactly 28 is an empty ciphertext.
  if (sealed.size() < kNonceSize + kTagSize) return false;
  const QByteArray nonce = sealed.left(kNonceSize);
  const QByteArray body = sealed.mid(kNonceSize, sealed.size() - kNonceSize - kTagSize);
  QByteArray tag = sealed.right(kTagSize);
  Ctx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return false;
  int len = 0;
  QByteArray out(body.size() + 1, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.constData()),
                         reinterpret_cast<const unsigned char*>(nonce.constData())) != 1)
    return false;
  if (EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                        static_cast<int>(aad.size())) != 1)
    return false;
  if (EVP_DecryptUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(body.constData()),
                        static_cast<int>(body.size())) != 1)
    return false;
  int total = len;
  // The expected tag has to be set before the final step, which does the comparison.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1) return false;
  // Until this succeeds the decrypted bytes are unverified, so a mismatch wipes them and leaves
  // `plain` untouched.
  if (EVP_DecryptFinal_ex(ctx.get(), o + total, &len) != 1) {
    OPENSSL_cleanse(out.data(), static_cast<size_t>(out.size()));
    return false;
  }
  total += len;
  out.resize(total);
  plain = out;
  return true;
}

}  // namespace

TSecretBox::~TSecretBox() {
  if (!key_.isEmpty()) OPENSSL_cleanse(key_.data(), static_cast<size_t>(key_.size()));
}

bool TSecretBox::Key(bool create) {
  if (key_.size() == kKeySize) return true;
  // After a fetch without a key, further loads fail at once, while a save may still read again and
  // create one. An unavailable store is not asked again by either, so its time-out is not paid for
  // every field.
  if (unavailable_ || (fetched_ && !create)) return false;
  fetched_ = true;
  QByteArray key;
  const SecretResult read = store_.Read(kKeyName, key);
  if (read == SecretResult::Ok && key.size() == kKeySize) {
    key_ = key;
    return true;
  }
  if (read == SecretResult::Unavailable) {
    unavailable_ = true;
    return false;
  }
  // No key yet (or one that is no key of ours): only a save makes a new one, so that a load never
  // replaces the key that older files were protected with.
  if (!create || read == SecretResult::Ok) return false;
  key.resize(kKeySize);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1) return false;
  // The key is taken into use only once the store holds it; otherwise values would be sealed with
  // a key that is gone after this run.
  if (store_.Write(kKeyName, key) != SecretResult::Ok) {
    unavailable_ = true;
    return false;
  }
  key_ = key;
  return true;
}

QString TSecretBox::Protect(const QString& field, const QString& value) {
  if (value.isEmpty()) return {};
  if (!Key(true)) {
    unavailable_ = true;
    return {};
  }
  QByteArray sealed;
  if (!Seal(key_, field.toUtf8(), value.toUtf8(), sealed)) {
    unavailable_ = true;
    return {};
  }
  return QString::fromLatin1(kProtectedMarker) + QString::fromLatin1(sealed.toBase64());
}

TUnprotect TSecretBox::Unprotect(const QString& field, const QString& stored, QString& value) {
  value.clear();
  // Comes before the marker test, because such a text need not carry our marker and would then be
  // returned as a plain value.
  if (IsWindowsProtectedText(stored)) return TUnprotect::Lost;
  const QString marker = QString::fromLatin1(kProtectedMarker);
  if (!stored.startsWith(marker)) {
    value = stored;
    return TUnprotect::Plain;
  }
  const auto decoded = QByteArray::fromBase64Encoding(stored.mid(marker.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  QByteArray plain;
  // The order matters: a text that is not valid Base64 is given up before the store is asked for
  // the key.
  if (!decoded || !Key(false) || !Open(key_, field.toUtf8(), *decoded, plain)) return TUnprotect::Lost;
  value = QString::fromUtf8(plain);
  OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
  return TUnprotect::Restored;
}

bool IsWindowsProtectedText(const QString& stored) {
  return stored.contains(kWindowsBlobHead);
}

}  // namespace plat
