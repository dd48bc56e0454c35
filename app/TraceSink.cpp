/*
 * Keeps the sink in one shared slot and calls it through a local copy, which a swap meanwhile does
 * not replace.
 */
#include "app/TraceSink.h"

#include "platform/blocking/HookSlot.h"

namespace {
plat::THookSlot<TraceSink> gTraceSink;
}  // namespace

TraceSink SetTraceSink(TraceSink sink) {
  return gTraceSink.Swap(std::move(sink));
}

void TraceText(const QString& text) {
  const TraceSink sink = gTraceSink.Get();
  if (sink) sink(text);
}
