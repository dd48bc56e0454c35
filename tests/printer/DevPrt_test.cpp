// The device channel's pure parts: CRC-32, names, the frames. (Its pauses: pause_rule_test.cpp.)
#include <gtest/gtest.h>

#include "printer/mdlDevPrt.h"

namespace {

TEST(DevPrtCrc, StandardCheckValueAndChaining) {
  TDevPrt dev;
  const QByteArray check("123456789");
  EXPECT_EQ(dev.Crc32Update(0, check), 0xCBF43926u);
  // The cut runs from 0 to 9 inclusive, so an empty first part and an empty second part are
  // covered too. Feeding the first result back in must equal one pass over the whole text.
  for (int cut = 0; cut <= check.size(); ++cut) {
    SCOPED_TRACE(cut);
    const uint32_t first = dev.Crc32Update(0, check.left(cut));
    EXPECT_EQ(dev.Crc32Update(first, check.mid(cut)), 0xCBF43926u);
  }
  EXPECT_EQ(dev.Crc32Update(0x12345678u, QByteArray()), 0x12345678u);
  // The explicit length is needed: without it the zero byte would end the string and nothing would
  // be summed.
  EXPECT_EQ(dev.Crc32Update(0, QByteArray("\0", 1)), 0xD202EF8Du);
  EXPECT_EQ(dev.CrcTable[1], 0x77073096u);
  EXPECT_EQ(dev.CrcTable[255], 0x2D02EF8Du);
}

TEST(DevPrtNames, UserVariableNamesAreQuotedWithTwoDigits) {
  TDevPrt dev;
  const struct {
    int n;
    const char* name;
  } cases[] = {{0, "\"V00\""},  {1, "\"V01\""},  {2, "\"V02\""},   {7, "\"V07\""},
               {10, "\"V10\""}, {12, "\"V12\""}, {123, "\"V123\""}};
  // Two digits are a minimum and not a limit: 7 becomes V07 and 123 stays V123. The quotes belong
  // to the result.
  for (const auto& c : cases) EXPECT_EQ(dev.GetUserVarKey(c.n), c.name) << c.n;
}

TEST(DevPrtNames, TheOtaAndPackLengthFramesAreWholeTextCommands) {
  TDevPrt dev;
  EXPECT_EQ(dev.GetDoOtaCmd(), QString("\x1B\x1C& V1 do \"ota\"\r\n"));
  // Three lead characters, a blank, V1, a blank, do, a blank, the five of "ota" with its quotes,
  // and CR LF: 3+1+2+1+2+1+5+2 = 17.
  EXPECT_EQ(dev.GetDoOtaCmd().size(), 17);
  EXPECT_EQ(dev.GetPackLengthCmd(), QString("\x1B\x1C& V1 getval \"pack_length\"\r\n"));
}

}  // namespace
