#pragma once
// Parameter items as rows: each item of a group is described once, with everything both of its
// paths need (write-enable box, label, text-command name, key id and width, control, value list,
// how a reply is shown and how the control's value is sent). ReadRows and WriteRows walk a group's
// rows; a row with a way of its own names the functions that do it, and they use the same pieces.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "parameters/core/ParamItems.h"

class TKotugiVar;

// The path an item takes for the model of the operation: none (a read still counts it), a
// "getval"/"setval" with its name, or a key frame.
enum class TItemPath { None, Text, Key };

// How a reply is shown in the item's control and how the control's value goes to the printer. A
// read that brings no value leaves a combo without a choice and an edit empty; a write sends nothing
// for a combo without a choice or an empty edit, and the end message names the item.
enum class TItemCodec {
  Number,       // a whole number in an edit; an empty edit sends nothing
  Length,       // dots on the wire, the page's length unit in the edit
  Text,         // on the text path the edit's text as it is; on the key path a number
  List,         // a combo through its value list; a choice not in the list sends nothing
  ComboNumber,  // a combo of numbers: a reply not among them shows the first item
  ComboText,    // a combo whose item texts are the values: a reply not among them shows the first
  // A combo whose item texts are the printer's values, chosen ignoring case: a reply not among
  // them leaves no choice, so that a write sends no other value in its place.
  Choice,
  // A combo through the row's table for the path ("value=display" lines), a reply not in it
  // leaving no choice as Choice; on the key path a number not in the table is a failed read.
  Table,
  // An address in four edits (<control>1 to <control>4): "a.b.c.d" on the text path, four bytes on
  // the key path in the row's octet order; an edit left empty sends nothing.
  Octets,
  // A MAC address in six edits (<control>1 to <control>6): "AA:BB:CC:DD:EE:FF" on the text path,
  // six bytes on the key path.
  Mac,
  // A combo whose item index is the value: a number past its items leaves no choice.
  Index,
  // A text on both paths (on the key path a text frame of `textSize` bytes), sent trimmed; an empty
  // edit sends nothing.
  Chars,
};

// The control a row shows its value in.
enum class TRowWidget {
  ByCodec,  // an edit, or a combo for the codecs that choose among items
  Edit,
  Combo,
};

// "row_offset" and its kin travel as an unsigned 16-bit number: above 9999 it is a negative one.
inline constexpr int kWrap16 = 65536;
inline constexpr int kWrapNegativeFrom = 9999;

struct TParamRow;
using TRowPath = TItemPath (*)(const TParamSnapshot&);
using TRowGate = bool (*)(const TParamSnapshot&);

struct TParamRow {
  const char* box = nullptr;      // write-enable box; nullptr: written whenever its path allows
  const char* label = nullptr;    // its caption names the item in failure lines
  const char* control = nullptr;  // the edit or combo
  // The box the page shows on the row, where it is not the write box (another item's, or none).
  const char* shownBox = nullptr;
  TRowWidget widget = TRowWidget::ByCodec;
  QByteArray text{};              // getval/setval name
  uint16_t key = 0;               // key id
  uint16_t legacyKey = 0;         // the key id on the legacy models, when another
  uint16_t apKey = 0;             // the key id of the access-point half, where the work mode picks it
  int width = 1;                  // key bytes: 1, 2 or 4
  uint8_t textSize = 0;           // a Chars row's key text frame size
  bool isSigned = false;          // a 2-byte key that holds negative numbers
  TItemCodec codec = TItemCodec::Number;
  QStringList TKotugiVar::*list = nullptr;  // the value list of a List combo
  bool plainText = false;   // read with the plain getval sender (an empty reply fails)
  bool wraps = false;       // on the text path a negative number travels as its unsigned 16 bits
  bool follow = false;      // a read (value or none) sets the control off as a pick of the user would
  bool anyCase = false;     // a List reply is found in the value list ignoring case
  // A failed read is no failure line; the control is emptied all the same, as after any failed read.
  bool quietFail = false;
  bool untrimmed = false;   // a text reply is shown with its blanks
  TRowGate octetsFirst = nullptr;  // an Octets row's key bytes first octet first (nullptr: last first)
  TRowGate readGate = nullptr;  // false: a read leaves the item out, uncounted
  TRowPath read = nullptr;      // the path of a read (nullptr: the group's)
  TRowPath write = nullptr;     // the path of a write (nullptr: the read's)
  QByteArray (*textOf)(const TParamSnapshot&) = nullptr;  // a name that depends on the model
  int writeAt = 0;  // place in the group's write order (0: never written)
  QStringList (*tableOf)(const TParamSnapshot&, TItemPath) = nullptr;  // a Table row's table
  // A row's own ways, where the pattern does not fit: showing a reply, a whole read, a whole
  // write, and a condition asked before the value (false: nothing is sent; the condition names the
  // item itself when it holds it back for want of another's value).
  void (*show)(TItemReader&, const TParamRow&, TItemPath, const QString& reply) = nullptr;
  void (*readItem)(TItemReader&, const TParamRow&, TItemPath) = nullptr;
  void (*writeItem)(TItemWriter&, const TParamRow&, TItemPath) = nullptr;
  bool (*sendIf)(TItemWriter&, const TParamRow&, TItemPath) = nullptr;
  // Where the item stands in the page's other lists (PageLists.h): the place of the box it shows
  // in the write-enable list (1 to 65; 0: not there), and its key in parameter files and model
  // defaults (nullptr: none; an address's four edits take it with 1 to 4 appended) with that key's
  // place among the defaults' keys (1 to 68; an address takes four places from it).
  int listAt = 0;
  const char* fileKey = nullptr;
  int fileAt = 0;
};

