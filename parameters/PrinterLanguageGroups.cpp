// The groups of the printer-language tabs in read-all and write-all: DPL (control-code set, user-code
// rows, label width, column and row offsets) and the code page of the other-settings tab. The ZPL
// tab's group is rows of the core (core/ZplRows.cpp); its table entry is here.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "parameters/core/CodePageRows.h"
#include "parameters/core/DplRows.h"
#include "parameters/core/DplUserCodeRows.h"
#include "parameters/ParamPage.h"
#include "parameters/ParameterServices.h"
#include "parameters/PrinterLanguage.h"
#include "printer/FTNClass.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlTextCmd.h"

namespace {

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

// The user-code rows the page built, taken on the UI thread.
QList<TDplUserCodeRow> UserCodes(TParamPage& page, const TObj_Ult_DynamicParaManage& m) {
  QList<TDplUserCodeRow> codes;
  page.Ui([&] { codes = m.UserCodes(); });
  return codes;
}

}  // namespace

// ---- DPL ----

bool ReadDplParams(TItemReader& r) {
  const TParamSnapshot& x = r.Ctx();
  TParamPage& p = PageOf(r);
  const QList<TParamRow> rows = DplRows(x, InSecondList(p));
  bool ok = ReadDplRows(r, rows.mid(0, kDplRowsBeforeUserCodes));

  if (TObj_Ult_DynamicParaManage* m = p.Host().DynamicParaManage()) {
    QString failed;
    const bool rowsOk = ReadDplUserCodes(r, UserCodes(p, *m), failed);
    if (rowsOk || x.debug) {
      p.Ui([&] {
        if (auto* timer = p.Form().findChild<QTimer*>(QStringLiteral("timDplParaRows"))) timer->start();
      });
    }
    if (!rowsOk) {
      // The row that failed is named like every other item, so the box says what was not read.
      ok = false;
      if (!failed.isEmpty() && !x.debug) r.Fail(failed);
    }
  }

  ok = ReadDplRows(r, rows.mid(kDplRowsBeforeUserCodes)) && ok;
  return ok && r.Result();
}

void WriteDplParams(TItemWriter& w) {
  const TParamSnapshot& x = w.Ctx();
  if (x.Ftn(kDplOff) || x.InList(DplTabHiddenModels)) return;
  TParamPage& p = PageOf(w);
  // The set goes first, then the user codes, then the rest.
  QList<TParamRow> rows = DplRows(x, InSecondList(p));
  WriteRows(w, {rows.takeAt(kDplCodeSetRow)}, nullptr);

  if (TObj_Ult_DynamicParaManage* m = p.Host().DynamicParaManage()) WriteDplUserCodes(w, UserCodes(p, *m));

  WriteRows(w, rows, nullptr);
}

// ---- Code page ----

namespace {

// The window's side of the code page: its flags and table for the model, and the combo's items.
TCodePageChoice CodePageChoiceOf(TParamPage& p) {
  TCodePageChoice choice;
  p.Ui([&] {
    choice.readable = p.Host().CodePageReadable();
    choice.writable = p.Host().CodePageWritable();
    if (const QStringList* table = p.Host().CodePageList()) choice.table = *table;
    if (QComboBox* combo = Part(p).c.cmbCodepage)
      for (int i = 0; i < combo->count(); ++i) choice.items << combo->itemText(i);
  });
  return choice;
}

}  // namespace

bool ReadCodePage(TItemReader& r) {
  return ReadCodePageRow(r, CodePageChoiceOf(PageOf(r)));
}

void WriteCodePage(TItemWriter& w) {
  WriteCodePageRow(w, CodePageChoiceOf(PageOf(w)));
}

// ---- Registration ----

void RegisterLanguageGroups(QList<TParamGroup>& table) {
  using C = const TParamSnapshot&;
  const auto notFamily = [](C c) { return !c.InList(CompactModels); };
  const auto dplGate = [](C c) {
    return !c.Ftn(QStringLiteral("FTNNo_GetParaDpl_SupportStyle__02_IsN")) && !c.InList(DplTabHiddenModels);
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
  dpl.setGate = [](C c) { return !c.InList(CompactModels) && !c.InList(Zn115PlusModels); };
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
