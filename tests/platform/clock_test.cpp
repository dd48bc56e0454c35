#include <gtest/gtest.h>

#include "support/RecordingClock.h"

TEST(Clock, RecordingClockRecordsPausesAndAdvancesTicks) {
  uint32_t before = plat::GetTickCount();
  {
    plat::RecordingClock clock;
    uint32_t t0 = plat::GetTickCount();
    plat::Sleep(250);
    plat::Sleep(2000);
    EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{250, 2000}));
    EXPECT_EQ(plat::GetTickCount() - t0, 2250u);
  }
  // The real clock is back: a real pause of a few milliseconds really passes.
  plat::Sleep(5);
  EXPECT_GE(plat::GetTickCount() - before, 5u);
}
