// The port library end to end: the test plays the printer on a loopback socket or a pseudo-terminal.
#include "platform/portlib/PortLib.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "common/PortTestKit.h"
#include "common/Wait.h"
#include "platform/portlib/Transport.h"

using namespace porttest;
namespace fs = std::filesystem;

namespace {

constexpr int kReadMs = 150;
constexpr int kQuietMs = 40;

class PortLib : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PrinterCreator(&h_, u"QJ459"), 0); }
  void TearDown() override {
    if (h_) PrinterDestroy(&h_);
  }
  int32_t Open(const std::string& d) { return PortOpen(h_, U(d).c_str()); }
  int32_t Write(const std::string& s) {
    return WriteData(h_, reinterpret_cast<const uint8_t*>(s.data()), static_cast<uint32_t>(s.size()));
  }
  std::string ReadEof(int32_t limit = 128, int32_t* result = nullptr) {
    uint8_t buf[512];
    uint32_t n = 999;
    int32_t r = ReadDataEOF(h_, buf, 0, limit, 0, 0, &n);
    if (result)
      *result = r;
    else
      EXPECT_EQ(r, 0);
    return std::string(reinterpret_cast<char*>(buf), n);
  }
  std::string LastError() {
    char16_t t[512];
    PortLastErrorText(h_, t, 512);
    std::u16string u(t);
    return std::string(u.begin(), u.end());
  }

  ScopedEnv read_{"GEMESOK_PORT_READ_MS", std::to_string(kReadMs)};
  ScopedEnv quiet_{"GEMESOK_PORT_QUIET_MS", std::to_string(kQuietMs)};
  PrtHandle h_ = 0;
};

TEST_F(PortLib, TcpCommandAndReplyRoundTrip) {
  LoopbackListener printer;
  ASSERT_EQ(Open(printer.descriptor()), 0);
  ASSERT_EQ(Write("\x1b\x1c&V1 getval \"ppl\"\r\n"), 0);
  int peer = printer.accept();
  ASSERT_GE(peer, 0);
  EXPECT_EQ(ReadUntil(peer, "\r\n"), "\x1b\x1c&V1 getval \"ppl\"\r\n");
  WriteAll(peer, std::string("\"tspl\"\0\r\n", 9));
  EXPECT_EQ(ReadEof(), std::string("\"tspl\"\0\r\n", 9));  // bytes as sent, zero byte included
  EXPECT_EQ(PortClose(h_), 0);
  EXPECT_TRUE(PeerClosed(peer));
  ::close(peer);
}

TEST_F(PortLib, SerialCommandAndReplyOverPseudoTerminal) {
  PtyPeer printer;
  ASSERT_TRUE(printer.ok());
  ScopedEnv map("GEMESOK_COM_MAP", "COM1=" + printer.slavePath());
  ASSERT_EQ(Open("COM1,115200,n,8,1,n"), 0) << LastError();
  ASSERT_EQ(Write("getval \"version\"\r\n"), 0);
  EXPECT_EQ(ReadUntil(printer.master(), "\r\n"), "getval \"version\"\r\n");
  WriteAll(printer.master(), "\"V1.05\"\r\n");
  EXPECT_EQ(ReadEof(), "\"V1.05\"\r\n");  // raw mode: no CR/LF translation either way
  EXPECT_EQ(PortClose(h_), 0);
}

