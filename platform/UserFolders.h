#pragma once
#include <QString>

namespace plat {

// The per-user local application-data folder: LOCALAPPDATA when set and not empty, else
// XDG_DATA_HOME, else ~/.local/share. No trailing separator. Read at each call.
QString LocalAppDataDir();
// Folder of the running program with a trailing "/".
QString ProgramDir();
// Creates the folder and missing parents owner-only (0700); true when it exists afterwards.
bool MakePrivateDir(const QString& path);

}  // namespace plat
