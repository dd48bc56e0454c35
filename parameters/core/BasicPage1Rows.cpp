// The first basic-settings tab (tabComSet): ribbon, print mode, lengths, sensors, power-up and
// head-close actions, command language, buzzer, speed, density, paper type, reprint after error and
// the heat-table adjustment.
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "parameters/core/BasicRows.h"
#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

using P = TItemPath;

// Key ids the print mode and the buzzer use beside their own.
constexpr uint16_t kKeyCutterType = 205;
constexpr uint16_t kKeyCutterOn = 213;
constexpr uint16_t kKeyPrintMode = 256;
constexpr uint16_t kKeyPrintModeVariant = 262;
// The buzzer is spread over two keys, a switch and a volume; WriteBuzzer sends both so that they
// agree.
constexpr uint16_t kKeyBuzzerOn = 403;
constexpr uint16_t kKeyBuzzerVolume = 404;
constexpr uint16_t kKeyPeelOn = 410;
// Shared by two rows: the sensor row below names it as its own key, and on FirstFamilyModels the
// print mode uses it to tell code 5 from code 1.
constexpr uint16_t kKeySensor = 434;

// The path of a first-tab item: key frames for generation 1, the plug-in's grant, the legacy models
// and X137.
TItemPath GroupPath(const TParamSnapshot& x) {
  // The conditional binds last, so either test on its own gives the key path.
  return x.KeyPath(FirstFamilyWithEmptyModels) || x.InList(KeyFrameOnlyModels) ? P::Key : P::Text;
}

// Enters Ui by itself, so the writers call it outside their own Ui blocks. The result serves them
// as the label handed to the set calls.
QObject* Find(TItemWriter& w, const char* name) {
  QObject* o = nullptr;
  w.Surface().Ui([&] { o = w.Surface().Control(QString::fromLatin1(name)); });
  return o;
}

// Ribbon: the word picks item 0 for "on", item 1 for "off" (and item 0 for any other word); an
// empty word names no setting and leaves no choice.
void ShowRibbon(TItemReader& r, const TParamRow& row, TItemPath path, const QString& reply) {
  // Both paths are brought to the same words first: a key reply of "0" becomes "off" and selects
  // item 1, any other key reply becomes "on" and selects item 0.
  const QString word = path == P::Key ? (reply == QLatin1String("0") ? "off" : "on") : reply;
  TParamSurface& s = r.Surface();
  s.Ui([&] {
    if (gKotugiVar) s.SetIndex(RowControl(s, row), word.isEmpty() ? -1 : word == QLatin1String("off") ? 1 : 0);
  });
}

// Shows a display text in the row's combo; a text the combo lacks leaves no choice.
void SelectOrNone(TParamSurface& s, const TParamRow& row, const QString& display) {
  QObject* combo = RowControl(s, row);
  if (!s.SelectText(combo, display, false)) s.SetIndex(combo, -1);
}

