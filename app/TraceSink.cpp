#include "app/TraceSink.h"

#include <mutex>

namespace {
std::mutex gTraceMutex;
TraceSink gTraceSink;
}  // namespace

TraceSink SetTraceSink(TraceSink sink) {
  std::lock_guard<std::mutex> lock(gTraceMutex);
  std::swap(gTraceSink, sink);
  return sink;
}

void TraceText(const QString& text) {
  TraceSink sink;
  {
    std::lock_guard<std::mutex> lock(gTraceMutex);
    sink = gTraceSink;
  }
  if (sink) sink(text);
}
