// The second basic-settings tab (tabComSet2): the settings of the compact family on generation 1
// and a few settings of other model lists (detection count, RFID mileage, paper height, offsets,
// network port, page width, heat time).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/mdlGlobalVar.h"
#include "parameters/ParamPage.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

namespace M = ParamModels;

// A key id does not tell its width. Network port, page width and the two offsets are two-byte
// keys, the customer code is a text, and the rest are one-byte numbers; the read and the write of
// an item have to agree on this.
constexpr uint16_t kKeyNetPort = 136;
constexpr uint16_t kKeyDensity = 203;
constexpr uint16_t kKeyPageWidth = 204;
constexpr uint16_t kKeyHeatTime = 240;
// The same number is the sensor selection of the Legacy models on the first tab. What an id means
// depends on the model list, so the two sets of constants must not be merged by number.
constexpr uint16_t kKeyDetectionSwitch = 242;
constexpr uint16_t kKeyCutterRetreat = 259;
// On the first tab 313 is the ribbon; for the compact family it is the print mode, and the ribbon
// is 444.
constexpr uint16_t kKeyPrintMode = 313;
constexpr uint16_t kKeyVerticalOffset = 315;
constexpr uint16_t kKeyHorizontalOffset = 316;
constexpr uint16_t kKeyBuzzerVolume = 404;
constexpr uint16_t kKeyCustomerCode = 437;
// Used for both the read and the write of the customer code, so both sides work with the same
// field size.
constexpr uint8_t kCustomerCodeSize = 32;
constexpr uint16_t kKeyRibbon = 444;

// "row_offset" travels as an unsigned 16-bit number: above 9999 it is a negative offset.
constexpr int kRowOffsetWrap = 65536;
// Numbers up to 9999 are taken as they come. 65531 is above the limit and shows as 65531 - 65536 =
// -5.
constexpr int kRowOffsetNegativeFrom = 9999;

// Both conditions count: a model in the list but of another generation is not treated as family,
// and its items go through the other branches or are left out.
bool Family(const TParamContext& x) {
  return x.generation == 1 && x.InList(M::Page2Family);
}

QStringList* List(QStringList TKotugiVar::*member) {
  return gKotugiVar ? &(gKotugiVar->*member) : nullptr;
}

// A key item shown through its value list.
void KeyListItem(TItemReader& r, bool read, uint16_t id, QLabel* label, QComboBox* combo,
                 QStringList TKotugiVar::*member) {
  // The item is counted before the model check, so it counts even on a model that does not have
  // it. KeyNumberItem does the same.
  r.Count();
  if (!read) return;
  int v = 0;
  if (r.GetKey8(id, v))
    r.SelectByValue(combo, List(member), QString::number(v));
  else
    r.Fail(label);
}

// A key number shown in an edit as decimal.
void KeyNumberItem(TItemReader& r, bool read, uint16_t id, int width, bool isSigned, QLabel* label,
                   QLineEdit* edit) {
  r.Count();
  if (!read) return;
  int v = 0;
  // isSigned reaches the two-byte read only; a one-byte key has no signed form here.
  const bool ok = width == 1 ? r.GetKey8(id, v) : r.GetKey16(id, v, isSigned);
  if (ok)
    r.SetEditText(edit, QString::number(v));
  else
    r.Fail(label);
}

// A text item shown as it comes (or as a number when it must be one).
bool TextNumber(TItemReader& r, const QByteArray& name, QLabel* label, int& value) {
  QString reply;
  // The reply is converted only if the read succeeded. value can be relied on only when the result
  // is true, as the label has been marked otherwise.
  if (r.GetText(name, reply) && TItemReader::ToNumber(reply, value)) return true;
  r.Fail(label);
  return false;
}

}  // namespace

