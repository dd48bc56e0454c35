// The printer-language part of the parameter page: its controls and texts, the printer's command
// language read and written, and the DPL control-code set that follows the language.
#include "parameters/PrinterLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <stdexcept>

#include "app/GuardedCall.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/LangWidgets.h"
#include "app/ui/WidgetFactory.h"
#include "parameters/ParamPage.h"
#include "parameters/RowTabs.h"
#include "parameters/core/DplRows.h"
#include "printer/CurrentPpl.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

constexpr char kWriteLanguageTag[] = " (ERRNO:20200303_100101)";
constexpr int kLangRowTop = 10;
constexpr int kLangRowStep = 30;
constexpr int kBoxLeft = 4;
constexpr int kLabelLeft = 26;
constexpr int kLangLabelWidth = 130;
constexpr int kControlLeft = 160;
constexpr int kLangEditWidth = 80;
constexpr int kLangComboWidth = 130;
constexpr int kLangRowHeight = 22;
constexpr int kLangBoxSize = 18;
// The ZPL rows stay where they are made: their labels have room for two lines, centred on the row.
constexpr int kTwoLineLabelHeight = 30;

// Moves a tick box that the form already has into the tab at the given row; it creates nothing,
// and a missing box or parent is passed over. The 2 added to the top centres an 18 high box in a
// 22 high row.
void PlaceBox(QWidget& form, QWidget* parent, const char* name, int top) {
  auto* box = form.findChild<QCheckBox*>(QString::fromLatin1(name));
  if (!box || !parent) return;
  box->setParent(parent);
  box->setGeometry(kBoxLeft, top + 2, kLangBoxSize, kLangBoxSize);
}

// Rows count from 0: row 3 starts at 10 + 3 * 30 = 100.
int RowTop(int row) {
  return kLangRowTop + row * kLangRowStep;
}

// The label is 30 high in a row of 22, so it starts (30 - 22) / 2 = 4 above the row. Row 1 lies at
// 40 to 62 and its label at 36 to 66, both centred on 51. The row step is also 30, so the label of
// row 2 begins at 66, just where this one ends; a taller label or a smaller step would make them
// overlap.
QLabel* TwoLineLabel(QWidget* parent, const char* name, int row) {
  auto* label = ui::adopt::Make<QLabel>(parent, name, kLabelLeft,
                                        RowTop(row) - (kTwoLineLabelHeight - kLangRowHeight) / 2,
                                        kLangLabelWidth, kTwoLineLabelHeight);
  label->setWordWrap(true);
  return label;
}

QString SuccessText() {
  return LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_Success")) +
         LangText(QStringLiteral("Lang_Word_Exclamation"));
}

}  // namespace

// The page is the QObject parent, so it deletes this part with itself. The object name is the key
// that Of searches for. The controls must be built before they are connected, because
// ConnectControls passes over a null pointer without a word.
TPrinterLanguagePart::TPrinterLanguagePart(TParamPage& page) : QObject(&page), page_(page) {
  setObjectName(QStringLiteral("printerLanguage"));
  BuildControls();
  ConnectControls();
}

// Gives null when the form has no page or the page has no such part, so a caller has to test the
// result. Only direct children of the page are searched.
TPrinterLanguagePart* TPrinterLanguagePart::Of(QWidget& form) {
  TParamPage* page = TParamPage::Of(form);
  if (!page) return nullptr;
  return page->findChild<TPrinterLanguagePart*>(QStringLiteral("printerLanguage"),
                                                Qt::FindDirectChildrenOnly);
}