// What each serial descriptor sets on the line.
TEST_F(PortLib, SerialDescriptorSetsTheLine) {
  PtyPeer printer;
  ASSERT_TRUE(printer.ok());
  struct Case {
    std::string descriptor;
    speed_t speed;
    tcflag_t size;
    bool parity, odd, twoStops, rtscts, xonxoff;
  } cases[] = {
      {"COM,BAUDRATE_9600", B9600, CS8, false, false, false, false, false},
      {"COM3,115200,n,8,1,c", B115200, CS8, false, false, false, true, false},
      {"COM3,9600,e,7,2,x", B9600, CS7, true, false, true, false, true},
      {"COM3,19200,o", B19200, CS8, true, true, false, false, false},
      {"COM3,4800,7,x", B4800, CS7, false, false, false, false, true},
      {"COM3,1200", B1200, CS8, false, false, false, false, false},
  };
  // COM3 is the only mapped port, so it is also "the first serial port" of the placeholder.
  ScopedEnv map("GEMESOK_COM_MAP", "COM3=" + printer.slavePath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    // What the library asks of the line ...
    portlib::Descriptor d{c.descriptor, {}};
    std::stringstream ss(c.descriptor);
    for (std::string item; std::getline(ss, item, ',');) d.items.push_back(item);
    termios asked{};
    int port = 0;
    ASSERT_EQ(portlib::SerialSettings(d, &asked, &port), 0);
    EXPECT_EQ(port, 3);
    EXPECT_EQ(asked.c_cflag & CSIZE, c.size);
    EXPECT_EQ((asked.c_cflag & PARENB) != 0, c.parity);
    EXPECT_EQ((asked.c_cflag & PARODD) != 0, c.odd);
    // ... and what the line holds after the open (a pseudo-terminal keeps all but size and parity).
    ASSERT_EQ(Open(c.descriptor), 0) << LastError();
    for (const termios& t : {asked, printer.settings()}) {
      EXPECT_EQ(cfgetospeed(&t), c.speed);
      EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
      EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtscts);
      EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), c.xonxoff);
      EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);  // raw
      EXPECT_EQ(t.c_oflag & OPOST, 0u);
    }
    EXPECT_EQ(PortClose(h_), 0);
  }
}

// Every way an open can fail has its own code, none of them 0, 5 or -6.
TEST_F(PortLib, OpenFailuresHaveDistinctCodes) {
  fs::path dir = fs::temp_directory_path() / ("portlib_fail_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "plainfile") << "not a tty";
  int closedPort;
  {
    LoopbackListener gone;
    closedPort = gone.port();
  }
  ScopedEnv map("GEMESOK_COM_MAP",
                "COM2=" + (dir / "missing").string() + ";COM4=" + (dir / "plainfile").string());
  ScopedEnv dev("GEMESOK_DEV_ROOT", dir.string());
  ScopedEnv sys("GEMESOK_SYSFS_ROOT", (dir / "nosys").string());
  struct Case {
    std::string descriptor;
    int32_t code;
  } cases[] = {
      {"NET,127.0.0.1," + std::to_string(closedPort), PORTLIB_E_REFUSED},
      {"COM2,9600", PORTLIB_E_NO_DEVICE},
      {"LPT1", PORTLIB_E_NO_DEVICE},
      {"USB", PORTLIB_E_NO_DEVICE},
      {"COM4,9600", PORTLIB_E_PORT_SETUP},  // mapped to a plain file: refused, not written to
      {"FOO", PORTLIB_E_UNKNOWN_PORT},
      {"LPT5", PORTLIB_E_UNKNOWN_PORT},
      {"COM0,9600", PORTLIB_E_UNKNOWN_PORT},
      {"COMX,9600", PORTLIB_E_UNKNOWN_PORT},
      {"/dev/ttyS0", PORTLIB_E_UNKNOWN_PORT},
      {"", PORTLIB_E_BAD_DESCRIPTOR},
      {"NET,1.2.3", PORTLIB_E_BAD_DESCRIPTOR},
      {"NET,1.2.3.4.5", PORTLIB_E_BAD_DESCRIPTOR},
      {"NET,1.2.3.256", PORTLIB_E_BAD_DESCRIPTOR},
      {"NET,192.168..50,9100", PORTLIB_E_BAD_DESCRIPTOR},  // an empty octet from the dialog
      {"NET,192.168.1.50,", PORTLIB_E_BAD_DESCRIPTOR},     // an empty port from the dialog
      {"NET,192.168.1.50,70000", PORTLIB_E_BAD_DESCRIPTOR},
      {"COM1,9601", PORTLIB_E_BAD_DESCRIPTOR},
      {"COM1,9600,q", PORTLIB_E_BAD_DESCRIPTOR},
      {"COM1,9600,8,e", PORTLIB_E_BAD_DESCRIPTOR},  // parity after data bits
      {"COM,BAUDRATE_115200", PORTLIB_E_BAD_DESCRIPTOR},
      {"LPT1,x", PORTLIB_E_BAD_DESCRIPTOR},
      {"USB,/dev/sda", PORTLIB_E_BAD_DESCRIPTOR},  // never a device path from the text
      {"USB,USBPRINT\\Acme\\VID_1234&PID_0001&SN_1,x", PORTLIB_E_BAD_DESCRIPTOR},
  };
  std::set<int32_t> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    EXPECT_EQ(Open(c.descriptor), c.code) << LastError();
    EXPECT_EQ(PortLastErrorText(h_, nullptr, 0), c.code);
    EXPECT_FALSE(LastError().empty());
    seen.insert(c.code);
  }
  EXPECT_EQ(seen.size(), 5u);
  for (int32_t code : seen) {
    EXPECT_NE(code, 0);
    EXPECT_NE(code, 5);
    EXPECT_NE(code, -6);
  }
  // Nothing was created or written where the texts pointed.
  EXPECT_FALSE(fs::exists(dir / "missing"));
  std::ifstream in(dir / "plainfile");
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "not a tty");
  // A failed open leaves the port closed.
  EXPECT_EQ(Write("x"), PORTLIB_E_NOT_OPEN);
  fs::remove_all(dir);
}

