// The groups of the printer-language tabs in read-all and write-all: DPL (control-code set, user-code
// rows, label width, column and row offsets) and the code page of the other-settings tab. The ZPL
// tab's group is rows of the core (core/ZplRows.cpp); its table entry is here.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "parameters/core/ParamMessages.h"
#include "parameters/ParamPage.h"
#include "parameters/ParameterServices.h"
#include "parameters/PrinterLanguage.h"
#include "printer/FTNClass.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlTextCmd.h"

namespace {

namespace M = ParamModels;
namespace L = LanguageModels;

constexpr uint8_t kPrefixSize = 32;
constexpr int kRowOffsetWrapAbove = 9999;
constexpr int kWordWrap = 65536;

const QString kDplOff = QStringLiteral("FTNNo_GetParaDpl_SupportStyle__02_IsN");

TPrinterLanguagePart& Part(TParamPage& page) {
  TPrinterLanguagePart* part = TPrinterLanguagePart::Of(page.Form());
  if (!part) throw std::logic_error("the printer-language part is missing");
  return *part;
}

// The model's place in the edition's second list, as the model application left it.
bool InSecondList(TParamPage& page) {
  bool second = false;
  page.Ui([&] { second = gModelInSecondList == -1; });
  return second;
}

// The three prefixes and the DPL writes: generation 1, X137 or the plug-in's grant.
bool PrefixKeyPath(const TParamContext& x) {
  return x.generation == 1 || x.InList(M::X137) || x.permission == 1;
}

// The code page's path: (generation 1, X137 or the grant) and not a legacy model, which always
// names its code page in text.
bool CodePageKeyPath(const TParamContext& x) {
  return PrefixKeyPath(x) && !x.InList(M::Legacy);
}

QString EditText(TParamPage& page, QLineEdit* edit) {
  QString text;
  page.Ui([&] { text = edit ? edit->text() : QString(); });
  return text;
}

QString Caption(TParamPage& page, QWidget* control) {
  QString caption;
  page.Ui([&] {
    if (auto* label = qobject_cast<QLabel*>(control)) caption = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) caption = edit->text();
  });
  return caption;
}

