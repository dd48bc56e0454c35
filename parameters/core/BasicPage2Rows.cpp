// The second basic-settings tab (tabComSet2): the settings of the compact family on generation 1
// and a few settings of other model lists (detection count, RFID mileage, paper height, offsets,
// network port, page width, heat time).
#include "parameters/core/BasicRows.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

using P = TItemPath;
using C = const TParamSnapshot&;

constexpr uint8_t kCustomerCodeSize = 32;
constexpr int kDetectCountMin = 2;
constexpr int kDetectCountMax = 10;

bool Family(C x) {
  return x.generation == 1 && x.InList(CompactModels);
}

TItemPath FamilyKey(C x) {
  return Family(x) ? P::Key : P::None;
}

// The offsets: key frames for the family, the text path for the Zn115 models.
TItemPath OffsetPath(C x) {
  return Family(x) ? P::Key : x.InList(Zn115PlusModels) ? P::Text : P::None;
}

TItemPath Zn115Text(C x) {
  return x.InList(Zn115PlusModels) ? P::Text : P::None;
}

TItemPath PageWidthPath(C x) {
  if (x.generation == 1) return P::Key;
  return x.InList(PrintWidthFamilyModels) || x.InList(LabelWidthFamilyModels) ? P::Text : P::None;
}

QByteArray PageWidthName(C x) {
  return x.InList(PrintWidthFamilyModels) ? kCmd_print_width : kCmd_label_width;
}

// A code the printer keeps empty shows as the list's blank code.
void ReadCustomerCode(TItemReader& r, const TParamRow& row, TItemPath) {
  QString code;
  if (!r.GetKeyText(row.key, kCustomerCodeSize, code)) return FailRow(r, row);
  if (code.isEmpty()) code = QStringLiteral("    ");
  r.SelectByValue(UiRowControl(r.Surface(), row), gKotugiVar ? &gKotugiVar->CustomerCodeList : nullptr, code);
}

void WriteCustomerCode(TItemWriter& w, const TParamRow& row, TItemPath path) {
  QString v;
  if (RowValue(w, row, path, v))
    w.SetKeyText(UiRowLabel(w.Surface(), row), row.key, v.trimmed(), kCustomerCodeSize);
}

// The edit is corrected first, so it shows what the printer gets. An empty edit holds no count to
// correct: nothing goes (a "0" would be a count nobody read or typed).
void WriteDetectCount(TItemWriter& w, const TParamRow& row, TItemPath) {
  TParamSurface& s = w.Surface();
  QString text;
  bool present = false;
  s.Ui([&] {
    QObject* edit = RowControl(s, row);
    if (!edit) return;
    present = true;
    text = s.Text(edit).trimmed();
    if (text.isEmpty()) return;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok && n < kDetectCountMin)
      text = QString::number(kDetectCountMin);
    else if (ok && n > kDetectCountMax)
      text = QString::number(kDetectCountMax);
    s.SetText(edit, text);
  });
  if (!present) return;
  if (text.isEmpty()) return EmptyRow(w, row);
  w.SetText(UiRowLabel(s, row), row.text, text);
}

// The width is converted before its path is known, so a text that is not a length is named even
// where the model takes no page width; an empty one is named only where the width would go.
void WritePageWidth(TItemWriter& w, const TParamRow& row, TItemPath) {
  const TItemPath path = PageWidthPath(w.Ctx());
  if (path == P::None && RowControlText(w.Surface(), row).trimmed().isEmpty()) return;
  QString dots;
  if (!RowValue(w, row, P::Text, dots)) return;
  if (path != P::None) SendRow(w, row, path, dots);
}

}  // namespace

