#pragma once
// The one place that appends a line to the daily debug log. Both writers (TGlobalVar::WriteLog and
// WriteDebugLog) come through here, so that no append overlaps another: a process-wide lock orders
// the threads of this instance, the named log mutex orders the instances.
#include <QString>

namespace plat {
class NamedMutex;
}

namespace applog {

// "yyyy-mm-dd hh:nn:ss.zzz" of the local time now, ":" and the text.
QString StampedLine(const QString& text);
// Appends line + CR LF to file (created when missing) while holding both locks; crossInstance is
// opened on the log mutex's name first when it is not open. The log is best effort: a file that
// cannot be opened or written is skipped, never raised to the caller.
void AppendLine(const QString& file, const QString& line, plat::NamedMutex& crossInstance);
// Open and close a log mutex object while no append of this instance uses it.
void OpenMutex(plat::NamedMutex& crossInstance);
void CloseMutex(plat::NamedMutex& crossInstance);
// "logfile" + yyyymmdd + ".log" of today.
QString DailyLogName();

}  // namespace applog
