// The first basic-settings tab (tabComSet): ribbon, print mode, lengths, sensors, power-up and
// head-close actions, command language, buzzer, speed, density, paper type, reprint after error and
// the heat-table adjustment, read and written item by item.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/mdlGlobalVar.h"
#include "parameters/ParamPage.h"
#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

namespace M = ParamModels;

// Key ids of the first tab.
constexpr uint16_t kKeySpeed = 202;
constexpr uint16_t kKeyDensity = 203;
constexpr uint16_t kKeyCutterType = 205;
constexpr uint16_t kKeyPaperType = 206;
constexpr uint16_t kKeyTearOff = 208;
constexpr uint16_t kKeyPowerUp = 209;
constexpr uint16_t kKeyMaxLength = 210;
constexpr uint16_t kKeyCutterOn = 213;
// Models in the Legacy list use 234 for the power-up action where the other key-path models use
// 209. Reading and writing must pick the same one.
constexpr uint16_t kKeyPowerUpLegacy = 234;
constexpr uint16_t kKeyReprint = 236;
constexpr uint16_t kKeyHeadClose = 241;
// Takes the place of 434 for the sensor selection on models in the Legacy list.
constexpr uint16_t kKeySensorLegacy = 242;
constexpr uint16_t kKeyPrintMode = 256;
// Refines print mode 1 and is asked for only when key 256 has answered 1.
constexpr uint16_t kKeyPrintModeVariant = 262;
constexpr uint16_t kKeyProtocol = 312;
constexpr uint16_t kKeyRibbon = 313;
constexpr uint16_t kKeyBuzzerOn = 403;
constexpr uint16_t kKeyBuzzerVolume = 404;
constexpr uint16_t kKeyPeelOn = 410;
// Serves two items: the sensor selection and, for models in LegacyPrintMode, the flag that turns
// cutter mode "1" into mode "5".
constexpr uint16_t kKeySensor = 434;

// The path of a first-tab item: key frames for generation 1, the plug-in's grant, the legacy models
// and X137.
bool KeyPath(const TParamContext& x) {
  return x.KeyPath(M::Legacy) || x.InList(M::X137);
}

// A value read on either path: the number of a key frame or the trimmed text reply.
struct Reply {
  // Has to be checked before text is used: after a failed key read the text still holds a number.
  bool ok = false;
  QString text;
};

// Turns a one-byte key into decimal text so that callers treat both paths alike: a key value of 3
// and a text reply of " 3 " both arrive as "3".
Reply Read8(TItemReader& r, bool key, uint16_t id, const QByteArray& name) {
  Reply out;
  if (key) {
    int v = 0;
    out.ok = r.GetKey8(id, v);
    out.text = QString::number(v);
  } else {
    out.ok = r.GetText(name, out.text);
    out.text = out.text.trimmed();
  }
  return out;
}

// The two-byte counterpart of Read8. isSigned matters on the key path only, where the bits 0xFFF6
// mean -10 signed and 65526 unsigned; a text reply brings its own sign.
Reply Read16(TItemReader& r, bool key, uint16_t id, const QByteArray& name, bool isSigned) {
  Reply out;
  if (key) {
    int v = 0;
    out.ok = r.GetKey16(id, v, isSigned);
    out.text = QString::number(v);
  } else {
    out.ok = r.GetText(name, out.text);
    out.text = out.text.trimmed();
  }
  return out;
}

// A number shown in an edit: a reply that is not a number fails the item.
void ShowNumber(TItemReader& r, const Reply& reply, QLabel* label, QLineEdit* edit) {
  int v = 0;
  if (!reply.ok || !TItemReader::ToNumber(reply.text, v)) {
    r.Fail(label);
    return;
  }
  r.SetEditText(edit, QString::number(v));
}

