// Texts of the main window and its language-dependent layout. The captions of the page controls
// are set by those pages; what is set here is the shell's own: the window caption, the page buttons,
// the printer panel, the language list, the model list and the start model.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/editions/mdlOemClass.h"
#include "app/ui/LangWidgets.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/ModelLists.h"
#include "printer/mdlKotugiVar.h"

int gLangComboIndex = -1;
QString gSecondPrinterList;

namespace {

// T(key): the current language's text of the master file.
QString T(const QString& key) {
  return ReadLangString(gLangFileName, gLangId, key);
}

QString TGlobal(const QString& key) {
  return ReadLangString(gLangFileName, QString::fromLatin1(kLangSectionGlobal), key);
}

}  // namespace

using shell::DebugMode;
using shell::Edition;

void TfrmSetTool::InitFormTables() {
  FPplUiNames = {QStringLiteral("TSPL"), QStringLiteral("EPL"), QStringLiteral("ZPL")};
  FPplPrinterNames = {QStringLiteral("TSC"), QStringLiteral("EPL"), QStringLiteral("ZPL")};
  FTestGridCount = 0;
  FTestGridTop = 17;
  FTestGridLeft = 23;
  FTestGridCellHeight = btnConfigPage->height();
  FTestGridGap = 14;
  mitemTest->menuAction()->setVisible(false);
  mitemSpTest->setVisible(false);
  if (DebugMode()) {
    cmbEnvVar->setText(QStringLiteral("hn9kw0"));
    mitemTest->menuAction()->setVisible(true);
    mitemSpTest->setVisible(true);
  }
}

void TfrmSetTool::PrinterLangToUiName(const QString& name, QString& result) const {
  result = name;
  for (int i = 0; i < FPplPrinterNames.size() && i < FPplUiNames.size(); ++i) {
    if (FPplPrinterNames[i].compare(name, Qt::CaseInsensitive) == 0) {
      result = FPplUiNames[i];
      return;
    }
  }
}

void TfrmSetTool::UiLangToPrinterName(const QString& name, QString& result) const {
  result = name;
  for (int i = 0; i < FPplUiNames.size() && i < FPplPrinterNames.size(); ++i) {
    if (FPplUiNames[i].compare(name, Qt::CaseInsensitive) == 0) {
      result = FPplPrinterNames[i];
      return;
    }
  }
}

void TfrmSetTool::ApplyLanguage() {
  ApplyWindowCaption();
  pgbReading->setMaximum(gReadAllProgressMax.load());
  ApplyPageButtonTexts();
  ApplyLanguageList();
  ApplyPrinterPanelTexts();
  ApplySharedCaptions();
  TakeLanguageGlobals();
  FillModelList();
  PassLanguageToStore();
  ApplyFrameLanguagesAndBoxTitles();
  SelectStartModel();
  ComboBox5Change();
}

void TfrmSetTool::ApplyWindowCaption() {
  TOemClass* edition = Edition();
  const QString version = shell::CaptionVersionText();
  const int style = edition ? edition->CaptionStyle : 0;
  QString caption;
  if (style == 2) {
    caption = T(QStringLiteral("Caption")) + QStringLiteral("  ") + version + QStringLiteral("  ") +
              LangText(QStringLiteral("Lang_CaptionPartComp"));
  } else if (style == 1) {
    caption = edition->CaptionNameFromLanguage == 1 ? LangText(QStringLiteral("Lang_All_00210171_12"))
                                                    : T(QStringLiteral("Caption"));
    caption += QStringLiteral("  ") + version;
    if (!edition->CaptionSuffix.isEmpty())
      caption += QStringLiteral("  (") + edition->CaptionSuffix + QLatin1Char(')');
  } else {
    caption = T(QStringLiteral("Caption")) + QStringLiteral("  ") + version;
  }
  if (DebugMode())
    caption +=
        QStringLiteral(" (") + gGlobalVar->ToolType + QLatin1Char(' ') + gGlobalVar->OemCo + QLatin1Char(')');
  setWindowTitle(caption);
}

