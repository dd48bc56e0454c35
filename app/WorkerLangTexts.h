#pragma once
// A worker reads the language texts as they stood when its run began. The texts are the UI
// thread's: a language switch reloads every one of them there, under whatever a worker is reading,
// and a run's messages would change language halfway. So the UI thread copies them as it makes the
// worker (cheap: the texts are shared, not duplicated), and from its start to its end the worker's
// thread reads that copy: LangText, LangFileText and ReadLangString all go to it.
#include <QString>
#include <functional>
#include <memory>

#include "app/LangSeam.h"

class QThread;

// The texts as they stand at one moment: the seam's reader of them, and the language files'
// folder, master file and language (gLangDir, gLangFileName, gLangId).
struct TLangTexts {
  LangTextFn text;
  QString dir;
  QString fileName;
  QString id;
};

// The texts as they stand now. On the UI thread; on a worker, the texts that worker took.
std::shared_ptr<const TLangTexts> TakeLangTexts();

// On the UI thread, as a worker is made for its run (its constructor): from its start to its end,
// the worker's thread reads the texts as they stand now.
void WorkerTakesLangTexts(QThread* worker);

// For a worker kept for one run after another (a page's port thread): the texts taken as a job was
// handed to it are the calling thread's while the scope lasts.
class TLangTextsScope {
 public:
  explicit TLangTextsScope(std::shared_ptr<const TLangTexts> texts);
  ~TLangTextsScope();
  TLangTextsScope(const TLangTextsScope&) = delete;
  TLangTextsScope& operator=(const TLangTextsScope&) = delete;

 private:
  std::shared_ptr<const TLangTexts> previous_;
};

// The seam's reader with its copier: copy gives a reader of the texts as they stand when it is
// called, which no later change reaches. A reader installed by SetLangTextSource alone is its own
// copy. Thread-safe.
void SetLangTextSource(LangTextFn source, std::function<LangTextFn()> copy);

// Told of every language text read off the UI thread by a thread that took no texts, with its key;
// the test runner fails the test on it. Returns the previous one. Thread-safe.
using OffThreadLangRead = std::function<void(const QString& key)>;
OffThreadLangRead SetOffThreadLangReadHook(OffThreadLangRead hook);

// For the readers (LangText, LangFileText, ReadLangString): the texts the calling thread took, else
// null; a read of key off the UI thread without them is told to the hook.
const TLangTexts* ThreadLangTexts(const QString& key);
// The seam's copy of its texts as they stand now (app/LangSeam.cpp).
LangTextFn CopyOfLangTextSource();