// On the text path one reply word is turned into its display text. On the key path one to three
// keys, depending on the model list, are first folded into a single list code, and that code is
// then looked up in ZPrintModeList. WritePrintMode splits the code up again, so a change to one
// mapping needs the same change in the other.
void ReadPrintMode(TItemReader& r, const TParamRow& row, TItemPath path) {
  TParamSurface& s = r.Surface();
  const TParamSnapshot& x = r.Ctx();
  if (path == P::Text) {
    QString reply;
    if (!r.GetText(row.text, reply)) return FailRow(r, row);
    s.Ui([&] {
      if (!gKotugiVar) return;
      SelectOrNone(s, row,
                   gKotugiVar->ValueToDisplay(reply.trimmed(), gKotugiVar->PostPrintActionTexts,
                                              gKotugiVar->PostPrintActionValues));
    });
    return;
  }

  QString code;
  int cutterType = -1;
  bool ok = true;
  int v = 0;
  if (x.InList(PrintModeKeyModels)) {
    ok = r.GetKey8(kKeyPrintMode, v);
    code = QString::number(v);
    // Mode 1 alone is ambiguous, so the variant is asked for as well: 256 = 1 with 262 = 1 gives
    // code 5, with 262 = 2 gives code 10 and needs the cutter type too, and with any other variant
    // stays code 1. Modes other than 1 are their own code.
    if (ok && v == 1) {
      int variant = 0;
      ok = r.GetKey8(kKeyPrintModeVariant, variant);
      if (ok && variant == 1) {
        code = QStringLiteral("5");
        cutterType = 0;
      } else if (ok && variant == 2) {
        code = QStringLiteral("10");
        int t = 0;
        ok = r.GetKey8(kKeyCutterType, t);
        cutterType = ok ? t : -1;
      }
    }
  } else if (x.InList(FirstFamilyModels)) {
    int cutter = 0, peel = 0;
    ok = r.GetKey8(kKeyCutterOn, cutter) && r.GetKey8(kKeyPeelOn, peel);
    // The cutter is tested before peel, so it wins if both are on. With 213 = 1 the code is 1, or
    // 5 if 434 is also 1; with 213 = 0 and 410 = 1 it is 3; with both off it is 2.
    code = cutter == 1 ? QStringLiteral("1") : peel == 1 ? QStringLiteral("3") : QStringLiteral("2");
    if (ok && cutter == 1) {
      int roll = 0;
      ok = r.GetKey8(kKeySensor, roll);
      if (ok && roll == 1) code = QStringLiteral("5");
    }
  } else {
    ok = r.GetKey8(kKeyPrintMode, v);
    code = QString::number(v);
  }
  // The cutter retreat is the second tab's own item: a print mode read leaves it as read there.
  s.Ui([&] { s.SetIndex(s.Control(QStringLiteral("cmbCutterType")), cutterType); });
  // One failed key fails the whole row, because a code put together from part of the keys could
  // name the wrong mode.
  if (!ok) return FailRow(r, row);
  s.Ui([&] {
    if (!gKotugiVar) return;
    int found = 0;
    const QString display = gKotugiVar->FindValueByName(code, &gKotugiVar->ZPrintModeList, 0, found);
    QObject* combo = RowControl(s, row);
    // Both steps can miss: the code may not be in the list, or its text may not be in this model's
    // combo. Either way no choice is left and Follow is not called.
    if (found != 1 || !s.SelectText(combo, display, false)) {
      s.SetIndex(combo, -1);
      return;
    }
    s.Follow(combo);
  });
}