// Device nodes come from the port name: COMn through the mapping file beside the program or, when
// it names nothing, ttyS(n-1); LPTn is lp(n-1).
TEST_F(PortLib, DeviceNodesComeFromThePortName) {
  PtyPeer com3, com5, lpt2;
  ASSERT_TRUE(com3.ok() && com5.ok() && lpt2.ok());
  fs::path dev = fs::temp_directory_path() / ("portlib_dev_" + std::to_string(::getpid()));
  fs::create_directories(dev);
  fs::create_symlink(com3.slavePath(), dev / "ttyS2");
  fs::create_symlink(lpt2.slavePath(), dev / "lp1");
  ScopedEnv root("GEMESOK_DEV_ROOT", dev.string());
  ScopedEnv noMap("GEMESOK_COM_MAP", nullptr);
  fs::path mapFile = fs::read_symlink("/proc/self/exe").parent_path() / "SerialPorts.ini";
  ASSERT_FALSE(fs::exists(mapFile));
  std::ofstream(mapFile) << "; serial ports of this machine\n[Ports]\ncom5 = " << com5.slavePath() << "\n";
  struct Case {
    std::string descriptor;
    int printer;
  } cases[] = {{"COM3,9600", com3.master()},
               {"COM5,9600", com5.master()},
               {"COM,BAUDRATE_9600", com5.master()},  // the first port the mapping names
               {"LPT2", lpt2.master()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    ASSERT_EQ(Open(c.descriptor), 0) << LastError();
    ASSERT_EQ(Write(c.descriptor + "\n"), 0);
    EXPECT_EQ(ReadUntil(c.printer, "\n", 500), c.descriptor + "\n");
    EXPECT_EQ(PortClose(h_), 0);
  }
  fs::remove(mapFile);
  EXPECT_EQ(Open("COM5,9600"), PORTLIB_E_NO_DEVICE);  // unmapped again: ttyS4, which is not there
  fs::remove_all(dev);
}

TEST_F(PortLib, AWriteThePrinterDoesNotTakeFailsAfterTheWriteTimeOut) {
  ScopedEnv writeMs("GEMESOK_PORT_WRITE_MS", "200");
  PtyPeer printer;  // never reads: the line fills up
  ASSERT_TRUE(printer.ok());
  ScopedEnv map("GEMESOK_COM_MAP", "COM1=" + printer.slavePath());
  ASSERT_EQ(Open("COM1,9600"), 0) << LastError();
  int64_t t0 = NowMs();
  EXPECT_EQ(Write(std::string(1 << 20, 'x')), PORTLIB_E_WRITE_TIMEOUT);
  int64_t took = NowMs() - t0;
  EXPECT_GE(took, 190);
  EXPECT_LT(took, 1500);
  EXPECT_NE(LastError().find("took no data"), std::string::npos) << LastError();
}

// A close from another thread does not wait out the time-out of a call waiting on a printer that
// stopped reading: the waiting write or read gives up at once, and the port is closed.
TEST_F(PortLib, ACloseFromAnotherThreadEndsTheCallWaitingOnTheDevice) {
  ScopedEnv slowRead("GEMESOK_PORT_READ_MS", "4000");
  ScopedEnv slowWrite("GEMESOK_PORT_WRITE_MS", "4000");
  struct Case {
    const char* what;
    std::function<int32_t()> call;
  };
  uint8_t buf[16];
  uint32_t n = 0;
  const Case cases[] = {
      {"read", [&] { return ReadData(h_, buf, sizeof buf, &n); }},
      {"read to the end", [&] { return ReadDataEOF(h_, buf, 0, 16, 0, 16, &n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackListener printer;  // takes the connection and says nothing
    ASSERT_EQ(Open(printer.descriptor()), 0);
    const int peer = printer.accept();
    ASSERT_GE(peer, 0);
    std::atomic<int32_t> result{-1};
    std::atomic<int64_t> took{0};
    std::thread waiting([&] {
      const int64_t t0 = NowMs();
      result = c.call();
      took = NowMs() - t0;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int64_t t0 = NowMs();
    EXPECT_EQ(PortClose(h_), 0);
    EXPECT_LT(NowMs() - t0, 1000) << "the close waited for the read";
    waiting.join();
    EXPECT_EQ(result.load(), PORTLIB_E_NOT_OPEN);
    EXPECT_LT(took.load(), 1500);
    // The next port's calls wait as usual again.
    ASSERT_EQ(Open(printer.descriptor()), 0);
    const int peer2 = printer.accept();
    ASSERT_GE(peer2, 0);
    WriteAll(peer2, "OK");
    ASSERT_EQ(ReadData(h_, buf, 2, &n), 0);
    EXPECT_EQ(n, 2u);
    ASSERT_EQ(PortClose(h_), 0);
    ::close(peer2);
    ::close(peer);
  }
  // A write into a line that takes nothing gives up on the close too.
  PtyPeer line;
  ASSERT_TRUE(line.ok());
  ScopedEnv map("GEMESOK_COM_MAP", "COM1=" + line.slavePath());
  ASSERT_EQ(Open("COM1,9600"), 0) << LastError();
  std::atomic<int32_t> written{-1};
  std::thread writer([&] { written = Write(std::string(1 << 20, 'x')); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const int64_t t0 = NowMs();
  EXPECT_EQ(PortClose(h_), 0);
  writer.join();
  EXPECT_LT(NowMs() - t0, 1000);
  EXPECT_EQ(written.load(), PORTLIB_E_NOT_OPEN);
}

// Runs `fn` as an unprivileged user (in a child process when the tests run as root, since root
// opens anything) and returns what it wrote.
std::string AsUnprivileged(const std::function<std::string()>& fn) {
  if (::geteuid() != 0) return fn();
  int pipefd[2];
  if (::pipe(pipefd) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipefd[0]);
    std::string out = (::setgid(65534) == 0 && ::setuid(65534) == 0) ? fn() : "setuid failed";
    WriteAll(pipefd[1], out);
    ::_exit(0);
  }
  ::close(pipefd[1]);
  std::string out;
  char buf[1024];
  ssize_t n;
  while ((n = ::read(pipefd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(pipefd[0]);
  ::waitpid(pid, nullptr, 0);
  return out;
}

std::string OpenAndDescribe(const std::string& descriptor) {
  PrtHandle h = 0;
  PrinterCreator(&h, u"QJ459");
  int32_t code = PortOpen(h, U(descriptor).c_str());
  char16_t t[512];
  PortLastErrorText(h, t, 512);
  std::u16string u(t);
  PrinterDestroy(&h);
  return std::to_string(code) + " " + std::string(u.begin(), u.end());
}

// The texts say what to do: which group grants the device, that a device is busy.
TEST_F(PortLib, PermissionAndBusyFailuresExplainThemselves) {
  fs::path dir = fs::temp_directory_path() / ("portlib_perm_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* name : {"lp0", "ttyS0"}) {
    std::ofstream(dir / name) << "";
    ::chmod((dir / name).c_str(), 0600);
  }
  ::chmod(dir.c_str(), 0755);
  ScopedEnv dev("GEMESOK_DEV_ROOT", dir.string());
  ScopedEnv map("GEMESOK_COM_MAP", "COM1=" + (dir / "ttyS0").string());
  std::string lpt = AsUnprivileged([] { return OpenAndDescribe("LPT1"); });
  EXPECT_EQ(lpt.rfind(std::to_string(PORTLIB_E_ACCESS) + " ", 0), 0u) << lpt;
  EXPECT_NE(lpt.find("group lp"), std::string::npos) << lpt;
  std::string com = AsUnprivileged([] { return OpenAndDescribe("COM1,9600"); });
  EXPECT_EQ(com.rfind(std::to_string(PORTLIB_E_ACCESS) + " ", 0), 0u) << com;
  EXPECT_NE(com.find("group dialout"), std::string::npos) << com;

  // A serial line is held exclusively while open.
  PtyPeer printer;
  ASSERT_TRUE(printer.ok());
  ::chmod(printer.slavePath().c_str(), 0666);
  ScopedEnv map2("GEMESOK_COM_MAP", "COM1=" + printer.slavePath());
  ASSERT_EQ(Open("COM1,9600"), 0) << LastError();
  std::string busy = AsUnprivileged([] { return OpenAndDescribe("COM1,9600"); });
  EXPECT_EQ(busy.rfind(std::to_string(PORTLIB_E_BUSY) + " ", 0), 0u) << busy;
  EXPECT_NE(busy.find("busy"), std::string::npos) << busy;
  // Closed again, the line is free for the next program.
  EXPECT_EQ(PortClose(h_), 0);
  std::string free = AsUnprivileged([] { return OpenAndDescribe("COM1,9600"); });
  EXPECT_EQ(free.rfind("0 ", 0), 0u) << free;
  fs::remove_all(dir);
}

TEST_F(PortLib, SameDescriptorKeepsTheConnectionAnotherOneSwitches) {
  LoopbackListener first, second;
  ASSERT_EQ(Open(first.descriptor()), 0);
  ASSERT_EQ(Open(first.descriptor()), 0);
  int a = first.accept();
  ASSERT_GE(a, 0);
  EXPECT_EQ(first.accept(100), -1);  // no second connection
  ASSERT_EQ(Open(second.descriptor()), 0);
  EXPECT_TRUE(PeerClosed(a));  // the old port was closed
  ASSERT_EQ(Write("to second"), 0);
  int b = second.accept();
  ASSERT_GE(b, 0);
  EXPECT_EQ(ReadExactly(b, 9), "to second");
  // A failing open after an open port leaves no port open.
  EXPECT_EQ(Open("NET,1.2.3"), PORTLIB_E_BAD_DESCRIPTOR);
  EXPECT_TRUE(PeerClosed(b));
  EXPECT_EQ(Write("x"), PORTLIB_E_NOT_OPEN);
  ::close(a);
  ::close(b);
}

TEST_F(PortLib, HandlesAndClosedPorts) {
  EXPECT_EQ(PortClose(h_), 0);  // closed already
  uint8_t buf[4];
  uint32_t n = 7;
  EXPECT_EQ(ReadData(h_, buf, 4, &n), PORTLIB_E_NOT_OPEN);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(ReadDataEOF(h_, buf, 0, 4, 0, 4, &n), PORTLIB_E_NOT_OPEN);
  EXPECT_EQ(Write("x"), PORTLIB_E_NOT_OPEN);
  PrtHandle other = 0;
  ASSERT_EQ(PrinterCreator(&other, nullptr), 0);
  EXPECT_NE(other, 0);
  EXPECT_NE(other, h_);
  PrtHandle gone = other;
  EXPECT_EQ(PrinterDestroy(&other), 0);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(PortOpen(gone, u"USB"), PORTLIB_E_BAD_HANDLE);
  EXPECT_EQ(PortClose(gone), PORTLIB_E_BAD_HANDLE);
  EXPECT_EQ(PrinterDestroy(&gone), PORTLIB_E_BAD_HANDLE);
  EXPECT_EQ(PortOpen(0, u"USB"), PORTLIB_E_BAD_HANDLE);
  EXPECT_EQ(PrinterCreator(nullptr, u"QJ459"), PORTLIB_E_BAD_ARGUMENT);
  EXPECT_EQ(ReadData(h_, buf, 4, nullptr), PORTLIB_E_BAD_ARGUMENT);
}

TEST_F(PortLib, ReadDataReturnsWhenTheCountArrivedElseAfterTheTimeOut) {
  ScopedEnv slowRead("GEMESOK_PORT_READ_MS", "1500");
  LoopbackListener printer;
  ASSERT_EQ(Open(printer.descriptor()), 0);
  int peer = printer.accept();
  ASSERT_GE(peer, 0);
  WriteAll(peer, "OK");
  uint8_t buf[16];
  uint32_t n = 0;
  int64_t t0 = NowMs();
  ASSERT_EQ(ReadData(h_, buf, 2, &n), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), "OK");
  EXPECT_LT(NowMs() - t0, 700);  // did not sit out the 1.5 s time-out

  ASSERT_EQ(PortClose(h_), 0);
  ::close(peer);
  ScopedEnv shortRead("GEMESOK_PORT_READ_MS", "200");
  ASSERT_EQ(Open(printer.descriptor()), 0);
  peer = printer.accept();
  WriteAll(peer, "abc");
  t0 = NowMs();
  ASSERT_EQ(ReadData(h_, buf, 8, &n), 0);
  int64_t took = NowMs() - t0;
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), "abc");
  EXPECT_GE(took, 190);
  EXPECT_LT(took, 700);
  ::close(peer);
}

TEST_F(PortLib, ReadDataEofOnASilentPrinterCostsOneReadTimeOut) {
  {
    LoopbackListener printer;
    ASSERT_EQ(Open(printer.descriptor()), 0);
    int64_t t0 = NowMs();
    EXPECT_EQ(ReadEof(), "");
    int64_t took = NowMs() - t0;
    EXPECT_GE(took, kReadMs - 10);
    EXPECT_LT(took, kReadMs + 400);
  }
  // Without the environment the time-out is short as well: about half a second.
  ScopedEnv noReadMs("GEMESOK_PORT_READ_MS", nullptr);
  LoopbackListener printer;
  ASSERT_EQ(Open(printer.descriptor()), 0);
  int64_t t0 = NowMs();
  EXPECT_EQ(ReadEof(), "");
  int64_t took = NowMs() - t0;
  EXPECT_GE(took, 450);
  EXPECT_LT(took, 900);
}

TEST_F(PortLib, ReplyInPiecesArrivesWholeAndAQuietGapEndsIt) {
  // A read time-out far above the quiet gap tells a reply ended by the gap from one that sat the
  // time-out out; the gap is wide beside the pauses between pieces, so a busy machine that delays
  // a piece does not split the reply.
  constexpr int kGapMs = 200;
  ScopedEnv readMs("GEMESOK_PORT_READ_MS", "1000");
  ScopedEnv quietMs("GEMESOK_PORT_QUIET_MS", std::to_string(kGapMs));
  LoopbackListener printer;
  ASSERT_EQ(Open(printer.descriptor()), 0);
  int peer = printer.accept();
  ASSERT_GE(peer, 0);
  const std::string reply = "\"firmware 1.2\"\r\n";
  std::atomic<int64_t> lastPieceAt{0};
  testwait::Latch replyRead;
  std::thread slow([&] {
    for (const char* piece : {"\"firm", "ware ", "1.2\"\r\n"}) {
      if (lastPieceAt) std::this_thread::sleep_for(std::chrono::milliseconds(kGapMs / 10));
      WriteAll(peer, piece);
      lastPieceAt = NowMs();
    }
    // What comes after the reply was taken is the next reply.
    replyRead.wait();
    WriteAll(peer, "late");
  });
  const std::string first = ReadEof();
  const int64_t endedAfter = NowMs() - lastPieceAt;
  replyRead.countDown();
  EXPECT_EQ(first, reply);
  EXPECT_LT(endedAfter, 700) << "the quiet gap, not the read time-out, ended the reply";
  EXPECT_EQ(ReadEof(), "late");
  slow.join();
  ::close(peer);
}

// The drain's read: nothing on the line costs no wait at all; what arrives in pieces within the
// quiet gap is one run; a piece after a longer pause is left for later; the room is never passed.
TEST_F(PortLib, ReadDataPendingTakesOnlyWhatHasArrived) {
  // A wide gap of its own: the pieces' timing must hold on a loaded machine.
  constexpr int kGapMs = 400;
  ScopedEnv gap("GEMESOK_PORT_QUIET_MS", std::to_string(kGapMs));
  LoopbackListener printer;
  ASSERT_EQ(Open(printer.descriptor()), 0);
  int peer = printer.accept();
  ASSERT_GE(peer, 0);
  std::vector<uint8_t> buf(64, 0xEE);
  uint32_t n = 99;
  int64_t t0 = NowMs();
  ASSERT_EQ(ReadDataPending(h_, buf.data(), 32, &n), 0);
  EXPECT_EQ(n, 0u);
  EXPECT_LT(NowMs() - t0, kGapMs / 2) << "an idle line is not waited on";

  WriteAll(peer, "stale");  // on loopback it is on the client's side once the write returns
  std::thread slow([peer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kGapMs / 10));
    WriteAll(peer, " reply");
    std::this_thread::sleep_for(std::chrono::milliseconds(kGapMs * 3));
    WriteAll(peer, "next");
  });
  // " reply" follows within the quiet gap, so it belongs to the same run.
  ASSERT_EQ(ReadDataPending(h_, buf.data(), 32, &n), 0);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + n), "stale reply");
  slow.join();
  ASSERT_EQ(ReadDataPending(h_, buf.data(), 3, &n), 0);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + n), "nex");
  EXPECT_EQ(buf[3], 'l') << "nothing past the room (the byte there is from the first run)";
  ASSERT_EQ(ReadDataPending(h_, buf.data(), 32, &n), 0);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + n), "t");

  EXPECT_EQ(ReadDataPending(h_, buf.data(), 4, nullptr), PORTLIB_E_BAD_ARGUMENT);
  EXPECT_EQ(ReadDataPending(h_, nullptr, 4, &n), PORTLIB_E_BAD_ARGUMENT);
  ::close(peer);
  ASSERT_EQ(PortClose(h_), 0);
  EXPECT_EQ(ReadDataPending(h_, buf.data(), 4, &n), PORTLIB_E_NOT_OPEN);
}

