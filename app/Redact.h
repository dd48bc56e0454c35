#pragma once
// Masks PINs, passwords and keys in a copy of a command, frame or text before it is logged or traced.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Setting names whose values are secrets: the Bluetooth PIN and the Wi-Fi key of the printer, and
// the usual words for passwords in texts of our own.
QStringList DefaultSecretNames();
// Key ids whose setkey values are secrets: the Bluetooth PIN (105), the Wi-Fi keys (123, 125; 125 is
// also the enterprise password) and the enterprise user name and domain (160, 161).
QList<int> DefaultSecretKeyIds();

inline const char* const kRedactedValue = "***";

// A copy with the value after every secret name replaced by "***", names compared without regard
// to case and as whole names ("wlan_key_require" is not "wlan_key"):
//   setval "bt_pwd" "1234"   ->  setval "bt_pwd" "***"
//   password=abc, pin: 1234  ->  password=***, pin: ***
QString RedactText(const QString& text, const QStringList& names = DefaultSecretNames());

// A copy of a frame for a log: text command bytes as RedactText masks them; a setkey frame of a
// secret key id keeps its 19-byte head and carries "***" in place of the value.
QByteArray RedactFrame(const QByteArray& frame, const QStringList& names = DefaultSecretNames(),
                       const QList<int>& secretKeyIds = DefaultSecretKeyIds());
