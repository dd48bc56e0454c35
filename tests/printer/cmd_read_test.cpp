// The senders' three reads of the command port (plain, to its end, of a known size): what each asks
// of the device below and what it hands back, both from a scripted device that misbehaves (asked
// for more than the buffer, a count larger than asked or below zero) and from the virtual printer
// over a real socket, whose reply is longer than the buffer.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "PortState.h"
#include "common/ScopedEnv.h"
#include "printer/CmdPort.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmdFrame.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"
#include "vprinter/VirtualPrinter.h"

namespace {

enum class Read { Plain, ToEnd, Sized };

const char* NameOf(Read read) {
  switch (read) {
    case Read::Plain:
      return "plain";
    case Read::ToEnd:
      return "to its end";
    case Read::Sized:
      return "of a known size";
  }
  return "?";
}

int32_t Call(Read read, QByteArray& buf, int limit, int& count) {
  switch (read) {
    case Read::Plain:
      return CmdRead(buf, limit, count);
    case Read::ToEnd:
      return CmdReadEof(buf, limit, count, ReplyEnd::QuietGap);
    case Read::Sized:
      return CmdReadSized(buf, 3, limit, count);
  }
  return -1;
}

// What a scripted device did when one read reached it.
struct Reached {
  int calls = 0;
  int asked = -1;
  bool endRead = false;
};

// A device that leaves the count as it found it.
constexpr int kCountUntouched = -1000;

// Installs a device whose reads report `reports` bytes (whatever they were asked) and `result`. It
// writes nothing into the buffer: only what it was asked and what it claims matter here.
class LyingDevice {
 public:
  LyingDevice(int reports, int32_t result) {
    auto read = [this, reports, result](bool endRead, char*, int asked, int& count) {
      ++reached.calls;
      reached.asked = asked;
      reached.endRead = endRead;
      if (reports != kCountUntouched) count = reports;
      return result;
    };
    previous_ = SetCmdPortIo({[](const QByteArray&) { return 0; },
                              [read](char* b, int w, int& c) { return read(false, b, w, c); },
                              [read](char* b, int l, int& c) { return read(true, b, l, c); }});
  }
  ~LyingDevice() { SetCmdPortIo(previous_); }
  LyingDevice(const LyingDevice&) = delete;
  LyingDevice& operator=(const LyingDevice&) = delete;

  Reached reached;

 private:
  CmdPortIo previous_;
};

struct SeamCase {
  const char* name;
  int bufferSize;
  int limit;
  int reports;    // the count the device claims
  int32_t result;
  int asked;      // what the device must be asked for
  int count;      // what the read must hand back
};

const SeamCase kSeamCases[] = {
    {"within the buffer", 8, 5, 5, 0, 5, 5},
    {"a short reply", 8, 5, 2, 0, 5, 2},
    {"the limit is the buffer's size", 8, 8, 8, 0, 8, 8},
    {"a limit one past the buffer", 8, 9, 9, 0, 8, 8},
    {"a limit far past the buffer", 8, 4096, 4096, 0, 8, 8},
    {"a negative limit", 8, -3, 0, 0, 0, 0},
    {"an empty buffer", 0, 5, 5, 0, 0, 0},
    {"the device claims one byte more than asked", 8, 5, 6, 0, 5, 5},
    {"the device claims far more than asked", 8, 5, 1 << 20, 0, 5, 5},
    {"the device claims a negative count", 8, 5, -1, 0, 5, 0},
    {"a failed read keeps its bytes", 8, 5, 3, 1014, 5, 3},
    {"the device says no count", 8, 5, kCountUntouched, 0, 5, 0},
};

TEST(CmdReadSeam, EachReadHoldsTheLimitToTheBufferAndTheCountToTheLimit) {
  for (Read read : {Read::Plain, Read::ToEnd, Read::Sized}) {
    for (const SeamCase& c : kSeamCases) {
      SCOPED_TRACE(std::string(NameOf(read)) + ": " + c.name);
      LyingDevice device(c.reports, c.result);
      QByteArray buf(c.bufferSize, '\0');
      int count = 77;
      EXPECT_EQ(Call(read, buf, c.limit, count), c.result);
      EXPECT_EQ(device.reached.calls, 1);
      EXPECT_EQ(device.reached.asked, c.asked);
      // The plain read goes to the device's plain read, the other two to its read-until-end.
      EXPECT_EQ(device.reached.endRead, read != Read::Plain);
      EXPECT_EQ(count, c.count);
      EXPECT_EQ(buf.size(), c.bufferSize);
      EXPECT_EQ(gLastPortResult.load(), c.result);
    }
  }
}

TEST(CmdReadSeam, ARefusedReadLeavesTheLastResultToTheRunningOperation) {
  for (Read read : {Read::Plain, Read::ToEnd, Read::Sized}) {
    SCOPED_TRACE(NameOf(read));
    {
      LyingDevice earlier(0, 1014);
      QByteArray buf(4, '\0');
      int count = 0;
      Call(read, buf, 4, count);
    }
    LyingDevice device(2, kPortHeldByRun);
    QByteArray buf(4, '\0');
    int count = 0;
    EXPECT_EQ(Call(read, buf, 4, count), kPortHeldByRun);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(gLastPortResult.load(), 1014);
  }
}

// The library's route: the printer's reply is longer than the buffer, and each read takes what fits.
class CmdReadOverSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    readMs_.emplace("GEMESOK_PORT_READ_MS", "300");
    guard_ = std::make_unique<PortStateGuard>(QString("NET,127.0.0.1,%1").arg(vp_.listenTcp(0)), false);
    ASSERT_EQ(SdkPrinterCreate("QJ459"), 0);
    ASSERT_TRUE(EnsurePortOpen());
    ASSERT_TRUE(vp_.waitForConnections(1));
    vp_.store().set("speed", "123456789");
  }
  void TearDown() override {
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    readMs_.reset();
  }

  std::optional<ScopedEnv> readMs_;
  plat::RecordingClock clock_;
  RecordingBoxSink boxes_;
  vprinter::VirtualPrinter vp_;
  std::unique_ptr<PortStateGuard> guard_;
};

TEST_F(CmdReadOverSocket, EachReadTakesWhatFitsTheBufferAndTheLimit) {
  // The reply is "123456789" and its line end; a read must not write past either bound, and what it
  // did not take stays untouched.
  const struct {
    const char* name;
    int bufferSize;
    int limit;
  } cases[] = {
      {"a buffer shorter than the reply", 4, 64},
      {"a limit shorter than the buffer", 16, 4},
  };
  for (Read read : {Read::Plain, Read::ToEnd, Read::Sized}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(NameOf(read)) + ": " + c.name);
      vp_.clearRecord();
      ASSERT_EQ(CmdWrite(BuildGetValCmd("\"speed\"")), 0);
      ASSERT_TRUE(vp_.waitForCommands(1));
      QByteArray buf(c.bufferSize, '\0');
      int count = -1;
      EXPECT_EQ(Call(read, buf, c.limit, count), 0);
      EXPECT_EQ(count, 4);
      EXPECT_EQ(buf.left(4), QByteArray("1234"));
      EXPECT_EQ(buf.mid(4), QByteArray(c.bufferSize - 4, '\0'));
      // What did not fit is taken off the line before the next round.
      QByteArray rest(64, '\0');
      int restCount = 0;
      CmdReadEof(rest, 64, restCount, ReplyEnd::QuietGap);
    }
  }
}

}  // namespace
