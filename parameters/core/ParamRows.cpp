// The walk over a group's rows: a read fetches each item on its path and shows it by its codec, a
// write takes each ticked item's value by its codec and sends it on its path.
#include "parameters/core/ParamRows.h"

#include <algorithm>
#include <exception>

#include "app/Redact.h"
#include "app/mdlGlobalVar.h"
#include "parameters/core/NetRows.h"
#include "parameters/core/ParamMessages.h"
#include "parameters/core/SerialBtTables.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

constexpr int kOctetParts = 4;
constexpr int kMacParts = 6;

// Zero tells callers that the row has a single control; FetchRow also takes the count as the
// number of bytes to ask for.
int PartCount(const TParamRow& row) {
  return row.codec == TItemCodec::Octets ? kOctetParts : row.codec == TItemCodec::Mac ? kMacParts : 0;
}

bool OctetsFirst(const TParamRow& row, const TParamSnapshot& x) {
  return row.octetsFirst && row.octetsFirst(x);
}

// The row's own function wins over the group's, and with neither the item goes as text. A row
// without one in a group that passes KeyOnGeneration1 takes the key path on generation 1 and the
// text path on the others.
TItemPath PathOf(TRowPath rowPath, TRowPath groupPath, const TParamSnapshot& x) {
  if (rowPath) return rowPath(x);
  return groupPath ? groupPath(x) : TItemPath::Text;
}

}  // namespace

// Clearing, writing and naming typed values all ask here whether a row is a combo. A new codec
// that chooses among items has to join this switch, or its rows are handled as edits unless they
// set the widget themselves.
TRowWidget RowWidget(const TParamRow& row) {
  if (row.widget != TRowWidget::ByCodec) return row.widget;
  switch (row.codec) {
    case TItemCodec::List:
    case TItemCodec::ComboNumber:
    case TItemCodec::ComboText:
    case TItemCodec::Choice:
    case TItemCodec::Table:
    case TItemCodec::Index:
      return TRowWidget::Combo;
    default:
      return TRowWidget::Edit;
  }
}

const char* RowShownBox(const TParamRow& row) {
  return row.shownBox ? row.shownBox : row.box;
}

int RowPartCount(const TParamRow& row) {
  return PartCount(row);
}

QObject* RowControl(TParamSurface& s, const TParamRow& row) {
  return row.control ? s.Control(QString::fromLatin1(row.control)) : nullptr;
}

QObject* RowLabel(TParamSurface& s, const TParamRow& row) {
  return row.label ? s.Control(QString::fromLatin1(row.label)) : nullptr;
}

// An Octets row with control "X" gives X1 to X4. An edit the page lacks stays in the list as a
// null pointer, so that place i still matches part i of the address; callers test each pointer
// before use.
QList<QObject*> RowParts(TParamSurface& s, const TParamRow& row) {
  QList<QObject*> parts;
  for (int i = 1; i <= PartCount(row) && row.control; ++i)
    parts << s.Control(QString::fromLatin1(row.control) + QString::number(i));
  return parts;
}

TItemPath KeyOnGeneration1(const TParamSnapshot& x) {
  return x.generation == 1 ? TItemPath::Key : TItemPath::Text;
}

TItemPath NoPath(const TParamSnapshot&) {
  return TItemPath::None;
}

// The pointer comes back through the captured reference, so this relies on Ui having run the
// callback before it returns. The same holds for the other helpers here that take a result out of
// Ui.
QObject* UiRowLabel(TParamSurface& s, const TParamRow& row) {
  QObject* o = nullptr;
  s.Ui([&] { o = RowLabel(s, row); });
  return o;
}

QObject* UiRowControl(TParamSurface& s, const TParamRow& row) {
  QObject* o = nullptr;
  s.Ui([&] { o = RowControl(s, row); });
  return o;
}

QString RowCaption(TParamSurface& s, const TParamRow& row) {
  QString caption;
  s.Ui([&] {
    if (QObject* label = RowLabel(s, row)) caption = s.Caption(label);
  });
  return caption;
}