// Goes through the same sequence of items on all models and counts each one; the model lists
// decide which are actually read. An item the model lacks leaves its widget untouched. A stop is
// noticed between items, and a failed item does not end the walk.
bool ReadPage2Params(TItemReader& r) {
  TParamPage& p = r.Page();
  auto& c = p.c;
  const TParamContext& x = r.Ctx();
  const bool family = Family(x);
  const bool gen1 = x.generation == 1;
  const bool zn115 = x.InList(M::Zn115);

  if (r.Stopped()) return r.Result();
  KeyListItem(r, family, kKeyPrintMode, c.lblPrintMode, c.cmbPrintMode, &TKotugiVar::FamilyPrintModeList);
  if (r.Stopped()) return r.Result();
  KeyListItem(r, family, kKeyRibbon, c.lblRiband, c.cmbRiband, &TKotugiVar::FamilyRibbonList);
  if (r.Stopped()) return r.Result();
  KeyListItem(r, family, kKeyDetectionSwitch, c.lblDetectionSwitch, c.cmbDetectionSwitch,
              &TKotugiVar::DetectionSwitchList);

  if (r.Stopped()) return r.Result();
  r.Count();
  // The same setting comes from a key on generation 1 and from a text command on the Page2Extra
  // models; both show it through CutterRetreatList, so the list must hold the value in the form
  // both replies give.
  if (gen1) {
    int v = 0;
    if (r.GetKey8(kKeyCutterRetreat, v))
      r.SelectByValue(c.cmbCutterRetreat, List(&TKotugiVar::CutterRetreatList), QString::number(v));
    else
      r.Fail(c.lblCutterRetreat);
  } else if (x.InList(M::Page2Extra)) {
    QString reply;
    if (r.GetTextPlain(kCmd_cut_no_rewind, reply))
      r.SelectByValue(c.cmbCutterRetreat, List(&TKotugiVar::CutterRetreatList), reply.trimmed());
    else
      r.Fail(c.lblCutterRetreat);
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  // The model list alone is not enough: the store or factory mode must be on as well.
  // WritePage2Params has the same condition.
  if (x.InList(M::RfidMileage) && x.storeFactoryMode) {
    QString code;
    if (r.GetKeyText(kKeyCustomerCode, kCustomerCodeSize, code)) {
      // An empty code is looked up as blanks, so that the list can have an entry for it. The
      // writer trims the list value again before sending it.
      if (code.isEmpty()) code = QStringLiteral("    ");
      r.SelectByValue(c.cmbCustomerCode, List(&TKotugiVar::CustomerCodeList), code);
    } else {
      r.Fail(c.lblCustomerCode);
    }
  }

  if (r.Stopped()) return r.Result();
  KeyNumberItem(r, family, kKeyDensity, 1, false, c.lbl2Density, c.txtl2Density);

  // On a stop this returns from the lambda only; the check after the two calls ends the function.
  const auto textItem = [&](bool read, const QByteArray& name, QLabel* label, QLineEdit* edit) {
    if (r.Stopped()) return;
    r.Count();
    int v = 0;
    if (read && TextNumber(r, name, label, v)) r.SetEditText(edit, QString::number(v));
  };
  textItem(x.InList(M::DetectCount), kCmd_learned_paper_cnt, c.lblDetectNumber, c.txtDetectNumber);
  textItem(x.InList(M::RfidMileage), kCmd_mileage_surplus, c.lblRFIDMilleage, c.txtRFIDMilleage);

  if (r.Stopped()) return r.Result();
  r.Count();
  if (zn115) {
    // Dots, shown through CcC with x.length like the page width below.
    int dots = 0;
    if (TextNumber(r, kCmd_paper_height, c.lbl2PaperHeight, dots))
      r.SetEditText(c.txt2PaperHeight, CcC(QString::number(dots), x.length));
  }

  if (r.Stopped()) return r.Result();
  KeyNumberItem(r, family, kKeyBuzzerVolume, 1, false, c.lbl2BuzzerVolume, c.txt2BuzzerVolume);

  // The offsets of the family may be negative: the 16-bit keys are read signed.
  if (r.Stopped()) return r.Result();
  // KeyNumberItem does its own counting, so r.Count() stands only in the other branch. The offset
  // is counted once either way; the vertical offset follows the same pattern.
  if (family) {
    KeyNumberItem(r, true, kKeyHorizontalOffset, 2, true, c.lbl2HorizontalOffset, c.txt2HorizontalOffset);
  } else {
    r.Count();
    if (zn115) {
      // Shown as the trimmed text without a number check, unlike the row offset, which needs its
      // number to undo the wrap.
      QString reply;
      if (r.GetText(kCmd_column_offset, reply))
        r.SetEditText(c.txt2HorizontalOffset, reply.trimmed());
      else
        r.Fail(c.lbl2HorizontalOffset);
    }
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  // Uses the same printer command as the reprint item of the first tab, but with a list and combo
  // of its own.
  if (zn115) {
    QString reply;
    if (r.GetText(kCmd_reprint_after_error, reply))
      r.SelectByValue(c.cmblRepeatLastLabel, List(&TKotugiVar::RepeatLastLabelList), reply.trimmed());
    else
      r.Fail(c.lblRepeatLastLabel);
  }

  if (r.Stopped()) return r.Result();
  if (family) {
    KeyNumberItem(r, true, kKeyVerticalOffset, 2, true, c.lbl2VerticalOffset, c.txt2VerticalOffset);
  } else {
    r.Count();
    int v = 0;
    if (zn115 && TextNumber(r, kCmd_row_offset, c.lbl2VerticalOffset, v)) {
      if (v > kRowOffsetNegativeFrom) v -= kRowOffsetWrap;
      r.SetEditText(c.txt2VerticalOffset, QString::number(v));
    }
  }

  if (r.Stopped()) return r.Result();
  // Models in the NetPort list are asked by key even when they are not of generation 1. The port
  // is unsigned, so numbers above 32767 stay positive.
  KeyNumberItem(r, gen1 || x.InList(M::NetPort), kKeyNetPort, 2, false, c.lblPort, c.txtport);

  if (r.Stopped()) return r.Result();
  r.Count();
  {
    // The two flags separate three outcomes. With read false the model has no such setting and the
    // edit stays as it is; with read true and ok false the label is marked and the edit emptied,
    // so no old width remains; with both true the dots are shown.
    bool read = false;
    bool ok = false;
    int dots = 0;
    if (gen1) {
      read = true;
      ok = r.GetKey16(kKeyPageWidth, dots, false);
    } else if (x.InList(M::PrintWidth) || x.InList(M::LabelWidth)) {
      read = true;
      QString reply;
      // A model in both lists is asked for the print width. The writer tests the lists in the same
      // order and so writes back what was read.
      ok = r.GetText(x.InList(M::PrintWidth) ? kCmd_print_width : kCmd_label_width, reply) &&
           TItemReader::ToNumber(reply, dots);
    }
    if (read && !ok) {
      r.Fail(c.lbl2PageWidth);
      r.SetEditText(c.txt2PageWidth, QString());
    } else if (read) {
      r.SetEditText(c.txt2PageWidth, CcC(QString::number(dots), x.length));
    }
  }

  if (r.Stopped()) return r.Result();
  KeyNumberItem(r, gen1 && x.InList(M::HeatTime), kKeyHeatTime, 1, false, c.lbl2HeatTime, c.txt2HeatTime);
  return r.Result();
}

// ---- Writing ----

namespace {

QString EditText(TParamPage& p, QLineEdit* edit) {
  QString text;
  p.Ui([&] { text = edit ? edit->text() : QString(); });
  return text;
}

// found separates a text that is missing from the list from one whose value happens to be empty,
// so callers test found and not the value.
QString ListValue(TParamPage& p, QComboBox* combo, QStringList TKotugiVar::*member, bool& found) {
  QString value;
  found = false;
  p.Ui([&] {
    if (!gKotugiVar || !combo) return;
    int f = 0;
    value = gKotugiVar->FindNameByValue(combo->currentText(), &(gKotugiVar->*member), f);
    found = f == 1;
  });
  return value;
}

void KeyList(TItemWriter& w, QLabel* label, QComboBox* combo, QStringList TKotugiVar::*member, uint16_t id) {
  bool found = false;
  const QString v = ListValue(w.Page(), combo, member, found);
  long long n = 0;
  // Nothing is sent unless the shown text is in the list and its value is a number.
  if (found && w.Number(label, v, n)) w.SetKey8(label, id, n);
}

// An edit's number for a key; an empty edit writes nothing.
void KeyEdit(TItemWriter& w, QLabel* label, QLineEdit* edit, uint16_t id, int width, bool isSigned) {
  const QString text = EditText(w.Page(), edit).trimmed();
  long long v = 0;
  // The empty test comes first, so a blank edit is skipped without w.Number being asked about it.
  if (text.isEmpty() || !w.Number(label, text, v)) return;
  if (width == 1)
    w.SetKey8(label, id, v);
  else if (isSigned)
    w.SetKeyS16(label, id, v);
  else
    w.SetKey16(label, id, v);
}

}  // namespace

// Mirrors ReadPage2Params with the same model conditions. Most items also need their box ticked,
// but the customer code, the repeat-last-label setting and the network port have none: they go out
// whenever the model matches and a value is present. A new item needs the same condition here as
// in the reader.
void WritePage2Params(TItemWriter& w) {
  TParamPage& p = w.Page();
  auto& c = p.c;
  const TParamContext& x = w.Ctx();
  const bool family = Family(x);
  const bool gen1 = x.generation == 1;
  const bool zn115 = x.InList(M::Zn115);

  if (p.Ticked("chkPrintMode") && family)
    KeyList(w, c.lblPrintMode, c.cmbPrintMode, &TKotugiVar::FamilyPrintModeList, kKeyPrintMode);
  // One box covers two settings: the ribbon and the detection switch are written together.
  if (p.Ticked("chkRiband") && family) {
    KeyList(w, c.lblRiband, c.cmbRiband, &TKotugiVar::FamilyRibbonList, kKeyRibbon);
    KeyList(w, c.lblDetectionSwitch, c.cmbDetectionSwitch, &TKotugiVar::DetectionSwitchList,
            kKeyDetectionSwitch);
  }

  if (p.Ticked("CheckBox12") && x.InList(M::DetectCount)) {
    // The edit is corrected first, so it shows what the printer gets.
    QString text;
    // Numbers are held within 2 to 10: "1" becomes "2", "15" becomes "10" and "7" stays. An empty
    // edit is the exception and becomes "0", which a typed "0" does not remain, as it is raised to
    // "2".
    p.Ui([&] {
      if (!c.txtDetectNumber) return;
      text = c.txtDetectNumber->text().trimmed();
      bool ok = false;
      const int n = text.toInt(&ok);
      if (text.isEmpty())
        text = QStringLiteral("0");
      else if (ok && n < 2)
        text = QStringLiteral("2");
      else if (ok && n > 10)
        text = QStringLiteral("10");
      c.txtDetectNumber->setText(text);
    });
    w.SetText(c.lblDetectNumber, kCmd_learned_paper_cnt, text);
  }

  if (p.Ticked("CheckBox10")) {
    bool found = false;
    const QString v = ListValue(p, c.cmbCutterRetreat, &TKotugiVar::CutterRetreatList, found);
    long long n = 0;
    // At most one of the two statements sends: generation 1 takes the key, Page2Extra models of
    // another generation the text command.
    if (found && gen1 && w.Number(c.lblCutterRetreat, v, n))
      w.SetKey8(c.lblCutterRetreat, kKeyCutterRetreat, n);
    if (found && !gen1 && x.InList(M::Page2Extra)) w.SetText(c.lblCutterRetreat, kCmd_cut_no_rewind, v);
  }

  if (x.InList(M::RfidMileage) && x.storeFactoryMode) {
    bool found = false;
    const QString v = ListValue(p, c.cmbCustomerCode, &TKotugiVar::CustomerCodeList, found);
    if (found) w.SetKeyText(c.lblCustomerCode, kKeyCustomerCode, v.trimmed(), kCustomerCodeSize);
  }

  if (p.Ticked("CheckBox1") && family) KeyEdit(w, c.lbl2Density, c.txtl2Density, kKeyDensity, 1, false);
  if (p.Ticked("CheckBox2") && family)
    KeyEdit(w, c.lbl2BuzzerVolume, c.txt2BuzzerVolume, kKeyBuzzerVolume, 1, false);

  if (p.Ticked("CheckBox3")) {
    if (family) {
      KeyEdit(w, c.lbl2HorizontalOffset, c.txt2HorizontalOffset, kKeyHorizontalOffset, 2, true);
    } else if (zn115) {
      const QString text = EditText(p, c.txt2HorizontalOffset);
      if (!text.trimmed().isEmpty()) w.SetText(c.lbl2HorizontalOffset, kCmd_column_offset, text);
    }
  }

  if (zn115) {
    bool found = false;
    const QString v = ListValue(p, c.cmblRepeatLastLabel, &TKotugiVar::RepeatLastLabelList, found);
    if (found) w.SetText(c.lblRepeatLastLabel, kCmd_reprint_after_error, v);
  }

  if (p.Ticked("CheckBox4")) {
    if (family) {
      KeyEdit(w, c.lbl2VerticalOffset, c.txt2VerticalOffset, kKeyVerticalOffset, 2, true);
    } else if (zn115) {
      const QString text = EditText(p, c.txt2VerticalOffset).trimmed();
      long long v = 0;
      if (!text.isEmpty() && w.Number(c.lbl2VerticalOffset, text, v)) {
        // Undoes the conversion of the reader: -5 goes out as 65531, while 0 and positive offsets
        // go out unchanged.
        if (v < 0) v += kRowOffsetWrap;
        w.SetText(c.lbl2VerticalOffset, kCmd_row_offset, QString::number(v));
      }
    }
  }

  if (gen1 || x.InList(M::NetPort)) KeyEdit(w, c.lblPort, c.txtport, kKeyNetPort, 2, false);

  if (p.Ticked("CheckBox5")) {
    const QString text = EditText(p, c.txt2PageWidth).trimmed();
    if (!text.isEmpty()) {
      QString dots;
      try {
        // If BbB throws, dots stays empty and none of the branches below sends anything; the label
        // is reported instead.
        dots = BbB(text, x.length);
      } catch (const std::exception&) {
        w.NotNumber(c.lbl2PageWidth);
      }
      long long v = 0;
      // Generation 1 comes first and takes the key, even for a model that is also in one of the
      // width lists.
      if (!dots.isEmpty() && gen1) {
        if (w.Number(c.lbl2PageWidth, dots, v)) w.SetKey16(c.lbl2PageWidth, kKeyPageWidth, v);
      } else if (!dots.isEmpty() && x.InList(M::PrintWidth)) {
        w.SetText(c.lbl2PageWidth, kCmd_print_width, dots);
      } else if (!dots.isEmpty() && x.InList(M::LabelWidth)) {
        w.SetText(c.lbl2PageWidth, kCmd_label_width, dots);
      }
    }
  }

  // Needs generation 1 as well as the list, the same pair the reader asks for.
  if (p.Ticked("CheckBox13") && gen1 && x.InList(M::HeatTime))
    KeyEdit(w, c.lbl2HeatTime, c.txt2HeatTime, kKeyHeatTime, 1, false);
}