// Fills c tab by tab. A form without one of the tabs leaves that tab's pointers null, which is why
// the later code tests them before use.
void TPrinterLanguagePart::BuildControls() {
  QWidget& f = page_.Form();
  if (QWidget* zpl = f.findChild<QWidget*>(QStringLiteral("tabZPL"))) {
    // Makes one ZPL row: the box moved in, the label and the edit created. The two pointers come
    // by reference, so the new widgets land straight in the members of c.
    const auto row = [&](int n, const char* box, const char* label, const char* edit, QPointer<QLabel>& l,
                         QPointer<QLineEdit>& e) {
      PlaceBox(f, zpl, box, RowTop(n));
      l = TwoLineLabel(zpl, label, n);
      e = ui::adopt::Make<QLineEdit>(zpl, edit, kControlLeft, RowTop(n), kLangEditWidth, kLangRowHeight);
    };
    row(0, "chkRwFlag_ZplZPrintWidth", "lblZPrintWidth", "txtZPrintWidth", c.lblZPrintWidth,
        c.txtZPrintWidth);
    c.lblmm5 =
        ui::adopt::Make<QLabel>(zpl, "lblmm5", kControlLeft + kLangEditWidth + 6, RowTop(0) + 2, 60, 18);
    row(1, "chkRwFlag_ZplZControlPrefix", "lblZControlPrefix", "txtZControlPrefix", c.lblZControlPrefix,
        c.txtZControlPrefix);
    row(2, "chkRwFlag_ZplZFormatPrefix", "lblZFormatPrefix", "txtZFormatPrefix", c.lblZFormatPrefix,
        c.txtZFormatPrefix);
    row(3, "chkRwFlag_ZplZDelimiterChar", "lblZDelimiterChar", "txtZDelimiterChar", c.lblZDelimiterChar,
        c.txtZDelimiterChar);
    // The label-top edit of the shell sits in its own box's row, below the four of this part.
    PlaceBox(f, zpl, "chkRwFlag_ZplZLabelTop", RowTop(4));
    c.lblZLabelTop = TwoLineLabel(zpl, "lblZLabelTop", 4);
    PlaceBox(f, zpl, "chkRwFlag_ZplZLeftPosition", RowTop(5));
    if (auto* top = zpl->findChild<QLineEdit*>(QStringLiteral("txtZLabelTop"))) {
      top->setGeometry(kControlLeft, RowTop(4), kLangEditWidth, kLangRowHeight);
      rowtab::StartUnread(top);
    }
    // The left-position row, below it; no write sends it.
    c.lblZLeftPosition = TwoLineLabel(zpl, "lblZLeftPosition", 5);
    c.txtZLeftPosition = ui::adopt::Make<QLineEdit>(zpl, "txtZLeftPosition", kControlLeft, RowTop(5),
                                                    kLangEditWidth, kLangRowHeight);
    rowtab::StartUnread(c.txtZLeftPosition);
  }

  // The rows go into the scroll area's content widget, not the area itself, or they would not
  // scroll. The places given here are a start only: LayoutDplParameterRows stacks the rows again
  // for the model and code set.
  if (auto* scroll = f.findChild<QScrollArea*>(QStringLiteral("sboxDPL")); scroll && scroll->widget()) {
    QWidget* d = scroll->widget();
    c.dplContent = d;
    // The unit label starts at 160 + 80 + 6 = 246 and is 36 wide, so it ends at 282; the range
    // hint starts at 286, clear of it.
    const int unitLeft = kControlLeft + kLangEditWidth + 6;
    const int tipLeft = unitLeft + 40;
    PlaceBox(f, d, "chkRwFlag_DplDControlCodes", RowTop(0));
    c.lblDControlCodes =
        ui::adopt::Make<QLabel>(d, "lblDControlCodes", kLabelLeft, RowTop(0) + 2, kLangLabelWidth, 18);
    // Nothing stands right of the code set: its combo takes a little more room for its names.
    c.cmbDControlCodes = ui::adopt::Make<QComboBox>(d, "cmbDControlCodes", kControlLeft, RowTop(0),
                                                    kLangComboWidth + 20, kLangRowHeight);
    PlaceBox(f, d, "chkRwFlag_DplDLabelWidth", RowTop(1));
    c.lblDLabelWidth =
        ui::adopt::Make<QLabel>(d, "lblDLabelWidth", kLabelLeft, RowTop(1) + 2, kLangLabelWidth, 18);
    c.txtDLabelWidth = ui::adopt::Make<QLineEdit>(d, "txtDLabelWidth", kControlLeft, RowTop(1),
                                                  kLangEditWidth, kLangRowHeight);
    c.lblmm2 = ui::adopt::Make<QLabel>(d, "lblmm2", unitLeft, RowTop(1) + 2, 36, 18);
    PlaceBox(f, d, "chkRwFlag_DplDColumnOffset", RowTop(2));
    c.lblDColumnOffse =
        ui::adopt::Make<QLabel>(d, "lblDColumnOffse", kLabelLeft, RowTop(2) + 2, kLangLabelWidth, 18);
    c.txtDColumnOffse = ui::adopt::Make<QLineEdit>(d, "txtDColumnOffse", kControlLeft, RowTop(2),
                                                   kLangEditWidth, kLangRowHeight);
    c.lblDColumnOffsetRangeTip =
        ui::adopt::Make<QLabel>(d, "lblDColumnOffsetRangeTip", tipLeft, RowTop(2) + 2, 160, 18);
    c.lblmm3 = ui::adopt::Make<QLabel>(d, "lblmm3", unitLeft, RowTop(2) + 2, 36, 18);
    PlaceBox(f, d, "chkRwFlag_DplDRowOffset", RowTop(3));
    c.lblDRowOffset =
        ui::adopt::Make<QLabel>(d, "lblDRowOffset", kLabelLeft, RowTop(3) + 2, kLangLabelWidth, 18);
    c.txtDRowOffset = ui::adopt::Make<QLineEdit>(d, "txtDRowOffset", kControlLeft, RowTop(3), kLangEditWidth,
                                                 kLangRowHeight);
    c.lblDRowOffsetRangeTip =
        ui::adopt::Make<QLabel>(d, "lblDRowOffsetRangeTip", tipLeft, RowTop(3) + 2, 160, 18);
    c.lblmm4 = ui::adopt::Make<QLabel>(d, "lblmm4", unitLeft, RowTop(3) + 2, 36, 18);
  }

  if (QWidget* other = f.findChild<QWidget*>(QStringLiteral("tabOtherA"))) {
    // Below the shell's character-set and resolution rows, in their columns.
    c.edtlbl_Codepage =
        ui::adopt::Make<QLineEdit>(other, "edtlbl_Codepage", 10, RowTop(2), 140, kLangRowHeight);
    // A line edit that stands in for a label: without a frame and closed to typing. Its caption
    // comes from ApplyLanguage like the labels' captions.
    c.edtlbl_Codepage->setReadOnly(true);
    c.edtlbl_Codepage->setFrame(false);
    c.cmbCodepage =
        ui::adopt::Make<QComboBox>(other, "cmbCodepage", kControlLeft, RowTop(2), 300, kLangRowHeight);
  }
}

