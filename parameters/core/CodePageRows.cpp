// The code page's row: the reply found among the combo's items by the form of the model, and the
// chosen item's text turned back into what the printer takes.
#include "parameters/core/CodePageRows.h"

#include "parameters/core/ParamMessages.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

using P = TItemPath;

// A table line's value (before the first "=") and display text (after it); a line without "="
// has neither, as the session store reads its lists.
struct TTableLine {
  QString value;
  QString display;
};

TTableLine SplitLine(const QString& line) {
  const int eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return {};
  return {line.left(eq), line.mid(eq + 1)};
}

// The code page an item names: the second field of the colon form, the text between the first "("
// and the last ")" of the legacy form.
QString NamedIn(TCodePageForm form, const QString& item) {
  if (form == TCodePageForm::Colon) return item.section(QLatin1Char(':'), 1, 1).trimmed();
  const int open = item.indexOf(QLatin1Char('('));
  const int close = item.lastIndexOf(QLatin1Char(')'));
  return open >= 0 && close > open ? item.mid(open + 1, close - open - 1) : QString();
}

// The caption is a read-only edit: its text names the item in failure lines and notes.
QString Caption(TParamSurface& s) {
  QString caption;
  s.Ui([&] {
    if (QObject* label = RowLabel(s, CodePageRow())) caption = s.Text(label);
  });
  return caption;
}

}  // namespace

const TParamRow& CodePageRow() {
  static const TParamRow row = {.label = "edtlbl_Codepage",
                                .control = "cmbCodepage",
                                .widget = TRowWidget::Combo,
                                .text = kCmd_code_page,
                                .key = kKeyId_code_page,
                                .width = 2,
                                .codec = TItemCodec::Choice,
                                .read = CodePagePath};
  return row;
}

TItemPath CodePagePath(const TParamSnapshot& x) {
  const bool byKey = x.generation == 1 || x.InList(KeyFrameOnlyModels) || x.permission == 1;
  return byKey && !x.InList(FirstFamilyWithEmptyModels) ? P::Key : P::Text;
}

TCodePageForm CodePageForm(const TParamSnapshot& x) {
  if (CodePagePath(x) == P::Key) return TCodePageForm::Table;
  if (x.InList(CodePageColonModels)) return TCodePageForm::Colon;
  if (x.InList(FirstFamilyWithEmptyModels)) return TCodePageForm::Legacy;
  return TCodePageForm::Table;
}

int CodePageItem(TCodePageForm form, const QStringList& items, const QStringList& table,
                 const QString& reply) {
  if (form == TCodePageForm::Table) {
    for (const QString& line : table) {
      const TTableLine entry = SplitLine(line);
      if (entry.value == reply) return int(items.indexOf(entry.display));
    }
    return -1;
  }
  for (int i = 0; i < items.size(); ++i) {
    const QString name = NamedIn(form, items.at(i));
    if (!name.isEmpty() && name.compare(reply, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

bool CodePageValue(TCodePageForm form, const QString& item, const QStringList& table, QString& value) {
  switch (form) {
    case TCodePageForm::Table:
      for (const QString& line : table) {
        const TTableLine entry = SplitLine(line);
        if (entry.display == item) {
          value = entry.value;
          return true;
        }
      }
      return false;
    case TCodePageForm::Colon:
      value = NamedIn(form, item);
      return !value.isEmpty();
    case TCodePageForm::Legacy: {
      // The item ends in its ")": what stands between it and the first "(".
      const int open = item.indexOf(QLatin1Char('('));
      if (open < 0 || item.size() <= open + 1) return false;
      value = item.mid(open + 1, item.size() - open - 2);
      return true;
    }
  }
  return false;
}

bool ReadCodePageRow(TItemReader& r, const TCodePageChoice& choice) {
  if (!choice.readable) return true;
  const TParamRow& row = CodePageRow();
  const TParamSnapshot& x = r.Ctx();
  r.Count();
  const TItemPath path = CodePagePath(x);
  const TItemReply reply = FetchRow(r, row, path);
  if (!reply.ok) {
    r.Fail(Caption(r.Surface()));
    ClearRow(r, row);
    return false;
  }
  const int item = CodePageItem(CodePageForm(x), choice.items, choice.table, reply.text);
  TParamSurface& s = r.Surface();
  s.Ui([&] {
    if (QObject* combo = RowControl(s, row)) s.SetIndex(combo, item);
  });
  return true;
}

void WriteCodePageRow(TItemWriter& w, const TCodePageChoice& choice) {
  if (!choice.writable || !gKotugiVar) return;
  const TParamRow& row = CodePageRow();
  TParamSurface& s = w.Surface();
  bool present = false;
  bool unchosen = false;
  QString text;
  s.Ui([&] {
    QObject* combo = RowControl(s, row);
    if (!combo) return;
    present = true;
    unchosen = s.Count(combo) > 0 && s.Index(combo) < 0;
    text = s.Text(combo);
  });
  if (!present) return;
  const QString caption = Caption(s);
  if (unchosen) {
    w.Skipped(caption);
    return;
  }
  const TParamSnapshot& x = w.Ctx();
  const TCodePageForm form = CodePageForm(x);
  QString value;
  if (!CodePageValue(form, text, choice.table, value)) return;
  bool sent = false;
  if (CodePagePath(x) == P::Key) {
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber) return;
    uint8_t ok = 0;
    sent = number >= 0 && number <= 65535 &&
           SetKeyWord(kKeyTypeWord, ok, false, x.access, row.key, number) == 0 && ok == 1;
  } else {
    // The table's values go lower-cased; the names the items hold go as they are.
    const QByteArray name = RowText(row, x);
    sent = (form == TCodePageForm::Table ? SetValLower(name, value) : SetVal(name, value)) == kCmdWritten;
  }
  if (!sent) w.Failed(ParamFailureLine(caption, QStringLiteral("_Err_WriteData")));
}