void TfrmSetTool::ApplyPageButtonTexts() {
  // The "1"s of a text are fillers that keep its blanks; the big buttons trim them.
  const QStringList pages{"Config", "Fonts", "Files", "Test", "CT", "DFU", "System", "DownFontLib"};
  for (const QString& page : pages) {
    QString text = T(QStringLiteral("btnT_") + page);
    text.remove(QLatin1Char('1'));
    if (auto* tool = findChild<QToolButton*>(QStringLiteral("btnT_") + page)) tool->setText(text);
    if (auto* big = findChild<QToolButton*>(QStringLiteral("btnT2_") + page)) big->setText(text.trimmed());
  }
}

void TfrmSetTool::ApplyLanguageList() {
  TOemClass* edition = Edition();
  lblLanguage->setText(T(QStringLiteral("lblLanguage")));
  QString languages = T(QStringLiteral("cbbLanguageList"));
  if (edition && edition->LanguageListCheck == 1 && languages != edition->LanguageList && gGlobalVar)
    gGlobalVar->ShowMsgForm(QStringLiteral("配置信息不一致:语言列表(ERRNO:20191101_134401)"));
  if (edition && edition->LanguageListUse == 1) languages = edition->LanguageList;
  if (languages.isEmpty()) languages = LangText(QStringLiteral("Lang_Word_CN"));
  const QSignalBlocker block(cbbLanguageList);
  FillLanguageCombo(cbbLanguageList, languages);
  const QString ids = edition && edition->LanguageIdListUse == 1 ? edition->LanguageIdList
                                                                 : T(QStringLiteral("LanguageIDList"));
  FLangIdList = ids.split(QLatin1Char(','));
  gLangComboIndex = FLangIdList.indexOf(gLangId);
  if (DebugMode() && gKotugiVar && !FDefLangApplied) {
    const QString defLang = gKotugiVar->ReadPrtInfoValue(QStringLiteral("T1"), QStringLiteral("DefLangID"));
    if (!defLang.isEmpty()) {
      gLangComboIndex = FLangIdList.indexOf(defLang);
      FDefLangApplied = true;
    }
  }
  cbbLanguageList->setCurrentIndex(gLangComboIndex);
}

void TfrmSetTool::ApplyPrinterPanelTexts() {
  grpPort->setTitle(T(QStringLiteral("grpPort")));
  Label15->setText(T(QStringLiteral("lblPrinter")));
  btnPortSet->setText(T(QStringLiteral("btnPortSet")));
  Button11->setText(T(QStringLiteral("Lang_Word_Set")));
  FPortSetCaption = T(QStringLiteral("btnPortSet"));
  FPortAutoUsbCaption = T(QStringLiteral("Lang_AutoUSB"));
  grbPrinterInfo->setTitle(T(QStringLiteral("grbPrinterInfo")));
  grbPrinterState->setTitle(T(QStringLiteral("grbPrinterState")));
  ApplyPrinterInfoLanguage();
}