// On the text path the reply is translated through the two PostPrintAction lists. On the key path
// up to three keys are combined into one code, which is then looked up in ZPrintModeList. The
// printer is asked outside p.Ui and the widgets are changed inside it; keep the two apart when
// adding a step.
void ReadPrintMode(TItemReader& r, bool key) {
  TParamPage& p = r.Page();
  const TParamContext& x = r.Ctx();
  if (!key) {
    QString reply;
    if (!r.GetText(kCmd_print_mode, reply)) {
      r.Fail(p.c.lblZPrintMode);
      return;
    }
    p.Ui([&] {
      if (!gKotugiVar) return;
      const QString display = gKotugiVar->ValueToDisplay(reply.trimmed(), gKotugiVar->PostPrintActionTexts,
                                                         gKotugiVar->PostPrintActionValues);
      gKotugiVar->SelectComboItemByText(p.c.cmbZPrintMode, display);
    });
    return;
  }

  QString code;
  // An index of -1 leaves the cutter type combo without a selection, which is the result for modes
  // that have no cutter type.
  int cutterType = -1;
  bool retreatFirst = false;
  bool ok = true;
  int v = 0;
  if (x.InList(M::PrintModeKey)) {
    ok = r.GetKey8(kKeyPrintMode, v);
    code = QString::number(v);
    // Mode 1 is shared by three entries of the list. Variant 1 makes it code 5 with cutter type 0,
    // variant 2 makes it code 10 with the cutter type taken from key 205, and another variant
    // leaves it at 1.
    if (ok && v == 1) {
      int variant = 0;
      ok = r.GetKey8(kKeyPrintModeVariant, variant);
      if (ok && variant == 1) {
        code = QStringLiteral("5");
        cutterType = 0;
      } else if (ok && variant == 2) {
        code = QStringLiteral("10");
        retreatFirst = true;
        int t = 0;
        ok = r.GetKey8(kKeyCutterType, t);
        cutterType = ok ? t : -1;
      }
    }
  } else if (x.InList(M::LegacyPrintMode)) {
    // These models have separate switches instead of one mode number. The cutter outranks the
    // peeler: cutter 1 and peel 1 give "1", cutter 0 and peel 1 give "3", both 0 give "2". With
    // the cutter on, a 1 in key 434 changes the "1" to "5".
    int cutter = 0, peel = 0;
    ok = r.GetKey8(kKeyCutterOn, cutter) && r.GetKey8(kKeyPeelOn, peel);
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
  // Runs before the failure check, so a failed read also clears the cutter type. It also comes
  // before cmbZPrintModeChange, which therefore runs with these two combos already set.
  p.Ui([&] {
    if (p.c.cmbCutterType) p.c.cmbCutterType->setCurrentIndex(cutterType);
    if (retreatFirst && p.c.cmbCutterRetreat) p.c.cmbCutterRetreat->setCurrentIndex(0);
  });
  if (!ok) {
    r.Fail(p.c.lblZPrintMode);
    return;
  }
  p.Ui([&] {
    if (!gKotugiVar) return;
    int found = 0;
    // Looks the code up in column 0 of the list. Unless found comes back as 1, the combo keeps its
    // selection and the change handler is not run; the item is not marked as failed.
    const QString display = gKotugiVar->FindValueByName(code, &gKotugiVar->ZPrintModeList, 0, found);
    if (found != 1) return;
    gKotugiVar->SelectComboItemByText(p.c.cmbZPrintMode, display);
    p.cmbZPrintModeChange();
  });
}

// The printer's name for the language is translated to the dialog's name unless the feature flag
// asks to keep it, then looked up in column 1 of ProtocolList. A name without a match is tried on
// the combo as it stands. UpdateDensityRange comes last, after the language has been selected.
void ReadProtocol(TItemReader& r, bool key) {
  TParamPage& p = r.Page();
  const Reply reply = Read8(r, key, kKeyProtocol, kCmd_ppl);
  if (!reply.ok) {
    r.Fail(p.c.lblProtocol);
    return;
  }
  const bool keepName = r.Ctx().Ftn(FTNNo_Zlj_Show2Print_UseIsN);
  p.Ui([&] {
    QString value = reply.text;
    if (!keepName) value = p.Host().PrinterLangToUiName(value);
    if (gKotugiVar) {
      int found = 0;
      const QString display = gKotugiVar->FindValueByName(value, &gKotugiVar->ProtocolList, 1, found);
      gKotugiVar->SelectComboItemByText(p.c.cmbProtocol, found == 1 ? display : value);
    }
    p.UpdateDensityRange();
  });
}

// Finds the combo index in one of three ways: the number in the text reply, keys 403 and 404
// together for models in LegacyPrintMode, or key 404 alone for the other key-path models.
void ReadBuzzer(TItemReader& r, bool key) {
  TParamPage& p = r.Page();
  int index = 0;
  bool ok = false;
  if (!key) {
    QString reply;
    ok = r.GetText(kCmd_buzzer, reply) && TItemReader::ToNumber(reply, index);
  } else if (r.Ctx().InList(M::LegacyPrintMode)) {
    // These printers keep the switch apart from the volume; the writer sends 403 = 0 for item 0, so
    // a switched-off buzzer shows item 0 and a switched-on one its volume.
    int on = 0;
    // Both keys must answer. Switch 0 with volume 3 shows item 0, switch 1 with volume 3 shows
    // item 3.
    ok = r.GetKey8(kKeyBuzzerOn, on) && r.GetKey8(kKeyBuzzerVolume, index);
    if (ok && on == 0) index = 0;
  } else {
    ok = r.GetKey8(kKeyBuzzerVolume, index);
  }
  if (!ok) {
    r.Fail(p.c.Label14);
    return;
  }
  // A volume beyond the last item clears the selection: in a combo of four items, 3 selects the
  // last one and 5 becomes -1.
  p.Ui([&] {
    if (p.c.cmbBuzzerVolume)
      p.c.cmbBuzzerVolume->setCurrentIndex(index < p.c.cmbBuzzerVolume->count() ? index : -1);
  });
}

// The item equal to the text without regard to case, else item 0.
bool SelectTextOrFirst(QComboBox* combo, const QString& text) {
  if (!combo) return false;
  // MatchFixedString compares the whole text, so "10" does not select an item "100".
  const int i = combo->findText(text, Qt::MatchFixedString);
  combo->setCurrentIndex(i >= 0 ? i : 0);
  // Tells the caller whether the text was really there, since item 0 is selected in both the
  // matching and the fallback case.
  return i >= 0;
}

// Has no key form, so this item goes over the text command on all models that support it. An
// unknown value falls back to item 0 and is logged and reported in debug mode only; it does not
// fail the item.
void ReadHeatAdj(TItemReader& r) {
  TParamPage& p = r.Page();
  QString reply;
  if (!r.GetText(kCmd_heat_adj, reply)) {
    r.Fail(p.c.Label19);
    return;
  }
  reply = reply.trimmed();
  p.Ui([&] {
    const bool found = SelectTextOrFirst(p.c.cmbHeatAdj, reply);
    if (r.Ctx().debug && gGlobalVar) {
      gGlobalVar->WriteLog(QStringLiteral("加热表微调,SetComboxItemByText:") + (found ? "1" : "0"));
      if (!found) gGlobalVar->ShowTestError(QStringLiteral("加热表微调值不合法,值为:") + reply);
    }
  });
}

}  // namespace

