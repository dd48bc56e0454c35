#pragma once
// The shared helper object: text replacing and splitting, URL form coding, little-endian packing,
// time helpers and the simple boxes (information, OK/Cancel question, input box, shell open).
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

class TGlobalFunc {
 public:
  TGlobalFunc();  // takes the window and button-face colours of the current palette

  QColor WindowColor;
  QColor ButtonFaceColor;

  // Appends the pieces of text (as SplitToStringList cuts them) without clearing the list.
  void SplitAppend(const QString& text, const QString& delimiter, QStringList& list) const;
  // The first occurrence, case-sensitive; an empty oldText changes nothing.
  QString ReplaceFirst(const QString& text, const QString& oldText, const QString& newText) const;
  // Every occurrence, ignoring case; an empty oldText changes nothing.
  QString ReplaceText(const QString& text, const QString& oldText, const QString& newText) const;
  // Form coding of the UTF-8 bytes; on an error the input comes back with the message in error.
  QString UrlEncodeUtf8(const QString& text, QString& error) const;
  QString UrlDecodeUtf8(const QString& text, QString& error) const;
  QString WideBufToStr(const char16_t* buffer) const;
  // The caller provides room for text.size() + 1 units.
  void StrToWideBuf(char16_t* buffer, const QString& text) const;
  QString BytesToStrNoZero(const QByteArray& bytes, int start, int count) const;
  void PutInt32LE(int32_t value, uint8_t* buffer, int position) const;
  void PutInt16LE(int16_t value, uint8_t* buffer, int position) const;
  QDateTime GetNow() const;
  // Adds the time zone's standard bias (no daylight part) to a local time; bias in minutes, UTC =
  // local + bias.
  QDateTime LocalToUtc(const QDateTime& local, int& bias) const;
  QString GetLocalAppData() const;

  void ShowInfo(const QString& text) const;
  bool Confirm(const QString& text) const;
  // The text typed, or the default when the box is cancelled.
  QString InputText(const QString& caption, const QString& prompt, const QString& defaultText) const;
  // Opens a file with its default program or an address in the browser; never through a shell.
  // False when the desktop found nothing to open it with.
  bool ShellOpen(const QString& fileOrAddress) const;
  // Read-only, painted in the button-face colour (line edits and text edits).
  void SetEditReadOnly(QWidget* edit) const;

  void SetByte(uint8_t& target, uint8_t value) const { target = value; }
  void SetByteOut(uint8_t& target, uint8_t value) const { target = value; }
  void SetInt(int& target, int value) const { target = value; }
  void AssignStr(QString& target, const QString& value) const { target = value; }
  void TraceText(const QString&) const {}
};

extern TGlobalFunc* gGlobalFunc;
void CreateGlobalFunc();  // when gGlobalFunc is empty
void FreeGlobalFunc();    // clears the global first, then frees
