// Secrets at rest: what a save stores for a PIN or key, what a load makes of every stored form
// (ours, plain, damaged, moved to another field, another user's, the Windows tool's), and the
// keychain store on a desktop without a secret service.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "common/ScopedEnv.h"
#include "platform/secrets/ProtectedValue.h"
#include "support/FakeSecretStore.h"
#include "common/CaseNames.h"

namespace {

using plat::TSecretBox;
using plat::TUnprotect;

QString ProtectWith(FakeSecretStore& store, const QString& field, const QString& value) {
  TSecretBox box(store);
  return box.Protect(field, value);
}

TEST(ProtectedValue, ProtectedTextHidesTheValueAndOpensForTheSameUser) {
  FakeSecretStore store;
  const QString stored = ProtectWith(store, "_WPWD", "Wifi-Secret-77");
  EXPECT_TRUE(stored.startsWith(plat::kProtectedMarker)) << stored.toStdString();
  EXPECT_FALSE(stored.contains("Wifi-Secret-77"));
  EXPECT_FALSE(stored.toLatin1().toBase64().contains(QByteArray("Wifi-Secret-77").toBase64()));
  ASSERT_EQ(store.entries.size(), 1) << "the first save makes the user's key";
  EXPECT_EQ(store.entries.first().size(), 32);
  // A second save of the same value gives another text (fresh nonce) under the same key.
  const QString again = ProtectWith(store, "_WPWD", "Wifi-Secret-77");
  EXPECT_NE(again, stored);
  EXPECT_EQ(store.writes, 1);

  TSecretBox box(store);
  QString value;
  EXPECT_EQ(box.Unprotect("_WPWD", stored, value), TUnprotect::Restored);
  EXPECT_EQ(value, "Wifi-Secret-77");
  EXPECT_EQ(box.Unprotect("_WPWD", again, value), TUnprotect::Restored);
  EXPECT_EQ(value, "Wifi-Secret-77");
  EXPECT_EQ(store.reads, 3) << "one key fetch per box";
}

TEST(ProtectedValue, EmptyStaysEmptyWithoutTouchingTheStore) {
  FakeSecretStore store;
  EXPECT_EQ(ProtectWith(store, "_BTPWD", ""), "");
  EXPECT_EQ(store.reads + store.writes, 0);
}

// What a load makes of each stored form, with this user's key in the store.
using gem_test::PrintTo;  // cases print as their names

struct StoredCase {
  const char* name;
  std::function<QString(const QString& ours)> stored;  // from our protected text of "4321"
  TUnprotect result;
  const char* value;
};

class StoredForms : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredForms, LoadsAsExpected) {
  FakeSecretStore store;
  const QString ours = ProtectWith(store, "_BTPWD", "4321");
  TSecretBox box(store);
  QString value = "sentinel";
  EXPECT_EQ(box.Unprotect("_BTPWD", GetParam().stored(ours), value), GetParam().result);
  EXPECT_EQ(value, GetParam().value);
}

QString FlipOne(QString text, int fromEnd) {
  const int i = text.size() - fromEnd;
  text[i] = text[i] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StoredForms,
    ::testing::Values(
        StoredCase{"Ours", [](const QString& s) { return s; }, TUnprotect::Restored, "4321"},
        StoredCase{"PlainLegacy", [](const QString&) { return QString("1234"); }, TUnprotect::Plain, "1234"},
        StoredCase{"Empty", [](const QString&) { return QString(); }, TUnprotect::Plain, ""},
        StoredCase{"TagOneCharOff", [](const QString& s) { return FlipOne(s, 3); }, TUnprotect::Lost, ""},
        StoredCase{"NonceOneCharOff", [](const QString& s) { return FlipOne(s, s.size() - 7); },
                   TUnprotect::Lost, ""},
        StoredCase{"Truncated", [](const QString& s) { return s.left(12); }, TUnprotect::Lost, ""},
        StoredCase{"NotBase64", [](const QString& s) { return s + "*"; }, TUnprotect::Lost, ""},
        // The Windows tool's protection: a marker, then the Base64 of a data-protection blob.
        StoredCase{"WindowsBlob",
                   [](const QString&) { return QString("DPAPI:AQAAANCMnd8BFdERjHoAwE/Cl+sBAAAAlkRAdDkL"); },
                   TUnprotect::Lost, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProtectedValue, MarkerOneOffKeepsTheWholeTextAsPlain) {
  FakeSecretStore store;
  TSecretBox box(store);
  QString value;
  EXPECT_EQ(box.Unprotect("_BTPWD", "{gsp1]abc", value), TUnprotect::Plain);
  EXPECT_EQ(value, "{gsp1]abc");
}

TEST(ProtectedValue, ValueMovedToTheOtherFieldDoesNotOpen) {
  FakeSecretStore store;
  const QString pin = ProtectWith(store, "_BTPWD", "4321");
  TSecretBox box(store);
  QString value;
  EXPECT_EQ(box.Unprotect("_WPWD", pin, value), TUnprotect::Lost);
  EXPECT_EQ(value, "");
}

TEST(ProtectedValue, AnotherUsersFileIsLostAndTheLoadMakesNoKey) {
  FakeSecretStore mine, theirs;
  const QString stored = ProtectWith(theirs, "_WPWD", "their-key");
  {
    TSecretBox box(mine);
    QString value;
    EXPECT_EQ(box.Unprotect("_WPWD", stored, value), TUnprotect::Lost) << "no key of mine yet";
    EXPECT_EQ(value, "");
  }
  EXPECT_TRUE(mine.entries.isEmpty()) << "a load never makes a key";
  ProtectWith(mine, "_WPWD", "x");  // my first save makes my key: still not theirs
  TSecretBox box(mine);
  QString value;
  EXPECT_EQ(box.Unprotect("_WPWD", stored, value), TUnprotect::Lost);
}

TEST(ProtectedValue, WithoutSecretServiceNothingIsStoredAndTheBoxSaysSo) {
  FakeSecretStore none(false);
  TSecretBox box(none);
  EXPECT_EQ(box.Protect("_BTPWD", "4321"), "");
  EXPECT_TRUE(box.Unavailable());
  EXPECT_EQ(box.Protect("_WPWD", "Wifi-Secret-77"), "");
  EXPECT_EQ(none.reads, 1) << "an absent service is asked once per box";

  TSecretBox reader(none);
  QString value;
  FakeSecretStore other;
  EXPECT_EQ(reader.Unprotect("_BTPWD", ProtectWith(other, "_BTPWD", "4321"), value), TUnprotect::Lost);
  EXPECT_EQ(value, "");
}

// The keychain store on a desktop without a secret service: no bus to reach, so it must answer
// Unavailable, and within its bound rather than hang.
TEST(KeychainSecretStore, NoSecretServiceAnswersUnavailableInTime) {
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/gemesok-test-bus");
  auto store = plat::MakeKeychainSecretStore(1500);
  QElapsedTimer t;
  t.start();
  QByteArray value;
  EXPECT_EQ(store->Read("parameter-file-key", value), plat::SecretResult::Unavailable);
  EXPECT_EQ(store->Write("parameter-file-key", QByteArray(32, 'k')), plat::SecretResult::Unavailable);
  EXPECT_LT(t.elapsed(), 2 * 1500 + 1000);
  TSecretBox box(*store);
  EXPECT_EQ(box.Protect("_BTPWD", "4321"), "");
  EXPECT_TRUE(box.Unavailable());
}

}  // namespace
