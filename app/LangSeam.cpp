/*
 * Holds the replaceable reader behind LangText and an optional function that produces copies of
 * it, both under one lock. A thread with texts of its own is answered from those before the shared
 * reader is considered.
 */
#include "app/LangSeam.h"

#include <mutex>
#include <utility>

#include "app/WorkerLangTexts.h"

namespace {
std::mutex gLangLock;
LangTextFn gLangSource;
std::function<LangTextFn()> gLangCopy;
}  // namespace

void SetLangTextSource(LangTextFn source) {
  // Without a copy function, CopyOfLangTextSource returns the installed reader itself.
  SetLangTextSource(std::move(source), {});
}

void SetLangTextSource(LangTextFn source, std::function<LangTextFn()> copy) {
  std::lock_guard<std::mutex> g(gLangLock);
  gLangSource = std::move(source);
  gLangCopy = std::move(copy);
}

LangTextFn CopyOfLangTextSource() {
  std::function<LangTextFn()> copy;
  {
    std::lock_guard<std::mutex> g(gLangLock);
    if (!gLangCopy) return gLangSource;
    // Taken under the lock but called after its release: std::mutex is not recursive, so a
    // function that came back into this file would otherwise deadlock.
    copy = gLangCopy;
  }
  return copy();
}

QString LangText(const QString& key) {
  // A worker reads the texts of its start (app/WorkerLangTexts.h).
  if (const TLangTexts* own = ThreadLangTexts(key)) return own->text ? own->text(key) : QString();
  LangTextFn source;
  {
    std::lock_guard<std::mutex> g(gLangLock);
    // The local copy stays callable even if another thread installs a new reader meanwhile.
    source = gLangSource;
  }
  return source ? source(key) : QString();
}
