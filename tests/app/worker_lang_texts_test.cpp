// A worker reads the language texts of its start, whatever the UI thread switches meanwhile, and a
// thread that took none is told to the hook (the test runner fails the test that ran it).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <string>

#include "app/LangKeys.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/WorkerLangTexts.h"
#include "app/WorkerStop.h"
#include "app/mdlConstLangVar.h"
#include "lang_fixture.h"

namespace {

using namespace langtest;

const QString kFileOnly = QStringLiteral("WorkerTexts_FileOnly");

std::string Joined(const QStringList& texts) {
  return texts.join(" | ").toStdString();
}

// Reads its keys once as it starts and once more after the test let it go on.
class Reader : public QThread {
 public:
  Reader(bool takesTexts, QStringList keys) : keys_(std::move(keys)) {
    WatchWorkerEnd(this);
    if (takesTexts) WorkerTakesLangTexts(this);
  }
  // Once it has ended, before its reads are looked at.
  bool Ended() {
    if (!wait(10000)) return false;
    SeeWorkerEnd(this);
    return true;
  }
  void WaitFirstRead() {
    std::unique_lock<std::mutex> g(lock_);
    changed_.wait(g, [&] { return read_; });
  }
  void GoOn() {
    {
      std::lock_guard<std::mutex> g(lock_);
      go_ = true;
    }
    changed_.notify_all();
  }
  QStringList first, second;  // read after Ended()

 protected:
  void run() override {
    first = Read();
    {
      std::unique_lock<std::mutex> g(lock_);
      read_ = true;
      changed_.notify_all();
      changed_.wait(g, [&] { return go_; });
    }
    second = Read();
  }

 private:
  QStringList Read() const {
    // Each way a worker reads a text: a preloaded one and a file one through the seam, a file one
    // through the routines.
    return {LangText(keys_[0]), LangText(keys_[1]), LangFileText(keys_[1])};
  }
  const QStringList keys_;
  std::mutex lock_;
  std::condition_variable changed_;
  bool read_ = false;
  bool go_ = false;
};

class WorkerLangTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.writeMaster({{"LanguageCollect", {{"List", "2052,1033"}, {"DefaultLanguageID", "1033"}}}});
    Keys en = AllKeysTagged("EN");
    en.emplace_back(kFileOnly, "EN:file");
    Keys cn = AllKeysTagged("CN");
    cn.emplace_back(kFileOnly, "CN:file");
    folder_.writeLanguage("1033", en);
    folder_.writeLanguage("2052", cn);
    FreeConstLangV();
    CreateConstLangV(folder_.env({"-EN"}));
    // As the main window's start-up sets them.
    gLangFileName = gConstLangV->MasterFileName;
    gLangDir = gConstLangV->LangDir;
    gLangId = gConstLangV->SelectLanguage();
    previousHook_ = SetOffThreadLangReadHook([this](const QString& key) {
      std::lock_guard<std::mutex> g(toldLock_);
      told_ << key;
    });
  }
  void TearDown() override { SetOffThreadLangReadHook(previousHook_); }

  // The user's switch to another language, in the window's order.
  static void SwitchTo(const QString& id) {
    gLangId = id;
    gConstLangV->SetLanguageId(id);
    gConstLangV->NotifyPluginLanguage();
    gConstLangV->LoadAllTexts();
  }
  QStringList Told() {
    std::lock_guard<std::mutex> g(toldLock_);
    return told_;
  }
  static QStringList ReadKeys() { return {PreloadedLangKeys().first(), kFileOnly}; }

  LangGlobalsGuard globals_;
  ProgramFolder folder_;
  OffThreadLangRead previousHook_;
  std::mutex toldLock_;
  QStringList told_;
};

TEST_F(WorkerLangTexts, AWorkerReadsTheLanguageOfItsStartThroughASwitchAndTellsNoHook) {
  const QString preloaded = ReadKeys()[0];
  Reader reader(true, ReadKeys());
  reader.start();
  reader.WaitFirstRead();
  SwitchTo("2052");
  // The window reads the new language at once.
  EXPECT_EQ(LangText(preloaded).toStdString(), ("CN:" + preloaded).toStdString());
  EXPECT_EQ(LangFileText(kFileOnly).toStdString(), "CN:file");
  reader.GoOn();
  ASSERT_TRUE(reader.Ended());
  const QStringList english{"EN:" + preloaded, "EN:file", "EN:file"};
  EXPECT_EQ(Joined(reader.first), Joined(english));
  EXPECT_EQ(Joined(reader.second), Joined(english));
  EXPECT_TRUE(Told().isEmpty()) << Told().join(", ").toStdString();
}

TEST_F(WorkerLangTexts, AWorkerMadeAfterTheSwitchReadsTheNewLanguage) {
  SwitchTo("2052");
  Reader reader(true, ReadKeys());
  reader.start();
  reader.WaitFirstRead();
  reader.GoOn();
  ASSERT_TRUE(reader.Ended());
  EXPECT_EQ(Joined(reader.first), Joined({"CN:" + ReadKeys()[0], "CN:file", "CN:file"}));
  EXPECT_TRUE(Told().isEmpty()) << Told().join(", ").toStdString();
}

TEST_F(WorkerLangTexts, AThreadThatTookNoTextsIsToldForEachReadAndTheUiThreadNever) {
  // No switch here: the reads without texts of their own would race one.
  Reader reader(false, ReadKeys());
  reader.start();
  reader.WaitFirstRead();
  reader.GoOn();
  ASSERT_TRUE(reader.Ended());
  EXPECT_EQ(Joined(reader.first), Joined({"EN:" + ReadKeys()[0], "EN:file", "EN:file"}));
  const QStringList once{ReadKeys()[0], kFileOnly, kFileOnly};
  EXPECT_EQ(Joined(Told()), Joined(once + once));
  // The UI thread's own reads are not the hook's business.
  LangText(ReadKeys()[0]);
  LangFileText(kFileOnly);
  EXPECT_EQ(Joined(Told()), Joined(once + once));
}

}  // namespace