QString RowControlText(TParamSurface& s, const TParamRow& row) {
  QString text;
  s.Ui([&] {
    if (QObject* control = RowControl(s, row)) text = s.Text(control);
  });
  return text;
}

void FailRowWrite(TItemWriter& w, const TParamRow& row) {
  w.Failed(ParamFailureLine(RowCaption(w.Surface(), row), QStringLiteral("_Err_WriteData")));
}

void ClearRow(TItemReader& r, const TParamRow& row) {
  TParamSurface& s = r.Surface();
  s.Ui([&] {
    QList<QObject*> edits = RowParts(s, row);
    QObject* control = RowControl(s, row);
    if (RowWidget(row) == TRowWidget::Combo) {
      if (!control) return;
      // RowValue recognises this -1 as no choice, so a later write leaves the row out instead of
      // sending the first item.
      s.SetIndex(control, -1);
      // What follows the control follows its want of a value too (the density range its language).
      if (row.follow) s.Follow(control);
      return;
    }
    // A row with one edit goes through the same loop as an address. The control may be null here;
    // the test in the loop covers it.
    if (edits.isEmpty()) edits << control;
    for (QObject* edit : edits) {
      if (!edit) continue;
      s.SetText(edit, QString());
      MarkUnread(edit, true);
      // The edit no longer holds what the user typed, and a mark left standing would make
      // NameTypedRow report the row.
      MarkTyped(edit, false);
    }
  });
}

void FailRow(TItemReader& r, const TParamRow& row) {
  r.Fail(UiRowLabel(r.Surface(), row));
  ClearRow(r, row);
}

bool RowShown(TParamSurface& s, const TParamRow& row) {
  bool shown = false;
  s.Ui([&] {
    QList<QObject*> controls = RowParts(s, row);
    if (controls.isEmpty()) controls << RowControl(s, row);
    // One shown edit is enough for a whole address to count as shown.
    for (QObject* c : controls) shown = shown || (c && s.Shown(c));
  });
  return shown;
}

void SkipRow(TItemWriter& w, const TParamRow& row) {
  if (RowShown(w.Surface(), row)) w.Skipped(RowCaption(w.Surface(), row));
}

void EmptyRow(TItemWriter& w, const TParamRow& row) {
  if (RowShown(w.Surface(), row)) w.Empty(RowCaption(w.Surface(), row));
}

void HoldRow(TItemWriter& w, const TParamRow& row, const QString& wanted) {
  if (RowShown(w.Surface(), row)) w.HeldBack(RowCaption(w.Surface(), row), wanted);
}

void NameTypedRow(TItemWriter& w, const TParamRow& row) {
  TParamSurface& s = w.Surface();
  bool typed = false;
  s.Ui([&] {
    QList<QObject*> edits = RowParts(s, row);
    // Only edits carry the typed mark asked for here, so a combo row leaves the list empty and is
    // not named.
    if (edits.isEmpty() && RowWidget(row) == TRowWidget::Edit) edits << RowControl(s, row);
    for (QObject* edit : edits) typed = typed || (edit && s.Shown(edit) && IsTyped(edit));
  });
  if (typed) w.NotTaken(RowCaption(s, row));
}

QString LabelCaption(TParamSurface& s, const char* label) {
  QString caption;
  s.Ui([&] {
    if (QObject* o = label ? s.Control(QString::fromLatin1(label)) : nullptr) caption = s.Caption(o);
  });
  return caption;
}

bool ComboUnchosen(TParamSurface& s, const char* combo) {
  bool unchosen = false;
  s.Ui([&] {
    QObject* o = s.Control(QString::fromLatin1(combo));
    unchosen = o && s.Count(o) > 0 && s.Index(o) < 0;
  });
  return unchosen;
}

// The name and the value fill the log line in one two-argument arg call, so a "%1" inside the
// value stays plain text. The line is logged before the result is judged, so a refused write
// leaves its trace as well.
void SendRowTraced(TItemWriter& w, const TParamRow& row, const QString& value, const char* action) {
  const int result = SetValTraced(row.text, value);
  // Masked before it is kept: the secret never reaches the log.
  if (w.Ctx().debug && gGlobalVar)
    gGlobalVar->WriteLog(RedactText(QStringLiteral("Action:%1,Step:After,Res:%2 setval %3 \"%4\"")
                                        .arg(QString::fromLatin1(action))
                                        .arg(result)
                                        .arg(QString::fromLatin1(row.text), value)));
  if (result != kCmdWritten) FailRowWrite(w, row);
}

