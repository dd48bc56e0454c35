// The pause after a command write, one rule for both routes to the printer: the port layer and the
// device channel both pause by the one descriptor, gCurrentPortText. Every row runs through both,
// each after the descriptor was a port kind of another pause, so a route that kept a descriptor or a
// rule of its own fails the row.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "printer/PortState.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlPort.h"
#include "support/RecordingClock.h"

namespace {

struct PauseRow {
  const char* descriptor;
  const char* tag;
  uint32_t ms;
};

const PauseRow kPauseRows[] = {
    {"NET,127.0.0.1,9100", "", 250},
    {"NET,192.168.1.50,9100", "DL", 250},  // the port kind wins over the tag
    {"NETX", "", 250},                     // the first three letters decide
    {"NET", "DL", 250},
    {"LPT1", "", 300},
    {"LPT1", "DL", 300},
    {"LPT2", "", 300},
    {"lpt1", "", 50},  // exact case: not a parallel port here
    {"lpt1", "DL", 20},
    {"net,10.0.0.1", "", 50},
    {" NET,10.0.0.1", "", 50},  // a leading blank is not trimmed
    {"NE", "", 50},
    {"LP", "DL", 20},
    {"", "", 50},
    {"USB", "", 50},
    {"USB", "DL", 20},
    {"USB", "dl", 50},  // the tag too is exact
    {"USB", "DL ", 50},
    {"COM1", "", 50},
    {"COM1,9600", "DL", 20},
    {"COM,BAUDRATE_9600", "", 50},
    {"COM,BAUDRATE_9600", "DL", 20},
    {"COM1,115200,n,8,1,c", "x", 50},
};

// A descriptor whose pause differs from the row's, for the route that is not being measured.
QString OtherKind(const PauseRow& row) {
  return row.ms == 300 ? QStringLiteral("NET,10.0.0.9,9100") : QStringLiteral("LPT3");
}

TEST(PauseRule, BothRoutesPauseAlikeByTheOneDescriptor) {
  PortStateGuard state(QStringLiteral("USB"), false);
  TDevPrt dev;
  for (const PauseRow& row : kPauseRows) {
    SCOPED_TRACE(testing::Message() << "\"" << row.descriptor << "\" / \"" << row.tag << "\"");
    const QString descriptor = QString::fromLatin1(row.descriptor);
    const QString tag = QString::fromLatin1(row.tag);
    EXPECT_EQ(PauseAfterWriteMs(descriptor, tag), row.ms);

    plat::RecordingClock clock;
    gCurrentPortText = OtherKind(row);
    dev.WaitAfterWrite(tag);
    gCurrentPortText = descriptor;
    clock.clear();
    EXPECT_EQ(WaitAfterWrite(tag), static_cast<int>(row.ms));
    EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>{row.ms}) << "port layer";

    clock.clear();
    gCurrentPortText = OtherKind(row);
    WaitAfterWrite(tag);
    gCurrentPortText = descriptor;
    clock.clear();
    EXPECT_EQ(TDevPrt::WaitAfterWriteMs(descriptor, tag), row.ms);
    dev.WaitAfterWrite(tag);
    EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>{row.ms}) << "device channel";
  }
}

}  // namespace
