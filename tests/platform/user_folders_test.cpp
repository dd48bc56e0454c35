/*
 * Checks which folder the program takes for a user's local data, where it believes itself
 * installed, and how it makes private folders. The environment is replaced case by case through
 * scoped variables, and folders are made only inside a temporary directory.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/ScopedEnv.h"
#include "platform/UserFolders.h"

using namespace plat;

TEST(UserFolders, LocalAppDataFollowsTheEnvironment) {
  struct Case {
    const char* local;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/tmp/la/", "/x", "/h", "/tmp/la"},
      {"", "/xdg/data", "/h", "/xdg/data"},
      {"", "", "/home/u", "/home/u/.local/share"},
  };
  // The first value that is not empty wins, in the order LOCALAPPDATA, XDG_DATA_HOME, HOME; only
  // HOME gets "/.local/share" added, and a closing slash is dropped.
  for (const Case& c : cases) {
    ScopedEnv l("LOCALAPPDATA", c.local), x("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
    EXPECT_EQ(LocalAppDataDir(), c.expected) << c.local << "|" << c.xdg;
  }
}

TEST(UserFolders, ProgramDirIsTheFolderOfTheTestProgram) {
  const QString dir = ProgramDir();
  // With the slash at its end, a file name can be appended directly, as the next check does.
  EXPECT_TRUE(dir.endsWith('/'));
  EXPECT_TRUE(QFileInfo::exists(dir + "platform_tests"));
}

TEST(UserFolders, MakePrivateDirCreatesEveryMissingLevelOwnerOnly) {
  QTemporaryDir tmp;
  const QString deep = tmp.filePath("gemesok/UserData/x");
  ASSERT_TRUE(MakePrivateDir(deep));
  for (const QString& p : {tmp.filePath("gemesok"), tmp.filePath("gemesok/UserData"), deep}) {
    EXPECT_TRUE(QFileInfo(p).isDir());
    // In Qt's permission flags 0x0070 covers the group and 0x0007 all others. The parents are
    // checked too, not just the deepest folder.
    EXPECT_EQ(QFile::permissions(p) & 0x0077, 0) << p.toStdString() << " must not be open to group or others";
  }
  EXPECT_TRUE(MakePrivateDir(deep)) << "an existing folder is fine";
  QFile f(tmp.filePath("file"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // A plain file stands where the parent folder would have to be, so the call must answer false.
  EXPECT_FALSE(MakePrivateDir(tmp.filePath("file/sub")));
}