void TPrinterLanguagePart::ConnectControls() {
  // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
  // changes the code set itself must therefore call LayoutDplParameterRows to get the matching
  // rows.
  if (c.cmbDControlCodes) {
    ConnectGuarded(c.cmbDControlCodes.data(), &QComboBox::activated, this,
                   "frmSetTool.cmbDControlCodesSelect", [this] { cmbDControlCodesSelect(); });
  }
  // This button belongs to the page, so it is wired only if the page has made it before
  // constructing this part.
  if (QPushButton* height = page_.c.page2BtnHeight)
    ConnectGuarded(height, &QPushButton::clicked, this, "frmSetTool.page2HeightSet",
                   [this] { page2HeightSet(); });
}

void TPrinterLanguagePart::ApplyLanguage() {
  ApplyCaptionKeys({
      // tabZPL
      {c.lblZPrintWidth, "lblZPrintWidth"},
      {c.lblZControlPrefix, "lblZControlPrefix"},
      {c.lblZFormatPrefix, "lblZFormatPrefix"},
      {c.lblZDelimiterChar, "lblZDelimiterChar"},
      {c.lblZLabelTop, "lblZLabelTop"},
      {c.lblZLeftPosition, "lblZLeftPosition"},
      // tabDPL
      {c.lblDLabelWidth, "lblDLabelWidth"},
      {c.lblDControlCodes, "lblDControlCodes"},
      {c.lblDColumnOffse, "lblDColumnOffse"},
      {c.lblDRowOffset, "lblDRowOffset"},
      // tabOtherA
      {c.edtlbl_Codepage, "lblPrintCodepage"},
  });
  // The lengths are shown in the unit the user chose.
  const QString unit = page_.Host().LengthUnitCaption();
  // These four carry a unit instead of a text of their own, so they are not in the key list above.
  // The last one is on the ZPL tab, the others on the DPL tab.
  for (QLabel* label : {c.lblmm2.data(), c.lblmm3.data(), c.lblmm4.data(), c.lblmm5.data()})
    SetControlCaption(label, unit);
  page_.FillDplControlCodesCombo();
}

void TPrinterLanguagePart::ApplyModel() {
  page_.Host().FillCodePageChoice();
}

// ---- Command language ----

