// The device channel's choice of path and its key path, against the virtual printer.
#include <gtest/gtest.h>

#include "app/BoxSink.h"
#include "printer/DevPrtTestEnv.h"
#include "printer/PortState.h"
#include "support/RecordingClock.h"

namespace {

using Lines = std::vector<std::string>;

// Each row is put to the bare rule and then to the channel, which has to find the same three
// inputs by itself: generation and permission in the globals, the model through the callback given
// to its constructor. A real read follows, so the recorded command shows which path was taken and
// not just which one was announced.
TEST_F(DevPrtOnVPrinter, ThePathRuleDecidesWhatGoesOnTheWire) {
  const struct {
    int32_t generation;
    const char* model;
    int32_t permission;
    // Generation 1 or permission 1 is enough alone, as in {1, "hB8B", 0} and {2, "hB8B", 1}.
    // Otherwise the model decides by a whole, case-sensitive match: "qG550 Plus" goes by keys,
    // while "qG550", "x137" and "VF828 " with its blank do not.
    bool keyPath;
  } cases[] = {
      {1, "hB8B", 0, true},   {2, "hB8B", 0, false}, {0, "hB8B", 0, false},      {2, "hB8B", 1, true},
      {2, "X137", 0, true},   {2, "gG5X", 0, true},  {2, "qG550 Plus", 0, true}, {2, "VF828", 0, true},
      {2, "", 0, true},  // the model list holds ",,": no model selected goes by key frames
      {2, "qG550", 0, false}, {2, "X13", 0, false},  {2, "x137", 0, false},      {2, "VF828 ", 0, false},
      {0, "", 0, true},       {3, "hB8B", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.generation << " '" << c.model << "' " << c.permission);
    EXPECT_EQ(IsKeyPathRule(c.generation, c.model, c.permission), c.keyPath);
    SetCmdGeneration(c.generation);
    gPermissionValue = c.permission;
    // The channel's callback returns this member, so assigning it changes the answer without
    // building a new channel.
    model_ = c.model;
    EXPECT_EQ(dev_.UsesKeyPath(), c.keyPath);
    vp_.clearRecord();
    QString text;
    EXPECT_EQ(dev_.GetWlanSwitch(true, text), 1);
    // Both paths give the same answer here, so the recorded command is what tells them apart.
    EXPECT_EQ(text, "1");
    EXPECT_EQ(wire(), Lines{c.keyPath ? "getkey 132/1 mode 1" : "getval \"wlan_switch\""});
  }
}

struct KeyRoundTrip {
  const char* what;
  // The flag lets the call open the port, and close it again afterwards.
  int32_t (TDevPrt::*set)(bool, const QString&);
  int32_t (TDevPrt::*get)(bool, QString&);
  int keyId;
};

TEST_F(DevPrtOnVPrinter, EachSwitchSettingRoundTripsOnTheKeyPath) {
  // Generation 1 forces key frames although the model hB8B is on the text path under generation 2.
  SetCmdGeneration(1);
  const KeyRoundTrip cases[] = {
      {"eth", &TDevPrt::SetEthSwitch, &TDevPrt::GetEthSwitch, 131},
      {"wlan", &TDevPrt::SetWlanSwitch, &TDevPrt::GetWlanSwitch, 132},
      {"wlan key", &TDevPrt::SetWlanKeyRequire, &TDevPrt::GetWlanKeyRequire, 121},
      {"bt", &TDevPrt::SetBtSwitch, &TDevPrt::GetBtSwitch, 138},
      {"simple pairing", &TDevPrt::SetBtSimplePairing, &TDevPrt::GetBtSimplePairing, 106},
  };
  for (const auto& c : cases) {
    // Two different values are written in turn, so a getter that returned a fixed default would
    // fail for one of them.
    for (const char* value : {"0", "1"}) {
      SCOPED_TRACE(testing::Message() << c.what << " " << value);
      vp_.clearRecord();
      EXPECT_EQ((dev_.*c.set)(true, value), 1);
      EXPECT_EQ(gPortOpenFlag.load(), 0);
      QString text;
      EXPECT_EQ((dev_.*c.get)(true, text), 1);
      EXPECT_EQ(text, value);
      EXPECT_EQ(gPortOpenFlag.load(), 0);
      const std::string key = std::to_string(c.keyId);
      // The frame holds the value as one byte in two hex digits, so "1" appears as 01. Gluing a
      // "0" in front works for these one-digit values and not for larger ones.
      EXPECT_EQ(wire(), (Lines{"setkey " + key + "/1 mode 1 = 0" + value, "getkey " + key + "/1 mode 1"}));
    }
  }
}

TEST_F(DevPrtOnVPrinter, KeyFramesCarryTheAccessByteAndTheLowByteOfTheNumber) {
  SetCmdGeneration(1);
  gAccessLevel = 0;
  // The blanks are trimmed and 257, which is 0x101, is cut to its low byte 01 instead of being
  // refused.
  EXPECT_EQ(dev_.SetBtSwitch(true, " 257 "), 1);
  // A setter does not wait for an answer, so the record must be given time to receive the command
  // before it is compared.
  ASSERT_TRUE(vp_.waitForCommands(1));
  EXPECT_EQ(wire(), Lines{"setkey 138/1 mode 0 = 01"});
}

TEST_F(DevPrtOnVPrinter, ANonNumericKeyPathTextIsRefusedWithThePortClosed) {
  SetCmdGeneration(1);
  // "1x" and "1.5" begin with a digit: a conversion that stopped at the first bad character would
  // send 1. "0x01" shows that hex notation is not accepted either.
  for (const char* text : {"on", "1x", "0x01", "1.5"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(dev_.SetWlanSwitch(true, text), -1);
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }
  // The text path takes the same words as they are.
  SetCmdGeneration(2);
  EXPECT_EQ(dev_.SetWlanSwitch(true, "on"), 1);
  ASSERT_TRUE(vp_.waitForCommands(1));
  // The exact comparison also proves that the four refused texts above put nothing on the wire.
  EXPECT_EQ(wire(), Lines{"setval \"wlan_switch\" \"on\""});
}

TEST_F(DevPrtOnVPrinter, AKeyPathGetterClosesThePortItOpenedAlsoWithoutAReply) {
  SetCmdGeneration(1);
  vp_.setFault(vprinter::Fault::Kind::Silence);
  // The old content must be cleared even when the read fails, or a caller could take it for the
  // printer's answer.
  QString text = "stale";
  EXPECT_EQ(dev_.GetBtSwitch(true, text), -1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(dev_.GetBtSimplePairing(true, text), -1);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(DevPrtOnVPrinter, AKeyPathSetterWhoseWriteFailedReportsFailure) {
  SetCmdGeneration(1);
  ASSERT_TRUE(dev_.OpenPort(false));
  // The printer must have accepted the connection before the fault is set, so that the write fails
  // on an open port and not the open itself.
  ASSERT_TRUE(vp_.waitForConnections(1));
  vp_.setFault(vprinter::Fault::Kind::RefuseWrite);
  EXPECT_EQ(dev_.SetEthSwitch(false, "1"), -1);
  EXPECT_EQ(dev_.SetBtSimplePairing(true, "0"), -1);
}

// The channel opens the port's one descriptor: a port dialog's new descriptor is the channel's
// next open and its pause after a write, as it is the port layer's.
TEST_F(DevPrtOnVPrinter, TheChannelFollowsThePortsOneDescriptor) {
  PortStateGuard state("LPT1", false);
  EXPECT_FALSE(dev_.OpenPort(false)) << "there is no parallel port here";
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_TRUE(vp_.connections().empty());
  plat::RecordingClock clock;
  dev_.WaitAfterWrite(QString());
  // The pause depends on the descriptor even with no port open: 300 for LPT1 here, 250 for the NET
  // descriptor below.
  EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>{300});
  gCurrentPortText = descriptor();
  // Dropping the 300 leaves the getter's own pause as the one entry compared below.
  clock.clear();
  QString text;
  EXPECT_EQ(dev_.GetBtSvcMask(true, text), 1);
  EXPECT_TRUE(vp_.waitForConnections(1));
  EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>{250});
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

}  // namespace
