#pragma once
// Where the program's trace notes go: by default nowhere. A diagnostic build or a test installs a
// sink to see them; every text handed here has had its secrets masked by the one who traces.
#include <QString>
#include <functional>

using TraceSink = std::function<void(const QString& text)>;

// Installs sink (empty: back to none) and returns the one it replaces.
TraceSink SetTraceSink(TraceSink sink);
// Hands text to the installed sink, if any. Safe from any thread.
void TraceText(const QString& text);