// A legacyKey of 0 means there is none, and the row then keeps its ordinary key on those models
// too.
uint16_t RowKey(const TParamRow& row, const TParamSnapshot& x) {
  return row.legacyKey && x.InList(FirstFamilyWithEmptyModels) ? row.legacyKey : row.key;
}

QByteArray RowText(const TParamRow& row, const TParamSnapshot& x) {
  return row.textOf ? row.textOf(x) : row.text;
}

// ---- Reading ----

TItemReply FetchRow(TItemReader& r, const TParamRow& row, TItemPath path) {
  TItemReply out;
  // The branches go from the special to the general. Address and Chars rows must be caught before
  // the width tests, since a row that leaves width at its default of 1 would otherwise be read as
  // a single byte.
  if (path == TItemPath::Key && PartCount(row) > 0) {
    QByteArray bytes;
    out.ok = r.GetKeyBytes(RowKey(row, r.Ctx()), PartCount(row), bytes);
    // The text is built even when the read failed, so it means something only together with ok;
    // ShowRow tests ok first.
    out.text = row.codec == TItemCodec::Mac ? NetAddress::MacFromBytes(bytes)
                                            : NetAddress::FromKeyBytes(bytes, OctetsFirst(row, r.Ctx()));
  } else if (path == TItemPath::Key && row.codec == TItemCodec::Chars) {
    out.ok = r.GetKeyText(RowKey(row, r.Ctx()), row.textSize, out.text);
  } else if (path == TItemPath::Key && row.width == 4) {
    // A four-byte key is read as unsigned, whatever the row's isSigned says.
    uint32_t v = 0;
    out.ok = r.GetKey32(RowKey(row, r.Ctx()), v);
    out.text = QString::number(v);
  } else if (path == TItemPath::Key) {
    int v = 0;
    // A width other than 1 and 4 is read as two bytes, and only that read is told of isSigned.
    out.ok = row.width == 1 ? r.GetKey8(RowKey(row, r.Ctx()), v)
                            : r.GetKey16(RowKey(row, r.Ctx()), v, row.isSigned);
    out.text = QString::number(v);
  } else {
    const QByteArray name = RowText(row, r.Ctx());
    out.ok = row.plainText ? r.GetTextPlain(name, out.text) : r.GetText(name, out.text);
    if (!row.untrimmed) out.text = out.text.trimmed();
  }
  return out;
}

