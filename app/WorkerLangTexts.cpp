#include "app/WorkerLangTexts.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <mutex>
#include <utility>

#include "app/LangRoutines.h"

namespace {

thread_local std::shared_ptr<const TLangTexts> tTexts;

std::mutex gHookLock;
OffThreadLangRead gHook;

bool OnUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  // Without an application there is no UI thread to tell apart.
  return !app || QThread::currentThread() == app->thread();
}

}  // namespace

std::shared_ptr<const TLangTexts> TakeLangTexts() {
  if (tTexts) return tTexts;
  // A worker without texts of its own would read the UI thread's as they change: the hook is told.
  ThreadLangTexts(QString());
  auto texts = std::make_shared<TLangTexts>();
  texts->text = CopyOfLangTextSource();
  // Read here, on the thread that sets them; a worker that made a worker has handed its own above.
  texts->dir = gLangDir;
  texts->fileName = gLangFileName;
  texts->id = gLangId;
  return texts;
}

void WorkerTakesLangTexts(QThread* worker) {
  if (!worker) return;
  // Direct: runs on the new thread itself, first thing, before run(); the texts go with the thread.
  QObject::connect(
      worker, &QThread::started, worker, [texts = TakeLangTexts()] { tTexts = texts; }, Qt::DirectConnection);
}

TLangTextsScope::TLangTextsScope(std::shared_ptr<const TLangTexts> texts) : previous_(std::move(tTexts)) {
  tTexts = std::move(texts);
}

TLangTextsScope::~TLangTextsScope() {
  tTexts = std::move(previous_);
}

OffThreadLangRead SetOffThreadLangReadHook(OffThreadLangRead hook) {
  std::lock_guard<std::mutex> g(gHookLock);
  return std::exchange(gHook, std::move(hook));
}

const TLangTexts* ThreadLangTexts(const QString& key) {
  if (tTexts) return tTexts.get();
  if (OnUiThread()) return nullptr;
  OffThreadLangRead hook;
  {
    std::lock_guard<std::mutex> g(gHookLock);
    hook = gHook;
  }
  if (hook) hook(key);
  return nullptr;
}
