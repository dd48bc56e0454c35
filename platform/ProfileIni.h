#pragma once
// Windows profile-string behaviour over INI files: every call opens the file, acts on one key and
// releases it (a read remembers its answers only for the exact bytes the file held, so a hand edit
// is seen by the next read). Section and key names compare
// without regard to case; values are single texts (commas, braces and colons untouched) with the
// blanks around them trimmed. Writes replace one value in place or append it, keeping comments,
// order and the other keys. Files with a UTF-16LE or UTF-8 byte-order mark are Unicode, anything
// else is read in the ANSI code page; a rewritten file keeps the encoding it had.
#include <QString>
#include <QStringList>

namespace plat {

QString ReadProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& defaultValue = QString());
int ReadProfileInt(const QString& file, const QString& section, const QString& key, int defaultValue);
// Creates the file (UTF-8 with BOM) when missing. Returns false when the file cannot be written.
bool WriteProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value);
bool DeleteProfileKey(const QString& file, const QString& section, const QString& key);
bool EraseProfileSection(const QString& file, const QString& section);
QStringList ReadProfileSectionNames(const QString& file);
QStringList ReadProfileSectionKeys(const QString& file, const QString& section);
// "key=value" lines of one section, in file order.
QStringList ReadProfileSection(const QString& file, const QString& section);
bool ProfileSectionExists(const QString& file, const QString& section);
bool ProfileKeyExists(const QString& file, const QString& section, const QString& key);

}  // namespace plat