void TPrinterLanguagePart::LanguageIndexToName(int number) {
  // The same number names different languages in the two tables: 2 is zpl for the first family and
  // epl for the others. Number 0 has no name in the first family, so gCurrentPpl keeps its value
  // there, while the others take it as auto.
  const TParamSnapshot x = page_.TakeContext();
  const bool legacy = x.InList(FirstFamilyModels);
  static const char* const kLegacy[] = {nullptr, "tspl", "zpl", "epl", "dpl"};
  static const char* const kOthers[] = {"auto", "zpl", "epl", "dpl", "tspl"};
  // Both tables have five entries; this bound has to grow with them.
  if (number < 0 || number > 4) return;
  const char* name = legacy ? kLegacy[number] : kOthers[number];
  if (name) gCurrentPpl = QString::fromLatin1(name);
}

// Asks in one of two forms: as text, or as a number for generation 1 and the first family. A model
// outside both groups is not asked at all and ends like one that gave no answer: gCurrentPpl and
// the combo stay as they were.
void TPrinterLanguagePart::ReadPrinterLanguage() {
  const TParamSnapshot x = page_.TakeContext();
  bool read = false;
  if (x.generation != 1 && !x.InList(FirstFamilyModels)) {
    if (x.InList(PplAsTextModels)) {
      int count = 0;
      const QString reply = GetValEx(kCmd_ppl, count).trimmed();
      // Kept as the printer names it, except TSPL's old name.
      if (!reply.isEmpty()) {
        gCurrentPpl = reply == QLatin1String("tsc") ? QStringLiteral("tspl") : reply;
        read = true;
      }
    }
  } else {
    uint8_t ok = 0, number = 0;
    // A result of 1 or more counts as an answer; number is used only then.
    if (GetKeyByte(kKeyTypeByte, ok, false, x.access, kKeyId_ppl, number) >= 1) {
      LanguageIndexToName(number);
      read = true;
    }
  }
  // The density range follows the model and language whether or not the printer answered.
  if (!read) {
    page_.UpdateDensityRange();
    return;
  }
  // The names are held in lower case and looked up in upper case, so tspl selects the item TSPL. A
  // name that is not among the items leaves the combo's choice alone.
  if (QComboBox* protocol = page_.c.cmbProtocol; protocol && gKotugiVar) {
    const int index = protocol->findText(gCurrentPpl.value().toUpper(), Qt::MatchExactly);
    if (index >= 0) protocol->setCurrentIndex(index);
  }
  // The resolution rule is applied again only on this path, after a language was read; the early
  // return above leaves it out.
  page_.UpdateDensityRange();
  ReapplyResolutionRule();
}

// Sends the language in the combo as a word or as a number, depending on the model, then refreshes
// the DPL code set. Each failure after the port is open is thrown, so that the one handler below
// restores the language, closes the port and reports. Without a device or a combo it returns
// silently.
void TPrinterLanguagePart::WritePrinterLanguage(QComboBox* combo) {
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  if (!dev || !combo) return;
  // A write that fails leaves the printer on its language, so the pages keep the one they knew.
  const QString before = gCurrentPpl.value();
  // Declared outside the try block so that the handler can still close it.
  TPortSession port(PortBox::Show, PortRoute::Channel);
  try {
    // Without a port nothing can be set: the open's own box is the whole answer.
    if (!port) return;
    // No language chosen (none read, none picked): nothing goes, on either path.
    if (combo->currentIndex() < 0)
      throw std::runtime_error(LangText(QStringLiteral("_Err_Select_PPL")).toStdString());
    const TParamSnapshot x = page_.TakeContext();
    const QString text = combo->currentText();
    if (x.generation != 1 && !x.InList(FirstFamilyWithEmptyModels)) {
      // The new name is stored before the command goes out; the handler puts the old one back if
      // the write fails.
      gCurrentPpl = text.toLower();
      QString value = text.toLower();
      // Only the word sent differs: for TSPL, gCurrentPpl holds tspl while the printer gets tsc,
      // unless the model is in TsplWordModels. ReadPrinterLanguage turns tsc back into tspl.
      if (value == QLatin1String("tspl") && !x.InList(TsplWordModels)) value = QStringLiteral("tsc");
      if (dev->SetVal(kCmd_ppl, value) != kCmdWritten)
        throw std::runtime_error(LangText(QStringLiteral("_Err_WriteData")).toStdString());
    } else {
      const bool zone = x.InList(FirstFamilyWithEmptyModels) || x.generation == 1;
      uint8_t ok = 0;
      // With access 0 the unlock has to go before the number is written.
      if (zone && x.access == 0) KeyDo(kKeyTypeWord, ok, false, kKeyDo_unlock_para);
      int found = 0;
      // The list is searched by the text shown, and the name it gives must be a decimal number.
      const QString value = gKotugiVar->FindNameByValue(text, &gKotugiVar->ProtocolList, found);
      bool isNumber = false;
      const int number = value.toInt(&isNumber);
      // The range is checked before the cast to one byte; 256 would otherwise wrap to 0 and choose
      // another language.
      if (found != 1 || !isNumber || number < 0 || number > 255)
        throw std::runtime_error(LangText(QStringLiteral("_Err_Select_PPL")).toStdString());
      // Here 0 together with ok at 1 means success, unlike GetKeyByte above, where a result of at
      // least 1 does.
      if (SetKeyByte(kKeyTypeByte, ok, false, x.access, kKeyId_ppl, static_cast<uint8_t>(number)) != 0 ||
          ok != 1)
        throw std::runtime_error(LangText(QStringLiteral("_Err_WriteData")).toStdString());
      // Runs only once the number was accepted, so on this path a refused write never touches
      // gCurrentPpl.
      LanguageIndexToName(number);
      // A refused write throws before this point, so the save follows an accepted number only.
      if (zone) KeyDo(kKeyTypeWord, ok, false, kKeyDo_save_param_zone);
    }
    QString scratch;
    DrainInput(scratch);
    // Comes after gCurrentPpl is set, which it tests, and before the port closes, because with DPL
    // it may ask the printer for its code set.
    cmbPPLChange(combo);
    port.Close();
    if (gGlobalVar) gGlobalVar->ShowInfo(SuccessText());
  } catch (const std::exception& e) {
    gCurrentPpl = before;
    port.Close(PortBox::Quiet);
    if (gGlobalVar)
      gGlobalVar->ShowInfo(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') +
                           QString::fromStdString(e.what()) + QString::fromLatin1(kWriteLanguageTag));
  }
}

