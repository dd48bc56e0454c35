// The files page's controls under the three lists (list, print, delete one, delete all; the
// auto-label switch), its command-language combo and their handlers. The work behind them is
// downloads/FilesPage; this file gives it the window's controls and fields.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "downloads/FilesPage.h"
#include "downloads/FontsPage.h"
#include "mainwindow/CaptionFit.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParameterServices.h"

namespace {

constexpr int kListTop = 160;
constexpr int kListHeight = 180;
constexpr int kButtonWidth = 98;
constexpr int kButtonHeight = 26;

// A button under a list: row 0 (the listing) and the switch take the list's width, the others half.
QPushButton* ListButton(QWidget* parent, const char* name, int left, int row, bool wide = false) {
  // A long caption (the auto-template buttons in several languages) takes two lines in the button.
  auto* b = new TWordWrapButton(QString(), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, kListTop + kListHeight + 6 + row * (kButtonHeight + 4),
                 wide ? 2 * kButtonWidth + 4 : kButtonWidth, kButtonHeight);
  return b;
}

}  // namespace

void TfrmSetTool::BuildFilesControls() {
  ComboBox2 = new QComboBox(pnlFiles);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->setGeometry(466, 17, 80, 22);
  ComboBox2->addItems(
      {QStringLiteral("ZPL"), QStringLiteral("DPL"), QStringLiteral("EPL"), QStringLiteral("TSPL")});
  ComboBox2->setCurrentIndex(-1);
  ComboBox2->hide();

  // Each list with its buttons below it: the listing, then print and delete, then delete all.
  for (QListWidget* list : {lsbImage, lsbTemplate, lsbAutoTmp}) list->resize(list->width(), kListHeight);
  const int half = kButtonWidth + 4;
  const int image = lsbImage->x();
  const int tmp = lsbTemplate->x();
  const int autoTmp = lsbAutoTmp->x();
  btnGetAllImage = ListButton(pnlFiles, "btnGetAllImage", image, 0, true);
  btnPrintImage = ListButton(pnlFiles, "btnPrintImage", image, 1);
  btnDelCurImage = ListButton(pnlFiles, "btnDelCurImage", image + half, 1);
  btnDelAllImage = ListButton(pnlFiles, "btnDelAllImage", image, 2, true);
  btnGetAllTmp = ListButton(pnlFiles, "btnGetAllTmp", tmp, 0, true);
  btnPrintTmp = ListButton(pnlFiles, "btnPrintTmp", tmp, 1);
  btnDelCurTmp = ListButton(pnlFiles, "btnDelCurTmp", tmp + half, 1);
  btnDelAllTmp = ListButton(pnlFiles, "btnDelAllTmp", tmp, 2, true);
  btnGetAutoTmp = ListButton(pnlFiles, "btnGetAutoTmp", autoTmp, 0, true);
  btnPrintAutoTmp = ListButton(pnlFiles, "btnPrintAutoTmp", autoTmp, 1);
  btnDeleteAutoTmp = ListButton(pnlFiles, "btnDeleteAutoTmp", autoTmp + half, 1);
  btnSwitchAutoform = ListButton(pnlFiles, "btnSwitchAutoform", autoTmp, 2, true);

  TFilesForm form;
  form.form = this;
  form.btnDLFile = btnDLFile;
  form.dplFontIdControls = {fonts_->w.fontID, fonts_->w.txtId, fonts_->w.Label44};
  form.FDplStxByte = &FDplStxByte;
  form.FDplCrByte = &FDplCrByte;
  form.FDplSohByte = &FDplSohByte;
  form.FFileTypeBitmaps = &FFileTypeBitmaps;
  form.FFileTypeLabels = &FFileTypeLabels;
  form.FFileTypeAutoform = &FFileTypeAutoform;
  form.FAutoformSwitchOnCaption = &FAutoformSwitchOnCaption;
  form.FAutoformSwitchOffCaption = &FAutoformSwitchOffCaption;
  form.GetSpace = [this] { GetSpace(); };
  form.ReadPrinterLanguage = [this] { ParameterServices().ReadPrinterLanguage(*this); };
  form.WritePrinterLanguage = [this](QComboBox* combo) {
    ParameterServices().WritePrinterLanguage(*this, combo);
  };
  form.PrinterLanguageChanged = [this] { ParameterServices().cmbPPLChange(*this, cmbPPL); };
  files_->Bind(form);
}

void TfrmSetTool::ConnectFilesHandlers() {
  for (QPushButton* b : {btnGetAllImage, btnPrintImage, btnDelCurImage, btnDelAllImage})
    ConnectGuarded(b, &QPushButton::clicked, "frmSetTool.DoActive_Bitmap",
                   [this, b] { files_->DoActive_Bitmap(b); });
  for (QPushButton* b : {btnGetAllTmp, btnPrintTmp, btnDelCurTmp, btnDelAllTmp})
    ConnectGuarded(b, &QPushButton::clicked, "frmSetTool.DoActive_Label",
                   [this, b] { files_->DoActive_Label(b); });
  for (QPushButton* b : {btnGetAutoTmp, btnPrintAutoTmp, btnDeleteAutoTmp, btnSwitchAutoform})
    ConnectGuarded(b, &QPushButton::clicked, "frmSetTool.DoActive_AutoTmp",
                   [this, b] { files_->DoActive_AutoTmp(b); });
  ConnectGuarded(Button7, &QPushButton::clicked, "frmSetTool.Button7Click",
                 [this] { files_->Button7Click(); });
  ConnectGuarded(cmbFileType, &QComboBox::activated, "frmSetTool.cmbFileTypeChange",
                 [this] { files_->cmbFileTypeChange(); });
  ConnectGuarded(ComboBox2, &QComboBox::activated, "frmSetTool.ComboBox2Change",
                 [this] { files_->ComboBox2Change(); });
}
