// The ZPL tab's rows. The print width travels in dots on the text path only (a key-path read
// empties its edit); the prefixes are texts on both paths. A model of the edition's second list
// counts the items of a read and asks none of them.
#include "parameters/core/ZplRows.h"

#include "app/mdlFunction.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlTextCmd.h"

namespace {

using P = TItemPath;
using C = const TParamSnapshot&;

constexpr uint8_t kPrefixSize = 32;
const QString kZplOff = QStringLiteral("FTNNo_GetParaOfZpl_SupportStyle__02_IsN");

// The three prefixes: generation 1, X137 or the plug-in's grant.
TItemPath PrefixPath(C x) {
  return x.generation == 1 || x.InList(KeyFrameOnlyModels) || x.permission == 1 ? P::Key : P::Text;
}

TItemPath PrintWidthReadPath(C x) {
  return x.InList(NoLanguageWidthModels) ? P::None : PrefixPath(x);
}

TItemPath PrintWidthWritePath(C x) {
  return PrintWidthReadPath(x) == P::Text ? P::Text : P::None;
}

// A length the printer keeps in dots, shown in the page's unit; a reply that is no length fails.
void ReadWidth(TItemReader& r, const TParamRow& row, TItemPath path) {
  QObject* edit = UiRowControl(r.Surface(), row);
  if (path == P::Key) return r.SetEditText(edit, QString());
  QString reply;
  if (!r.GetText(row.text, reply)) return FailRow(r, row);
  try {
    r.SetEditText(edit, CcC(reply.trimmed(), r.Ctx().length));
  } catch (const EConvertError&) {
    FailRow(r, row);
  }
}

bool InSecondList(TParamSurface& s) {
  bool second = false;
  s.Ui([&] { second = gModelInSecondList == -1; });
  return second;
}

}  // namespace

const QList<TParamRow>& ZplRows() {
  static const QList<TParamRow> rows = {
      {.box = "chkRwFlag_ZplZPrintWidth", .label = "lblZPrintWidth", .control = "txtZPrintWidth",
       .text = kCmd_print_width, .codec = TItemCodec::Length, .read = PrintWidthReadPath, .write = PrintWidthWritePath,
       .writeAt = 1, .readItem = ReadWidth, .listAt = 27, .fileKey = "_ZPrintWidth", .fileAt = 16},
      {.box = "chkRwFlag_ZplZControlPrefix", .label = "lblZControlPrefix", .control = "txtZControlPrefix",
       .text = kCmd_control_prefix, .key = kKeyId_control_prefix, .textSize = kPrefixSize,
       .codec = TItemCodec::Chars, .untrimmed = true, .read = PrefixPath, .writeAt = 2,
       .listAt = 28, .fileKey = "_ZControlPrefix", .fileAt = 17},
      {.box = "chkRwFlag_ZplZFormatPrefix", .label = "lblZFormatPrefix", .control = "txtZFormatPrefix",
       .text = kCmd_format_prefix, .key = kKeyId_format_prefix, .textSize = kPrefixSize,
       .codec = TItemCodec::Chars, .untrimmed = true, .read = PrefixPath, .writeAt = 3,
       .listAt = 29, .fileKey = "_ZFormatPrefix", .fileAt = 18},
      {.box = "chkRwFlag_ZplZDelimiterChar", .label = "lblZDelimiterChar", .control = "txtZDelimiterChar",
       .text = kCmd_delimiter_char, .key = kKeyId_delimiter_char, .textSize = kPrefixSize,
       .codec = TItemCodec::Chars, .untrimmed = true, .read = PrefixPath, .writeAt = 4,
       .listAt = 30, .fileKey = "_ZDelimiterChar", .fileAt = 19},
      // The label top and the left position: the tab shows them with their boxes, but no read asks
      // them and no write sends them (what the user types there is named in the end message).
      {.box = "chkRwFlag_ZplZLabelTop", .label = "lblZLabelTop", .control = "txtZLabelTop",
       .readGate = [](C) { return false; }, .listAt = 31},
      {.box = "chkRwFlag_ZplZLeftPosition", .label = "lblZLeftPosition", .control = "txtZLeftPosition",
       .readGate = [](C) { return false; }, .listAt = 32},
  };
  return rows;
}

bool ReadZplParams(TItemReader& r) {
  const TParamSnapshot& x = r.Ctx();
  if (x.Ftn(kZplOff) || x.InList(FirstFamilyWithEmptyModels)) return true;
  QList<TParamRow> rows = ZplRows();
  if (InSecondList(r.Surface()))
    for (TParamRow& row : rows) row.read = NoPath;
  return ReadRows(r, rows, nullptr);
}

void WriteZplParams(TItemWriter& w) {
  const TParamSnapshot& x = w.Ctx();
  if (x.Ftn(kZplOff) || x.InList(FirstFamilyModels) || InSecondList(w.Surface())) {
    // Nothing of the tab goes out for these printers: what the user typed there is named.
    for (const TParamRow& row : ZplRows()) NameTypedRow(w, row);
    return;
  }
  WriteRows(w, ZplRows(), nullptr);
}