void ShowRow(TItemReader& r, const TParamRow& row, TItemPath path, const TItemReply& reply) {
  TParamSurface& s = r.Surface();
  QObject* control = nullptr;
  s.Ui([&] { control = RowControl(s, row); });
  const auto fail = [&] { FailRow(r, row); };
  if (!reply.ok) {
    if (row.quietFail)
      ClearRow(r, row);
    else
      fail();
    return;
  }
  int v = 0;
  // Parsed once for all codecs, but only the numeric cases look at the outcome; the text and list
  // cases work from the reply itself.
  const bool number = TItemReader::ToNumber(reply.text, v);
  switch (row.codec) {
    case TItemCodec::Text:
      // On the text path the reply is shown as it came. On the key path the case falls through to
      // Number, because a key reply has to be a number.
      if (path == TItemPath::Text) {
        r.SetEditText(control, reply.text);
        break;
      }
      [[fallthrough]];
    case TItemCodec::Number:
      if (!number) return fail();
      // Undoes the wrap that SendRow applies: 65526 is above 9999 and becomes 65526 - 65536 = -10,
      // while 9999 stays as it is. Key replies are left alone, since their sign is settled by the
      // key read.
      if (row.wraps && path == TItemPath::Text && v > kWrapNegativeFrom) v -= kWrap16;
      r.SetEditText(control, QString::number(v));
      break;
    case TItemCodec::Length:
      if (!number) return fail();
      r.SetEditText(control, CcC(QString::number(v), r.Ctx().length));
      break;
    case TItemCodec::List: {
      // The row holds a pointer to member, so row tables can name a list without having the
      // object; it is bound to gKotugiVar only here.
      QStringList* list = gKotugiVar && row.list ? &(gKotugiVar->*row.list) : nullptr;
      r.SelectByValue(control, list, reply.text, row.anyCase);
      break;
    }
    case TItemCodec::ComboNumber:
      if (!number) return fail();
      s.Ui([&] {
        // The number is formatted anew, so the items are compared with its plain decimal form and
        // not with the raw reply.
        if (!s.SelectText(control, QString::number(v), true)) s.SetIndex(control, 0);
      });
      break;
    case TItemCodec::ComboText:
      s.Ui([&] {
        if (!s.SelectText(control, reply.text, true)) s.SetIndex(control, 0);
      });
      break;
    case TItemCodec::Choice:
      s.Ui([&] {
        if (!s.SelectText(control, reply.text, true)) s.SetIndex(control, -1);
      });
      break;
    case TItemCodec::Table: {
      QString display;
      s.Ui([&] {
        if (row.tableOf)
          display = SerialTables::DisplayOf(row.tableOf(r.Ctx(), path), reply.text, path == TItemPath::Text);
      });
      // On the text path an empty display is no failure yet: the raw reply is tried as an item
      // text below.
      if (display.isEmpty() && path == TItemPath::Key) return fail();
      s.Ui([&] {
        // The display text chosen exactly; a word no entry holds is looked for among the items,
        // ignoring case; neither leaves no choice.
        const bool shown =
            display.isEmpty() ? s.SelectText(control, reply.text, true) : s.SelectText(control, display, false);
        if (!shown) s.SetIndex(control, -1);
      });
      break;
    }
    case TItemCodec::Chars:
      r.SetEditText(control, reply.text);
      break;
    case TItemCodec::Index:
      if (!number) return fail();
      // With three items, 0 to 2 are chosen, while 3 or -1 leaves no choice.
      s.Ui([&] { s.SetIndex(control, v >= 0 && v < s.Count(control) ? v : -1); });
      break;
    case TItemCodec::Octets:
    case TItemCodec::Mac: {
      // A reply of another shape empties the edits.
      const QString text = reply.text.trimmed();
      const QStringList parts = row.codec == TItemCodec::Mac ? NetAddress::SplitMac(text) : NetAddress::SplitIp(text);
      s.Ui([&] {
        const QList<QObject*> edits = RowParts(s, row);
        for (int i = 0; i < edits.size(); ++i) {
          if (!edits[i]) continue;
          s.SetText(edits[i], i < parts.size() ? parts[i] : QString());
          // The unread mark comes off even when the edit was just emptied, because the read itself
          // was answered.
          MarkUnread(edits[i], false);
          MarkTyped(edits[i], false);
        }
      });
      break;
    }
  }
  // The failing cases have left by return before this point. For a combo ClearRow has then made
  // the call itself, so it is not made twice.
  if (row.follow) s.Ui([&] { s.Follow(control); });
}

bool ReadRows(TItemReader& r, const QList<TParamRow>& rows, TRowPath groupPath) {
  const TParamSnapshot& x = r.Ctx();
  for (const TParamRow& row : rows) {
    // The order of these steps decides the count: a row closed by its gate leaves before Count, a
    // row without a path only after it.
    if (row.readGate && !row.readGate(x)) continue;
    // A stop is looked for between items, so an item already begun is finished first.
    if (r.Stopped()) return r.Result();
    r.Count();
    const TItemPath path = PathOf(row.read, groupPath, x);
    if (path == TItemPath::None) continue;
    if (row.readItem) {
      // The row's function takes over the whole item, so failure lines and clearing are up to it;
      // FailRow does both.
      row.readItem(r, row, path);
      continue;
    }
    const TItemReply reply = FetchRow(r, row, path);
    // A failed reply goes to ShowRow even when the row has its own show function, which therefore
    // only ever gets good replies.
    if (row.show && reply.ok) {
      row.show(r, row, path, reply.text);
      continue;
    }
    ShowRow(r, row, path, reply);
  }
  return r.Result();
}