const QList<TParamRow>& Page2Rows() {
  using K = TKotugiVar;
  static const QList<TParamRow> rows = {
      {.box = "chkPrintMode", .label = "lblPrintMode", .control = "cmbPrintMode", .key = 313,
       .codec = TItemCodec::List, .list = &K::FamilyPrintModeList, .read = FamilyKey, .writeAt = 1,
       .listAt = 15, .fileKey = "page2_PrintMode", .fileAt = 31},
      {.box = "chkRiband", .label = "lblRiband", .control = "cmbRiband", .key = 444, .codec = TItemCodec::List,
       .list = &K::FamilyRibbonList, .read = FamilyKey, .writeAt = 2,
       .listAt = 16, .fileKey = "page2_Riband", .fileAt = 32},
      {.box = "chkRiband", .label = "lblDetectionSwitch", .control = "cmbDetectionSwitch",
       .shownBox = "CheckBox6", .key = 242,
       .codec = TItemCodec::List, .list = &K::DetectionSwitchList, .read = FamilyKey, .writeAt = 3},
      {.box = "CheckBox10", .label = "lblCutterRetreat", .control = "cmbCutterRetreat", .text = kCmd_cut_no_rewind,
       .key = 259, .codec = TItemCodec::List, .list = &K::CutterRetreatList, .plainText = true,
       .read = [](C x) { return x.generation == 1 ? P::Key : x.InList(ComSet2TabExtraModels) ? P::Text : P::None; },
       .writeAt = 5, .listAt = 22, .fileKey = "cmbCutterRetreat", .fileAt = 14},
      {.label = "lblCustomerCode", .control = "cmbCustomerCode", .shownBox = "chkCustomerCode", .key = 437,
       .codec = TItemCodec::List,
       .list = &K::CustomerCodeList,
       .read = [](C x) { return x.InList(Page2RfidMileageModels) && x.storeFactoryMode ? P::Key : P::None; },
       .writeAt = 6, .readItem = ReadCustomerCode, .writeItem = WriteCustomerCode},
      {.box = "CheckBox1", .label = "lbl2Density", .control = "txtl2Density", .key = 203, .read = FamilyKey,
       .writeAt = 7, .listAt = 17, .fileKey = "page2_txtl2Density", .fileAt = 33},
      {.box = "CheckBox12", .label = "lblDetectNumber", .control = "txtDetectNumber",
       .text = kCmd_learned_paper_cnt, .read = [](C x) { return x.InList(Page2DetectCountModels) ? P::Text : P::None; },
       .writeAt = 4, .writeItem = WriteDetectCount,
       .listAt = 24, .fileKey = "page2_txtDetectNumber", .fileAt = 34},
      {.label = "lblRFIDMilleage", .control = "txtRFIDMilleage", .shownBox = "chkRFIDMilleage",
       .text = kCmd_mileage_surplus,
       .read = [](C x) { return x.InList(Page2RfidMileageModels) ? P::Text : P::None; }},
      {.label = "lbl2PaperHeight", .control = "txt2PaperHeight", .shownBox = "CheckBox14",
       .text = kCmd_paper_height,
       .codec = TItemCodec::Length, .read = Zn115Text, .listAt = 26},
      {.box = "CheckBox2", .label = "lbl2BuzzerVolume", .control = "txt2BuzzerVolume", .key = 404,
       .read = FamilyKey, .writeAt = 8, .listAt = 18, .fileKey = "page2_txt2BuzzerVolume", .fileAt = 35},
      // The offsets of the family may be negative: the 16-bit keys are read signed.
      {.box = "CheckBox3", .label = "lbl2HorizontalOffset", .control = "txt2HorizontalOffset",
       .text = kCmd_column_offset, .key = 316, .width = 2, .isSigned = true, .codec = TItemCodec::Text,
       .read = OffsetPath, .writeAt = 9, .listAt = 19, .fileKey = "page2_txt2HorizontalOffset", .fileAt = 36},
      {.label = "lblRepeatLastLabel", .control = "cmblRepeatLastLabel", .shownBox = "CheckBox15",
       .text = kCmd_reprint_after_error,
       .codec = TItemCodec::List, .list = &K::RepeatLastLabelList, .read = Zn115Text, .writeAt = 10},
      {.box = "CheckBox4", .label = "lbl2VerticalOffset", .control = "txt2VerticalOffset", .text = kCmd_row_offset,
       .key = 315, .width = 2, .isSigned = true, .wraps = true, .read = OffsetPath, .writeAt = 11,
       .listAt = 20, .fileKey = "page2_txt2VerticalOffset", .fileAt = 37},
      {.label = "lblPort", .control = "txtport", .shownBox = "CheckBox16", .key = 136, .width = 2,
       .read = [](C x) { return x.generation == 1 || x.InList(Page2NetPortModels) ? P::Key : P::None; }, .writeAt = 12},
      {.box = "CheckBox5", .label = "lbl2PageWidth", .control = "txt2PageWidth", .key = 204, .width = 2,
       .codec = TItemCodec::Length, .read = PageWidthPath,
       .write = [](C) { return P::Text; }, .textOf = PageWidthName, .writeAt = 13, .writeItem = WritePageWidth,
       .listAt = 21, .fileKey = "page2_txt2PageWidtht", .fileAt = 38},
      {.box = "CheckBox13", .label = "lbl2HeatTime", .control = "txt2HeatTime", .key = 240,
       .read = [](C x) { return x.generation == 1 && x.InList(Page2HeatTimeModels) ? P::Key : P::None; },
       .writeAt = 14, .listAt = 25, .fileKey = "page2_txt2HeatTime", .fileAt = 39},
  };
  return rows;
}

bool ReadPage2Params(TItemReader& r) {
  return ReadRows(r, Page2Rows(), nullptr);
}

void WritePage2Params(TItemWriter& w) {
  WriteRows(w, Page2Rows(), nullptr);
}
