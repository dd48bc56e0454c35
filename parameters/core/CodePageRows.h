#pragma once
// The code page of the other-settings tab (tabOtherA) as a row. What the model and language now
// applied allow is the window's: whether the item is read and written, its table of code pages,
// and the combo's items, which show the table's display texts or, on some models, name the code
// page themselves.
#include <QString>
#include <QStringList>

#include "parameters/core/ParamRows.h"

// How the printer names its code page and how the combo's items show it.
enum class TCodePageForm {
  Table,   // a value of the window's table, a number on the key path; the items are its displays
  Colon,   // items "number : name : constant"; the printer names the code page by the name
  Legacy,  // items "name(code)"; the printer names it by the code, in any case
};

// The window's side of the item, taken on the UI thread when the group starts.
struct TCodePageChoice {
  bool readable = false;
  bool writable = false;
  QStringList table;  // "value=display" lines
  QStringList items;  // the combo's item texts, in order
};

// The item: caption (a read-only edit), combo, text name, key id and width. It has no write-enable
// box: it is written whenever the window allows it.
const TParamRow& CodePageRow();

// The key path on generation 1, X137 and the plug-in's grant, except on the legacy models, which
// always name their code page in text.
TItemPath CodePagePath(const TParamSnapshot& x);
TCodePageForm CodePageForm(const TParamSnapshot& x);

// The combo item that shows the printer's reply; -1 where none does.
int CodePageItem(TCodePageForm form, const QStringList& items, const QStringList& table,
                 const QString& reply);
// The value the printer takes for an item's text; false: nothing is sent.
bool CodePageValue(TCodePageForm form, const QString& item, const QStringList& table, QString& value);

// A read that is not allowed is no item (uncounted, no failure). A reply that is no item leaves
// the combo without a choice, so that a write does not send another code page in its place.
bool ReadCodePageRow(TItemReader& r, const TCodePageChoice& choice);
// A combo without a choice is left out of the write, and the end message names it.
void WriteCodePageRow(TItemWriter& w, const TCodePageChoice& choice);
