#pragma once
// The item pattern of the parameter page.
//
// Every parameter item is read or written either on the text path ("getval"/"setval" with its
// quoted name) or on the key path (a getkey/setkey frame with its key id and width). A read item
// adds 1 to gReadAllProgress when it starts; a failed read adds its label's caption and the
// "_Err_ReadData" text to gReadErrors and the group goes on. A written item goes out only when its
// write-enable box is ticked; a send that fails, or a value that does not fit its key's width,
// is kept as a failure line and the write-all shows them all at its end instead of its success.
//
// A reader or writer works from any thread: every control access goes through the surface's Ui,
// so the same group runs in the read-all worker and in a per-tab read on the UI thread. Controls
// are handed in as the page's objects (a label, an edit, a combo) or found by their names.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

#include "parameters/core/ParamSnapshot.h"
#include "parameters/core/ParamSurface.h"

class QObject;
class QThread;

// An edit whose text came neither from a read of the printer nor from the user's typing (none was
// made, or the last one failed). Where an empty text is itself a value (the Wi-Fi key), such an
// edit sends nothing. The page's edits start so; a read that shows a value, or a key the user
// types, clears it.
inline constexpr const char* kUnreadProperty = "gemUnread";
bool IsUnread(const QObject* edit);
void MarkUnread(QObject* edit, bool unread);
// An edit the user typed into since the last read showed it: where no write sends the item, the
// end message says so rather than drop the typed value without a word.
inline constexpr const char* kTypedProperty = "gemTyped";
bool IsTyped(const QObject* edit);
void MarkTyped(QObject* edit, bool typed);

// The failure text of the running read: one line per failed item. Only the thread that runs the
// read touches it (the read-all worker, or the UI thread for a per-tab read).
extern QString gReadErrors;

// Reads the items of one group. Thread-neutral: controls only through the surface's Ui.
class TItemReader {
 public:
  TItemReader(TParamSurface& surface, const TParamSnapshot& context, QThread* worker);

  const TParamSnapshot& Ctx() const { return ctx_; }
  TParamSurface& Surface() const { return surface_; }
  // True once the worker was asked to stop: the remaining items are skipped.
  bool Stopped() const;
  void Count();
  // Appends the failure line of the item's label and clears the group's result.
  void Fail(const QObject* label);
  // The same for an item named by a caption of its own.
  void Fail(const QString& caption);
  bool Result() const { return result_; }
  // A detail of the failure a group may add (shown in debug mode for the groups that allow it).
  void SetDetail(const QString& detail) { detail_ = detail; }
  QString Detail() const { return detail_; }
  // Lines a group keeps for a box of its own at its end (taken, and so emptied, by TakeNotes).
  void Note(const QString& line) { notes_ += line; }
  QString TakeNotes() { return std::exchange(notes_, QString()); }

  // Text path: getval with the item's name; false when the reply is missing (empty and no byte).
  // Every text read drops one final CR LF (or LF) of the reply: the printer's line end.
  bool GetText(const QByteArray& name, QString& reply);
  // The plain getval sender: false when the reply is empty.
  bool GetTextPlain(const QByteArray& name, QString& reply);
  // The reply's bytes as well (all but the last, the printer's closing byte), for a value kept in
  // the code page's bytes; false when nothing came.
  bool GetTextRaw(const QByteArray& name, QByteArray& raw, QString& reply);
  // Key path: false when fewer bytes than the width arrived.
  bool GetKey8(uint16_t key, int& value);
  bool GetKey16(uint16_t key, int& value, bool isSigned);
  bool GetKey32(uint16_t key, uint32_t& value);
  // A key text: false when not one byte came.
  bool GetKeyText(uint16_t key, uint8_t size, QString& text);
  // Key path of a byte string: false unless all `length` bytes arrived.
  bool GetKeyBytes(uint16_t key, int length, QByteArray& bytes);

  // A decimal reply (blanks and a line end around it dropped); false when it is not a number.
  static bool ToNumber(const QString& reply, int& value);

  // Shows a printer value in a combo through its value list: the display text of the value is
  // selected; a value not in the list selects nothing (no failure).
  void SelectByValue(QObject* combo, const QStringList* list, const QString& value, bool caseBlind = false);
  void SetEditText(QObject* edit, const QString& text);

 private:
  TParamSurface& surface_;
  TParamSnapshot ctx_;
  QThread* worker_;
  bool result_ = true;
  QString detail_;
  QString notes_;
};

// Writes the items of one group and keeps the failures.
class TItemWriter {
 public:
  TItemWriter(TParamSurface& surface, const TParamSnapshot& context);

  const TParamSnapshot& Ctx() const { return ctx_; }
  TParamSurface& Surface() const { return surface_; }

  // The write-enable box of that name is ticked.
  bool Ticked(const QString& box);
  // setval, the value lower-cased unless sent as it is.
  void SetText(const QObject* label, const QByteArray& name, const QString& value, bool lowerCase = true);
  // setkey of a number: refused (with a failure line) when the value does not fit the width.
  void SetKey8(const QObject* label, uint16_t key, long long value);
  void SetKey16(const QObject* label, uint16_t key, long long value);
  void SetKeyS16(const QObject* label, uint16_t key, long long value);
  // setkey of four bytes: the printer takes the number as it is.
  void SetKey32(const QObject* label, uint16_t key, long long value);
  void SetKeyText(const QObject* label, uint16_t key, const QString& text, uint8_t size);
  void SetKeyBytes(const QObject* label, uint16_t key, const QByteArray& bytes);
  // A text that must be a whole number for a key: false (and a failure line) when it is not.
  bool Number(const QObject* label, const QString& text, long long& value);
  // The failure line of a text that is not a number of the kind the item takes.
  void NotNumber(const QObject* label);
  // A "do" of the key layer (the port stays as it is): unlock, save.
  void Do(const QString& what, const QByteArray& name);
  void Failed(const QString& line) { failures_ += line; }
  // An item left out because its combo holds no choice (none was read, none picked, or the printer's
  // reply matched no item): the printer keeps its own setting, and the end message names the item.
  void Skipped(const QObject* label);
  void Skipped(const QString& caption);
  // The same for an item whose edit is empty (nothing came of its read, or it was left empty).
  void Empty(const QObject* label);
  void Empty(const QString& caption);
  // An item held back because the item it goes with has no value: the end message names both.
  void HeldBack(const QObject* label, const QString& wanted);
  void HeldBack(const QString& caption, const QString& wanted);
  // The same for a value the user typed that no write of the page sends (for this model).
  void NotTaken(const QString& caption);
  // A line of its own for the end message, about an item not sent (shown with success too).
  void Note(const QString& line) { skips_ += line + QStringLiteral("\r\n"); }

  QString Failures() const { return failures_; }
  QString Skips() const { return skips_; }
  bool Ok() const { return failures_.isEmpty(); }

 private:
  QString Caption(const QObject* label);
  void KeyNumber(const QObject* label, uint16_t key, long long value, long long lo, long long hi, int width);

  TParamSurface& surface_;
  TParamSnapshot ctx_;
  QString failures_;
  QString skips_;
};