// ---- Writing ----

bool RowValue(TItemWriter& w, const TParamRow& row, TItemPath path, QString& value) {
  TParamSurface& s = w.Surface();
  QString text;
  int index = -1;
  bool found = false;
  bool unchosen = false;
  bool present = false;
  QObject* label = nullptr;
  QStringList parts;
  // Everything the page holds for the row is taken in one Ui call, so the checks below work on a
  // single picture of the controls without going back to them.
  s.Ui([&] {
    label = RowLabel(s, row);
    for (QObject* edit : RowParts(s, row)) {
      parts << (edit ? s.Text(edit) : QString());
      present = present || edit;
    }
    QObject* control = RowControl(s, row);
    // The address edits are collected before this return, because an address row may have no
    // control under the bare name.
    if (!control) return;
    present = true;
    text = s.Text(control);
    index = s.Index(control);
    // A combo without items is not called unchosen, so it is not named as skipped. It goes on to
    // the switch, where Choice, ComboNumber and Index still send nothing because the index is
    // below 0.
    unchosen = s.Count(control) > 0 && index < 0;
    if (row.codec == TItemCodec::List && gKotugiVar && row.list) {
      int f = 0;
      value = gKotugiVar->FindNameByValue(text, &(gKotugiVar->*row.list), f);
      // A match is known only by f being 1. The List case returns this flag and does not judge by
      // the value.
      found = f == 1;
    }
    if (row.codec == TItemCodec::Table && row.tableOf)
      value = SerialTables::ValueOf(row.tableOf(w.Ctx(), path), text);
  });
  if (!present) return false;
  // A combo that shows no choice (none read, none picked) sends nothing, and the end message says
  // so: its first item would be a value nobody chose. An empty edit likewise: nothing came of its
  // read, or it was left empty.
  if (unchosen && RowWidget(row) == TRowWidget::Combo) {
    SkipRow(w, row);
    return false;
  }
  // Names the row in the end message and yields the false that the cases below return.
  const auto empty = [&] {
    EmptyRow(w, row);
    return false;
  };
  switch (row.codec) {
    case TItemCodec::Number:
      value = text.trimmed();
      return value.isEmpty() ? empty() : true;
    case TItemCodec::Text:
      if (text.trimmed().isEmpty()) return empty();
      // The key path turns the text into a number, so its blanks go. The text path keeps them,
      // though a text of nothing but blanks has already been treated as empty.
      value = path == TItemPath::Key ? text.trimmed() : text;
      return true;
    case TItemCodec::Length: {
      const QString shown = text.trimmed();
      if (shown.isEmpty()) return empty();
      try {
        value = BbB(shown, w.Ctx().length);
      } catch (const std::exception&) {
        // The exception ends here as a report on this item, so WriteRows can go on to the next
        // row.
        w.NotNumber(label);
        return false;
      }
      return !value.isEmpty();
    }
    case TItemCodec::List:
      return found;
    case TItemCodec::ComboNumber:
    case TItemCodec::Choice:
      value = text;
      return index >= 0;
    case TItemCodec::ComboText:
      value = text;
      return !value.isEmpty();
    case TItemCodec::Table:
      // A text that is not in the table sends nothing.
      return !value.isEmpty();
    case TItemCodec::Chars:
      value = text.trimmed();
      return value.isEmpty() ? empty() : true;
    case TItemCodec::Index:
      value = QString::number(index);
      return index >= 0;
    case TItemCodec::Octets:
    case TItemCodec::Mac:
      if (parts.isEmpty()) return false;
      for (QString& part : parts) {
        part = part.trimmed();
        // One empty part holds back the whole address: 192, 168, blank, 1 sends nothing. A part
        // whose edit the page lacks counts as empty too.
        if (part.isEmpty()) return empty();
      }
      // SendRow splits the value at these same separators for the key path, so the two have to
      // change together.
      value = parts.join(row.codec == TItemCodec::Mac ? QLatin1Char(':') : QLatin1Char('.'));
      return true;
  }
  return false;
}

