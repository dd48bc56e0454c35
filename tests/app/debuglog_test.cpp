// The daily debug log: its lines, its folders, its two writers and their locks.
#include <sys/stat.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "GlobalStateFixture.h"
#include "common/Wait.h"
#include "platform/NamedMutex.h"

namespace {

// Matches the stamp at the head of a log line, up to and including its colon, so a test can strip
// it and compare the remaining text alone.
const QRegularExpression kStamp(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}:)");

class DebugLogTest : public GlobalStateTest {
 protected:
  // Debug mode on, as start-up leaves it after the question was answered with OK.
  void StartInDebugMode() {
    InitAppSwitches({"gemesok-utility"});
    CreateGlobalVar(1, 1);
    gDModeAsked = 1;
    gDModeAnswer = 1;
  }
  // Rebuilds the path by hand from today's date, giving the tests a value to hold against what the
  // program reports.
  QString LogFile() const {
    return DebugLogDir() + "logfile" + QDate::currentDate().toString("yyyyMMdd") + ".log";
  }
  // A file that cannot be opened reads as no bytes, so a missing log shows up as a wrong line
  // count in the calling test.
  QByteArray LogBytes() const {
    QFile f(LogFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The lines after the two that the global state writes when it is created.
  QStringList LinesAfterStart() const {
    // Even an empty log splits into one empty piece, so takeLast has something to take.
    QStringList lines = QString::fromUtf8(LogBytes()).split("\r\n");
    EXPECT_EQ(lines.takeLast(), "");  // every line ends with CR LF
    return lines.mid(2);
  }
};

TEST_F(DebugLogTest, DebugModeStartsTheLogWithAStampLineAndTheStartTime) {
  StartInDebugMode();
  const QStringList lines = QString::fromUtf8(LogBytes()).split("\r\n");
  // Two lines, each closed by CR LF, split into three pieces; the third is the empty one after the
  // last line end.
  ASSERT_EQ(lines.size(), 3) << LogBytes().toStdString();
  EXPECT_TRUE(
      QRegularExpression(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}:$)").match(lines[0]).hasMatch())
      << lines[0].toStdString();
  // The start time inside the line has a hyphen before its milliseconds, while the stamp in front
  // of it has a dot.
  EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}:运行时间:\d{4}-\d{2}-\d{2} )"
                                 R"(\d{2}:\d{2}:\d{2}-\d{3}$)")
                  .match(lines[1])
                  .hasMatch())
      << lines[1].toStdString();
  EXPECT_EQ(lines[2], "");
  // The members of the global state and the free functions must name the same folder and the same
  // file, since both writers append to one log.
  EXPECT_EQ(gGlobalVar->GetLogDir(), DebugLogDir());
  EXPECT_EQ(GetDebugLogDir(), DebugLogDir());
  EXPECT_EQ(gGlobalVar->GetLogFileName(), LogFile());
  EXPECT_EQ(GetDebugLogFile(), LogFile());
}

TEST_F(DebugLogTest, DebugFoldersAreOwnerOnly) {
  StartInDebugMode();
  const QString base = driveRoot + "xx47315926481752/Base_gemesok_20191110_084601/";
  // Each level is checked by itself, because every folder on the way down has its own permission
  // bits.
  for (const QString& dir : {base, base + "Log/", base + "Log/DebugLog/"}) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0) << dir.toStdString();
    // The mask drops the file type bits that st_mode also carries, leaving owner, group and other
    // permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << dir.toStdString();
  }
}

TEST_F(DebugLogTest, DebugModeOnNeedsTheGlobalStateAndAnyModeButZero) {
  EXPECT_FALSE(DebugModeOn()) << "no global state";
  InitAppSwitches({"gemesok-utility"});
  CreateGlobalVar(1, 0);
  EXPECT_FALSE(DebugModeOn()) << "answered Cancel";
  // The state created with mode 0 is freed first, so that StartInDebugMode builds its own with
  // mode 1.
  FreeGlobalVar();
  StartInDebugMode();
  EXPECT_TRUE(DebugModeOn()) << "answered OK";
  // The mode is compared with zero, not with 1: both 2 and 255, the top of its range, count as on.
  const struct {
    uint8_t mode;
    bool on;
  } cases[] = {{0, false}, {1, true}, {2, true}, {255, true}};
  for (const auto& c : cases) {
    gGlobalVar->DebugMode = c.mode;
    EXPECT_EQ(DebugModeOn(), c.on) << int(c.mode);
  }
  // The mode is left on before the release, so the false that follows can only come from the
  // missing state.
  gGlobalVar->DebugMode = 1;
  FreeGlobalVar();
  EXPECT_FALSE(DebugModeOn()) << "global state freed";
}

TEST_F(DebugLogTest, OutsideDebugModeNothingIsWrittenAndThePathsHaveNoFolder) {
  InitAppSwitches({"gemesok-utility"});
  CreateGlobalVar(1, 0);
  gDModeAsked = 1;
  gDModeAnswer = 0;
  const QString daily = "logfile" + QDate::currentDate().toString("yyyyMMdd") + ".log";
  EXPECT_EQ(gGlobalVar->GetLogDir(), "");
  EXPECT_EQ(gGlobalVar->GetLogFileName(), daily);
  EXPECT_EQ(GetDebugLogDir(), "");
  EXPECT_EQ(GetDebugBaseDir(), "x/x\\x");
  // A file of this name may already lie in the working directory, so the test compares before and
  // after instead of demanding that there is none.
  const bool inWorkingDir = QFile::exists(daily);
  gGlobalVar->WriteLog("not written");
  WriteDebugLog("not written either");
  EXPECT_EQ(QFile::exists(daily), inWorkingDir);
  EXPECT_FALSE(QDir(driveRoot + "xx47315926481752").exists());
}

