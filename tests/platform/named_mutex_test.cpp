/*
 * Exercises a lock shared by name between objects, threads and processes, with bounded waits. The
 * fixture points XDG_RUNTIME_DIR at a temporary directory and makes a random name for each test,
 * so one test does not meet a lock left by another. An object has to be opened before it can lock,
 * and closing it takes that ability away again.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <thread>

#include "common/ScopedEnv.h"
#include "platform/NamedMutex.h"

using plat::NamedMutex;

namespace {

class NamedMutexTest : public ::testing::Test {
 protected:
  // Declared before env, which reads its path; destruction in reverse order drops env before the
  // directory is removed.
  QTemporaryDir runtime;
  ScopedEnv env{"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()};
  QString name = "LOG_Mutex_" + QUuid::createUuid().toString(QUuid::Id128);
};

TEST_F(NamedMutexTest, SecondOpenerOfTheSameNameWaitsABoundedTime) {
  NamedMutex a, b;
  ASSERT_TRUE(a.open(name));
  ASSERT_TRUE(b.open(name));
  EXPECT_EQ(b.name(), name);
  ASSERT_TRUE(a.lock(0));
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(b.lock(80));
  EXPECT_GE(t.elapsed(), 70);
  EXPECT_LT(t.elapsed(), 1000);
  a.unlock();
  EXPECT_TRUE(b.lock(80));
  b.unlock();
}

TEST_F(NamedMutexTest, OtherNamesDoNotBlock) {
  NamedMutex a, b;
  ASSERT_TRUE(a.open(name));
  ASSERT_TRUE(b.open(name + "\\other/x"));
  ASSERT_TRUE(a.lock(0));
  EXPECT_TRUE(b.lock(0));
  b.unlock();
  a.unlock();
}

TEST_F(NamedMutexTest, ThreadsSharingOneObjectExcludeEachOther) {
  NamedMutex m;
  ASSERT_TRUE(m.open(name));
  ASSERT_TRUE(m.lock());
  EXPECT_TRUE(m.lock(0)) << "the owning thread may take it again";
  // Undoes only the second of two locks, so the thread started next still fails; the unlock after
  // its join frees the mutex.
  m.unlock();
  std::atomic<int> other{-1};
  std::thread t([&] { other = m.lock(30) ? 1 : 0; });
  t.join();
  EXPECT_EQ(other, 0);
  m.unlock();
  std::thread t2([&] {
    other = m.lock(30) ? 1 : 0;
    if (other) m.unlock();
  });
  t2.join();
  EXPECT_EQ(other, 1);
}

TEST_F(NamedMutexTest, AnotherProcessHoldsItAndADeadHolderReleasesIt) {
  int ready[2], die[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(die), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(die[1]);  // so that a parent gone early ends the wait below
    NamedMutex m;
    if (!m.open(name) || !m.lock(1000)) _exit(2);
    char c = 'x';
    (void)!write(ready[1], &c, 1);
    (void)!read(die[0], &c, 1);  // holds it until the parent has seen it held
    // _exit runs no destructors, so m is not released on the way out and the inherited temporary
    // directory stays for the parent.
    _exit(0);                    // dies holding the mutex
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  NamedMutex m;
  ASSERT_TRUE(m.open(name));
  EXPECT_FALSE(m.lock(20)) << "held by the other process";
  ASSERT_EQ(write(die[1], &c, 1), 1);
  // Tried before waitpid, so the release must not depend on the child having been reaped.
  EXPECT_TRUE(m.lock(5000)) << "free once the holder is gone";
  m.unlock();
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : {ready[0], ready[1], die[0], die[1]}) close(fd);
}

TEST_F(NamedMutexTest, NotOpenMeansNoLock) {
  NamedMutex m;
  EXPECT_FALSE(m.isOpen());
  EXPECT_FALSE(m.lock(0));
  ASSERT_TRUE(m.open(name));
  EXPECT_TRUE(m.isOpen());
  m.close();
  EXPECT_FALSE(m.lock(0));
}

}  // namespace