void SendRow(TItemWriter& w, const TParamRow& row, TItemPath path, const QString& value) {
  QObject* label = nullptr;
  w.Surface().Ui([&] { label = RowLabel(w.Surface(), row); });
  if (path == TItemPath::Text) {
    if (!row.wraps) {
      w.SetText(label, RowText(row, w.Ctx()), value);
      return;
    }
    long long v = 0;
    // Without a number nothing is sent, and the wrap below never works on an unset value.
    if (!w.Number(label, value, v)) return;
    // -10 travels as 65526, and ShowRow turns it back on the next read. Zero and positive numbers
    // go unchanged.
    if (v < 0) v += kWrap16;
    w.SetText(label, RowText(row, w.Ctx()), QString::number(v));
    return;
  }
  // Whatever is not the text path is sent as a key from here on, so a caller must have dropped
  // TItemPath::None beforehand, as WriteRows does.
  const uint16_t key = RowKey(row, w.Ctx());
  // Texts and addresses leave before the Number call further down, which would have to take them
  // as a number.
  if (row.codec == TItemCodec::Chars) {
    w.SetKeyText(label, key, value, row.textSize);
    return;
  }
  if (row.codec == TItemCodec::Mac) {
    w.SetKeyBytes(label, key, NetAddress::MacToBytes(value.split(QLatin1Char(':'))));
    return;
  }
  if (row.codec == TItemCodec::Octets) {
    w.SetKeyBytes(label, key, NetAddress::ToKeyBytes(value.split(QLatin1Char('.')), OctetsFirst(row, w.Ctx())));
    return;
  }
  // The wide type has room for the full unsigned 32-bit range as well as for negative numbers. As
  // in FetchRow, isSigned matters only for a two-byte key.
  long long n = 0;
  if (!w.Number(label, value, n)) return;
  if (row.width == 4)
    w.SetKey32(label, key, n);
  else if (row.width == 1)
    w.SetKey8(label, key, n);
  else if (row.isSigned)
    w.SetKeyS16(label, key, n);
  else
    w.SetKey16(label, key, n);
}

void WriteRows(TItemWriter& w, const QList<TParamRow>& rows, TRowPath groupPath) {
  // Holds pointers into the caller's list, which stays unchanged for the whole walk. Rows that are
  // never written are named in this first pass, before anything is sent.
  QList<const TParamRow*> order;
  for (const TParamRow& row : rows) {
    if (row.writeAt > 0)
      order << &row;
    else
      NameTypedRow(w, row);
  }
  // Rows with the same writeAt keep their order in the list: places 2, 1, 2 go out as the second
  // row, then the first, then the third.
  std::stable_sort(order.begin(), order.end(),
                   [](const TParamRow* a, const TParamRow* b) { return a->writeAt < b->writeAt; });
  const TParamSnapshot& x = w.Ctx();
  for (const TParamRow* row : order) {
    // An unticked row is passed over without being named, even if the user typed into it. A row
    // without a box always goes on.
    if (row->box && !w.Ticked(QString::fromLatin1(row->box))) continue;
    // The path is looked for in the row's write function, then its read function, then the
    // group's, and is text if none is given.
    const TItemPath path = PathOf(row->write ? row->write : row->read, groupPath, x);
    if (path == TItemPath::None) {
      NameTypedRow(w, *row);
      continue;
    }
    // The condition first: an item that is not to go out is not named as left out either (the
    // condition names what it holds back for want of another item's value).
    if (row->sendIf && !row->sendIf(w, *row, path)) continue;
    // The row's function replaces both RowValue and SendRow, so naming an empty or unchosen item
    // is its own task.
    if (row->writeItem) {
      row->writeItem(w, *row, path);
      continue;
    }
    QString value;
    // RowValue has already named the row where the end message needs it, so false just means going
    // on to the next one.
    if (!RowValue(w, *row, path, value)) continue;
    SendRow(w, *row, path, value);
  }
}
