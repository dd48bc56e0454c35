// The main window's teardown: its order, and that a failing step keeps the others running.
#include <QFrame>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "MainWindowFixture.h"

namespace mwtest {
namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// Throws in the steps named in failing, after noting them.
void Note(const Log& log, const std::set<std::string>& failing, const std::string& step) {
  // Noted before the throw, so a failing step still takes its place in the log and the full order
  // can be compared in the failure tests too.
  log->push_back(step);
  if (failing.count(step)) throw std::runtime_error(step + " broke");
}

QWidget* NotedFrame(QWidget* parent, const Log& log, const std::string& name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromStdString(name));
  // Writes the entry when the frame is really destroyed, not when someone asks for it. The lambda
  // holds its own share of the log, so the entry has somewhere to go however late the frame dies.
  QObject::connect(frame, &QObject::destroyed, [log, name] { log->push_back("freed " + name); });
  return frame;
}

// Stands in for the download pages: it creates plain frames and notes each stop call, throwing in
// the steps the test names. The log then shows whether a worker was stopped before its frame was
// freed.
class NotedDownloads : public TDownloadServices {
 public:
  NotedDownloads(Log log, std::set<std::string> failing)
      : log_(std::move(log)), failing_(std::move(failing)) {}
  QWidget* CreateFontLibFrame(QWidget* parent, std::function<void()>, std::function<void()>) override {
    return NotedFrame(parent, log_, "FFontLibFrame");
  }
  QWidget* CreateFirmwareFrame(QWidget* parent, std::function<void()>, std::function<void()>) override {
    return NotedFrame(parent, log_, "FOtaFrame");
  }
  void FontLibStopType2Download(QWidget&) override { Note(log_, failing_, "StopType2Download"); }
  void FontLibStopType1Download(QWidget&) override { Note(log_, failing_, "StopType1Download"); }
  void FontLibDonePage(QWidget&) override { Note(log_, failing_, "DonePage"); }
  void FirmwareStopOtaThread(QWidget&) override { Note(log_, failing_, "StopOtaThread"); }
  void StopDfuType1Thread(QWidget&) override { Note(log_, failing_, "StopDfuType1Thread"); }

 private:
  Log log_;
  std::set<std::string> failing_;
};

class NotedParameters : public TParameterServices {
 public:
  explicit NotedParameters(Log log) : log_(std::move(log)) {}
  // Created as var1, var2, var3; the teardown is expected to free them in reverse, var3 first.
  QList<QWidget*> CreateIntelligentVarFrames(QWidget& form) override {
    QList<QWidget*> frames;
    for (int i = 1; i <= 3; ++i) frames << NotedFrame(&form, log_, "var" + std::to_string(i));
    return frames;
  }
  QWidget* CreateRfidTestFrame(QWidget& form) override { return NotedFrame(&form, log_, "rfid"); }

 private:
  Log log_;
};

class TeardownTest : public MainWindowTest {
 protected:
  // Each start needs new service objects because ownership moves into the setters. They are set
  // before Start so that the window builds its frames from them.
  TfrmSetTool* StartNoted(std::set<std::string> failing = {}) {
    SetDownloadServices(std::make_unique<NotedDownloads>(log, std::move(failing)));
    SetParameterServices(std::make_unique<NotedParameters>(log));
    SaveLastModelPort("hB8B", "4", Descriptor());  // a printer that answers the model application
    TfrmSetTool* form = Start();
    // The trace gets its own share of the log and so does not depend on the fixture. It is
    // installed only after Start, which keeps start-up steps out of the log.
    Log l = log;
    gStartupHooks.StepTrace = [l](const char* step) { l->push_back(step); };
    return form;
  }
  Log log = std::make_shared<std::vector<std::string>>();
};

// The complete expected log, merged from three sources: stop calls of the services, "freed"
// entries of the frames and traced steps of the window. A worker's stop comes before the freeing
// of its frame, and the shared objects go after all frames.
const std::vector<std::string> kOrder = {
    "StopType2Download", "StopType1Download",  "DonePage",         "freed FFontLibFrame", "StopOtaThread",
    "freed FOtaFrame",   "StopDfuType1Thread", "freed var3",       "freed var2",          "freed var1",
    "freed rfid",        "FreeFormCommands",   "FreeTestMainForm", "FreeKotugiVar",       "FreeConstLangV",
    "FreeGlobalCmdsVar", "FreeGlobalVar",      "FreeGlobalFunc",   "FreeConstVar",        "DoneAppSwitches"};

TEST_F(TeardownTest, DestroyingTheWindowEndsFramesWorkersAndSharedObjectsInOrder) {
  ASSERT_NE(StartNoted(), nullptr);
  delete window.data();
  EXPECT_EQ(*log, kOrder);
  // The shared pointers must be null after the teardown and not merely freed, so that later code
  // can tell that the objects are gone.
  EXPECT_EQ(gGlobalVar, nullptr);
  EXPECT_EQ(gKotugiVar, nullptr);
  EXPECT_EQ(gConstLangV, nullptr);
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();
}

struct FailCase {
  std::set<std::string> failing;
  std::string expected;  // the error that leaves the teardown
};

// The error text grows from the inside out: the step's message, the tag of its stage, then the tag
// of the whole teardown. With DonePage and StopOtaThread both failing, only the DonePage error
// comes out, while the log still holds every step.
TEST_F(TeardownTest, AFailingStepStillRunsTheOthersAndTheFirstErrorLeavesWithItsTag) {
  const FailCase cases[] = {
      {{"StopType2Download"}, "ERRNO:20200718_211401,ERRNO:20200718_211001,StopType2Download broke"},
      {{"DonePage", "StopOtaThread"}, "ERRNO:20200718_211401,ERRNO:20200718_211101,DonePage broke"},
      {{"StopOtaThread"}, "ERRNO:20200718_211401,ERRNO:20200718_211201,StopOtaThread broke"},
      {{"StopDfuType1Thread"}, "ERRNO:20200718_211401,ERRNO:20200718_211301,StopDfuType1Thread broke"},
  };
  for (const FailCase& c : cases) {
    log->clear();
    TfrmSetTool* form = StartNoted(c.failing);
    ASSERT_NE(form, nullptr);
    try {
      // Called directly so that the exception reaches the test; when the destructor runs the
      // teardown, the error is shown in a box instead.
      form->FreeFormState();
      ADD_FAILURE() << "no error for " << c.expected;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
    EXPECT_EQ(*log, kOrder) << c.expected;
    EXPECT_EQ(gGlobalVar, nullptr);
    // The window itself goes without a second teardown.
    log->clear();
    // The teardown has been done, so the destructor must add nothing to the log, not even after a
    // teardown that ended in an error.
    delete window.data();
    EXPECT_TRUE(log->empty());
    // The next round starts a new window in the same process and needs the global state as it was
    // at first.
    ResetProgramState();
  }
}

TEST_F(TeardownTest, ATeardownErrorOnDestructionIsShownNotThrown) {
  ASSERT_NE(StartNoted({"StopOtaThread"}), nullptr);
  boxes.clear();
  delete window.data();
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  // Searches within the text, since the box may put words of its own around the error.
  EXPECT_TRUE(errors[0].text.contains("ERRNO:20200718_211401,ERRNO:20200718_211201,StopOtaThread broke"));
  EXPECT_EQ(*log, kOrder);
}

}  // namespace
}  // namespace mwtest
