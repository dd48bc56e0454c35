#include "app/BoxSink.h"

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>
#include <deque>
#include <exception>
#include <mutex>

#include "app/LangSeam.h"

namespace {

std::mutex gSinkLock;
BoxSink gSink;
BoxSink gDefaultSink;  // the real dialogs, once the user-interface library installed them

BoxSink CurrentSink() {
  std::lock_guard<std::mutex> g(gSinkLock);
  return gSink;
}

// Without a user interface nobody can answer: the box takes its default button and its text goes
// to the Qt log, so that a tool without widgets still says what went wrong.
BoxAnswer Unanswered(const BoxRequest& r) {
  qWarning("%s: %s", qUtf8Printable(r.title), qUtf8Printable(r.text));
  BoxAnswer a;
  a.button = r.defaultButton;
  return a;
}

BoxAnswer CallSink(const BoxRequest& r) {
  BoxSink sink = CurrentSink();
  if (sink) return sink(r);
  BoxSink fallback;
  {
    std::lock_guard<std::mutex> g(gSinkLock);
    fallback = gDefaultSink;
  }
  return fallback ? fallback(r) : Unanswered(r);
}

}  // namespace

BoxAnswer ShowBox(const BoxRequest& request) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) return CallSink(request);
  // Dialogs live on the UI thread only; a worker waits there for the answer. An error of the sink
  // travels back to the worker instead of unwinding through the event loop.
  BoxAnswer answer;
  std::exception_ptr error;
  QMetaObject::invokeMethod(
      app,
      [&] {
        try {
          answer = CallSink(request);
        } catch (...) {
          error = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
  return answer;
}

BoxSink SetDefaultBoxSink(BoxSink sink) {
  std::lock_guard<std::mutex> g(gSinkLock);
  std::swap(gDefaultSink, sink);
  return sink;
}

bool ShowFormMsgBox(const QString& text, int mode, int height, int width) {
  BoxRequest r;
  r.kind = BoxKind::FormMsg;
  r.title = LangText("_MSG_Title_Message");
  r.text = text;
  r.mode = mode;
  r.height = height;
  r.width = width;
  r.buttons = mode == 3 ? (BoxOk | BoxCancel) : BoxOk;
  r.defaultButton = BoxOk;
  return ShowBox(r).button == BoxOk;
}

void ShowErrorBox(const QString& text) {
  BoxRequest box;
  box.kind = BoxKind::Error;
  box.title = LangText(QStringLiteral("_MSG_Title_Error"));
  box.text = text;
  ShowBox(box);
}

BoxSink SetBoxSink(BoxSink sink) {
  std::lock_guard<std::mutex> g(gSinkLock);
  std::swap(gSink, sink);
  return sink;
}

struct RecordingBoxSink::State {
  mutable std::mutex lock;
  QList<BoxRequest> boxes;
  std::deque<BoxAnswer> answers;
};

RecordingBoxSink::RecordingBoxSink() : state_(new State) {
  State* s = state_;
  previous_ = SetBoxSink([s](const BoxRequest& r) {
    std::lock_guard<std::mutex> g(s->lock);
    s->boxes.append(r);
    if (!s->answers.empty()) {
      BoxAnswer a = s->answers.front();
      s->answers.pop_front();
      return a;
    }
    BoxAnswer a;
    a.button = r.defaultButton;
    if (r.kind == BoxKind::Input) a.text = r.inputDefault;
    return a;
  });
}

RecordingBoxSink::~RecordingBoxSink() {
  SetBoxSink(previous_);
  delete state_;
}

void RecordingBoxSink::queueAnswer(BoxAnswer answer) {
  std::lock_guard<std::mutex> g(state_->lock);
  state_->answers.push_back(std::move(answer));
}

QList<BoxRequest> RecordingBoxSink::boxes() const {
  std::lock_guard<std::mutex> g(state_->lock);
  return state_->boxes;
}

void RecordingBoxSink::clear() {
  std::lock_guard<std::mutex> g(state_->lock);
  state_->boxes.clear();
  state_->answers.clear();
}