// A length the printer keeps in dots, shown in the page's unit; false when the reply is no number.
bool ShowDots(TItemReader& r, QLineEdit* edit, const QString& dots) {
  try {
    r.SetEditText(edit, CcC(dots.trimmed(), r.Ctx().length));
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace

// ---- DPL ----

bool ReadDplParams(TItemReader& r) {
  const TParamContext& x = r.Ctx();
  TParamPage& p = PageOf(r);
  TPrinterLanguagePart& part = Part(p);
  TPrinterLanguagePart::Controls& c = part.c;
  const bool second = InSecondList(p);
  const bool gen1 = x.generation == 1;
  bool ok = true;

  // A failed item: its detail for the test box; outside debug mode also its line in the read errors,
  // in debug mode an empty value and no line (the caller shows the detail instead).
  const auto failed = [&](const QString& detail, QLabel* label, QLineEdit* edit) {
    ok = false;
    r.SetDetail(detail);
    if (x.debug) {
      WriteDebugLog(detail);
      if (edit) r.SetEditText(edit, QString());
    } else {
      r.Fail(label);
    }
  };
  const auto log = [&](const QString& text) {
    if (x.debug) WriteDebugLog(text);
  };

  // Each item is counted also when the model skips it, so that the bar reaches its end.
  r.Count();
  if (!second && !x.InList(L::NoLangWidth)) {
    log(QStringLiteral("[纸张宽度]读取-begin"));
    if (gen1) {
      r.SetEditText(c.txtDLabelWidth, QString());
    } else {
      QString reply;
      if (r.GetText(kCmd_label_width, reply) && ShowDots(r, c.txtDLabelWidth, reply))
        log(QStringLiteral("[纸张宽度]读取-end.."));
      else
        failed(QStringLiteral("[纸张宽度]读取失败！"), c.lblDLabelWidth, c.txtDLabelWidth);
    }
  }

  r.Count();
  if (!second) {
    log(QStringLiteral("[控制符号]读取-begin"));
    QString value;
    bool read = false;
    if (gen1) {
      int number = 0;
      read = r.GetKey8(kKeyId_control_codes, number);
      value = QString::number(number);
    } else {
      read = r.GetText(kCmd_control_codes, value);
      value = value.trimmed();
    }
    if (read) {
      r.SelectByValue(c.cmbDControlCodes, gKotugiVar ? &gKotugiVar->DplControlCodeList : nullptr, value);
      log(QStringLiteral("[控制符号]读取-end.."));
    } else {
      failed(QStringLiteral("[控制符号]读取失败！"), c.lblDControlCodes, nullptr);
    }
  }

  if (TObj_Ult_DynamicParaManage* m = p.Host().DynamicParaManage()) {
    int counted = 0;
    const bool rowsOk = m->ReadDynamicParas(part.RowEnv(x), true, counted, x.access, x.generation);
    for (int i = 0; i < counted; ++i) r.Count();
    if (rowsOk || x.debug) {
      p.Ui([&] {
        if (auto* timer = p.Form().findChild<QTimer*>(QStringLiteral("timDplParaRows"))) timer->start();
      });
    }
    if (!rowsOk) {
      // The row that failed is named like every other item, so the box says what was not read.
      ok = false;
      if (!m->FailedCaption.isEmpty() && !x.debug)
        gReadErrors += ParamFailureLine(m->FailedCaption, QStringLiteral("_Err_ReadData"));
    }
  }

  const struct {
    const char* name;
    uint16_t key;
    QLineEdit* edit;
    QLabel* label;
    const char* what;
    bool wrap;
  } offsets[] = {
      {kCmd_column_offset, kKeyId_column_offset, c.txtDColumnOffse, c.lblDColumnOffse, "[栏偏移量]", false},
      {kCmd_row_offset, kKeyId_row_offset, c.txtDRowOffset, c.lblDRowOffset, "[行偏移量]", true},
  };
  for (const auto& item : offsets) {
    if (r.Stopped()) continue;
    r.Count();
    if (second) continue;
    const QString what = QString::fromUtf8(item.what);
    log(what + QStringLiteral("读取-begin"));
    int value = 0;
    bool read = false;
    if (gen1) {
      read = r.GetKey16(item.key, value, true);
    } else {
      QString reply;
      read = r.GetText(item.name, reply) && TItemReader::ToNumber(reply, value);
    }
    if (read && item.wrap && x.InList(L::RowOffsetWrap) && value > kRowOffsetWrapAbove) value -= kWordWrap;
    if (read && ShowDots(r, item.edit, QString::number(value)))
      log(what + QStringLiteral("读取-end.."));
    else
      failed(what + QStringLiteral("读取失败！"), item.label, item.edit);
  }
  return ok && r.Result();
}

void WriteDplParams(TItemWriter& w) {
  const TParamContext& x = w.Ctx();
  if (x.Ftn(kDplOff) || x.InList(M::NoDpl)) return;
  TParamPage& p = PageOf(w);
  TPrinterLanguagePart& part = Part(p);
  TPrinterLanguagePart::Controls& c = part.c;
  const bool second = InSecondList(p);
  const bool keyPath = PrefixKeyPath(x);

  if (p.Ticked("chkRwFlag_DplDControlCodes") && !second && gKotugiVar && c.cmbDControlCodes) {
    int found = 0;
    const QString value = gKotugiVar->FindNameByValue(c.cmbDControlCodes->currentText(),
                                                      &gKotugiVar->DplControlCodeList, found);
    long long number = 0;
    if (found == 1) {
      if (!keyPath)
        w.SetText(c.lblDControlCodes, kCmd_control_codes, value);
      else if (w.Number(c.lblDControlCodes, value, number))
        w.SetKey8(c.lblDControlCodes, kKeyId_control_codes, number);
    }
  }

  if (TObj_Ult_DynamicParaManage* m = p.Host().DynamicParaManage()) {
    int written = 0;
    const QString failures = m->WriteDynamicParas(part.RowEnv(x), x.generation, x.access, written);
    if (!failures.isEmpty()) w.Failed(failures);
  }

  const auto dots = [&](QLineEdit* edit, QLabel* label, long long& number) {
    try {
      const QString converted = BbB(EditText(p, edit).trimmed(), x.length);
      return w.Number(label, converted, number);
    } catch (const EConvertError&) {
      w.NotNumber(label);
      return false;
    }
  };
  long long number = 0;
  if (p.Ticked("chkRwFlag_DplDLabelWidth") && !x.InList(L::NoLangWidth) && !second && !keyPath &&
      !EditText(p, c.txtDLabelWidth).trimmed().isEmpty() && dots(c.txtDLabelWidth, c.lblDLabelWidth, number))
    w.SetText(c.lblDLabelWidth, kCmd_label_width, QString::number(number));
  if (p.Ticked("chkRwFlag_DplDColumnOffset") && !second &&
      !EditText(p, c.txtDColumnOffse).trimmed().isEmpty() &&
      dots(c.txtDColumnOffse, c.lblDColumnOffse, number)) {
    if (keyPath)
      w.SetKeyS16(c.lblDColumnOffse, kKeyId_column_offset, number);
    else
      w.SetText(c.lblDColumnOffse, kCmd_column_offset, QString::number(number));
  }
  if (p.Ticked("chkRwFlag_DplDRowOffset") && !second && !EditText(p, c.txtDRowOffset).trimmed().isEmpty() &&
      dots(c.txtDRowOffset, c.lblDRowOffset, number)) {
    if (keyPath) {
      w.SetKeyS16(c.lblDRowOffset, kKeyId_row_offset, number);
    } else {
      if (x.InList(L::RowOffsetWrap) && number < 0) number += kWordWrap;
      w.SetText(c.lblDRowOffset, kCmd_row_offset, QString::number(number));
    }
  }
}

// ---- Code page ----

// The printer's code page chosen by its value; a value that is no item leaves the combo without a
// choice, so that write-all does not send another code page in its place.
void SelectCodePage(TParamPage& p, QComboBox* combo, const QString& value) {
  p.Ui([&] {
    if (!gKotugiVar || !combo) return;
    int found = 0;
    const QString display = gKotugiVar->FindValueByName(value, p.Host().CodePageList(), 0, found);
    if (found != 1 || !gKotugiVar->SelectComboItemByText(combo, display)) combo->setCurrentIndex(-1);
  });
}

bool ReadCodePage(TItemReader& r) {
  TParamPage& p = PageOf(r);
  bool readable = false;
  p.Ui([&] { readable = p.Host().CodePageReadable(); });
  if (!readable) return true;
  const TParamContext& x = r.Ctx();
  TPrinterLanguagePart::Controls& c = Part(p).c;
  r.Count();
  bool ok = false;
  if (CodePageKeyPath(x)) {
    int number = 0;
    if (r.GetKey16(kKeyId_code_page, number, false)) {
      ok = true;
      SelectCodePage(p, c.cmbCodepage, QString::number(number));
    }
  } else {
    QString reply;
    if (r.GetText(kCmd_code_page, reply)) {
      ok = true;
      reply = reply.trimmed();
      if (x.InList(L::CodePageColon) || x.InList(M::Legacy)) {
        const bool colon = x.InList(L::CodePageColon);
        p.Ui([&] {
          QComboBox* combo = c.cmbCodepage;
          if (!combo) return;
          // A name that is no item leaves the combo without a choice (write-all then skips it).
          int chosen = -1;
          for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            // Colon form "number : name : constant" names the code page in its second field; the
            // legacy form "name(code)" between its parentheses.
            QString name;
            if (colon) {
              name = text.section(QLatin1Char(':'), 1, 1).trimmed();
            } else {
              const int open = text.indexOf(QLatin1Char('('));
              const int close = text.lastIndexOf(QLatin1Char(')'));
              if (open >= 0 && close > open) name = text.mid(open + 1, close - open - 1);
            }
            if (!name.isEmpty() && name.compare(reply, Qt::CaseInsensitive) == 0) {
              chosen = i;
              break;
            }
          }
          combo->setCurrentIndex(chosen);
        });
      } else {
        SelectCodePage(p, c.cmbCodepage, reply);
      }
    }
  }
  if (!ok) {
    gReadErrors += ParamFailureLine(Caption(p, c.edtlbl_Codepage), QStringLiteral("_Err_ReadData"));
    return false;
  }
  return true;
}

void WriteCodePage(TItemWriter& w) {
  TParamPage& p = PageOf(w);
  if (!p.Host().CodePageWritable()) return;
  const TParamContext& x = w.Ctx();
  TPrinterLanguagePart::Controls& c = Part(p).c;
  if (!c.cmbCodepage || !gKotugiVar) return;
  if (c.cmbCodepage->count() > 0 && c.cmbCodepage->currentIndex() < 0) {
    w.Skipped(Caption(p, c.edtlbl_Codepage));
    return;
  }
  const QString text = c.cmbCodepage->currentText();
  const QString caption = Caption(p, c.edtlbl_Codepage);
  const auto send = [&](const QString& value, bool lower) {
    const int sent = lower ? SetValLower(kCmd_code_page, value) : SetVal(kCmd_code_page, value);
    if (sent != kCmdWritten) w.Failed(ParamFailureLine(caption, QStringLiteral("_Err_WriteData")));
  };
  int found = 0;
  if (CodePageKeyPath(x)) {
    const QString value = gKotugiVar->FindNameByValue(text, p.Host().CodePageList(), found);
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (found != 1 || !isNumber) return;
    uint8_t ok = 0;
    if (number < 0 || number > 65535 ||
        SetKeyWord(kKeyTypeWord, ok, false, x.access, kKeyId_code_page, number) != 0 || ok != 1)
      w.Failed(ParamFailureLine(caption, QStringLiteral("_Err_WriteData")));
  } else if (x.InList(L::CodePageColon)) {
    const QString value = text.section(QLatin1Char(':'), 1, 1).trimmed();
    if (!value.isEmpty()) send(value, false);
  } else if (x.InList(M::Legacy)) {
    const int open = text.indexOf(QLatin1Char('('));
    if (open >= 0 && text.size() > open + 1) send(text.mid(open + 1, text.size() - open - 2), false);
  } else {
    const QString value = gKotugiVar->FindNameByValue(text, p.Host().CodePageList(), found);
    if (found == 1) send(value, true);
  }
}

// ---- Registration ----

void RegisterLanguageGroups(QList<TParamGroup>& table) {
  using C = const TParamContext&;
  const auto notFamily = [](C c) { return !c.InList(M::Page2Family); };
  const auto dplGate = [](C c) {
    return !c.Ftn(QStringLiteral("FTNNo_GetParaDpl_SupportStyle__02_IsN")) && !c.InList(M::NoDpl);
  };

  TParamGroup zpl;
  zpl.name = QStringLiteral("zpl");
  zpl.readGate = notFamily;
  zpl.writeGate = notFamily;
  zpl.setGate = notFamily;
  zpl.read = ReadZplParams;
  zpl.write = WriteZplParams;
  zpl.readButton = 26;
  zpl.setButton = 27;
  zpl.readOrder = 9;
  zpl.writeOrder = 3;
  table << zpl;

  TParamGroup dpl;
  dpl.name = QStringLiteral("dpl");
  dpl.readGate = dplGate;
  dpl.writeGate = dplGate;
  dpl.setGate = [](C c) { return !c.InList(M::Page2Family) && !c.InList(M::Zn115); };
  dpl.read = ReadDplParams;
  dpl.write = WriteDplParams;
  dpl.check = [](TParamPage& page, C c) {
    TPrinterLanguagePart* part = TPrinterLanguagePart::Of(page.Form());
    return !part || part->CheckDplRowInputs(c);
  };
  dpl.readButton = 28;
  dpl.setButton = 29;
  dpl.readOrder = 3;
  dpl.writeOrder = 4;
  dpl.debugTestBox = true;
  table << dpl;

  TParamGroup codePage;
  codePage.name = QStringLiteral("codePage");
  codePage.readGate = notFamily;
  codePage.writeGate = [](C) { return true; };
  codePage.setGate = [](C) { return true; };
  codePage.read = ReadCodePage;
  codePage.write = WriteCodePage;
  codePage.readButton = 40;
  codePage.setButton = 41;
  codePage.readOrder = 10;
  codePage.writeOrder = 10;
  codePage.reappliesModel = false;
  table << codePage;
}
