// A wait for the printer made on the UI thread keeps the event loop running, and what the loop would
// start meanwhile waits for the operation: the user's input and the handlers of timers and signals
// run once it has ended, in the order they came; a timer that fires again and again meanwhile runs
// its handler once, as it did when the wait held the thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/GuardedCall.h"
#include "app/UiWaits.h"
#include "platform/blocking/Blocking.h"

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A blocking call as the port library makes one: it takes ms on whichever thread runs it. Returns how
// it went, as the observer hears of it.
plat::BlockingOutcome Wait(int ms, plat::Blocked kind = plat::Blocked::MayDrop) {
  plat::BlockingOutcome outcome = plat::BlockingOutcome::Dropped;
  auto previous = plat::SetBlockingObserver([&outcome](plat::BlockingOutcome o) { outcome = o; });
  plat::RunBlocking([ms] { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }, kind);
  plat::SetBlockingObserver(std::move(previous));
  return outcome;
}

class UiWaits : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(200, 100);
    start.setObjectName("start");
    other.setObjectName("other");
    third.setObjectName("third");
    for (QPushButton* b : {&start, &other, &third}) b->setParent(&window);
    other.move(0, 30);
    third.move(0, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ConnectGuarded(&other, &QPushButton::clicked, "test.other", [this] { log += "other;"; });
    ConnectGuarded(&third, &QPushButton::clicked, "test.third", [this] { log += "third;"; });
  }
  // The operation: a press on start, whose handler waits ms (during it, during() runs from a timer).
  void Operate(int ms, std::function<void()> during) {
    ConnectGuarded(&start, &QPushButton::clicked, "test.start", [this, ms] {
      log += "start;";
      outcome = Wait(ms);
      log += "start ends;";
    });
    QTimer::singleShot(40, &window, std::move(during));
    QTest::mouseClick(&start, Qt::LeftButton);
  }

  QWidget window;
  QPushButton start, other, third;
  std::string log;
  plat::BlockingOutcome outcome = plat::BlockingOutcome::InPlace;
};

TEST_F(UiWaits, TimersTickAndTheBusyCursorShowsWhileTheUiThreadWaits) {
  int ticks = 0;
  QTimer ticker;
  ticker.setInterval(10);
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start();
  bool cursorDuring = false;
  Operate(300, [&] { cursorDuring = QGuiApplication::overrideCursor() != nullptr; });
  EXPECT_EQ(outcome, plat::BlockingOutcome::Responsive);
  EXPECT_GE(ticks, 10) << "the event loop did not run while the UI thread waited";
  EXPECT_TRUE(cursorDuring);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor outlived the operation";
}

TEST_F(UiWaits, InputDuringTheWaitRunsAfterTheOperationInTheOrderItCame) {
  Operate(300, [&] {
    QTest::mouseClick(&third, Qt::LeftButton);
    QTest::mouseClick(&other, Qt::LeftButton);
    log += "clicked;";
  });
  // The operation has ended; what it held follows from the event loop.
  EXPECT_EQ(log, "start;clicked;start ends;");
  Settle();
  EXPECT_EQ(log, "start;clicked;start ends;third;other;");
}

TEST_F(UiWaits, InputAfterTheOperationComesAfterWhatItHeld) {
  Operate(200, [&] { QTest::mouseClick(&third, Qt::LeftButton); });
  // Before the held press has had its turn in the event loop.
  QTest::mouseClick(&other, Qt::LeftButton);
  Settle();
  EXPECT_EQ(log, "start;start ends;third;other;");
}

TEST_F(UiWaits, AHeldPressIsReplayedAsSuchAndAPressAfterItIsNot) {
  bool replaying = false;
  bool replayingLater = true;
  ConnectGuarded(&third, &QPushButton::clicked, "test.third.replay",
                 [&] { replaying = ReplayingHeldInput(); });
  Operate(200, [&] { QTest::mouseClick(&third, Qt::LeftButton); });
  Settle();
  EXPECT_TRUE(replaying) << "the owner could not tell a held press from a new one";
  ConnectGuarded(&other, &QPushButton::clicked, "test.other.replay",
                 [&] { replayingLater = ReplayingHeldInput(); });
  QTest::mouseClick(&other, Qt::LeftButton);
  EXPECT_FALSE(replayingLater);
}

