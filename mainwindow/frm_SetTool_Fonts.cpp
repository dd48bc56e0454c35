// The fonts page's list buttons, test print, DPL font id and the character-set choice, and their
// handlers. The work behind them is downloads/FontsPage; this file gives it the window's controls
// and fields.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/GuardedCall.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/FontsPage.h"
#include "downloads/StorageSpace.h"
#include "downloads/XferController.h"
#include "downloads/xfer/XferPlan.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParamPageShell.h"

namespace {

using ui::Make;

}  // namespace

void TfrmSetTool::BuildFontsControls() {
  TFontsWidgets& w = fonts_->w;
  // The list gives room to its buttons and to the test line below it.
  fonts_->w.lvFonts->resize(fonts_->w.lvFonts->width(), 200);
  w.btnGetAllFont = Make<QPushButton>(fonts_->w.pnlFont, "btnGetAllFont", 10, 366, 150, 26);
  w.btnDeleteCurFont = Make<QPushButton>(fonts_->w.pnlFont, "btnDeleteCurFont", 166, 366, 150, 26);
  w.btnDeleteAllFont = Make<QPushButton>(fonts_->w.pnlFont, "btnDeleteAllFont", 322, 366, 150, 26);
  w.btnTestFont = Make<QPushButton>(fonts_->w.pnlFont, "btnTestFont", 478, 366, 150, 26);
  w.btnTestFont->setEnabled(false);
  fonts_->w.rtTestText->setMaxLength(255);
  // The character set belongs to the test print: it sits beside the test text.
  paramShell_->w.edtlbl_CharSet->setParent(fonts_->w.pnlFont);
  paramShell_->w.edtlbl_CharSet->setGeometry(10, 404, 140, 22);
  paramShell_->w.cmbCharSet->setParent(fonts_->w.pnlFont);
  paramShell_->w.cmbCharSet->setGeometry(160, 404, 200, 22);
  // The DPL font id, shown only while the printer runs DPL.
  w.fontID = Make<QLabel>(fonts_->w.pnlFont, "fontID", 300, 14, 60, 18);
  w.txtId = Make<QLineEdit>(fonts_->w.pnlFont, "txtId", 362, 10, 40, 22);
  w.txtId->setMaxLength(2);
  w.txtId->setText(QStringLiteral("51"));
  w.Label44 = Make<QLabel>(fonts_->w.pnlFont, "Label44", 408, 14, 200, 18);
  w.Label44->setText(QStringLiteral("( 51-99, 9A-9Z, 9a-9z)"));
  for (QWidget* c : std::initializer_list<QWidget*>{w.fontID, w.txtId, w.Label44}) c->hide();

  TFontsForm form;
  form.form = this;
  form.cmbCharSet = paramShell_->w.cmbCharSet;
  form.Timer3 = Timer3;
  form.CharSetList = [this] { return static_cast<const QStringList*>(FCharSetList.get()); };
  form.FFontStoreNameR = &FFontStoreNameR;
  form.FFontStoreNameE = &FFontStoreNameE;
  form.FMsgDeleteFontFail = &FMsgDeleteFontFail;
  form.FDplStxByte = &FDplStxByte;
  form.FDplCrByte = &FDplCrByte;
  form.FDplSohByte = &FDplSohByte;
  form.GetSpace = [] { AskStorageSpace(); };
  // The transfer takes the font kind itself, once it knows no other run holds the printer.
  form.StartTransfer = [this] { xfer_->btnDLFileClick(fonts_->w.btnDLFont); };
  fonts_->Bind(form);
}

void TfrmSetTool::ConnectFontsHandlers() {
  const TFontsWidgets& w = fonts_->w;
  ConnectGuarded(w.btnGetAllFont, &QPushButton::clicked, "frmSetTool.btnGetAllFontClick",
                 [this] { fonts_->btnGetAllFontClick(); });
  for (QPushButton* b : {w.btnDeleteCurFont, w.btnDeleteAllFont})
    ConnectGuarded(b, &QPushButton::clicked, "frmSetTool.DoActive_Fonts",
                   [this, b] { fonts_->DoActive_Fonts(b); });
  ConnectGuarded(w.btnTestFont, &QPushButton::clicked, "frmSetTool.btnTestFontClick",
                 [this] { fonts_->btnTestFontClick(); });
  ConnectGuarded(fonts_->w.lvFonts, &QTreeWidget::itemSelectionChanged, "frmSetTool.lvFontsClick",
                 [this] { fonts_->lvFontsClick(); });
  ConnectGuarded(fonts_->w.Button2, &QPushButton::clicked, "frmSetTool.Button2Click",
                 [this] { fonts_->Button2Click(); });
  ConnectGuarded(Timer3, &QTimer::timeout, "frmSetTool.Timer3Timer", [this] { fonts_->Timer3Timer(); });
}
