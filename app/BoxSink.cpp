#include "app/BoxSink.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <QtGlobal>
#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

#include "app/GuardedCall.h"
#include "app/HandedCall.h"
#include "app/LangSeam.h"
#include "app/UiWaits.h"
#include "platform/blocking/HookSlot.h"

namespace {

plat::THookSlot<BoxSink> gSink;
plat::THookSlot<BoxSink> gDefaultSink;  // the real dialogs, once the user-interface library installed them
std::mutex gHandOverLock;
std::atomic<bool> gWorkerBoxesEnded{false};

BoxSink CurrentSink() { return gSink.Get(); }

// Without a user interface nobody can answer: the box takes its default button and its text goes
// to the Qt log, so that a tool without widgets still says what went wrong.
BoxAnswer Unanswered(const BoxRequest& r) {
  qWarning("%s: %s", qUtf8Printable(r.title), qUtf8Printable(r.text));
  BoxAnswer a;
  a.button = r.defaultButton;
  return a;
}

BoxAnswer SinkAnswer(const BoxRequest& r) {
  BoxSink sink = CurrentSink();
  if (sink) return sink(r);
  const BoxSink fallback = gDefaultSink.Get();
  return fallback ? fallback(r) : Unanswered(r);
}

// UI thread only: the press that told a printer failure last, and the notices held back.
uint64_t gFailureToldIn = 0;
uint64_t gNoticeToldIn = 0;  // the press that showed a notice last
int gNoticesHeld = 0;
struct HeldNotice {
  BoxRequest request;
  uint64_t press;
};
QList<HeldNotice> gHeldNotices;

// What the user sees of one box on the UI thread: a notice after a failure its press told already
// is left out (its text goes to the log), a printer failure marks its press.
BoxAnswer Present(const BoxRequest& r, uint64_t press) {
  if (press != 0 && IsNotice(r)) gNoticeToldIn = press;
  if (press != 0 && IsNotice(r) && gFailureToldIn == press) {
    qInfo("told once already: %s", qUtf8Printable(r.text));
    BoxAnswer a;
    a.button = r.defaultButton;
    return a;
  }
  if (press != 0 && IsPrinterFailureBox(r)) gFailureToldIn = press;
  return SinkAnswer(r);
}

BoxAnswer CallSink(const BoxRequest& r) {
  const uint64_t press = CurrentPressEpoch();
  if (gNoticesHeld > 0 && IsNotice(r)) {
    // Shown once the holder is done; the failure rule still goes by the press that made it.
    gHeldNotices.append({r, press});
    if (press != 0) gNoticeToldIn = press;
    BoxAnswer a;
    a.button = r.defaultButton;
    return a;
  }
  return Present(r, press);
}

}  // namespace

BoxAnswer ShowBox(const BoxRequest& request) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    // The operation is being stopped because its window closes: nobody is to be asked any more.
    if (UiOperationStopping()) return Unanswered(request);
    return CallSink(request);
  }
  if (gWorkerBoxesEnded) return Unanswered(request);
  // Dialogs live on the UI thread only; a worker waits there for the answer. An error of the sink
  // travels back to the worker instead of unwinding through the event loop.
  BoxAnswer answer;
  std::exception_ptr error;
  // Qt's event queue and semaphore carry the request over and the answer back; a lock of ours
  // marks both hand-overs too, for the thread sanitizer, which cannot see into Qt. It is held for
  // moments only, never while a box is up: a box's event loop may serve another worker's call.
  { std::lock_guard<std::mutex> published(gHandOverLock); }
  InvokeHandedOver(
      app,
      [&] {
        { std::lock_guard<std::mutex> received(gHandOverLock); }
        BoxAnswer a;
        std::exception_ptr e;
        try {
          a = gWorkerBoxesEnded ? Unanswered(request) : Present(request, 0);
        } catch (...) {
          e = std::current_exception();
        }
        std::lock_guard<std::mutex> g(gHandOverLock);
        answer = std::move(a);
        error = e;
      },
      Qt::BlockingQueuedConnection);
  std::lock_guard<std::mutex> taken(gHandOverLock);
  if (error) std::rethrow_exception(error);
  return answer;
}

void EndWorkerBoxes() {
  gWorkerBoxesEnded = true;
}

BoxSink SetDefaultBoxSink(BoxSink sink) {
  return gDefaultSink.Swap(std::move(sink));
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

void ShowInfoBox(const QString& text) {
  BoxRequest box;
  box.kind = BoxKind::Info;
  box.title = LangText(QStringLiteral("_MSG_Title_Message"));
  box.text = text;
  ShowBox(box);
}

BoxSink SetBoxSink(BoxSink sink) {
  return gSink.Swap(std::move(sink));
}

bool IsPrinterFailureBox(const BoxRequest& request) {
  if (request.kind != BoxKind::Error) return false;
  for (const char* key : {"_Err_OpenPort", "Lang_OpenPortFail", "Lang_OpenPortFail1", "FormDownloadFont_ErrIO",
                          "_Err_ReadData", "_Err_WriteData"}) {
    const QString text = LangText(QString::fromLatin1(key));
    if (!text.isEmpty() && request.text.startsWith(text)) return true;
  }
  return false;
}

bool IsNotice(const BoxRequest& request) {
  switch (request.kind) {
    case BoxKind::Info:
    case BoxKind::Error:
    case BoxKind::Warning:
      return true;
    case BoxKind::FormMsg:
      return request.mode != 3;
    default:
      return false;
  }
}

TNoticesAfter::TNoticesAfter() {
  ++gNoticesHeld;
}

TNoticesAfter::~TNoticesAfter() {
  if (--gNoticesHeld > 0) return;
  const QList<HeldNotice> held = std::exchange(gHeldNotices, {});
  for (const HeldNotice& n : held) {
    try {
      Present(n.request, n.press);
    } catch (...) {
      // A destructor lets nothing out; the box's text is in the log.
      qWarning("%s", qUtf8Printable(n.request.text));
    }
  }
}

bool NoticeToldIn(uint64_t press) {
  return press != 0 && gNoticeToldIn == press;
}
