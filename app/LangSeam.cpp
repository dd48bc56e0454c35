#include "app/LangSeam.h"

#include <mutex>

namespace {
std::mutex gLangLock;
LangTextFn gLangSource;
}  // namespace

void SetLangTextSource(LangTextFn source) {
  std::lock_guard<std::mutex> g(gLangLock);
  gLangSource = std::move(source);
}

QString LangText(const QString& key) {
  LangTextFn source;
  {
    std::lock_guard<std::mutex> g(gLangLock);
    source = gLangSource;
  }
  return source ? source(key) : QString();
}