TEST_F(PortLib, ReadDataEofNeverPassesTheLimit) {
  LoopbackListener printer;
  ASSERT_EQ(Open(printer.descriptor()), 0);
  int peer = printer.accept();
  ASSERT_GE(peer, 0);
  std::string reply(300, '\0');
  for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<char>('A' + i % 26);
  WriteAll(peer, reply);
  std::vector<uint8_t> buf(140, 0xEE);
  uint32_t n = 0;
  ASSERT_EQ(ReadDataEOF(h_, buf.data(), 0, 128, 0, 128, &n), 0);
  EXPECT_EQ(n, 128u);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + 128), reply.substr(0, 128));
  for (size_t i = 128; i < buf.size(); ++i) ASSERT_EQ(buf[i], 0xEE) << i;
  // The rest stays for the next reads.
  EXPECT_EQ(ReadEof(128), reply.substr(128, 128));
  EXPECT_EQ(ReadEof(128), reply.substr(256));
  EXPECT_EQ(ReadDataEOF(h_, buf.data(), 0, 0, 0, 0, &n), 0);
  EXPECT_EQ(n, 0u);
  ::close(peer);
}

TEST_F(PortLib, OneMebibyteWriteArrivesWhole) {
  LoopbackListener printer;
  ASSERT_EQ(Open(printer.descriptor()), 0);
  int peer = printer.accept();
  ASSERT_GE(peer, 0);
  std::string data(1 << 20, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7919) >> 3);
  std::string received;
  std::thread reader([&] { received = ReadExactly(peer, data.size(), 10000); });
  EXPECT_EQ(Write(data), 0) << LastError();
  reader.join();
  EXPECT_TRUE(received == data);
  ::close(peer);
}

