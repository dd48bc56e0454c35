// Layouts of the main window that depend on the language and on the chosen model: the page buttons,
// the window's size and first position, the parameter page's button row and lists, the
// printer-information box; the files page places its own controls (downloads/files/FilesPage).
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/files/FilesPage.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/CaptionRule.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsolePage.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParamPageShell.h"
#include "printer/FTNClass.h"
#include "printer/ModelRuleInput.h"
#include "printer/ModelLists.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

using ui::RightOf;

void TfrmSetTool::LayoutByLanguage() {
  static const int widthsPanel[] = {156, 96, 144, 120, 120, 72, 108, 72};
  static const int widthsRussian[] = {96, 96, 96, 120, 120, 92, 216, 92};
  const int* widths = nullptr;
  if (gLangId == QStringLiteral("1034") || gLangId == QStringLiteral("1041") ||
      gLangId == QStringLiteral("1036") || gLangId == QStringLiteral("1046") ||
      gLangId == QStringLiteral("1042"))
    widths = widthsPanel;
  else if (gLangId == QStringLiteral("1049"))
    widths = widthsRussian;

  const int toolBarHeight = 92;
  int clientWidth = 842;
  if (widths) {
    pnlUtility->show();
    tlbUtility->hide();
    int left = 0;
    const QList<QToolButton*> bigs = BigButtons();
    for (int i = 0; i < bigs.size(); ++i) {
      if (bigs[i]->isHidden()) continue;
      bigs[i]->setGeometry(left, 0, widths[i], bigs[i]->height());
      left += widths[i] + 1;
    }
  } else {
    tlbUtility->show();
    pnlUtility->hide();
  }
  pnlPrinter->move(pnlPrinter->x(), toolBarHeight);
  if (widths) {
    const int edge = RightOf(btnT2_System);
    if (edge > clientWidth) clientWidth = edge + 6;
  }
  const int clientHeight = pnlPrinter->y() + pnlPrinter->height() + 6;
  setFixedSize(clientWidth, clientHeight);
  tlbUtility->resize(clientWidth, tlbUtility->height());
  pnlUtility->resize(clientWidth, pnlUtility->height());

  if (!FWindowCentred) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->geometry();
      move(area.x() + (area.width() - clientWidth) / 2, area.y() + (area.height() - clientHeight) / 2);
    }
    FWindowCentred = true;
  }

  const int pageLeft = RightOf(pnlPrinter);
  QList<QWidget*> pages = PagePanels();
  if (FFontLibFrame) pages.append(FFontLibFrame);
  for (QWidget* page : pages)
    page->setGeometry(pageLeft, pnlPrinter->y(), clientWidth - pageLeft, page->height());
  paramShell_->FitToPage(pageLeft, pnlPrinter->y());
}

void TfrmSetTool::LayoutParameterPage() {
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  const bool zn115 = canonical == Zn115PlusModel;

  // The parameter page's print modes, offset hints, button row and Wi-Fi lists.
  ParameterServices().LayoutPageForModel(*this, canonical);

  // Serial number: outside factory mode its controls keep what the form state gave them.
  if (zn115) {
    txtNO->hide();
    lblNO->hide();
    Button11->hide();
  } else if (gKotugiVar && gKotugiVar->FactoryMode) {
    txtNO->show();
    lblNO->show();
    Button11->show();
  }

  // The firmware methods the model offers, the DPL code buttons and the console's repeat count.
  TModelRuleInput facts;
  facts.shown = shown;
  facts.canonical = canonical;
  screen_->ApplyModelTypes(facts);
  UpdateDplCodeButtons();
  console_->ApplyModel(facts);

  // The printer-information box: ZN115 PLUS shows its mileage rows.
  const auto setTop = [](QWidget* w, int top) { w->move(w->x(), top); };
  if (!zn115) {
    Label37->setVisible(false);
  } else {
    grbPrinterInfo->resize(grbPrinterInfo->width(), 210);
    setTop(lblCutTimes, 66);
    setTop(txtCutTimes1, 85);
    setTop(Label37, 87);
    Label37->setVisible(true);
    setTop(lblPrtL, 112);
    setTop(txtMileage1, 131);
    setTop(Label2, 133);
    setTop(btnGetPrinterInfo, txtMileage1->y() + txtMileage1->height() + 10);
    grbPrinterState->setGeometry(grbPrinterState->x(), 300, grbPrinterState->width(), 170);
    REStatus->resize(REStatus->width(), 110);
    btnGetState->move(btnGetState->x(), 130);
  }

  if (!gKotugiVar) return;

  // The character sets, from the store's list.
  FCharSetList->clear();
  gKotugiVar->FillCharSetList(FCharSetList.get());
  paramShell_->FillCharSets(*FCharSetList);

  // The console's file-load methods.
  QString loadMethod = LangText(QStringLiteral("Lang_All_00210275_11"));
  if (EditionLoadMethodNote()) loadMethod += LangText(QStringLiteral("Lang_All_00010002_11"));
  if (EditionOwnTextsIn(gLangId)) loadMethod = LangFileText(QStringLiteral("LoadType"));
  FFileLoadMethodList->clear();
  gKotugiVar->FillFileLoadMethodList(FFileLoadMethodList.get());
  console_->ShowLoadMethods(loadMethod, *FFileLoadMethodList, gKotugiVar->GetLoadMethodAnsiText());

  // DPL lists and rows.
  ParameterServices().FillDplControlCodesCombo(*this);
  ParameterServices().BuildDplDynamicRows(*this);
}

void TfrmSetTool::UpdateDplCodeButtons() {
  console_->HideDplCodeButtons();
}

void TfrmSetTool::Di0() {
  files_->PlaceBesideCaptions();
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  QFont font = lblCI->font();
  if (gLangId == QStringLiteral("1049"))
    font.setPointSize(8);
  else if (IsModelInList(canonical, CustomerBrandedModels))
    font.setPointSize(12);
  else
    font.setPointSize(9);
  lblCI->setFont(font);
}
