// The optional modules, from the wire: user variables, the RFID module and its tag, the clock.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;
using vprinter::PrinterFeatures;

TEST(Features, UserVariablesV00ToV09HoldSixteenLettersAndDigits) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  // Six commands go out in one write and only the last is answered, so the text read below must be
  // V09's value. The error checks use positions in this sequence: a command added in front shifts
  // them all.
  ASSERT_TRUE(c.send(setval("V00", "Lot42") + setval("V09", "ABCDEFGHIJKLMNOP") +
                     setval("V01", "ABCDEFGHIJKLMNOPQ") + setval("V02", "a-b") + setval("V10", "x") +
                     getval("V09")));
  EXPECT_EQ(c.readSome(Ms(2000)), "ABCDEFGHIJKLMNOP");
  ASSERT_TRUE(vp.waitForCommands(6));
  const auto cmds = vp.commands();
  EXPECT_EQ(cmds[2].error, "bad value") << "17 characters";
  EXPECT_EQ(cmds[3].error, "bad value") << "a dash";
  EXPECT_EQ(cmds[4].error, "unknown name") << "there is no eleventh variable";
  vp.withFeatures([](PrinterFeatures& f) {
    // A refused value changes nothing: V01 stays empty rather than keeping the first 16 of its 17
    // characters.
    EXPECT_EQ(f.userVar(0), "Lot42");
    EXPECT_EQ(f.userVar(1), "");
  });
}

TEST(Features, TagReadAnswersTheBanksBytesAsHexAndRefusesAMalformedRequest) {
  vprinter::VirtualPrinter vp;
  vp.withFeatures([](PrinterFeatures& f) {
    // The second string contains a zero byte, so it needs its explicit length; a plain literal
    // would end after E2.
    f.setTag({"\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39", std::string("\xE2\x00\x34\x12", 4)});
  });
  TcpClient c(vp.listenTcp(0));
  // The last number counts bytes, and each byte becomes two hex digits: 4 gives the eight digits
  // 30313233, and 2 in the next request gives E200.
  ASSERT_TRUE(c.send(setval("rfid_wr", "r,h,2,1,4")));
  EXPECT_EQ(c.readSome(Ms(2000)), "30313233");
  ASSERT_TRUE(c.send(setval("rfid_wr", "r,h,0,2,2")));
  EXPECT_EQ(c.readSome(Ms(2000)), "E200");
  ASSERT_TRUE(c.send(setval("rfid_wr", "r,h,2,1,7") + setval("rfid_wr", "r,h,2,2,4") +
                     setval("rfid_read_power", "28") + setval("rfid_write_power", "27") +
                     doCmd("rfid_calibrate")));
  // Two reads and five further commands. Waiting for all seven first gives the silence checked
  // next its meaning: they were handled and sent nothing.
  ASSERT_TRUE(vp.waitForCommands(7));
  EXPECT_EQ(c.readSome(Ms(300)), "");
  const auto cmds = vp.commands();
  EXPECT_EQ(cmds[2].error, "bad value") << "an odd length";
  EXPECT_EQ(cmds[3].error, "bad value") << "the EPC bank starts at word 1";
  EXPECT_EQ(cmds[4].error, "bad value") << "power above 27";
  vp.withFeatures([](PrinterFeatures& f) {
    // Only the reads that were answered are logged. The refused power of 28 likewise leaves the
    // setting at 20, while 27, the highest allowed, is taken.
    EXPECT_EQ(f.tagReads(), (std::vector<std::string>{"r,h,2,1,4", "r,h,0,2,2"}));
    EXPECT_EQ(f.rfidValue("rfid_read_power"), "20");
    EXPECT_EQ(f.rfidValue("rfid_write_power"), "27");
    EXPECT_EQ(f.calibrations(), 1);
  });
}

TEST(Features, ClockKeepsItsFieldsInRangeAndTheOrderTheyWereSet) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  // Hour 24 is refused and the following 2 accepted, so "hour" appears once in the list of sets
  // below. The timestamp still reads 0 after the hour and zone were set.
  ASSERT_TRUE(c.send(setval("timestamp", "0") + setval("hour", "24") + setval("hour", "2") +
                     setval("time_zone", "-480") + getval("timestamp")));
  EXPECT_EQ(c.readSome(Ms(2000)), "0");
  ASSERT_TRUE(vp.waitForCommands(5));
  EXPECT_EQ(vp.commands()[1].error, "bad value");
  vp.withFeatures([](PrinterFeatures& f) {
    EXPECT_EQ(f.clockValue("hour"), "2");
    EXPECT_EQ(f.clockValue("time_zone"), "-480");
    EXPECT_EQ(f.clockSets(), (std::vector<std::string>{"timestamp", "hour", "time_zone"}));
  });
}
