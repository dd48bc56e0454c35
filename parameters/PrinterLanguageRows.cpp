// The DPL tab's rows: the user control-code rows built for the model, the tab stacked by the chosen
// code set and the generation, the rows' input check, and the print-height set button of tab 2.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "app/BoxSink.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "parameters/ParamPage.h"
#include "parameters/PrinterLanguage.h"
#include "parameters/PrtParaRows.h"
#include "parameters/core/LengthUnits.h"
#include "printer/FTNClass.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

constexpr char kHeightSetTag[] = " (ERRNO:20200303_100101)";

// Describes one row for the layout from controls that already exist. The caller hands the result
// to AddRow, which takes over the row object. Visible is a number, hence the 1 or 0.
std::unique_ptr<TObj_Ult_PrtPara> Row(const QString& name, int height,
                                      std::initializer_list<QWidget*> controls, bool visible = true) {
  auto row = std::make_unique<TObj_Ult_PrtPara>();
  row->RowName = name;
  row->RowHeight = height;
  row->Visible = visible ? 1 : 0;
  for (QWidget* w : controls) row->AddControl(w);
  return row;
}

}  // namespace

TDynamicRowEnv TPrinterLanguagePart::RowEnv(const TParamSnapshot& context) {
  TDynamicRowEnv env;
  const QString model = context.model;
  // The model is captured by value, so the function stays valid after the snapshot passed in is
  // gone. The call also fills a list, which is not needed here.
  env.hasFeature = [model](const QString& feature) {
    QString list;
    return IsFtnSupportedByModel(feature, model, list);
  };
  return env;
}

// Makes the user-code rows for the present model. All needed parts are tested first, so a missing
// one leaves the existing rows untouched. The old rows are cleared before the four adds, so that a
// second call does not pile up duplicates, and the layout comes last because it places what was
// added.
void TPrinterLanguagePart::BuildDplDynamicRows() {
  TObj_Ult_DynamicParaManage* m = page_.Host().DynamicParaManage();
  if (!m || !c.dplContent || !c.lblDRowOffset || !c.txtDRowOffset || !c.lblmm4) return;
  m->SetHostScrollBox(c.dplContent);
  m->RowColor = c.dplContent->palette().color(QPalette::Window);
  m->ClearParas();
  // The columns are copied from the row-offset row, so the user codes line up with the fixed rows:
  // caption at 26, input at 160 with width 80, hint at 246. Moving that row's controls sideways
  // moves these too.
  m->CaptionLeft = c.lblDRowOffset->x();
  m->InputLeft = c.txtDRowOffset->x();
  m->InputWidth = c.txtDRowOffset->width();
  m->HintLeft = c.lblmm4->x();
  const TDynamicRowEnv env = RowEnv(page_.TakeContext());
  m->AddUserCodeSohRow(env);
  m->AddUserCodeStxRow(env);
  m->AddUserCodeCrRow(env);
  m->AddUserCodeCntbyRow(env);
  LayoutDplParameterRows();
}