TEST_F(UiWaits, ATimerThatFiresAgainMeanwhileRunsItsHandlerOnce) {
  // A timer whose handler stops it, as a one-off step after the start-up does.
  QTimer step;
  step.setInterval(5);
  int runs = 0;
  ConnectGuarded(&step, &QTimer::timeout, &window, "test.step", [&] {
    ++runs;
    step.stop();
  });
  Operate(300, [&] { step.start(); });
  EXPECT_EQ(runs, 0) << "a handler ran in the middle of the operation";
  Settle();
  EXPECT_EQ(runs, 1);
}

TEST_F(UiWaits, SignalsWithTheirOwnArgumentsAreEachKept) {
  QComboBox combo(&window);
  combo.addItems({"a", "b", "c"});
  std::string chosen;
  ConnectGuarded(&combo, &QComboBox::currentIndexChanged, "test.combo",
                 [&](int index) { chosen += std::to_string(index); });
  Operate(300, [&] {
    combo.setCurrentIndex(1);
    combo.setCurrentIndex(2);
  });
  EXPECT_EQ(chosen, "");
  Settle();
  EXPECT_EQ(chosen, "12");
}

TEST_F(UiWaits, AModalLoopAboveTheOperationIsNotHeld) {
  // A box shown by the operation is the user's to answer: its buttons work while it is up.
  std::string inBox;
  ConnectGuarded(&start, &QPushButton::clicked, "test.start.box", [&] {
    QEventLoop box;
    QTimer::singleShot(20, &window, [&] {
      QTest::mouseClick(&other, Qt::LeftButton);
      inBox = log;
      box.quit();
    });
    box.exec();
  });
  QTest::mouseClick(&start, Qt::LeftButton);
  EXPECT_EQ(inBox, "other;");
}

TEST_F(UiWaits, OffTheUiThreadAndInPlaceTheCallRunsWhereItIsMade) {
  std::atomic<int> outcomeOff{-1};
  std::thread worker([&] { outcomeOff = static_cast<int>(Wait(1)); });
  worker.join();
  EXPECT_EQ(outcomeOff.load(), static_cast<int>(plat::BlockingOutcome::InPlace));
  {
    const TWaitsInPlace inPlace;
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    EXPECT_EQ(Wait(100), plat::BlockingOutcome::InPlace);
    EXPECT_EQ(ticks, 0);
  }
  EXPECT_EQ(Wait(1), plat::BlockingOutcome::Responsive);
}

TEST_F(UiWaits, AnErrorOfTheCallComesBackToTheCaller) {
  EXPECT_THROW(plat::RunBlocking([] { throw std::runtime_error("port"); }, plat::Blocked::MustRun),
               std::runtime_error);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A dialog whose edit checks its value when left: an edit that loses focus as the dialog is destroyed
// runs no handler of the dialog, whose own part is gone by then.
class CheckingDialog : public QDialog {
  Q_OBJECT  // the check below tells a dialog from its base class by the class the object stands as

      public :
      // The handler keeps what it sees outside the dialog, so that a run in the wrong place is counted,
      // not a crash.
      CheckingDialog(int& checks, QString& lastChecked) {
    // The edits sit in a box of the dialog, as the offset dialogs' rows do: the dialog's widget
    // part deletes them.
    auto* box = new QWidget(this);
    box->resize(200, 80);
    first = new QLineEdit(box);
    second = new QLineEdit(box);
    second->move(0, 30);
    ConnectGuarded(first, &QLineEdit::editingFinished, this, "test.check",
                   [edit = first, &checks, &lastChecked] {
                     ++checks;
                     lastChecked = edit->text();
                   });
  }
  QLineEdit* first;
  QLineEdit* second;
};

TEST(GuardedHandlers, AnEditLeftAsItsDialogIsDestroyedRunsNoHandlerOfTheDialog) {
  // The window the dialog stands over, which becomes active again as the dialog goes.
  QWidget window;
  window.resize(100, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  int checks = 0;
  QString lastChecked;
  auto* dialog = new CheckingDialog(checks, lastChecked);
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  dialog->first->setFocus();
  QTest::keyClicks(dialog->first, "12");
  dialog->second->setFocus();  // leaving the edit while the dialog lives checks it
  ASSERT_EQ(checks, 1);
  EXPECT_EQ(lastChecked, "12");
  dialog->first->setFocus();
  QTest::keyClicks(dialog->first, "3");  // changed again: a focus loss would check it
  ASSERT_TRUE(dialog->first->hasFocus());
  delete dialog;
  EXPECT_EQ(checks, 1) << "a handler ran on the dialog in the middle of its destruction";
}

}  // namespace

#include "ui_waits_test.moc"