// Walks the tab item by item. Before an item it asks r.Stopped(), so a stop takes effect between
// items and not within one, and then counts the item. A failed item is marked at its label and the
// walk goes on. Tear-off and buzzer are counted only on models that have them, while reprint and
// heat table are counted even when the model skips the read.
bool ReadPage1Params(TItemReader& r) {
  TParamPage& p = r.Page();
  auto& c = p.c;
  const TParamContext& x = r.Ctx();
  const bool key = KeyPath(x);
  const bool legacy = x.InList(M::Legacy);
  QStringList* none = nullptr;
  // Takes a pointer to member so that the list address is formed only when gKotugiVar exists;
  // without it the callers get null.
  auto list = [&](QStringList TKotugiVar::*member) { return gKotugiVar ? &(gKotugiVar->*member) : none; };

  // Ribbon: the word picks item 0 for "on", item 1 for "off".
  if (r.Stopped()) return r.Result();
  r.Count();
  {
    const Reply reply = Read8(r, key, kKeyRibbon, kCmd_sw_ribbon);
    if (!reply.ok) {
      r.Fail(c.lblRibbon);
    } else {
      // On the key path 0 means "off" and other numbers mean "on"; on the text path the reply is
      // already the word.
      const QString word = key ? (reply.text == QLatin1String("0") ? "off" : "on") : reply.text;
      p.Ui([&] {
        QString out;
        if (gKotugiVar && c.cmbRibbon) gKotugiVar->SelectEnumComboItem(c.cmbRibbon, word, out, 0, 0);
      });
    }
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  ReadPrintMode(r, key);

  if (r.Stopped()) return r.Result();
  r.Count();
  {
    // The printer holds the length in dots. CcC turns the dots into the text of the edit with
    // x.length, and WritePage1Params goes back to dots through BbB with the same x.length.
    const Reply reply = Read16(r, key, kKeyMaxLength, kCmd_max_length, true);
    int dots = 0;
    if (!reply.ok || !TItemReader::ToNumber(reply.text, dots))
      r.Fail(c.lblMaximumLen);
    else
      r.SetEditText(c.txtMaxiMumLen, CcC(QString::number(dots), x.length));
  }

  if (!x.Ftn(FTNNo_TearOff_NotVisible)) {
    if (r.Stopped()) return r.Result();
    r.Count();
    ShowNumber(r, Read16(r, key, kKeyTearOff, kCmd_tear_off, true), c.lblZTearOff, c.txtTearOff);
  }

  // The return on a stop leaves only this lambda. The calls that follow then return at once too,
  // and the next check in the function body ends the read.
  const auto listItem = [&](uint16_t id, const QByteArray& name, QLabel* label, QComboBox* combo,
                            QStringList* values) {
    if (r.Stopped()) return;
    r.Count();
    const Reply reply = Read8(r, key, id, name);
    if (!reply.ok)
      r.Fail(label);
    else
      r.SelectByValue(combo, values, reply.text);
  };
  listItem(legacy ? kKeySensorLegacy : kKeySensor, kCmd_sensor_select, c.lblSensorSelect, c.cmbSensorSelect,
           list(&TKotugiVar::SensorSelectList));
  listItem(legacy ? kKeyPowerUpLegacy : kKeyPowerUp, kCmd_media_power_up, c.lblZMediaPowerUp,
           c.cmbZMediaPowerUp, list(&TKotugiVar::MediaPowerUpList));
  listItem(kKeyHeadClose, kCmd_head_close, c.lblZHeadClose, c.cmbZHeadClose,
           list(&TKotugiVar::HeadCloseList));

  if (r.Stopped()) return r.Result();
  r.Count();
  ReadProtocol(r, key);

  // Reading asks for a different feature flag than writing, which uses FTNNo_Wmqyl_Set, so a model
  // can show its volume without accepting a new one.
  if (x.Ftn(FTNNo_Wmqyl) || legacy) {
    if (r.Stopped()) return r.Result();
    r.Count();
    ReadBuzzer(r, key);
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  {
    // Read as unsigned, as it is written with SetKey16. A speed the combo does not list shows item
    // 0 and does not fail the item.
    const Reply reply = Read16(r, key, kKeySpeed, kCmd_speed, false);
    int speed = 0;
    if (!reply.ok || !TItemReader::ToNumber(reply.text, speed))
      r.Fail(c.lblSpeed);
    else
      p.Ui([&] { SelectTextOrFirst(c.cmbPrintSpeed, QString::number(speed)); });
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  ShowNumber(r, Read8(r, key, kKeyDensity, kCmd_density), c.lblDensity, c.txtDensity);

  if (r.Stopped()) return r.Result();
  r.Count();
  {
    const Reply reply = Read8(r, key, kKeyPaperType, kCmd_media_sensor);
    if (!reply.ok) {
      r.Fail(c.lblPaperSensor);
    } else {
      r.SelectByValue(c.cmbPaperSensor, list(&TKotugiVar::PaperSensorList), reply.text);
      // The enabling rules follow the paper type; the sensor read from the printer stays chosen.
      p.Ui([&] {
        // This is a reference to the host's own flag, so the assignments take effect there. The
        // flag must be false while cmbPaperSensorChange runs and true afterwards; a return between
        // the two would leave the automatic choice switched off.
        bool& autoSelect = p.Host().SensorAutoSelect();
        autoSelect = false;
        p.cmbPaperSensorChange();
        autoSelect = true;
      });
    }
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  // The path depends on the generation alone and not on KeyPath: a Legacy or X137 model of another
  // generation is asked by text here. The writer makes the same distinction.
  if (x.reprintSupported) {
    const Reply reply = Read8(r, x.generation == 1, kKeyReprint, kCmd_reprint_after_error);
    if (!reply.ok)
      r.Fail(c.lblReprintAfterError);
    else
      r.SelectByValue(c.cmbReprintAfterError, list(&TKotugiVar::ReprintAfterErrorList), reply.text);
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  // A set flag means the item is left out, here and in WritePage1Params.
  if (!x.Ftn(FTNNo_HeatAdj_SupportStyle__02_IsN)) ReadHeatAdj(r);
  return r.Result();
}

// ---- Writing ----

namespace {

// A copy of what a combo shows, taken in one visit to p.Ui so that the writer can go on with plain
// values. The index is -1 both for a missing combo and for one without a selection.
struct ComboState {
  QString text;
  int index = -1;
};

ComboState State(TParamPage& p, QComboBox* combo) {
  ComboState s;
  p.Ui([&] {
    if (!combo) return;
    s.text = combo->currentText();
    s.index = combo->currentIndex();
  });
  return s;
}

// A missing edit gives an empty text, which the callers treat as nothing to write.
QString EditText(TParamPage& p, QLineEdit* edit) {
  QString text;
  p.Ui([&] { text = edit ? edit->text() : QString(); });
  return text;
}

// The printer value of a combo's text in its list; found false when the text is not in it.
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

// The reverse of ReadPrintMode. For models in PrintModeKey, code 5 becomes mode 1 with variant 1,
// code 1 becomes mode 1 with variant 0, code 10 with cutter type 2 becomes mode 1, variant 2, type
// 2, and code 3 becomes mode 3 with zeros for the rest.
void WritePrintModeKey(TItemWriter& w) {
  TParamPage& p = w.Page();
  const TParamContext& x = w.Ctx();
  QLabel* label = p.c.lblZPrintMode;
  bool found = false;
  const QString code = ListValue(p, p.c.cmbZPrintMode, &TKotugiVar::ZPrintModeList, found);
  if (x.InList(M::PrintModeKey)) {
    if (!found) return;
    const int cutterType = State(p, p.c.cmbCutterType).index;
    int mode = 0, variant = 0, type = 0;
    if (code == QLatin1String("5")) {
      mode = 1, variant = 1;
    } else if (code == QLatin1String("1")) {
      mode = 1;
    } else if (code == QLatin1String("10") && cutterType >= 0) {
      mode = 1, variant = 2, type = cutterType;
    } else {
      long long v = 0;
      if (!w.Number(label, code, v)) return;
      mode = static_cast<int>(v);
    }
    // All three keys go out even when variant and type are 0. Otherwise a variant left from an
    // earlier mode would make the next read of mode 1 come back as code 5 or 10.
    w.SetKey8(label, kKeyPrintMode, mode);
    w.SetKey8(label, kKeyPrintModeVariant, variant);
    w.SetKey8(label, kKeyCutterType, type);
  } else if (x.InList(M::LegacyPrintMode)) {
    const QString text = State(p, p.c.cmbZPrintMode).text;
    QString cutterText, peelText;
    p.Ui([&] {
      if (!gKotugiVar) return;
      cutterText = gKotugiVar->GetPostPrintActionCutterText();
      peelText = gKotugiVar->GetPostPrintActionPeelText();
    });
    const bool roll = found && code == QLatin1String("5");
    // Mode 5 is the cutter plus the flag in key 434, so it switches both on. Each key is written
    // with 1 or 0, which clears the switches of the mode chosen before; choosing the peeler, for
    // example, sends 0, 1, 0.
    w.SetKey8(label, kKeyCutterOn, text == cutterText || roll ? 1 : 0);
    w.SetKey8(label, kKeyPeelOn, text == peelText ? 1 : 0);
    w.SetKey8(label, kKeySensor, roll ? 1 : 0);
  } else if (found) {
    // The other key-path printers (X137, the plug-in's grant) take the code as it reads back.
    long long v = 0;
    if (w.Number(label, code, v)) w.SetKey8(label, kKeyPrintMode, v);
  }
}

// A number edit written on either path; an empty edit writes nothing.
void WriteNumber(TItemWriter& w, bool key, QLabel* label, QLineEdit* edit, const QByteArray& name,
                 uint16_t id, int width, bool isSigned) {
  // The text path sends the trimmed text as typed; w.Number checks it on the key path only. A
  // width of 1 selects the one-byte key, for which isSigned has no effect.
  TParamPage& p = w.Page();
  const QString text = EditText(p, edit).trimmed();
  if (text.isEmpty()) return;
  if (!key) {
    w.SetText(label, name, text);
    return;
  }
  long long v = 0;
  if (!w.Number(label, text, v)) return;
  if (width == 1)
    w.SetKey8(label, id, v);
  else if (isSigned)
    w.SetKeyS16(label, id, v);
  else
    w.SetKey16(label, id, v);
}

}  // namespace

// Models in Page2Family are left to WritePage2Params, which has their key ids. For the others an
// item goes out when its box is ticked, the model supports it and its combo or edit yields a
// value. Widget contents are fetched through p.Ui first and sent afterwards.
void WritePage1Params(TItemWriter& w) {
  TParamPage& p = w.Page();
  auto& c = p.c;
  const TParamContext& x = w.Ctx();
  if (x.InList(M::Page2Family)) return;
  const bool key = KeyPath(x);
  const bool legacy = x.InList(M::Legacy);
  bool found = false;

  if (p.Ticked("chkRwFlag_Ribbon")) {
    const QString v = ListValue(p, c.cmbRibbon, &TKotugiVar::RibbonList, found);
    long long n = 0;
    if (found && !key) w.SetText(c.lblRibbon, kCmd_sw_ribbon, v);
    if (found && key && w.Number(c.lblRibbon, v, n)) w.SetKey8(c.lblRibbon, kKeyRibbon, n);
  }

  if (p.Ticked("chkRwFlag_ZPrintMode")) {
    if (key) {
      WritePrintModeKey(w);
    } else {
      QString v;
      const QString text = State(p, c.cmbZPrintMode).text;
      // The reverse of the text path in ReadPrintMode, with the same pair of lists. An empty
      // result means there is no value to send.
      p.Ui([&] {
        if (gKotugiVar)
          v = gKotugiVar->DisplayToValue(text, gKotugiVar->PostPrintActionTexts,
                                         gKotugiVar->PostPrintActionValues);
      });
      if (!v.isEmpty()) w.SetText(c.lblZPrintMode, kCmd_print_mode, v);
    }
  }

  if (p.Ticked("chkRwFlag_MaxiMumLen")) {
    const QString text = EditText(p, c.txtMaxiMumLen).trimmed();
    // Models in the Zn115 list get no maximum length on the text path; the key path is not
    // restricted.
    if (!text.isEmpty() && (key || !x.InList(M::Zn115))) {
      QString dots;
      try {
        // BbB may throw on text it cannot convert. dots then stays empty, so the item is reported
        // as not a number and nothing is sent.
        dots = BbB(text, x.length);
      } catch (const std::exception&) {
        w.NotNumber(c.lblMaximumLen);
      }
      if (!dots.isEmpty()) {
        if (key) {
          long long v = 0;
          if (w.Number(c.lblMaximumLen, dots, v)) w.SetKeyS16(c.lblMaximumLen, kKeyMaxLength, v);
        } else {
          w.SetText(c.lblMaximumLen, kCmd_max_length, dots);
        }
      }
    }
  }

  if (p.Ticked("chkRwFlag_TearOff") && !x.InList(M::NoTearOffWrite))
    WriteNumber(w, key, c.lblZTearOff, c.txtTearOff, kCmd_tear_off, kKeyTearOff, 2, true);

  // Media power-up and head close go out as key frames only while the paper type is known and not
  // continuous ("0").
  bool paperFound = false;
  // Looked up whether or not the paper box is ticked, because the two actions below depend on it.
  // The paper type itself is written further down, and only with its box ticked.
  const QString paper = ListValue(p, c.cmbPaperSensor, &TKotugiVar::PaperSensorList, paperFound);
  const bool keyActions = paperFound && paper != QLatin1String("0");
  const auto action = [&](const char* box, QLabel* label, QComboBox* combo, QStringList TKotugiVar::*member,
                          const QByteArray& name, uint16_t id) {
    if (!p.Ticked(box)) return;
    bool f = false;
    const QString v = ListValue(p, combo, member, f);
    if (!f) return;
    long long n = 0;
    if (!key)
      w.SetText(label, name, v);
    else if (keyActions && w.Number(label, v, n))
      w.SetKey8(label, id, n);
  };
  action("chkRwFlag_ZMediaPowerUp", c.lblZMediaPowerUp, c.cmbZMediaPowerUp, &TKotugiVar::MediaPowerUpList,
         kCmd_media_power_up, legacy ? kKeyPowerUpLegacy : kKeyPowerUp);
  action("chkRwFlag_ZHeadClose", c.lblZHeadClose, c.cmbZHeadClose, &TKotugiVar::HeadCloseList,
         kCmd_head_close, kKeyHeadClose);

  if (p.Ticked("chkRwFlag_Protocol")) {
    // The text path sends the language's name, translated back to the printer's name unless the
    // flag says to keep it. The key path sends the number that ProtocolList holds for the shown
    // text.
    if (!key) {
      QString name = State(p, c.cmbProtocol).text;
      if (!x.Ftn(FTNNo_Zlj_Show2Print_UseIsN)) p.Ui([&] { name = p.Host().UiLangToPrinterName(name); });
      if (!name.isEmpty()) w.SetText(c.lblProtocol, kCmd_ppl, name);
    } else {
      const QString v = ListValue(p, c.cmbProtocol, &TKotugiVar::ProtocolList, found);
      long long n = 0;
      if (found && w.Number(c.lblProtocol, v, n)) w.SetKey8(c.lblProtocol, kKeyProtocol, n);
    }
  }

  if (p.Ticked("chkRwFlag_Speed")) {
    const ComboState s = State(p, c.cmbPrintSpeed);
    if (s.index >= 0) {
      long long n = 0;
      if (!key)
        w.SetText(c.lblSpeed, kCmd_speed, s.text);
      else if (w.Number(c.lblSpeed, s.text, n))
        w.SetKey16(c.lblSpeed, kKeySpeed, n);
    }
  }

  if (p.Ticked("chkRwFlag_Density"))
    WriteNumber(w, key, c.lblDensity, c.txtDensity, kCmd_density, kKeyDensity, 1, false);

  if (p.Ticked("chkRwFlag_ReprintAfterError") && x.reprintSupported) {
    const QString v = ListValue(p, c.cmbReprintAfterError, &TKotugiVar::ReprintAfterErrorList, found);
    long long n = 0;
    if (found && x.generation != 1) w.SetText(c.lblReprintAfterError, kCmd_reprint_after_error, v);
    if (found && x.generation == 1 && w.Number(c.lblReprintAfterError, v, n))
      w.SetKey8(c.lblReprintAfterError, kKeyReprint, n);
  }

  if (p.Ticked("chkRwFlag_HeatAdj") && !x.Ftn(FTNNo_HeatAdj_SupportStyle__02_IsN)) {
    const QString text = State(p, c.cmbHeatAdj).text;
    if (!text.isEmpty()) w.SetText(c.Label19, kCmd_heat_adj, text);
  }

  if (p.Ticked("chkRwFlag_PaperSensor") && paperFound) {
    long long n = 0;
    if (!key)
      w.SetText(c.lblPaperSensor, kCmd_media_sensor, paper);
    else if (w.Number(c.lblPaperSensor, paper, n))
      w.SetKey8(c.lblPaperSensor, kKeyPaperType, n);
  }

  if (p.Ticked("chkRwFlag_SensorSelect")) {
    const QString v = ListValue(p, c.cmbSensorSelect, &TKotugiVar::SensorSelectList, found);
    long long n = 0;
    if (found && !key) w.SetText(c.lblSensorSelect, kCmd_sensor_select, v);
    if (found && key && w.Number(c.lblSensorSelect, v, n))
      w.SetKey8(c.lblSensorSelect, legacy ? kKeySensorLegacy : kKeySensor, n);
  }

  if (p.Ticked("chkRwFlag_BuzzerVolume") && (x.Ftn(FTNNo_Wmqyl_Set) || legacy)) {
    const int index = State(p, c.cmbBuzzerVolume).index;
    if (index >= 0) {
      if (!key) {
        w.SetText(c.Label14, kCmd_buzzer, QString::number(index));
      } else {
        // Item 0 sends 403 = 0 and 404 = 0; item 3 sends 403 = 1 and 404 = 3. The switch goes to
        // all key-path models that get here, although ReadBuzzer asks for it only on those in
        // LegacyPrintMode.
        w.SetKey8(c.Label14, kKeyBuzzerOn, index == 0 ? 0 : 1);
        w.SetKey8(c.Label14, kKeyBuzzerVolume, index);
      }
    }
  }
}
