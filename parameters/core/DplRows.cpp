// The DPL rows. A read takes the key path on generation 1 and the text path otherwise; a write takes
// the key path also for X137 and the plug-in's grant, where the label width is not sent. The row
// offset of some models travels as its unsigned 16 bits on the text path.
#include "parameters/core/DplRows.h"

#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "parameters/core/LengthUnits.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

using P = TItemPath;
using C = const TParamSnapshot&;

TItemPath DplWritePath(C x) {
  return x.generation == 1 || x.InList(KeyFrameOnlyModels) || x.permission == 1 ? P::Key : P::Text;
}

TItemPath LabelWidthReadPath(C x) {
  return x.InList(NoLanguageWidthModels) ? P::None : KeyOnGeneration1(x);
}

// The label width has no key: where the items go by key it is not sent.
TItemPath LabelWidthWritePath(C x) {
  return x.InList(NoLanguageWidthModels) || DplWritePath(x) == P::Key ? P::None : P::Text;
}

// The name of the item in the debug log.
QString LogName(const TParamRow& row) {
  const QByteArray name = row.text;
  if (name == kCmd_label_width) return QStringLiteral("[纸张宽度]");
  if (name == kCmd_control_codes) return QStringLiteral("[控制符号]");
  if (name == kCmd_column_offset) return QStringLiteral("[栏偏移量]");
  return QStringLiteral("[行偏移量]");
}

void Log(C x, const QString& text) {
  if (x.debug) WriteDebugLog(text);
}

// The reply shown in the row's control; false when it cannot be.
bool Show(TItemReader& r, const TParamRow& row, QObject* control, const TItemReply& reply) {
  if (!reply.ok) return false;
  if (row.codec == TItemCodec::List) {
    r.SelectByValue(control, gKotugiVar && row.list ? &(gKotugiVar->*row.list) : nullptr, reply.text);
    return true;
  }
  int dots = 0;
  if (!TItemReader::ToNumber(reply.text, dots)) return false;
  if (row.wraps && dots > kWrapNegativeFrom) dots -= kWrap16;
  try {
    r.SetEditText(control, CcC(QString::number(dots), r.Ctx().length));
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace

const QList<TDplCodeSet>& DplCodeSets() {
  static const QList<TDplCodeSet> sets = {
      {"standard", 0x01, 0x02, 0x0D, 0x1B, u'^'},
      {"alternate", u'^', u'~', 0x0D, 0x1B, u'@'},
      {"alternate-2", u'^', u'~', u'|', 0x1B, u'@'},
  };
  return sets;
}

const TDplCodeSet* FindDplCodeSet(const QString& name) {
  for (const TDplCodeSet& set : DplCodeSets())
    if (name == QLatin1String(set.name)) return &set;
  return nullptr;
}

const TDplCodeSet* DplCodeSetOfNumber(int number) {
  const QList<TDplCodeSet>& sets = DplCodeSets();
  return number >= 0 && number < sets.size() ? &sets[number] : nullptr;
}

QList<TParamRow> DplRows(const TParamSnapshot& x, bool second) {
  using K = TKotugiVar;
  QList<TParamRow> rows = {
      {.box = "chkRwFlag_DplDLabelWidth", .label = "lblDLabelWidth", .control = "txtDLabelWidth",
       .text = kCmd_label_width, .codec = TItemCodec::Length, .read = LabelWidthReadPath, .write = LabelWidthWritePath,
       .writeAt = 2, .listAt = 34, .fileKey = "_DLabelWidth", .fileAt = 20},
      {.box = "chkRwFlag_DplDControlCodes", .label = "lblDControlCodes", .control = "cmbDControlCodes",
       .text = kCmd_control_codes, .key = kKeyId_control_codes, .codec = TItemCodec::List,
       .list = &K::DplControlCodeList, .read = KeyOnGeneration1, .write = DplWritePath, .writeAt = 1,
       .listAt = 33, .fileKey = "_DControlCodes", .fileAt = 21},
      {.box = "chkRwFlag_DplDColumnOffset", .label = "lblDColumnOffse", .control = "txtDColumnOffse",
       .text = kCmd_column_offset, .key = kKeyId_column_offset, .width = 2, .isSigned = true,
       .codec = TItemCodec::Length, .read = KeyOnGeneration1, .write = DplWritePath, .writeAt = 3,
       .listAt = 35, .fileKey = "_DColumnOffse", .fileAt = 22},
      {.box = "chkRwFlag_DplDRowOffset", .label = "lblDRowOffset", .control = "txtDRowOffset",
       .text = kCmd_row_offset, .key = kKeyId_row_offset, .width = 2, .isSigned = true,
       .codec = TItemCodec::Length, .wraps = x.InList(RowOffsetWrapModels), .read = KeyOnGeneration1,
       .write = DplWritePath, .writeAt = 4, .listAt = 36, .fileKey = "_DRowOffset", .fileAt = 23},
  };
  if (second)
    for (TParamRow& row : rows) {
      row.read = NoPath;
      row.writeAt = 0;
    }
  return rows;
}

bool ReadDplRows(TItemReader& r, const QList<TParamRow>& rows) {
  const TParamSnapshot& x = r.Ctx();
  bool ok = true;
  for (const TParamRow& row : rows) {
    if (r.Stopped()) continue;
    // Counted also where the model skips it, so that the bar reaches its end.
    r.Count();
    const TItemPath path = row.read(x);
    if (path == P::None) continue;
    const QString what = LogName(row);
    Log(x, what + QStringLiteral("读取-begin"));
    QObject* control = UiRowControl(r.Surface(), row);
    // An item without a key empties its edit where the items go by key.
    if (path == P::Key && !row.key) {
      r.SetEditText(control, QString());
      continue;
    }
    if (Show(r, row, control, FetchRow(r, row, path))) {
      Log(x, what + QStringLiteral("读取-end.."));
      continue;
    }
    ok = false;
    const QString detail = what + QStringLiteral("读取失败！");
    r.SetDetail(detail);
    // Nothing of an earlier read stays shown, in debug mode too (where the item counts as read).
    if (x.debug)
      WriteDebugLog(detail);
    else
      r.Fail(UiRowLabel(r.Surface(), row));
    ClearRow(r, row);
  }
  return ok;
}
