// The groups of the printer-language tabs in read-all and write-all: DPL (control-code set, user-code
// rows, label width, column and row offsets) and the code page of the other-settings tab. The ZPL
// tab's group is rows of the core (core/ZplRows.cpp); its table entry is here.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "parameters/core/DplRows.h"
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

// The code page's key path: generation 1, X137 or the plug-in's grant, and not a legacy model,
// which always names its code page in text.
bool CodePageKeyPath(const TParamContext& x) {
  return (x.generation == 1 || x.InList(M::X137) || x.permission == 1) && !x.InList(M::Legacy);
}

QString Caption(TParamPage& page, QWidget* control) {
  QString caption;
  page.Ui([&] {
    if (auto* label = qobject_cast<QLabel*>(control)) caption = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) caption = edit->text();
  });
  return caption;
}

}  // namespace

// ---- DPL ----

bool ReadDplParams(TItemReader& r) {
  const TParamContext& x = r.Ctx();
  TParamPage& p = PageOf(r);
  TPrinterLanguagePart& part = Part(p);
  const QList<TParamRow> rows = DplRows(x, InSecondList(p));
  bool ok = ReadDplRows(r, rows.mid(0, kDplRowsBeforeUserCodes));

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

  ok = ReadDplRows(r, rows.mid(kDplRowsBeforeUserCodes)) && ok;
  return ok && r.Result();
}

void WriteDplParams(TItemWriter& w) {
  const TParamContext& x = w.Ctx();
  if (x.Ftn(kDplOff) || x.InList(M::NoDpl)) return;
  TParamPage& p = PageOf(w);
  TPrinterLanguagePart& part = Part(p);
  // The set goes first, then the user codes, then the rest.
  QList<TParamRow> rows = DplRows(x, InSecondList(p));
  WriteRows(w, {rows.takeAt(kDplCodeSetRow)}, nullptr);

  if (TObj_Ult_DynamicParaManage* m = p.Host().DynamicParaManage()) {
    int written = 0;
    const QString failures = m->WriteDynamicParas(part.RowEnv(x), x.generation, x.access, written);
    if (!failures.isEmpty()) w.Failed(failures);
  }

  WriteRows(w, rows, nullptr);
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
