#pragma once
// The environment-block download of the firmware page: the 64 KiB block from "env.txt" beside the
// program and the typed value, sent by the type-1 exchange over the device command channel, on the
// UI thread (its waits are at most 100 + 100 + 5 x 1000 ms).
//
// Every end after the open closes the channel's port, and every end says what happened: a missing
// go-ahead or an unsent request is a failure like a missing result.
#include <QByteArray>
#include <QString>

class QWidget;

// BuildEnvImage: the block from the file and the value (bytes as sent). False, with the error
// text, when the file is missing, unreadable, or too long together with the value.
bool BuildEnvImage(const QString& envPath, const QByteArray& value, QByteArray& block, QString& errorText,
                   bool showErrors);

// btnEnvVarClick: envPath is "env.txt" in the program folder, value the edit's text; window and
// button show the hourglass meanwhile.
void DownloadEnvironmentBlock(const QString& envPath, const QString& value, QWidget* window, QWidget* button);
