// The event-handler boundary: an exception from a slot, a timer or a thread body reaches an error
// box with its site tag, and goes no further.
#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include "GlobalStateFixture.h"
#include "app/GuardedCall.h"

namespace {

TEST_F(GlobalStateTest, AnErrorAtAHandlerBoundaryIsShownWithItsSiteTag) {
  CreateGlobalVar(0, 0);
  boxes.clear();
  gGlobalVar->ErrorCaption = "Error";
  bool completed = true;
  QTimer::singleShot(0, [&] {
    completed = Guarded("frmSetTool.tmProbeTimer", [] { throw std::runtime_error("port gone"); });
  });
  QCoreApplication::processEvents();
  EXPECT_FALSE(completed);
  ASSERT_EQ(boxes.boxes().size(), 1);
  const BoxRequest box = boxes.boxes().at(0);
  EXPECT_EQ(box.kind, BoxKind::Error);
  EXPECT_EQ(box.title, "Error");
  EXPECT_EQ(box.text, "frmSetTool.tmProbeTimer: port gone");
}

TEST_F(GlobalStateTest, AnErrorInAThreadBodyReachesTheBoxOnTheUiThread) {
  std::unique_ptr<QThread> worker(QThread::create([] {
    Guarded("TDfuThread.Execute", [] { throw 5; });  // not an error object
  }));
  worker->start();
  while (!worker->wait(10)) QCoreApplication::processEvents();  // serve the box call
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes().at(0).text, "TDfuThread.Execute: unknown error");
  EXPECT_EQ(boxes.boxes().at(0).title, "");  // no global state: no caption
}

TEST_F(GlobalStateTest, AGuardedBodyThatCompletesShowsNothing) {
  int calls = 0;
  EXPECT_TRUE(Guarded("btnGetClick", [&] { ++calls; }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(GlobalStateTest, AFailingBoxDoesNotLetTheErrorOut) {
  BoxSink recorder =
      SetBoxSink([](const BoxRequest&) -> BoxAnswer { throw std::runtime_error("no display"); });
  EXPECT_FALSE(Guarded("btnSetClick", [] { throw std::runtime_error("write failed"); }));
  SetBoxSink(recorder);
}

TEST_F(GlobalStateTest, AGuardedConnectionShowsEachThrowAndStaysConnected) {
  CreateGlobalVar(0, 0);
  boxes.clear();
  QObject sender;
  QStringList seen;
  // A signal with an argument (and Qt's private tag behind it): the handler gets the argument.
  ConnectGuarded(&sender, &QObject::objectNameChanged, "frmTest.NameChanged", [&](const QString& name) {
    seen << name;
    if (name == "bad") throw std::runtime_error("name refused");
  });
  int ticks = 0;
  QTimer timer;
  ConnectGuarded(&timer, &QTimer::timeout, "frmTest.TimerTick", [&] {
    ++ticks;
    timer.stop();
    throw 7;
  });
  sender.setObjectName("bad");
  sender.setObjectName("good");
  sender.setObjectName("bad2");
  timer.start(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 2000));
  EXPECT_EQ(seen, QStringList({"bad", "good", "bad2"}));
  QStringList texts;
  for (const BoxRequest& b : boxes.boxes()) {
    EXPECT_EQ(b.kind, BoxKind::Error);
    texts << b.text;
  }
  // "bad2" is one character off the refused name: it passes.
  EXPECT_EQ(texts, QStringList({"frmTest.NameChanged: name refused", "frmTest.TimerTick: unknown error"}));
}

}  // namespace