// Takes the mode from the combo and sends it as one word on the text path or as a set of keys on
// the key path. The controls are read together in one Ui block, and the keys are sent after it
// from the copied values.
void WritePrintMode(TItemWriter& w, const TParamRow& row, TItemPath path) {
  TParamSurface& s = w.Surface();
  const TParamSnapshot& x = w.Ctx();
  QObject* label = Find(w, row.label);
  // No mode chosen: none of its keys or words goes, whatever the other combos show.
  if (ComboUnchosen(s, row.control)) return SkipRow(w, row);
  if (path == P::Text) {
    QString v;
    s.Ui([&] {
      if (gKotugiVar)
        v = gKotugiVar->DisplayToValue(s.Text(RowControl(s, row)), gKotugiVar->PostPrintActionTexts,
                                       gKotugiVar->PostPrintActionValues);
    });
    // A text without a matching value sends nothing, rather than an empty setting.
    if (!v.isEmpty()) w.SetText(label, row.text, v);
    return;
  }
  QString code, text, cutterText, peelText;
  bool found = false;
  int cutterType = -1;
  s.Ui([&] {
    if (!gKotugiVar) return;
    QObject* combo = RowControl(s, row);
    text = s.Text(combo);
    int f = 0;
    code = gKotugiVar->FindNameByValue(text, &gKotugiVar->ZPrintModeList, f);
    found = f == 1;
    cutterType = s.Index(s.Control(QStringLiteral("cmbCutterType")));
    cutterText = gKotugiVar->GetPostPrintActionCutterText();
    peelText = gKotugiVar->GetPostPrintActionPeelText();
  });
  // All three keys go out for every mode, zeros included. ReadPrintMode looks at the variant
  // whenever the mode is 1, so a 262 = 2 left over from an earlier setting would make a plain code
  // 1 read back as code 10. As 256, 262, 205: code 5 goes as 1, 1, 0; code 1 as 1, 0, 0; code 10
  // with cutter type 2 as 1, 2, 2; code 3 as 3, 0, 0.
  if (x.InList(PrintModeKeyModels)) {
    if (!found) return;
    int mode = 0, variant = 0, type = 0;
    if (code == QLatin1String("5")) {
      mode = 1, variant = 1;
    } else if (code == QLatin1String("1")) {
      mode = 1;
    } else if (code == QLatin1String("10")) {
      // The cutter mode is a mode with a cutter type: without one chosen it has no keys to go as.
      if (cutterType < 0) return HoldRow(w, row, LangText(QStringLiteral("Lang_Param_CutterType")));
      mode = 1, variant = 2, type = cutterType;
    } else {
      long long v = 0;
      // Number comes before the first SetKey8, so a code it refuses leaves all three keys unsent.
      if (!w.Number(label, code, v)) return;
      mode = static_cast<int>(v);
    }
    w.SetKey8(label, kKeyPrintMode, mode);
    w.SetKey8(label, kKeyPrintModeVariant, variant);
    w.SetKey8(label, kKeyCutterType, type);
  } else if (x.InList(FirstFamilyModels)) {
    const bool roll = found && code == QLatin1String("5");
    // These models are matched by the display texts for cutter and peel, with the list code used
    // only for code 5. That mode needs the cutter on as well as the sensor key, since the reader
    // tests 434 only when 213 is 1. A text that matches none of them sends 0 to all three, which
    // reads back as code 2.
    w.SetKey8(label, kKeyCutterOn, text == cutterText || roll ? 1 : 0);
    w.SetKey8(label, kKeyPeelOn, text == peelText ? 1 : 0);
    w.SetKey8(label, kKeySensor, roll ? 1 : 0);
  } else if (found) {
    // The other key-path printers (X137, the plug-in's grant) take the code as it reads back.
    long long v = 0;
    if (w.Number(label, code, v)) w.SetKey8(label, kKeyPrintMode, v);
  }
}

// The printer's name is translated to the one the page shows, unless the model's feature keeps it,
// and then looked up in ProtocolList. A value the list lacks is tried in the combo as it stands,
// and only if that fails too is no choice left. Follow runs in either case, so whatever depends on
// the combo also sees an empty choice.
void ShowProtocol(TItemReader& r, const TParamRow& row, TItemPath, const QString& reply) {
  TParamSurface& s = r.Surface();
  const bool keepName = r.Ctx().Ftn(FTNNo_Zlj_Show2Print_UseIsN);
  s.Ui([&] {
    QString value = reply;
    if (!keepName) value = s.PrinterLangToUiName(value);
    QObject* combo = RowControl(s, row);
    if (gKotugiVar) {
      int found = 0;
      const QString display = gKotugiVar->FindValueByName(value, &gKotugiVar->ProtocolList, 1, found);
      if (!s.SelectText(combo, found == 1 ? display : value, false)) s.SetIndex(combo, -1);
    }
    s.Follow(combo);
  });
}

