/*
 * Checks that ShowBox hands a request to the sink now in place and brings its answer back. The
 * sink is shared by the whole program, so tests that replace it put the former one back, by hand
 * or through the recorder's lifetime. Calls from a worker need the UI thread to keep handling
 * events, which RunWorker does. The last three tests use the default sink with real dialogs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "modal_helper.h"
#include "support/RecordingBoxSink.h"

namespace {

// Cancel is the default button, so an answer of BoxOk can't have come from the default: it was
// queued or clicked.
BoxRequest Question(const QString& text) {
  BoxRequest r;
  r.kind = BoxKind::Question;
  r.title = "Warn";
  r.text = text;
  r.buttons = BoxOk | BoxCancel;
  r.defaultButton = BoxCancel;
  return r;
}

// Spins the UI thread's event loop until the worker is done, as the program's UI thread would.
void RunWorker(const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::thread t([&] {
    work();
    // Set only after work has returned. An exception leaving work would end the program, so work
    // has to catch its own.
    done = true;
  });
  while (!done) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // After the join the caller can read what the worker wrote without a lock.
  t.join();
}

TEST(BoxSink, RecorderRecordsAndAnswersFromItsQueueThenWithTheDefault) {
  RecordingBoxSink rec;
  rec.queueAnswer({BoxOk, QString()});
  EXPECT_EQ(ShowBox(Question("first")).button, BoxOk);
  EXPECT_EQ(ShowBox(Question("second")).button, BoxCancel) << "queue empty: the default button";
  BoxRequest input;
  input.kind = BoxKind::Input;
  input.inputDefault = "abc";
  // With the queue empty, an input request is answered with its own default text.
  EXPECT_EQ(ShowBox(input).text, "abc");
  ASSERT_EQ(rec.boxes().size(), 3);
  EXPECT_EQ(rec.boxes()[0].text, "first");
  EXPECT_EQ(rec.boxes()[1].title, "Warn");
  rec.clear();
  EXPECT_TRUE(rec.boxes().isEmpty());
}

TEST(BoxSink, NestedRecordersRestoreTheOuterOne) {
  RecordingBoxSink outer;
  {
    // Lives only in this block; its end must bring the outer recorder back, which then holds one
    // box and not two.
    RecordingBoxSink inner;
    ShowBox(Question("inner"));
    EXPECT_EQ(inner.boxes().size(), 1);
  }
  ShowBox(Question("outer"));
  ASSERT_EQ(outer.boxes().size(), 1);
  EXPECT_EQ(outer.boxes()[0].text, "outer");
}

TEST(BoxSink, CallFromAWorkerRunsOnTheUiThreadAndWaitsForTheAnswer) {
  QThread* sinkThread = nullptr;
  // Captures a local by reference, so it has to be replaced again before the test returns.
  BoxSink old = SetBoxSink([&](const BoxRequest& r) {
    sinkThread = QThread::currentThread();
    return BoxAnswer{BoxYes, r.text + "!"};
  });
  BoxAnswer answer;
  RunWorker([&] { answer = ShowBox(Question("from worker")); });
  SetBoxSink(old);
  EXPECT_EQ(sinkThread, qApp->thread());
  EXPECT_EQ(answer.button, BoxYes);
  EXPECT_EQ(answer.text, "from worker!");
}

TEST(BoxSink, ErrorOfTheSinkReachesTheWorkerNotTheEventLoop) {
  // The return type is written out because a body that only throws would otherwise be deduced as
  // void.
  BoxSink old = SetBoxSink([](const BoxRequest&) -> BoxAnswer { throw std::runtime_error("sink failed"); });
  std::string caught;
  RunWorker([&] {
    try {
      ShowBox(Question("x"));
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  });
  SetBoxSink(old);
  EXPECT_EQ(caught, "sink failed");
}

TEST(BoxSink, DefaultSinkShowsARealQuestionBox) {
  QString shownTitle, shownText;
  bool onTop = false;
  // Registered before ShowBox, which doesn't return until the dialog has been answered.
  OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    shownTitle = box->windowTitle();
    shownText = box->text();
    onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
    box->button(QMessageBox::Ok)->click();
  });
  BoxRequest r = Question("Enter DMode?");
  r.onTop = true;
  EXPECT_EQ(ShowBox(r).button, BoxOk);
  EXPECT_EQ(shownTitle, "Warn");
  EXPECT_EQ(shownText, "Enter DMode?");
  EXPECT_TRUE(onTop);
}

TEST(BoxSink, DefaultSinkQuestionClosedWithoutAButtonIsCancel) {
  // Closing the window presses no button; Qt then reports the escape button, here Cancel.
  OnNextModal([](QWidget* w) { w->close(); });
  EXPECT_EQ(ShowBox(Question("close me")).button, BoxCancel);
}

TEST(BoxSink, DefaultSinkInputBoxReturnsTheTextOrCancel) {
  OnNextModal([](QWidget* w) {
    auto* dlg = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->textValue(), "default");
    dlg->setTextValue("typed");
    dlg->accept();
  });
  BoxRequest r;
  r.kind = BoxKind::Input;
  r.title = "caption";
  r.text = "prompt";
  r.inputDefault = "default";
  BoxAnswer a = ShowBox(r);
  EXPECT_EQ(a.button, BoxOk);
  EXPECT_EQ(a.text, "typed");

  // The prefilled text must not come back when the dialog is rejected, so the answer's text is
  // empty although the request has a default.
  OnNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  a = ShowBox(r);
  EXPECT_EQ(a.button, BoxCancel);
  EXPECT_TRUE(a.text.isEmpty());
}

}  // namespace