TEST_F(PortLib, APrinterThatWentAwayIsReportedAndTheNextOpenReconnects) {
  LoopbackListener printer;
  ASSERT_EQ(Open(printer.descriptor()), 0);
  int peer = printer.accept();
  ASSERT_GE(peer, 0);
  ::close(peer);
  int32_t r = 0;
  EXPECT_EQ(ReadEof(128, &r), "");
  EXPECT_EQ(r, PORTLIB_E_DISCONNECTED);
  EXPECT_EQ(Write("x"), PORTLIB_E_DISCONNECTED);
  ASSERT_EQ(Open(printer.descriptor()), 0);  // same text, but a new connection
  ASSERT_EQ(Write("again"), 0);
  peer = printer.accept();
  ASSERT_GE(peer, 0);
  EXPECT_EQ(ReadExactly(peer, 5), "again");
  ::close(peer);
}

TEST_F(PortLib, ConnectGivesUpAfterTheConnectTimeOut) {
  ScopedEnv connect("GEMESOK_PORT_CONNECT_MS", "200");
  FullBacklogListener printer;
  ASSERT_TRUE(printer.full());
  int64_t t0 = NowMs();
  EXPECT_EQ(Open(printer.descriptor()), PORTLIB_E_CONNECT_TIMEOUT) << LastError();
  int64_t took = NowMs() - t0;
  EXPECT_GE(took, 190);
  EXPECT_LT(took, 1000);
}

