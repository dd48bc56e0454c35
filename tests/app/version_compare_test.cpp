#include <gtest/gtest.h>

#include "app/VersionCompare.h"

namespace {

TEST(VersionCompare, ByNumbersNotText) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"V1.10", "V1.9", 1},  // text order says older
      {"V1.9", "V1.10", -1},
      {"V2.0", "V10.0", -1},  // text order says newer
      {"V1.2", "V1.2.0", 0},  // a missing number counts as 0
      {"V1.2.1", "V1.2", 1},
      {"V01.002", "V1.2", 0},              // leading zeros
      {"hB8B V10.2.0", "V10.3.0", -1},     // the model name in a version reply does not count
      {"tQ1V V20.1.3\r\n", "V20.1.3", 0},  // nor the reply's line end
      {"V99999999999999999999.1", "V99999999999999999998.9", 1},  // beyond 64 bits
      {"FW3.2 beta", "FW3.10", -1},  // the last word holding a digit carries the version
  };
  for (const Case& c : cases) {
    const int r = CompareFirmwareVersions(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.a << " vs " << c.b;
  }
  EXPECT_TRUE(IsNewerFirmwareVersion("V1.10", "V1.9"));
  EXPECT_FALSE(IsNewerFirmwareVersion("V1.9", "V1.9"));
}

TEST(VersionCompare, WithoutNumbersTheTextsAreCompared) {
  EXPECT_GT(CompareFirmwareVersions("beta", "alpha"), 0);
  EXPECT_EQ(CompareFirmwareVersions("same", "same"), 0);
  EXPECT_GT(CompareFirmwareVersions("V1.0", ""), 0) << "no current version: any latest is newer";
  EXPECT_TRUE(FirmwareVersionNumbers("no digits here").isEmpty());
  EXPECT_EQ(FirmwareVersionNumbers("hB8B V10.2.0"), (QStringList{"10", "2", "0"}));
}

}  // namespace
