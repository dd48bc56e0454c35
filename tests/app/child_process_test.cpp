// Child processes started through QProcess while other threads run (the certificate split runs
// openssl so while the virtual printer's thread serves the port): the child gets its input, its
// exit code and its failures to start back, and the starting thread's hand-overs to another
// thread stay ordered. In the ThreadSanitizer build a child that shared the parent's memory left
// the starting thread untracked, so the hand-over after it was reported as a race.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A second thread that runs what it is handed, one task at a time, and returns when it has run:
// the shape of the virtual printer's task queue.
class Helper {
 public:
  Helper() : thread_([this] { Serve(); }) {}
  ~Helper() {
    {
      std::lock_guard lk(m_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void Run(std::function<void()> fn) {
    std::unique_lock lk(m_);
    tasks_.push_back(std::move(fn));
    const long mine = ++posted_;
    cv_.notify_all();
    cv_.wait(lk, [&] { return done_ >= mine; });
  }

 private:
  void Serve() {
    std::unique_lock lk(m_);
    while (!stop_) {
      cv_.wait(lk, [&] { return stop_ || !tasks_.empty(); });
      while (!tasks_.empty()) {
        auto fn = std::move(tasks_.front());
        tasks_.pop_front();
        fn();
        ++done_;
        cv_.notify_all();
      }
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> tasks_;
  long posted_ = 0, done_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

// Values written on this thread's stack, read by the helper: the helper must see every one.
int HandOver(Helper& helper, int seed) {
  int values[16];
  for (int i = 0; i < 16; ++i) values[i] = seed + i;
  int sum = 0;
  helper.Run([&] {
    for (int v : values) sum += v;
  });
  return sum;
}

TEST(ChildProcess, TheStartingThreadStaysOrderedWithAnotherThreadAcrossChildRuns) {
  Helper helper;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(HandOver(helper, round), 16 * round + 120);
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("read l; echo \"<$l>\"; exit 3")});
    ASSERT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();
    p.write("line " + QByteArray::number(round) + "\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_EQ(p.readAllStandardOutput(), "<line " + QByteArray::number(round) + ">\n");
    EXPECT_EQ(HandOver(helper, round + 100), 16 * (round + 100) + 120);
  }
}

// What the child finds only once it runs (a program the system cannot execute, a missing
// interpreter, a working folder that is not there) still comes back as a failed start.
TEST(ChildProcess, FailuresInsideTheChildComeBackAsAFailedStart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto tool = [&](const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  };
  const struct {
    const char* name;
    QString program;
    QString folder;
    bool starts;
  } rows[] = {
      {"a script that runs", tool("good.sh", "#!/bin/sh\nexit 0\n"), dir.path(), true},
      {"no interpreter line and no known format", tool("noformat", "\x01\x02 not a program\n"), dir.path(),
       false},
      {"an interpreter that is not there", tool("nointerp.sh", "#!/nonexistent/sh\nexit 0\n"), dir.path(), false},
      {"a script that runs, in a folder that is not there", dir.filePath("good.sh"), dir.filePath("gone"), false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    QProcess p;
    QProcess::ProcessError error = QProcess::UnknownError;
    QObject::connect(&p, &QProcess::errorOccurred, [&](QProcess::ProcessError e) { error = e; });
    p.setWorkingDirectory(r.folder);
    p.start(r.program, {});
    EXPECT_EQ(p.waitForStarted(10000), r.starts);
    if (r.starts) {
      EXPECT_TRUE(p.waitForFinished(10000));
      EXPECT_EQ(p.exitCode(), 0);
      EXPECT_EQ(error, QProcess::UnknownError);
    } else {
      EXPECT_EQ(error, QProcess::FailedToStart);
      EXPECT_EQ(p.state(), QProcess::NotRunning);
    }
  }
}

}  // namespace
