#pragma once
// Firmware versions compared by their numbers, not as texts: "V1.10" is newer than "V1.9", which a
// text comparison gets wrong. Used wherever the latest firmware is tested against a printer's own.
#include <QString>
#include <QStringList>

// The digit runs of the version in a firmware text, leading zeros dropped: the last blank-separated
// word that holds a digit, so that the model name in front of a version reply does not count
// ("hB8B V10.2.0" gives {"10", "2", "0"}). Empty when the text holds no digit.
QStringList FirmwareVersionNumbers(const QString& text);

// Negative, 0 or positive as a is older than, the same as or newer than b. The numbers are compared
// in order, a missing one counting as 0 ("1.2" equals "1.2.0"); numbers of any length are compared
// exactly. When either text holds no digit there is no number to compare, and the two texts are
// compared as they stand.
int CompareFirmwareVersions(const QString& a, const QString& b);

inline bool IsNewerFirmwareVersion(const QString& latest, const QString& current) {
  return CompareFirmwareVersions(latest, current) > 0;
}
