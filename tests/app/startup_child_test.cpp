// The debug-mode decision and the edition pair read from Option.ini depend on files in the program
// folder. Each case runs the start-up in a child process whose program folder is a fresh temporary
// folder (a hard link of this test program), so cases never share or race on those files.
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include "GlobalStateFixture.h"
#include "support/RecordingBoxSink.h"

namespace {

// Re-runs this test program as a child process and compares what its start-up decided with what
// each case expects. The parent fixture lays out marker files and Option.ini, hands over the drive
// root, the report path and the answer in environment variables, and starts just the disabled test
// below. That test records the message boxes, writes the outcome as key=value lines and then shuts
// down. The parent splits the report into lines and looks values up by key, so the keys must be
// spelled alike on both sides.
const char* kReportEnv = "GEM_STARTUP_CHILD_REPORT";
const char* kAnswerEnv = "GEM_STARTUP_CHILD_ANSWER";

// The field order must match the expected strings, such as kQuestion. A box text must hold no line
// break, since Run splits the report at each one.
QString BoxLine(const BoxRequest& b) {
  return QString("%1|%2|%3|%4|%5|%6")
      .arg(int(b.kind))
      .arg(b.title, b.text)
      .arg(b.buttons)
      .arg(b.defaultButton)
      .arg(b.onTop ? 1 : 0);
}

// Runs in the child: start-up, a report of what it decided, shutdown.
TEST(StartUpChild, DISABLED_RunStartUpAndReport) {
  // The DISABLED_ prefix keeps this test out of ordinary runs; without the parent's report path it
  // stops before start-up.
  const QString reportPath = qEnvironmentVariable(kReportEnv);
  ASSERT_FALSE(reportPath.isEmpty());
  RecordingBoxSink boxes;
  // Queued before start-up, because the question is asked during it. With an answer other than
  // "OK" nothing is queued, so the Cancel case rests on the sink's reply to an empty queue.
  if (qEnvironmentVariable(kAnswerEnv) == "OK") boxes.queueAnswer(BoxAnswer{BoxOk, {}});
  RunStartUpSteps({"gemesok-utility"});
  QFile out(reportPath);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  QTextStream s(&out);
  s << "DebugMode=" << gGlobalVar->DebugMode << "\n";
  s << "Asked=" << gDModeAsked << "\n";
  s << "Answer=" << gDModeAnswer << "\n";
  s << "IsDebugLogOn=" << (IsDebugLogOn() ? 1 : 0) << "\n";
  s << "ToolType=" << gGlobalVar->ToolType << "\n";
  s << "OemCo=" << gGlobalVar->OemCo << "\n";
  s << "IniDir=" << gGlobalVar->IniDir << "\n";
  s << "LogFile=" << gGlobalVar->GetLogFileName() << "\n";
  // Box is the one key that may repeat: Boxes collects all such lines, while Value returns the
  // first match.
  for (const BoxRequest& b : boxes.boxes()) s << "Box=" << BoxLine(b) << "\n";
  // Pushed out before the teardown, which deletes the object most of these values come from and
  // could itself fail.
  s.flush();
  FreeGlobalObjects();
}

struct ChildCase {
  bool firstMarker;
  bool secondMarker;
  const char* answer;     // to the debug question
  const char* optionIni;  // content, or null for no file
};

// Run sets root and programDir, so LogFolderExists and comparisons with programDir make sense
// after it.
class StartUpInFreshFolder : public ::testing::Test {
 protected:
  QStringList Run(const ChildCase& c) {
    EXPECT_TRUE(tmp.isValid());
    // The closing slash is needed: file names are appended directly, and the reported IniDir ends
    // in one too.
    const QString prog = tmp.filePath("prog") + "/";
    root = tmp.filePath("root") + "/";
    QDir().mkpath(prog);
    QDir().mkpath(tmp.filePath("local"));
    const QString self = QCoreApplication::applicationFilePath();
    const QString exe = prog + QFileInfo(self).fileName();
    // A hard link cannot cross file systems, hence the copy when it fails.
    if (::link(QFile::encodeName(self).constData(), QFile::encodeName(exe).constData()) != 0) {
      EXPECT_TRUE(QFile::copy(self, exe));
    }
    if (c.firstMarker) {
      QDir().mkpath(root + "xx47315926481752");
      // Opening for writing creates an empty file but no folders, so the folder comes first. The
      // temporary QFile closes at the end of the statement.
      QFile(root + "xx47315926481752/dfile47315926481752.txt").open(QIODevice::WriteOnly);
    }
    if (c.secondMarker) QFile(prog + "x62584731592046.txt").open(QIODevice::WriteOnly);
    if (c.optionIni) {
      QFile ini(prog + "Option.ini");
      EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write(c.optionIni);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOCALAPPDATA", tmp.filePath("local"));
    env.insert("GEMESOK_DRIVE_ROOT", root);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert(kReportEnv, tmp.filePath("report.txt"));
    env.insert(kAnswerEnv, c.answer);
    QProcess child;
    child.setProcessEnvironment(env);
    // The filter keeps the child to the one reporting test; without it the child would run these
    // cases again and start children of its own.
    child.start(
        exe, {"--gtest_also_run_disabled_tests", "--gtest_filter=StartUpChild.DISABLED_RunStartUpAndReport"});
    EXPECT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    QFile report(tmp.filePath("report.txt"));
    EXPECT_TRUE(report.open(QIODevice::ReadOnly));
    programDir = prog;
    return QString::fromUtf8(report.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  static QString Value(const QStringList& report, const QString& key) {
    for (const QString& line : report)
      if (line.startsWith(key + "=")) return line.mid(key.size() + 1);
    return "<none>";
  }
  static QStringList Boxes(const QStringList& report) { return report.filter(QRegularExpression("^Box=")); }
  bool LogFolderExists() const {
    return QDir(root + "xx47315926481752/Base_gemesok_20191110_084601").exists();
  }

  // Made next to the program folder, which normally puts it on the same file system, as the hard
  // link needs.
  QTemporaryDir tmp{QCoreApplication::applicationDirPath() + "/../startup-child-XXXXXX"};
  QString root;
  QString programDir;
};

const char* kEdition = "[Option]\r\nToolType=gemesok\r\nOemCo=gemesok_KOTUGI\r\n";
// Cancel is the default button and the box stays on top.
const QString kQuestion = QString("Box=%1|Warn|Enter DMode?|%2|%3|1")
                              .arg(int(BoxKind::Question))
                              .arg(BoxOk | BoxCancel)
                              .arg(BoxCancel);

TEST_F(StartUpInFreshFolder, FirstMarkerAndOkTurnDebugModeOnAndStartTheLog) {
  const QStringList r = Run({true, false, "OK", kEdition});
  EXPECT_EQ(Boxes(r), QStringList{kQuestion});
  EXPECT_EQ(Value(r, "DebugMode"), "1");
  EXPECT_EQ(Value(r, "Asked"), "1");
  EXPECT_EQ(Value(r, "Answer"), "1");
  EXPECT_EQ(Value(r, "IsDebugLogOn"), "1");
  QFile log(Value(r, "LogFile"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << Value(r, "LogFile").toStdString();
  // Read after the child has ended, so the two line ends cover start-up and shutdown together.
  EXPECT_EQ(QString::fromUtf8(log.readAll()).count("\r\n"), 2);
}

TEST_F(StartUpInFreshFolder, FirstMarkerAndCancelLeaveDebugModeOffEvenWithTheSecondMarker) {
  const QStringList r = Run({true, true, "Cancel", kEdition});
  EXPECT_EQ(Boxes(r), QStringList{kQuestion});
  EXPECT_EQ(Value(r, "DebugMode"), "0");
  EXPECT_EQ(Value(r, "Asked"), "1");
  EXPECT_EQ(Value(r, "Answer"), "0");
  EXPECT_EQ(Value(r, "IsDebugLogOn"), "0");
  EXPECT_FALSE(LogFolderExists());
}

TEST_F(StartUpInFreshFolder, SecondMarkerAloneAsksNothingAndLeavesDebugModeOff) {
  // An OK is queued although no question is expected, so a question asked by mistake would turn
  // debug mode on and be noticed.
  const QStringList r = Run({false, true, "OK", kEdition});
  EXPECT_TRUE(Boxes(r).isEmpty()) << Boxes(r).join('\n').toStdString();
  EXPECT_EQ(Value(r, "DebugMode"), "0");
  EXPECT_EQ(Value(r, "Asked"), "0");
  EXPECT_EQ(Value(r, "IsDebugLogOn"), "0");
  EXPECT_FALSE(LogFolderExists());
}

TEST_F(StartUpInFreshFolder, TheEditionPairIsReadFromOptionIni) {
  const QStringList r = Run({false, false, "OK", kEdition});
  EXPECT_TRUE(Boxes(r).isEmpty()) << Boxes(r).join('\n').toStdString();
  EXPECT_EQ(Value(r, "ToolType"), "gemesok");
  EXPECT_EQ(Value(r, "OemCo"), "gemesok_KOTUGI");
  EXPECT_EQ(Value(r, "IniDir"), programDir);
}

TEST_F(StartUpInFreshFolder, AMissingOptionIniGivesTwoErrorBoxesAndAnEmptyPair) {
  const QStringList r = Run({false, false, "OK", nullptr});
  // The captions are still empty this early.
  const QString box = QString("Box=%1||File %2Option.ini Not File(ERRNO:20191220_152701)|%3|%3|0")
                          .arg(int(BoxKind::Error))
                          .arg(programDir)
                          .arg(BoxOk);
  // %3 stands twice in the pattern, so one arg fills both the button set and the default button.
  EXPECT_EQ(Boxes(r), (QStringList{box, box}));
  EXPECT_EQ(Value(r, "ToolType"), "");
  EXPECT_EQ(Value(r, "OemCo"), "");
}

}  // namespace