// Key frames on generation 1, the text path otherwise: the read path of the serial and DPL rows.
TItemPath KeyOnGeneration1(const TParamSnapshot& x);
// No path at all: a read counts the item and asks nothing (the rows of a model of the edition's
// second list).
TItemPath NoPath(const TParamSnapshot& x);

// Reads the rows in their order; groupPath is the path of the rows without their own. True when
// every item read.
bool ReadRows(TItemReader& r, const QList<TParamRow>& rows, TRowPath groupPath);
// Writes the rows whose box is ticked, in their write order; names what the user typed into a row
// that it does not send.
void WriteRows(TItemWriter& w, const QList<TParamRow>& rows, TRowPath groupPath);

// ---- The pieces, for the rows' own ways ----

struct TItemReply {
  bool ok = false;
  QString text;  // the number of a key frame, or the trimmed text reply
};

// The row's control kind: Edit or Combo.
TRowWidget RowWidget(const TParamRow& row);
// The box shown on the row: its shown box, else its write box (nullptr: none).
const char* RowShownBox(const TParamRow& row);
// The number of edits of an Octets or Mac row (0 for another).
int RowPartCount(const TParamRow& row);

// The control and label of a row (nullptr where the page has none).
QObject* RowControl(TParamSurface& s, const TParamRow& row);
QObject* RowLabel(TParamSurface& s, const TParamRow& row);
// The edits of an Octets or Mac row, in order (nullptr where the page has none); none for another.
QList<QObject*> RowParts(TParamSurface& s, const TParamRow& row);
// The same control and label, looked up on the UI thread (for a row's own ways, which run off it).
QObject* UiRowLabel(TParamSurface& s, const TParamRow& row);
QObject* UiRowControl(TParamSurface& s, const TParamRow& row);
// The label's caption and the control's text, taken on the UI thread (empty where there is none).
QString RowCaption(TParamSurface& s, const TParamRow& row);
QString RowControlText(TParamSurface& s, const TParamRow& row);
// The failure line of a row whose write the printer refused.
void FailRowWrite(TItemWriter& w, const TParamRow& row);
// A read that brought no value: a combo shows no choice, an edit (every edit of an address) is
// emptied and marked unread. No earlier printer's value stays shown to be written back.
void ClearRow(TItemReader& r, const TParamRow& row);
// The read failed: its failure line, and the control cleared.
void FailRow(TItemReader& r, const TParamRow& row);
// Whether the row's control is shown on its tab: only what the page shows is named as not written.
bool RowShown(TParamSurface& s, const TParamRow& row);
// An item not sent for want of a value, named in the end message where the page shows it: an
// unchosen combo, an empty edit, or an item that goes only with another (`wanted`, that one's
// caption) which has none.
void SkipRow(TItemWriter& w, const TParamRow& row);
void EmptyRow(TItemWriter& w, const TParamRow& row);
void HoldRow(TItemWriter& w, const TParamRow& row, const QString& wanted);
// A row this write does not send (none of the page's writes does, or not for this model): a value
// the user typed into it is named in the end message, not dropped without a word.
void NameTypedRow(TItemWriter& w, const TParamRow& row);
// The caption of the label of that name (empty where there is none).
QString LabelCaption(TParamSurface& s, const char* label);
// Whether the combo of that name holds no choice while it has items to choose from.
bool ComboUnchosen(TParamSurface& s, const char* combo);
// A setval of a row that holds a secret, traced for the debug log under the action's name with the
// secret masked; a refusal is the row's failure line.
void SendRowTraced(TItemWriter& w, const TParamRow& row, const QString& value, const char* action);
uint16_t RowKey(const TParamRow& row, const TParamSnapshot& x);
QByteArray RowText(const TParamRow& row, const TParamSnapshot& x);
// The item's value from the printer on the path, with its width.
TItemReply FetchRow(TItemReader& r, const TParamRow& row, TItemPath path);
// The reply shown in the row's control by its codec (a failure line when it cannot be).
void ShowRow(TItemReader& r, const TParamRow& row, TItemPath path, const TItemReply& reply);
// The control's value as the printer takes it; false: nothing to send.
bool RowValue(TItemWriter& w, const TParamRow& row, TItemPath path, QString& value);
// Sends a value on the path: setval, or a key frame of the row's width.
void SendRow(TItemWriter& w, const TParamRow& row, TItemPath path, const QString& value);
