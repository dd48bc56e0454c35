/*
 * Checks that secret values become *** in command text, assignments and raw frames, while names,
 * quotes and neighbouring bytes stay. Whole outputs are compared, so masking too much fails as
 * well.
 */
#include "app/Redact.h"

#include <gtest/gtest.h>

namespace {

// Names match whole and in either case: wlan_key_require and spin stay readable. A value cut off
// before its closing quote is masked to the end.
TEST(Redact, TextCommandsAndAssignments) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"& V1 setval \"bt_pwd\" \"1234\"", "& V1 setval \"bt_pwd\" \"***\""},
      {"& V1 setval \"WLAN_KEY\" \"s3cr3t pass\"\r\n", "& V1 setval \"WLAN_KEY\" \"***\"\r\n"},
      {"setval \"wlan_key_require\" \"YES\"", "setval \"wlan_key_require\" \"YES\""},
      {"setval \"wlan_ssid\" \"office\"", "setval \"wlan_ssid\" \"office\""},
      {"password=abc,user=bob", "password=***,user=bob"},
      {"pin: 1234; pwd = 'x y'", "pin: ***; pwd = '***'"},
      {"{\"password\": \"p\"}", "{\"password\": \"***\"}"},
      {"spin=3 pinned=4", "spin=3 pinned=4"},
      {"setval \"bt_pwd\" \"12", "setval \"bt_pwd\" \"***"},
      {"getval \"bt_pwd\"", "getval \"bt_pwd\""},
  };
  for (const Case& c : cases) EXPECT_EQ(RedactText(c.in), c.out) << c.in;
}

TEST(Redact, OwnNameList) {
  // A list passed in replaces the built-in names, so password stays visible.
  EXPECT_EQ(RedactText("token=abc password=x", {"token"}), "token=*** password=x");
}

TEST(Redact, Frames) {
  QByteArray textFrame("\x1B\x1C& V1 setval \"bt_pwd\" \"1234\"\r\n");
  EXPECT_EQ(RedactFrame(textFrame), QByteArray("\x1B\x1C& V1 setval \"bt_pwd\" \"***\"\r\n"));
  // setkey of key 125 (the Wi-Fi key) with a 32-byte value
  QByteArray head("\x1B\x1C& V1 setkey\r\n\x01\x7D\x00\x20", 19);
  QByteArray secret = head + QByteArray("hunter2").leftJustified(32, '\0');
  // The length byte still says 32 although three characters follow.
  EXPECT_EQ(RedactFrame(secret), head + "***");
  QByteArray plain = QByteArray("\x1B\x1C& V1 setkey\r\n\x01\x03\x00\x04", 19) + "ACME";
  EXPECT_EQ(RedactFrame(plain), plain) << "key 3 (company) is no secret";
  // These bytes are not valid UTF-8, so a round trip through text would alter them.
  const QByteArray binary("\x00\xFF\x80password=\xE9\xE9 x", 16);
  EXPECT_EQ(RedactFrame(binary), QByteArray("\x00\xFF\x80password=*** x", 17)) << "other bytes untouched";
}

}  // namespace