TEST_F(DebugLogTest, BothWritersFromManyThreadsNeverInterleave) {
  StartInDebugMode();
  constexpr int kThreads = 8;
  constexpr int kLines = 150;
  const QString payload(3000, QChar('x'));  // long lines make a torn append visible
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &payload] {
      for (int i = 0; i < kLines; ++i) {
        const QString text = QString("T%1-%2-").arg(t).arg(i) + payload;
        // The parity of t + i picks the writer: thread 0 starts with WriteDebugLog, thread 1 with
        // WriteLog, and each thread changes over on every line. Both writers therefore compete for
        // the file throughout the run.
        if ((t + i) % 2)
          gGlobalVar->WriteLog(text);
        else
          WriteDebugLog(text);
      }
    });
  }
  for (auto& th : threads) th.join();

  const QStringList lines = LinesAfterStart();
  // 8 threads with 150 lines each make 1200 lines; a lost or a split line changes this count.
  ASSERT_EQ(lines.size(), kThreads * kLines);
  // Anchored at both ends with an exact run of 3000, so a line that has lost a part or taken in a
  // piece of another cannot match.
  const QRegularExpression whole(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}:T(\d+)-(\d+)-x{3000}$)");
  // Thread and line number identify each text. Duplicates collapse in the set, so 1200 entries out
  // of 1200 lines mean that each text arrived exactly once.
  std::set<std::pair<int, int>> seen;
  for (const QString& line : lines) {
    const auto m = whole.match(line);
    ASSERT_TRUE(m.hasMatch()) << line.left(80).toStdString();
    seen.insert({m.captured(1).toInt(), m.captured(2).toInt()});
  }
  EXPECT_EQ(seen.size(), size_t(kThreads * kLines));
}

TEST_F(DebugLogTest, BothWritersWaitForTheLogMutexHeldByAnotherInstance) {
  StartInDebugMode();
  // A second handle on the mutex name the writers use plays the part of the other running program.
  plat::NamedMutex otherInstance;
  ASSERT_TRUE(otherInstance.open(kLogMutexName));
  ASSERT_TRUE(otherInstance.lock(1000));
  std::atomic<int> done{0};
  testwait::Latch started(2);
  std::thread a([&] {
    started.countDown();
    gGlobalVar->WriteLog("from WriteLog");
    ++done;
  });
  std::thread b([&] {
    started.countDown();
    WriteDebugLog("from WriteDebugLog");
    ++done;
  });
  // Both writers are on their way; a while later neither has got through.
  EXPECT_TRUE(started.wait());
  // False is the wanted outcome here: the full 200 ms pass without either writer finishing.
  EXPECT_FALSE(testwait::WaitUntil([&] { return done.load() > 0; }, 200));
  EXPECT_EQ(done.load(), 0);
  EXPECT_TRUE(LinesAfterStart().isEmpty());
  // The mutex must be given up before the joins, which would otherwise wait for writers that are
  // still blocked.
  otherInstance.unlock();
  a.join();
  b.join();
  const QStringList lines = LinesAfterStart();
  ASSERT_EQ(lines.size(), 2);
  QStringList texts;
  for (const QString& line : lines) texts << QString(line).remove(kStamp);
  // Which thread gets the mutex first is not fixed, so the texts are sorted before the comparison.
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"from WriteDebugLog", "from WriteLog"}));
}

TEST_F(DebugLogTest, AFailedWriteNeverAbortsTheCallerAndReleasesTheLocks) {
  StartInDebugMode();
  // A folder where the daily file should be: the append cannot open it.
  ASSERT_TRUE(QFile::remove(LogFile()));
  ASSERT_TRUE(QDir().mkdir(LogFile()));
  EXPECT_NO_THROW(gGlobalVar->WriteLog("lost"));
  EXPECT_NO_THROW(WriteDebugLog("lost too"));
  // The folder has to go before the next writes, so that the daily file can be created under its
  // name again.
  ASSERT_TRUE(QDir().rmdir(LogFile()));
  // Both locks were released: another thread can write at once.
  std::thread later([] {
    // Writing from a second thread matters: a lock that its owner may take twice would let the
    // first thread through even if it had never been released.
    gGlobalVar->WriteLog("after");
    WriteDebugLog("after again");
  });
  later.join();
  // The file is new at this point and lacks the two start lines, so LinesAfterStart would drop the
  // very lines under test.
  const QStringList lines = QString::fromUtf8(LogBytes()).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith(":after"));
  EXPECT_TRUE(lines[1].endsWith(":after again"));
}

struct TickCase {
  uint32_t start, end, diff;
};

// When end is below start the counter has wrapped, and the result is 0xFFFFFFFF - start + end.
// From 0xFFFFFFF0 to 0x10 that is 0xF + 0x10 = 0x1F; the step from 0xFFFFFFFF to 0 itself is not
// counted, so that pair gives 0.
TEST(TickDiff, MillisecondsAcrossTheWrap) {
  const TickCase cases[] = {{5, 5, 0},
                            {0, 0, 0},
                            {5, 9, 4},
                            {0xFFFFFFF0u, 0x10u, 0x1Fu},
                            {0xFFFFFFFFu, 0, 0},
                            {1, 0, 0xFFFFFFFEu},
                            {0, 0xFFFFFFFFu, 0xFFFFFFFFu}};
  for (const TickCase& c : cases)
    EXPECT_EQ(TGlobalVar::TickDiff(c.start, c.end), c.diff) << c.start << " " << c.end;
}

}  // namespace
