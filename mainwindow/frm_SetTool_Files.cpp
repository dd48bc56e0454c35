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
#include "app/ui/WordWrapButton.h"
#include "downloads/FilesPage.h"
#include "downloads/FontsPage.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParameterServices.h"

namespace {

// Puts a three-row block of buttons under each of three lists and routes every click to the page
// object in files_. The build step creates the widgets, then hands that object a form holding
// pointers to the window's fields and callbacks into the window. The connect step comes after it,
// since it attaches handlers to the buttons made there. From then on a click passes through
// ConnectGuarded to files_, which reaches back to the window through the form.
constexpr int kListTop = 160;
constexpr int kListHeight = 180;
constexpr int kButtonWidth = 98;
constexpr int kButtonHeight = 26;

// A button under a list: row 0 (the listing) and the switch take the list's width, the others half.
QPushButton* ListButton(QWidget* parent, const char* name, int left, int row, bool wide = false) {
  // A long caption (the auto-template buttons in several languages) takes two lines in the button.
  auto* b = new TWordWrapButton(QString(), parent);
  b->setObjectName(QString::fromLatin1(name));
  // Rows step by 30 from y = 160 + 180 + 6, so rows 0, 1 and 2 start at 346, 376 and 406. A wide
  // button is 2 * 98 + 4 = 200, exactly two half buttons and their gap. The y comes from the
  // constants, not from a list, so a list moved elsewhere would part from its buttons.
  b->setGeometry(left, kListTop + kListHeight + 6 + row * (kButtonHeight + 4),
                 wide ? 2 * kButtonWidth + 4 : kButtonWidth, kButtonHeight);
  return b;
}

}  // namespace

// Needs the page's panel, its three lists and the transfer's btnDLFile in place, as it reads all
// of them.
void TfrmSetTool::BuildFilesControls() {
  files_->w.ComboBox2 = new QComboBox(files_->w.pnlFiles);
  files_->w.ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  files_->w.ComboBox2->setGeometry(466, 17, 80, 22);
  files_->w.ComboBox2->addItems(
      {QStringLiteral("ZPL"), QStringLiteral("DPL"), QStringLiteral("EPL"), QStringLiteral("TSPL")});
  // Qt selects the first item added to an empty combo; without this reset ZPL would look chosen.
  files_->w.ComboBox2->setCurrentIndex(-1);
  files_->w.ComboBox2->hide();

  // Each list with its buttons below it: the listing, then print and delete, then delete all.
  for (QListWidget* list : {files_->w.lsbImage, files_->w.lsbTemplate, files_->w.lsbAutoTmp})
    list->resize(list->width(), kListHeight);
  // Offset of the right-hand button in row 1: 98 + 4 = 102.
  const int half = kButtonWidth + 4;
  // The columns follow the lists' own x positions, so a list moved sideways takes its buttons
  // along.
  const int image = files_->w.lsbImage->x();
  const int tmp = files_->w.lsbTemplate->x();
  const int autoTmp = files_->w.lsbAutoTmp->x();
  files_->w.btnGetAllImage = ListButton(files_->w.pnlFiles, "btnGetAllImage", image, 0, true);
  files_->w.btnPrintImage = ListButton(files_->w.pnlFiles, "btnPrintImage", image, 1);
  files_->w.btnDelCurImage = ListButton(files_->w.pnlFiles, "btnDelCurImage", image + half, 1);
  files_->w.btnDelAllImage = ListButton(files_->w.pnlFiles, "btnDelAllImage", image, 2, true);
  files_->w.btnGetAllTmp = ListButton(files_->w.pnlFiles, "btnGetAllTmp", tmp, 0, true);
  files_->w.btnPrintTmp = ListButton(files_->w.pnlFiles, "btnPrintTmp", tmp, 1);
  files_->w.btnDelCurTmp = ListButton(files_->w.pnlFiles, "btnDelCurTmp", tmp + half, 1);
  files_->w.btnDelAllTmp = ListButton(files_->w.pnlFiles, "btnDelAllTmp", tmp, 2, true);
  files_->w.btnGetAutoTmp = ListButton(files_->w.pnlFiles, "btnGetAutoTmp", autoTmp, 0, true);
  files_->w.btnPrintAutoTmp = ListButton(files_->w.pnlFiles, "btnPrintAutoTmp", autoTmp, 1);
  files_->w.btnDeleteAutoTmp = ListButton(files_->w.pnlFiles, "btnDeleteAutoTmp", autoTmp + half, 1);
  files_->w.btnSwitchAutoform = ListButton(files_->w.pnlFiles, "btnSwitchAutoform", autoTmp, 2, true);

  TFilesForm form;
  form.form = this;
  form.btnDLFile = xfer_->w.btnDLFile;
  form.fonts = fonts_;
  // Addresses, not values: a later change to these window fields is seen through the form without
  // binding again.
  form.FDplStxByte = &FDplStxByte;
  form.FDplCrByte = &FDplCrByte;
  form.FDplSohByte = &FDplSohByte;
  form.FFileTypeBitmaps = &FFileTypeBitmaps;
  form.FFileTypeLabels = &FFileTypeLabels;
  form.FFileTypeAutoform = &FFileTypeAutoform;
  form.FAutoformSwitchOnCaption = &FAutoformSwitchOnCaption;
  form.FAutoformSwitchOffCaption = &FAutoformSwitchOffCaption;
  // The callbacks capture the window and run only when called, so nothing is asked of the printer
  // here.
  form.GetSpace = [this] { GetSpace(); };
  form.ReadPrinterLanguage = [this] { ParameterServices().ReadPrinterLanguage(*this); };
  form.WritePrinterLanguage = [this](QComboBox* combo) {
    ParameterServices().WritePrinterLanguage(*this, combo);
  };
  form.PrinterLanguageChanged = [this] { ParameterServices().cmbPPLChange(*this, files_->w.cmbPPL); };
  files_->Bind(form);
}