// On the text path the language goes by its printer name; on the key path by its list value.
void WriteProtocol(TItemWriter& w, const TParamRow& row, TItemPath path) {
  if (path == P::Key) {
    QString v;
    if (RowValue(w, row, path, v)) SendRow(w, row, path, v);
    return;
  }
  TParamSurface& s = w.Surface();
  if (ComboUnchosen(s, row.control)) return SkipRow(w, row);
  const bool keepName = w.Ctx().Ftn(FTNNo_Zlj_Show2Print_UseIsN);
  QString name;
  s.Ui([&] {
    name = s.Text(RowControl(s, row));
    // The reverse of the translation in ShowProtocol, under the same feature test; the two must
    // stay paired or a language read from the printer would go back under another name.
    if (!keepName) name = s.UiLangToPrinterName(name);
  });
  if (!name.isEmpty()) w.SetText(Find(w, row.label), row.text, name);
}

// Each path yields one number that is used directly as the combo's item index.
void ReadBuzzer(TItemReader& r, const TParamRow& row, TItemPath path) {
  int index = 0;
  bool ok = false;
  if (path == P::Text) {
    QString reply;
    ok = r.GetText(row.text, reply) && TItemReader::ToNumber(reply, index);
  } else if (r.Ctx().InList(FirstFamilyModels)) {
    // These printers keep the switch apart from the volume; the writer sends 403 = 0 for item 0, so
    // a switched-off buzzer shows item 0 and a switched-on one its volume.
    int on = 0;
    // With 403 = 0 and 404 = 3 the combo shows item 0; with 403 = 1 and 404 = 3 it shows item 3.
    ok = r.GetKey8(kKeyBuzzerOn, on) && r.GetKey8(kKeyBuzzerVolume, index);
    if (ok && on == 0) index = 0;
  } else {
    ok = r.GetKey8(kKeyBuzzerVolume, index);
  }
  if (!ok) return FailRow(r, row);
  TParamSurface& s = r.Surface();
  s.Ui([&] {
    QObject* combo = RowControl(s, row);
    // A volume beyond the combo's items leaves no choice: a reply of 5 with four items gives -1.
    s.SetIndex(combo, index < s.Count(combo) ? index : -1);
  });
}

void WriteBuzzer(TItemWriter& w, const TParamRow& row, TItemPath path) {
  int index = -1;
  w.Surface().Ui([&] { index = w.Surface().Index(RowControl(w.Surface(), row)); });
  if (index < 0) return SkipRow(w, row);
  QObject* label = Find(w, row.label);
  if (path == P::Text) {
    w.SetText(label, row.text, QString::number(index));
  } else {
    // Item 3 goes as 403 = 1 and 404 = 3, item 0 as 0 and 0. The volume is sent as 0 too because
    // the reader asks only for 404 on models outside FirstFamilyModels.
    w.SetKey8(label, kKeyBuzzerOn, index == 0 ? 0 : 1);
    w.SetKey8(label, kKeyBuzzerVolume, index);
  }
}

void ShowHeatAdj(TItemReader& r, const TParamRow& row, TItemPath, const QString& reply) {
  TParamSurface& s = r.Surface();
  s.Ui([&] {
    QObject* combo = RowControl(s, row);
    const bool found = s.SelectText(combo, reply, true);
    // Unlike SelectOrNone, a reply the combo lacks falls back to the first item; with debug on,
    // the rejected value is also reported.
    if (!found) s.SetIndex(combo, 0);
    if (r.Ctx().debug && gGlobalVar) {
      gGlobalVar->WriteLog(QStringLiteral("加热表微调,SetComboxItemByText:") + (found ? "1" : "0"));
      if (!found) gGlobalVar->ShowTestError(QStringLiteral("加热表微调值不合法,值为:") + reply);
    }
  });
}

