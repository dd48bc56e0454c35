#pragma once
#include <QString>
#include <functional>

namespace plat {

// The per-user local application-data folder: LOCALAPPDATA when set and not empty, else
// XDG_DATA_HOME, else ~/.local/share. No trailing separator. Read at each call.
QString LocalAppDataDir();
// Folder of the running program with a trailing "/".
QString ProgramDir();
// Creates the folder and missing parents owner-only (0700); true when it exists afterwards.
bool MakePrivateDir(const QString& path);

// The file an install leaves in the program folder (cmake/Install.cmake). A folder holding it is an
// installed program's, which takes none of the files the program writes, whoever runs it: root
// could write there whatever the mode bits say, and a package's folder holds the package's files.
inline constexpr const char* kInstalledMarkName = "installed.mark";
// The one rule for every file the program writes beside itself (settings, language choice,
// capture): whether fileName goes into the folder dir rather than into the per-user folder. Yes
// while dir is a folder without the install's mark that this process may create and change files
// in (isDirWritable, when set, answers that in place of the system, as tests do), and the file is
// missing or writable.
bool WritesBesideProgram(const QString& dir, const QString& fileName,
                         const std::function<bool(const QString& dir)>& isDirWritable = {});

}  // namespace plat