void TfrmSetTool::ConnectFilesHandlers() {
  // Each lambda copies b, because the loop variable is gone by the time of a click; the shared
  // handler tells the buttons apart by it.
  for (QPushButton* b : {files_->w.btnGetAllImage, files_->w.btnPrintImage, files_->w.btnDelCurImage,
                         files_->w.btnDelAllImage})
    ConnectGuarded(b, &QPushButton::clicked, "frmSetTool.DoActive_Bitmap",
                   [this, b] { files_->DoActive_Bitmap(b); });
  for (QPushButton* b :
       {files_->w.btnGetAllTmp, files_->w.btnPrintTmp, files_->w.btnDelCurTmp, files_->w.btnDelAllTmp})
    ConnectGuarded(b, &QPushButton::clicked, "frmSetTool.DoActive_Label",
                   [this, b] { files_->DoActive_Label(b); });
  for (QPushButton* b : {files_->w.btnGetAutoTmp, files_->w.btnPrintAutoTmp, files_->w.btnDeleteAutoTmp,
                         files_->w.btnSwitchAutoform})
    ConnectGuarded(b, &QPushButton::clicked, "frmSetTool.DoActive_AutoTmp",
                   [this, b] { files_->DoActive_AutoTmp(b); });
  ConnectGuarded(files_->w.Button7, &QPushButton::clicked, "frmSetTool.Button7Click",
                 [this] { files_->Button7Click(); });
  // QComboBox::activated fires on the user's choice only, so setting an index from code does not
  // run the handler.
  ConnectGuarded(files_->w.cmbFileType, &QComboBox::activated, "frmSetTool.cmbFileTypeChange",
                 [this] { files_->cmbFileTypeChange(); });
  ConnectGuarded(files_->w.ComboBox2, &QComboBox::activated, "frmSetTool.ComboBox2Change",
                 [this] { files_->ComboBox2Change(); });
}