// Media power-up and head close go out as key frames only while the paper type is known and not
// continuous ("0"); without a paper type they are held back, and named so.
bool PaperKnownForActions(TItemWriter& w, const TParamRow& row, TItemPath path) {
  if (path != P::Key) return true;
  // An unchosen paper type is reported through HoldRow with the paper label's caption, so the user
  // learns which choice is needed. Continuous paper, or a text not found in the list, returns
  // false below without a notice.
  if (ComboUnchosen(w.Surface(), "cmbPaperSensor")) {
    HoldRow(w, row, LabelCaption(w.Surface(), "lblPaperSensor"));
    return false;
  }
  QString paper;
  bool found = false;
  w.Surface().Ui([&] {
    if (!gKotugiVar) return;
    int f = 0;
    // The paper type is taken from the combo and not asked of the printer, so what counts is the
    // choice on the page, even if that choice has not been written yet.
    paper = gKotugiVar->FindNameByValue(w.Surface().Text(w.Surface().Control(QStringLiteral("cmbPaperSensor"))),
                                        &gKotugiVar->PaperSensorList, f);
    found = f == 1;
  });
  return found && paper != QLatin1String("0");
}

}  // namespace

const QList<TParamRow>& Page1Rows() {
  using C = const TParamSnapshot&;
  using K = TKotugiVar;
  // The table is built on the first call and shared afterwards, so callers may keep the reference.
  // A row's place in it is independent of its writeAt, listAt and fileAt numbers: the sensor row
  // stands fifth but has 13, 7 and 11. Within this table each of the three numbers is used once,
  // so a new row needs free ones. Rows with readItem and writeItem bring their own reader and
  // writer, while a row with show replaces only the display of the reply.
  static const QList<TParamRow> rows = {
      {.box = "chkRwFlag_Ribbon", .label = "lblRibbon", .control = "cmbRibbon", .text = kCmd_sw_ribbon,
       .key = 313, .codec = TItemCodec::List, .list = &K::RibbonList, .writeAt = 1, .show = ShowRibbon,
       .listAt = 1, .fileKey = "_Ribbon", .fileAt = 1},
      {.box = "chkRwFlag_ZPrintMode", .label = "lblZPrintMode", .control = "cmbZPrintMode",
       .widget = TRowWidget::Combo, .text = kCmd_print_mode, .writeAt = 2, .readItem = ReadPrintMode, .writeItem = WritePrintMode,
       .listAt = 2, .fileKey = "_ZPrintMode", .fileAt = 2},
      {.box = "chkRwFlag_MaxiMumLen", .label = "lblMaximumLen", .control = "txtMaxiMumLen",
       .text = kCmd_max_length, .key = 210, .width = 2, .isSigned = true, .codec = TItemCodec::Length,
       .write = [](C x) { return GroupPath(x) == P::Key ? P::Key : x.InList(Zn115PlusModels) ? P::None : P::Text; },
       .writeAt = 3, .listAt = 9, .fileKey = "_Maximumlen", .fileAt = 3},
      {.box = "chkRwFlag_TearOff", .label = "lblZTearOff", .control = "txtTearOff", .text = kCmd_tear_off,
       .key = 208, .width = 2, .isSigned = true,
       .readGate = [](C x) { return !x.Ftn(FTNNo_TearOff_NotVisible); },
       .write = [](C x) { return x.InList(TearOffReadOnlyModels) ? P::None : GroupPath(x); }, .writeAt = 4,
       .listAt = 10, .fileKey = "_TearOff", .fileAt = 4},
      {.box = "chkRwFlag_SensorSelect", .label = "lblSensorSelect", .control = "cmbSensorSelect",
       .text = kCmd_sensor_select, .key = kKeySensor, .legacyKey = 242, .codec = TItemCodec::List,
       .list = &K::SensorSelectList, .writeAt = 13, .listAt = 7, .fileKey = "_SensorSelect", .fileAt = 11},
      {.box = "chkRwFlag_ZMediaPowerUp", .label = "lblZMediaPowerUp", .control = "cmbZMediaPowerUp",
       .text = kCmd_media_power_up, .key = 209, .legacyKey = 234, .codec = TItemCodec::List,
       .list = &K::MediaPowerUpList, .writeAt = 5, .sendIf = PaperKnownForActions,
       .listAt = 3, .fileKey = "_ZMediaPowerUp", .fileAt = 5},
      {.box = "chkRwFlag_ZHeadClose", .label = "lblZHeadClose", .control = "cmbZHeadClose",
       .text = kCmd_head_close, .key = 241, .codec = TItemCodec::List, .list = &K::HeadCloseList,
       .writeAt = 6, .sendIf = PaperKnownForActions, .listAt = 4, .fileKey = "_ZHeadClose", .fileAt = 6},
      {.box = "chkRwFlag_Protocol", .label = "lblProtocol", .control = "cmbProtocol", .text = kCmd_ppl,
       .key = 312, .codec = TItemCodec::List, .list = &K::ProtocolList, .follow = true, .writeAt = 7,
       .show = ShowProtocol,
       .writeItem = WriteProtocol, .listAt = 5, .fileKey = "_PPL", .fileAt = 7},
      {.box = "chkRwFlag_BuzzerVolume", .label = "Label14", .control = "cmbBuzzerVolume",
       .widget = TRowWidget::Combo, .text = kCmd_buzzer,
       .readGate = [](C x) { return x.Ftn(FTNNo_Wmqyl) || x.InList(FirstFamilyWithEmptyModels); },
       .write = [](C x) { return x.Ftn(FTNNo_Wmqyl_Set) || x.InList(FirstFamilyWithEmptyModels) ? GroupPath(x) : P::None; },
       .writeAt = 14, .readItem = ReadBuzzer, .writeItem = WriteBuzzer,
       .listAt = 8, .fileKey = "_Buzzer", .fileAt = 12},
      {.box = "chkRwFlag_Speed", .label = "lblSpeed", .control = "cmbPrintSpeed", .text = kCmd_speed,
       .key = 202, .width = 2, .codec = TItemCodec::ComboNumber, .writeAt = 8,
       .listAt = 11, .fileKey = "_Speed", .fileAt = 8},
      {.box = "chkRwFlag_Density", .label = "lblDensity", .control = "txtDensity", .text = kCmd_density,
       .key = 203, .writeAt = 9, .listAt = 12, .fileKey = "_Density", .fileAt = 9},
      {.box = "chkRwFlag_PaperSensor", .label = "lblPaperSensor", .control = "cmbPaperSensor",
       .text = kCmd_media_sensor, .key = 206, .codec = TItemCodec::List, .list = &K::PaperSensorList,
       .follow = true, .writeAt = 12, .listAt = 6, .fileKey = "_PaperSensor", .fileAt = 10},
      {.box = "chkRwFlag_ReprintAfterError", .label = "lblReprintAfterError", .control = "cmbReprintAfterError",
       .text = kCmd_reprint_after_error, .key = 236, .codec = TItemCodec::List,
       .list = &K::ReprintAfterErrorList,
       .read = [](C x) { return !x.reprintSupported ? P::None : x.generation == 1 ? P::Key : P::Text; },
       .writeAt = 10, .listAt = 13, .fileKey = "_ReprintWhenError", .fileAt = 13},
      {.box = "chkRwFlag_HeatAdj", .label = "Label19", .control = "cmbHeatAdj", .text = kCmd_heat_adj,
       .codec = TItemCodec::ComboText,
       .read = [](C x) { return x.Ftn(FTNNo_HeatAdj_SupportStyle__02_IsN) ? P::None : P::Text; },
       .writeAt = 11, .show = ShowHeatAdj, .listAt = 14, .fileKey = "_HeatAdjust", .fileAt = 15},
  };
  return rows;
}

bool ReadPage1Params(TItemReader& r) {
  return ReadRows(r, Page1Rows(), GroupPath);
}

void WritePage1Params(TItemWriter& w) {
  // Compact models leave before any row is looked at, so nothing from this tab is sent to them;
  // the read above has no such test of its own.
  if (w.Ctx().InList(CompactModels)) return;
  WriteRows(w, Page1Rows(), GroupPath);
}