// Two threads drive the exports at once: each its own printer, and both one shared printer.
TEST_F(PortLib, ExportsAreSafeFromSeveralThreads) {
  LoopbackListener own[2];
  LoopbackListener shared;
  std::atomic<bool> stop{false};
  std::mutex echoLock;
  std::vector<std::thread> echoes;
  // Each printer side sends every byte it gets straight back as the reply.
  auto serve = [&](LoopbackListener* l) {
    while (!stop) {
      int fd = l->accept(50);
      if (fd < 0) continue;
      std::lock_guard<std::mutex> g(echoLock);
      echoes.emplace_back([fd] {
        char buf[256];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0) WriteAll(fd, std::string(buf, static_cast<size_t>(n)));
        ::close(fd);
      });
    }
  };
  std::vector<std::thread> printers;
  for (LoopbackListener* l : {&own[0], &own[1], &shared}) printers.emplace_back(serve, l);

  PrtHandle sharedHandle = 0;
  ASSERT_EQ(PrinterCreator(&sharedHandle, u"QJ459"), 0);
  std::atomic<int> good{0}, bad{0};
  auto worker = [&](int id) {
    PrtHandle h = 0;
    PrinterCreator(&h, u"QJ459");
    std::u16string mine = U(own[id].descriptor()), common = U(shared.descriptor());
    for (int i = 0; i < 40; ++i) {
      std::string line = "thread " + std::to_string(id) + " line " + std::to_string(i) + "\n";
      uint8_t buf[128];
      uint32_t n = 0;
      if (PortOpen(h, mine.c_str()) == 0 &&
          WriteData(h, reinterpret_cast<const uint8_t*>(line.data()), line.size()) == 0 &&
          ReadDataEOF(h, buf, 0, 128, 0, 128, &n) == 0 &&
          std::string(reinterpret_cast<char*>(buf), n) == line)
        ++good;
      else
        ++bad;
      if (i % 3 == 0) PortClose(h);
      // The shared object: whole calls take turns, so each write and read is intact.
      PortOpen(sharedHandle, common.c_str());
      WriteData(sharedHandle, reinterpret_cast<const uint8_t*>(line.data()), line.size());
      ReadData(sharedHandle, buf, 8, &n);
      if (i % 5 == 0) PortClose(sharedHandle);
      char16_t text[64];
      PortLastErrorText(sharedHandle, text, 64);
    }
    PrinterDestroy(&h);
  };
  std::thread t0(worker, 0), t1(worker, 1);
  t0.join();
  t1.join();
  EXPECT_EQ(good.load(), 80);
  EXPECT_EQ(bad.load(), 0);
  PrinterDestroy(&sharedHandle);
  stop = true;
  for (auto& t : printers) t.join();
  for (auto& t : echoes) t.join();  // every connection was closed by its printer object
}

}  // namespace