// The combo is not looked at, so null will do; the language is taken from gCurrentPpl, which must
// be up to date before the call.
void TPrinterLanguagePart::cmbPPLChange(QComboBox*) {
  TParamHost& host = page_.Host();
  // For another language the set is handed back unchanged: the choice stays, but SetDplCodeSet
  // still runs.
  if (!gCurrentPpl.is("dpl")) {
    host.SetDplCodeSet(host.DplCodeSet());
    return;
  }
  const TParamSnapshot x = page_.TakeContext();
  // Starts from the set in use, so an empty reply, a failed read, an unknown number or a model
  // that is not asked keeps it.
  QString set = host.DplCodeSet();
  if (x.generation != 1 && !x.InList(FirstFamilyModels)) {
    if (x.InList(PplAsTextModels)) {
      int count = 0;
      const QString reply = GetValEx(kCmd_control_codes, count).trimmed();
      if (!reply.isEmpty()) set = reply;
    }
  } else {
    uint8_t ok = 0, number = 0;
    if (GetKeyByte(kKeyTypeByte, ok, false, x.access, kKeyId_control_codes, number) >= 1)
      if (const TDplCodeSet* known = DplCodeSetOfNumber(number)) set = QString::fromLatin1(known->name);
  }
  host.SetDplCodeSet(set);
}

// A new choice only adapts the density range; the printer learns of it through btnPPLSetClick.
void TPrinterLanguagePart::cmbProtocolChange() {
  page_.UpdateDensityRange();
}

// Opens the port that the two calls below need. The read comes first because cmbPPLChange decides
// by the language it leaves in gCurrentPpl. A read that merely gets no answer shows no message;
// only an exception does.
void TPrinterLanguagePart::btnPPLReadClick() {
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  if (!dev) return;
  TPortSession port(PortBox::Show, PortRoute::Channel);
  try {
    if (!port) return;
    ReadPrinterLanguage();
    cmbPPLChange(page_.Form().findChild<QComboBox*>(QStringLiteral("cmbPPL")));
    port.Close();
  } catch (const std::exception& e) {
    port.Close(PortBox::Quiet);
    if (gGlobalVar)
      gGlobalVar->ShowInfo(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') +
                           QString::fromStdString(e.what()) + QString::fromLatin1(kWriteLanguageTag));
  }
}

// No port is opened here, since WritePrinterLanguage opens and closes its own.
void TPrinterLanguagePart::btnPPLSetClick() {
  WritePrinterLanguage(page_.c.cmbProtocol);
}