// Builds the whole stack anew from top to bottom: code set, user codes, label width, column
// offset, row offset. It depends only on the combo, the model and the rows already built, and
// sends nothing to the printer.
void TPrinterLanguagePart::LayoutDplParameterRows() {
  TObj_Ult_PrtParaManage* rows = page_.Host().DplRowManage();
  if (!rows || !c.cmbDControlCodes || !gKotugiVar) return;
  const TParamSnapshot x = page_.TakeContext();
  const int height = c.cmbDControlCodes->height();
  rows->ClearRows();
  rows->AddRow(Row(LangFileText(QStringLiteral("lblDControlCodes")), height,
                   {c.lblDControlCodes, c.cmbDControlCodes}));

  int found = 0;
  QString set =
      gKotugiVar->FindNameByValue(c.cmbDControlCodes->currentText(), &gKotugiVar->DplControlCodeList, found);
  // On these models the set named 4 also counts as the custom one, so it is replaced by the custom
  // value and passes the comparison below.
  if (x.InList(DplCustomCode4Models) && set == QLatin1String("4"))
    set = gKotugiVar->GetDplControlCodesCustomValue();
  // A text that is not found exactly once never counts as custom. The user-code rows are added to
  // the stack either way, but as not visible when the set is another one.
  const bool custom = found == 1 && set == gKotugiVar->GetDplControlCodesCustomValue();
  if (TObj_Ult_DynamicParaManage* m = page_.Host().DynamicParaManage()) {
    for (const TObj_Ult_DynamicParaManage::RowEdits& r : m->Rows) {
      if (!r.caption || !r.input || !r.hint) continue;
      rows->AddRow(Row(r.caption->text(), r.input->height(), {r.caption, r.input, r.hint}, custom));
    }
  }

  // The label width is a generation-2 row; on another generation its controls go with it, so none
  // stays visible at the place an earlier layout gave it.
  const bool labelWidth = x.generation == 2 && !x.InList(NoLanguageWidthModels);
  if (labelWidth) {
    rows->AddRow(Row(LangFileText(QStringLiteral("lblDLabelWidth")), height,
                     {c.lblDLabelWidth, c.txtDLabelWidth, c.lblmm2}));
  } else {
    for (QWidget* w : {static_cast<QWidget*>(c.lblDLabelWidth), static_cast<QWidget*>(c.txtDLabelWidth),
                       static_cast<QWidget*>(c.lblmm2)})
      if (w) w->hide();
  }
  rows->AddRow(Row(LangFileText(QStringLiteral("lblDColumnOffse")), height,
                   {c.lblDColumnOffse, c.txtDColumnOffse, c.lblDColumnOffsetRangeTip, c.lblmm3}));
  rows->AddRow(Row(LangFileText(QStringLiteral("lblDRowOffset")), height,
                   {c.lblDRowOffset, c.txtDRowOffset, c.lblDRowOffsetRangeTip, c.lblmm4}));
  int bottom = 0;
  // The combo is in the first row, so the stack starts where it stands. The bottom that comes back
  // becomes the content's minimum height, which lets the scroll area reach the last row.
  rows->LayoutRows(c.cmbDControlCodes->y(), bottom);
  if (c.dplContent) c.dplContent->setMinimumHeight(bottom);

  // The write-enable boxes follow their rows; the window decides whether boxes show at all, so a
  // box only hides with a row that is not placed.
  QWidget& f = page_.Form();
  auto* codesBox = f.findChild<QCheckBox*>(QStringLiteral("chkRwFlag_DplDControlCodes"));
  // The code-set row is always placed, so its box tells whether the window shows boxes at all.
  // isHidden is used because isVisible would also be false while the tab itself is not on screen.
  const bool boxesShown = codesBox && !codesBox->isHidden();
  // Lines a box up with its row and hides it when the row is not placed. Showing it again matters
  // when an earlier layout hid it, as the label-width box is on leaving generation 2. If the
  // window shows no boxes, a placed row's box is left as it is.
  const auto follow = [&](const char* box, QWidget* anchor, bool placed) {
    auto* b = f.findChild<QCheckBox*>(QString::fromLatin1(box));
    if (!b || !anchor) return;
    b->move(b->x(), anchor->y() + 2);
    if (!placed)
      b->hide();
    else if (boxesShown)
      b->show();
  };
  // Has to follow LayoutRows, since the boxes take their height on the page from the inputs it has
  // just moved.
  follow("chkRwFlag_DplDControlCodes", c.cmbDControlCodes, true);
  follow("chkRwFlag_DplDLabelWidth", c.txtDLabelWidth, labelWidth);
  follow("chkRwFlag_DplDColumnOffset", c.txtDColumnOffse, true);
  follow("chkRwFlag_DplDRowOffset", c.txtDRowOffset, true);
}

void TPrinterLanguagePart::cmbDControlCodesSelect() {
  LayoutDplParameterRows();
}

// Without a row manager there are no user codes to check, so the write may go on.
bool TPrinterLanguagePart::CheckDplRowInputs(const TParamSnapshot& context) {
  TObj_Ult_DynamicParaManage* m = page_.Host().DynamicParaManage();
  if (!m) return true;
  QString message;
  if (CheckDplUserCodes(page_, context, m->UserCodes(), message)) return true;
  ShowInfoBox(message);
  return false;
}

void TPrinterLanguagePart::page2HeightSet() {
  QPushButton* button = page_.c.page2BtnHeight;
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  if (!button || !dev) return;
  // Blocks a second press while the port is in use. Each way out from here must enable the button
  // again: no port, the normal end and the handler.
  button->setEnabled(false);
  TPortSession port(PortBox::Show, PortRoute::Channel);
  try {
    if (!port) {
      button->setEnabled(true);
      return;
    }
    const TParamSnapshot x = page_.TakeContext();
    // The two flags give three outcomes. A clear tick box or another model leaves both false and
    // reports that nothing was sent; wanted alone means the command failed; written means success.
    bool wanted = false;
    bool written = false;
    if (page_.Ticked("CheckBox11") && x.generation == 1 && x.InList(Page2PrintHeightModels)) {
      wanted = true;
      const QString dots =
          BbB(page_.c.txt2PrintHeight ? page_.c.txt2PrintHeight->text() : QString(), x.length);
      written = SetValLower(kCmd_print_height, dots) == kCmdWritten;
    }
    // The port is closed and the button freed before any message, so neither waits for the user.
    port.Close();
    button->setEnabled(true);
    if (!gGlobalVar) return;
    // Success only for a command that went out; a press that sent nothing says so.
    if (written)
      gGlobalVar->ShowInfo(LangText(QStringLiteral("Lang_Word_Set")) +
                           LangText(QStringLiteral("Lang_Word_Success")) +
                           LangText(QStringLiteral("Lang_Word_Exclamation")));
    else if (wanted)
      gGlobalVar->ShowInfo(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') +
                           LangText(QStringLiteral("_Err_WriteData")) + QString::fromLatin1(kHeightSetTag));
    else
      gGlobalVar->ShowInfo(LangText(QStringLiteral("Lang_Word_NothingSent")));
  } catch (const std::exception& e) {
    port.Close(PortBox::Quiet);
    button->setEnabled(true);
    if (gGlobalVar)
      gGlobalVar->ShowInfo(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') +
                           QString::fromStdString(e.what()) + QString::fromLatin1(kHeightSetTag));
  }
}