void TfrmSetTool::ApplySharedCaptions() {
  btnAdvancedSettings->setText(LangText(QStringLiteral("Lang_Word_AdvancedSettings")));
  pnlWaiting->setText(LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
  stbSS->setTabText(stbSS->indexOf(tabIntelligentVar),
                    LangText(QStringLiteral("Lang_Word_IntelligentVar_11")));
  btnRfidTest->setText(LangText(QStringLiteral("Lang_All_00210121_11")));
  btnSysPara->setText(LangText(QStringLiteral("Lang_All_00210073_11")));
  btnUnlockIFace->setText(LangText(QStringLiteral("Lang_All_00210086_11")));
  btnUnlockIFace->hide();
  ApplyTransferLanguage();
  ApplyFirmwareLanguage();
}

void TfrmSetTool::TakeLanguageGlobals() {
  TOemClass* edition = Edition();
  gLangFontName = T(QStringLiteral("_FontName"));
  gLangFontSize = T(QStringLiteral("_FontSize"));
  gLangFontCharset = T(QStringLiteral("_FontCharset"));
  gSecondPrinterList = edition && edition->SecondPrinterListUse == 1
                           ? edition->SecondPrinterList
                           : TGlobal(QStringLiteral("_2_PrinterList"));
}

void TfrmSetTool::FillModelList() {
  TOemClass* edition = Edition();
  QString printers = TGlobal(QStringLiteral("_PrinterList"));
  const QString editionPrinters = edition && edition->PrinterListSet == 1 ? edition->PrinterList : QString();
  if (edition && edition->PrinterListCheck == 1 && printers != editionPrinters && gGlobalVar)
    gGlobalVar->ShowMsgForm(QStringLiteral("配置信息不一致:打印机列表不一致(ERRNO:20191101_140401)"));
  if (edition && edition->PrinterListUse == 1) printers = editionPrinters;
  // The model list is made once for the life of the window.
  if (!FPrinterNameList) {
    FPrinterNameList = std::make_unique<QStringList>(printers.split(QLatin1Char(',')));
    QStringList sorted = *FPrinterNameList;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker block(ComboBox5);
    ComboBox5->clear();
    ComboBox5->addItems(sorted);
    ComboBox5->setCurrentIndex(-1);
  }
  ParameterServices().FillReprintAfterErrorCombo(*this);
}

void TfrmSetTool::PassLanguageToStore() {
  if (!gKotugiVar) return;
  gKotugiVar->LangFileName = gLangFileName;
  gKotugiVar->LangSection = gLangId;
}

void TfrmSetTool::ApplyFrameLanguagesAndBoxTitles() {
  if (FFontLibFrame) DownloadServices().FontLibInitLanguage(*FFontLibFrame);
  if (FRfidTestFrame) ParameterServices().InitRfidTestLanguage(*FRfidTestFrame);
  if (gGlobalVar) {
    gGlobalVar->ErrorCaption = LangText(QStringLiteral("_MSG_Title_Error"));
    gGlobalVar->InfoCaption = LangText(QStringLiteral("_MSG_Title_Message"));
    gGlobalVar->WarnCaption = LangText(QStringLiteral("_MSG_Title_Warn"));
  }
  if (FOtaFrame) DownloadServices().FirmwareInitLanguage(*FOtaFrame);
}

void TfrmSetTool::SelectStartModel() {
  // The debug default, the last one applied, the one before, or the first.
  const QSignalBlocker block(ComboBox5);
  if (DebugMode() && ComboBox5->currentIndex() < 0 && gKotugiVar) {
    const QString defPrt = gKotugiVar->ReadPrtInfoValue(QStringLiteral("T1"), QStringLiteral("DefPrt"));
    if (!defPrt.isEmpty()) SelectModelIfNone(defPrt);
  }
  if (gKotugiVar && !gKotugiVar->LastSelPrtName.isEmpty()) SelectModelByName(gKotugiVar->LastSelPrtName);
  if (ComboBox5->currentIndex() < 0) ComboBox5->setCurrentIndex(FModelIndex == -1 ? 0 : FModelIndex);
}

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
    const int edge = btnT2_System->x() + btnT2_System->width();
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

  const int pageLeft = pnlPrinter->x() + pnlPrinter->width();
  QList<QWidget*> pages = PagePanels();
  if (FFontLibFrame) pages.append(FFontLibFrame);
  for (QWidget* page : pages)
    page->setGeometry(pageLeft, pnlPrinter->y(), clientWidth - pageLeft, page->height());
  pnlReading->move(pageLeft, pnlPrinter->y());
  stbSS->resize(pnlConfig->width(), stbSS->height());
  sboxIntelligentVar->resize(stbSS->width() - 2 * sboxIntelligentVar->x() - 8, sboxIntelligentVar->height());
  sboxDPL->resize(stbSS->width() - 2 * sboxDPL->x() - 8, sboxDPL->height());
}

void TfrmSetTool::Di0() {
  auto rightOf = [](const QWidget* w) { return w->x() + w->width(); };
  cmbImageTimes->move(rightOf(lblImageTimes) + 3, cmbImageTimes->y());
  cmbPPL->move(rightOf(lblPPL_File) + 3, cmbPPL->y());
  cmbFileType->move(rightOf(lblFT_File) + 3, cmbFileType->y());
  txtFilePath->setGeometry(rightOf(lblFN_File) + 3, txtFilePath->y(), Button7->x() - rightOf(lblFN_File) - 5,
                           txtFilePath->height());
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

void TfrmSetTool::SizeRfidTestButton() {
  btnRfidTest->resize(btnCalibrateSensor->size());
}
