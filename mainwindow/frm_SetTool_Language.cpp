// Texts of the main window: the language step that gives every control, list and message its text
// in the current language (ApplyLanguage, in its fixed order of steps), the switch to the language
// the user picks, and the two command-language name maps. The layouts that depend on the language
// and the model are in frm_SetTool_Layout.cpp.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "app/BoxSink.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/LangWidgets.h"
#include "downloads/files/FilesPage.h"
#include "downloads/files/XferController.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/CaptionFit.h"
#include "mainwindow/CaptionRule.h"
#include "mainwindow/FunctionTestPage.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsolePage.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParamPageShell.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

// Puts the texts of the language in gLangId onto the main window, refills the lists that hold
// texts, and turns a pick in the language combo into a new run of the same steps. Texts come from
// the master file, from the language object through LangText, and from the session store, which
// must first be told the file and the language. A pick goes from cbbLanguageListChange to
// SwitchLanguage, which sets gLangId, loads the texts, runs ApplyLanguage and then places what
// depends on caption widths. gLangComboIndex holds the combo row of the current language and tells
// a real change from a repeated pick. An absent edition object leaves the master file's own lists
// in force.
int gLangComboIndex = -1;
QString gSecondPrinterList;

namespace {

// LangFileText(key): the current language's text of the master file.
QString TGlobal(const QString& key) {
  // Reads the file's global section instead of the one for gLangId, for values such as printer
  // lists that are not kept per language.
  return ReadLangString(gLangFileName, QString::fromLatin1(kLangSectionGlobal), key);
}

// S(key): the session store's text, in the file and section the language step handed it.
QString S(const QString& key) {
  // Without a session store the text is empty, so a caption set from it becomes blank instead of
  // keeping its old words.
  return gKotugiVar ? gKotugiVar->GetLangText(key) : QString();
}

}  // namespace

using shell::Edition;

void TfrmSetTool::InitFormTables() {
  // The two lists are parallel: the same index means the same command language, so "TSPL" on
  // screen is "TSC" for the printer. Add or reorder entries in both together, as the two lookups
  // below pair them by index alone.
  FPplUiNames = {QStringLiteral("TSPL"), QStringLiteral("EPL"), QStringLiteral("ZPL")};
  FPplPrinterNames = {QStringLiteral("TSC"), QStringLiteral("EPL"), QStringLiteral("ZPL")};
  functionTest_->ResetGrid();
  // A submenu's entry is shown or hidden through its menu action; hiding the QMenu itself would
  // leave the entry in the parent menu.
  mitemTest->menuAction()->setVisible(false);
  mitemSpTest->setVisible(false);
  if (DebugModeOn()) {
    firmware_->PresetDebugEnvValue();
    mitemTest->menuAction()->setVisible(true);
    mitemSpTest->setVisible(true);
  }
}

void TfrmSetTool::PrinterLangToUiName(const QString& name, QString& result) const {
  // The name goes out unchanged unless a pair is found, so an unknown language passes through.
  // With the lists above, "tsc" becomes "TSPL", while "CPCL" stays "CPCL".
  result = name;
  // Bounded by both lists, so before InitFormTables has filled them the loop does not run and the
  // name is returned as it came.
  for (int i = 0; i < FPplPrinterNames.size() && i < FPplUiNames.size(); ++i) {
    if (FPplPrinterNames[i].compare(name, Qt::CaseInsensitive) == 0) {
      result = FPplUiNames[i];
      return;
    }
  }
}

void TfrmSetTool::UiLangToPrinterName(const QString& name, QString& result) const {
  // The reverse lookup, again ignoring case: "tspl" gives "TSC", and a name not on the list is
  // kept.
  result = name;
  for (int i = 0; i < FPplUiNames.size() && i < FPplPrinterNames.size(); ++i) {
    if (FPplUiNames[i].compare(name, Qt::CaseInsensitive) == 0) {
      result = FPplPrinterNames[i];
      return;
    }
  }
}

// ---- The language step ----

void TfrmSetTool::ApplyLanguage() {
  ApplyWindowCaption();
  ApplyPageButtonTexts();
  ApplyLanguageList();
  ApplyUnitTexts();
  ApplyPortBoxTexts();
  ApplyCaptionRule();
  FillLanguageLists();
  TakeLanguageGlobals();
  FillModelList();
  // Has to come before ApplyStoreTexts, because the store looks its texts up by the file name and
  // language id set here.
  PassLanguageToStore();
  ApplyStoreTexts();
  FillSwitchLists();
  ApplyFrameLanguagesAndBoxTitles();
  ApplyFirmwareCheckTexts();
  // Needs the combo that FillModelList has filled; on an empty list there would be nothing to
  // select.
  SelectStartModel();
  // SelectStartModel chooses with the combo's signals blocked, so the model change is run by this
  // direct call.
  ComboBox5Change();
  // Last, when every caption of the language and the model is in place.
  FitCaptions(this);
}

void TfrmSetTool::ApplyWindowCaption() {
  TOemClass* edition = Edition();
  const QString version = shell::CaptionVersionText();
  // No edition counts as style 0, so inside the branches for 1 and 2 the edition pointer is known
  // to exist.
  const int style = edition ? edition->CaptionStyle : 0;
  QString caption;
  if (style == 2) {
    caption = LangFileText(QStringLiteral("Caption")) + QStringLiteral("  ") + version +
              QStringLiteral("  ") + LangText(QStringLiteral("Lang_CaptionPartComp"));
  } else if (style == 1) {
    // Style 1 alone can take the product name from the language object; both sources are then
    // followed by the version, and by the edition's suffix in brackets when there is one.
    caption = edition->CaptionNameFromLanguage == 1 ? LangText(QStringLiteral("Lang_All_00210171_12"))
                                                    : LangFileText(QStringLiteral("Caption"));
    caption += QStringLiteral("  ") + version;
    if (!edition->CaptionSuffix.isEmpty())
      caption += QStringLiteral("  (") + edition->CaptionSuffix + QLatin1Char(')');
  } else {
    caption = LangFileText(QStringLiteral("Caption")) + QStringLiteral("  ") + version;
  }
  if (DebugModeOn())
    caption +=
        QStringLiteral(" (") + gGlobalVar->ToolType + QLatin1Char(' ') + gGlobalVar->OemCo + QLatin1Char(')');
  setWindowTitle(caption);
}

void TfrmSetTool::ApplyPageButtonTexts() {
  // The "1"s of a text are fillers that keep its blanks; the big buttons trim them.
  const QStringList pages{"Config", "Fonts", "Files", "Test", "CT", "DFU", "System", "DownFontLib"};
  for (const QString& page : pages) {
    QString text = LangFileText(QStringLiteral("btnT_") + page);
    // A text "1 Fonts 1" becomes " Fonts " on the tool button and "Fonts" on the big one. Every 1
    // is removed, so a caption cannot show that digit.
    text.remove(QLatin1Char('1'));
    if (auto* tool = findChild<QToolButton*>(QStringLiteral("btnT_") + page)) tool->setText(text);
    if (auto* big = findChild<QToolButton*>(QStringLiteral("btnT2_") + page)) big->setText(text.trimmed());
    if (page == QLatin1String("System"))
      SetControlCaption(FindFormControl(this, QStringLiteral("mitemTSystem"), {}), text.trimmed());
  }
}

void TfrmSetTool::ApplyLanguageList() {
  TOemClass* edition = Edition();
  lblLanguage->setText(LangFileText(QStringLiteral("lblLanguage")));
  QString languages = LangFileText(QStringLiteral("cbbLanguageList"));
  // Compared before the edition's list replaces the file's, otherwise a difference could never be
  // seen. A mismatch is only reported; the step goes on.
  if (edition && edition->LanguageListCheck == 1 && languages != edition->LanguageList && gGlobalVar)
    gGlobalVar->ShowMsgForm(QStringLiteral("配置信息不一致:语言列表(ERRNO:20191101_134401)"));
  if (edition && edition->LanguageListUse == 1) languages = edition->LanguageList;
  if (languages.isEmpty()) languages = LangText(QStringLiteral("Lang_Word_CN"));
  // Blocks the combo until the end of the method, so neither the refill nor the selection at the
  // end looks like a pick by the user.
  const QSignalBlocker block(cbbLanguageList);
  FillLanguageCombo(cbbLanguageList, languages);
  // The ids run parallel to the combo's rows. With "1034,1049" and gLangId "1049" the row is 1, so
  // a list taken from the edition needs its id list in the same order.
  const QString ids = edition && edition->LanguageIdListUse == 1
                          ? edition->LanguageIdList
                          : LangFileText(QStringLiteral("LanguageIDList"));
  FLangIdList = ids.split(QLatin1Char(','));
  // An id that is not on the list selects nothing.
  gLangComboIndex = FLangIdList.indexOf(gLangId);
  // The debug default counts once per window. The flag is set even when the id is not on the list,
  // while an empty setting leaves it clear and is read again at the next language step.
  if (DebugModeOn() && gKotugiVar && !FDefLangApplied) {
    const QString defLang = gKotugiVar->ReadPrtInfoValue(QStringLiteral("T1"), QStringLiteral("DefLangID"));
    if (!defLang.isEmpty()) {
      const int found = FLangIdList.indexOf(defLang);
      if (found >= 0) gLangComboIndex = found;
      FDefLangApplied = true;
    }
  }
  // The combo and gLangComboIndex must agree from here on, because cbbLanguageListChange compares
  // the two.
  cbbLanguageList->setCurrentIndex(gLangComboIndex);
}

void TfrmSetTool::ApplyUnitTexts() {
  lblUnit->setText(LangFileText(QStringLiteral("gpbUnit")));
  rdoInch->setText(LangFileText(QStringLiteral("rdoInch")));
  rdoMM->setText(LangFileText(QStringLiteral("rdoMM")));
}

void TfrmSetTool::ApplyPortBoxTexts() {
  grpPort->setTitle(LangFileText(QStringLiteral("grpPort")));
  btnPortSet->setText(LangFileText(QStringLiteral("btnPortSet")));
  Button11->setText(LangFileText(QStringLiteral("Lang_Word_Set")));
  FPortSetCaption = LangFileText(QStringLiteral("btnPortSet"));
  FPortAutoUsbCaption = LangFileText(QStringLiteral("Lang_AutoUSB"));
}

void TfrmSetTool::ApplyCaptionRule() {
  // The composed captions below show some of these texts, so they are read first.
  LoadWindowLangMessages();
  const QList<const QWidget*> frames{FFontLibFrame.data(), FOtaFrame.data(), FRfidTestFrame.data()};
  const auto set = [&](const char* control, const QString& text) {
    SetControlCaption(FindFormControl(this, QString::fromLatin1(control), frames), text);
  };

  // One key can serve several controls, named in one string with blanks between them; each gets
  // the same text.
  for (const TCaptionRow& row : CaptionRuleRows()) {
    const QString text = LangFileText(QString::fromLatin1(row.key));
    for (const QString& name : QString::fromLatin1(row.controls).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      SetControlCaption(FindFormControl(this, name, frames), text);
    // The parameter page takes its language in the middle of the table, so captions from later
    // rows are set over what these calls leave. Moving the marked row changes which text wins.
    if (row.then == TCaptionThen::ParameterPage) {
      paramShell_->ApplyLanguage();
      ParameterServices().ApplyPageLanguage(*this);
      LayoutParameterPage();
    }
  }

  // The pages' own captions.
  if (functionTest_) functionTest_->ApplyLanguage();
  if (console_) console_->ApplyLanguage();
  fonts_->ApplyLanguage();
  files_->ApplyLanguage();

  // Texts of the language object (some of them may come from the language plug-in).
  set("mitembt_svcmask", LangText(QStringLiteral("Lang_Word_svcmask")));
  set("mitemSet_bt_svcmask",
      LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_svcmask")));
  set("pnlWaiting", LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
  set("mitemDownFonts", LangText(QStringLiteral("btnT_Fonts")));
  set("mitemDownFonts_2", LangText(QStringLiteral("btnT_Fonts")));

  // After the rule: these keep what the printer panel and a running download show.
  ApplyPrinterInfoLanguage();
  xfer_->ApplyLanguage();
  firmware_->ApplyLanguage();
}

void TfrmSetTool::FillLanguageLists() {
  ParameterServices().ApplyPageLanguageLists(*this);
  // The font stores name the fonts page's storages; its lists need them now.
  FFontStoreNameR = LangFileText(QStringLiteral("cmbLakeBoart1"));
  FFontStoreNameE = LangFileText(QStringLiteral("cmbLakeBoart2"));
  fonts_->ApplyLanguageLists(
      {LangFileText(QStringLiteral("lvFontsItem1")), LangFileText(QStringLiteral("lvFontsItem2"))});
  // The printing kinds are rebuilt at each language step: one entry as a rule, two when
  // gCmdGeneration is 2.
  QStringList kinds{LangFileText(QStringLiteral("FormScreen_pct1"))};
  // The logo kind only for a printer detected as generation 2 by then.
  if (gCmdGeneration == 2) kinds << LangFileText(QStringLiteral("FormScreen_pct2"));
  screen_->FillKinds(kinds);
}

void TfrmSetTool::TakeLanguageGlobals() {
  TOemClass* edition = Edition();
  // These are copies, read once per language step. Code that shows them later follows a language
  // change only because this step runs again.
  FAutoformSwitchOnCaption = LangFileText(QStringLiteral("btnSwitchAutoform1"));
  FAutoformSwitchOffCaption = LangFileText(QStringLiteral("btnSwitchAutoform2"));
  FScreenProgressText1 = LangFileText(QStringLiteral("UInfo"));
  FScreenProgressText2 = LangFileText(QStringLiteral("UInfo1"));
  FMsgLogoTooWide = LangFileText(QStringLiteral("_E_PTW"));
  FMsgLogoTooHigh = LangFileText(QStringLiteral("_E_PTH"));
  FMsgSelectPpl = LangFileText(QStringLiteral("_Err_Select_PPL"));
  FMsgPrintCfgSame = LangFileText(QStringLiteral("PrintCfgSame"));
  FMsgMaxLenNotNum = LangFileText(QStringLiteral("Lang_MaxiMumLen_IsNotNum"));
  FMsgDensityRange = LangFileText(QStringLiteral("Lang_Density_Range"));
  FMsgEnvVarEmpty = LangFileText(QStringLiteral("Lang_EnvVarIsEmpty"));
  FMsgEnvFileMissing = LangFileText(QStringLiteral("Lang_EnvVarFileNotExists"));
  gLangFontName = LangFileText(QStringLiteral("_FontName"));
  gLangFontSize = LangFileText(QStringLiteral("_FontSize"));
  gLangFontCharset = LangFileText(QStringLiteral("_FontCharset"));
  gSecondPrinterList = edition && edition->SecondPrinterListUse == 1
                           ? edition->SecondPrinterList
                           : TGlobal(QStringLiteral("_2_PrinterList"));
}

void TfrmSetTool::FillModelList() {
  TOemClass* edition = Edition();
  QString printers = TGlobal(QStringLiteral("_PrinterList"));
  // Unless PrinterListSet is 1 the edition's list counts as empty, both in the check and when it
  // replaces the file's list.
  const QString editionPrinters = edition && edition->PrinterListSet == 1 ? edition->PrinterList : QString();
  // As with the languages, the check must see the file's list before the edition's takes its
  // place.
  if (edition && edition->PrinterListCheck == 1 && printers != editionPrinters && gGlobalVar)
    gGlobalVar->ShowMsgForm(QStringLiteral("配置信息不一致:打印机列表不一致(ERRNO:20191101_140401)"));
  if (edition && edition->PrinterListUse == 1) printers = editionPrinters;
  // The model list is made once for the life of the window.
  if (!FPrinterNameList) {
    // This list keeps the order of the file, while the combo gets a sorted copy. From "b2,A1" the
    // combo shows A1 first, so a combo row is not an index into FPrinterNameList.
    FPrinterNameList = std::make_unique<QStringList>(printers.split(QLatin1Char(',')));
    QStringList sorted = *FPrinterNameList;
    // The stable sort leaves names that differ only in case in the order of the file.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker block(ComboBox5);
    ComboBox5->clear();
    ComboBox5->addItems(sorted);
    // Adding items to an empty combo makes Qt select the first one; -1 takes that back, so
    // SelectStartModel can see that no model is chosen yet. Later language steps skip this block
    // and keep the user's model.
    ComboBox5->setCurrentIndex(-1);
  }
  ParameterServices().FillReprintAfterErrorCombo(*this);
}

void TfrmSetTool::PassLanguageToStore() {
  // Without a store there is nothing to hand over, and S then returns empty texts.
  if (!gKotugiVar) return;
  gKotugiVar->LangFileName = gLangFileName;
  gKotugiVar->LangSection = gLangId;
}

void TfrmSetTool::ApplyStoreTexts() {
  FTxtBtVersion = S(QStringLiteral("Lang_Word_bt_version"));
  FMsgDeleteFontFail = S(QStringLiteral("DeleteFontFail"));
  FMsgPaperGapSensor = S(QStringLiteral("Lang_PaperGap_SensorSTransmissive"));
  FMsgPaperBlackSensor = S(QStringLiteral("Lang_PaperBlackOrContinuous_SensorSReflective"));
  FMsgDownFontLib = S(QStringLiteral("Lang_DownFontLib"));
  const auto set = [this](const char* control, const QString& text) {
    SetControlCaption(FindFormControl(this, QString::fromLatin1(control), {}), text);
  };
  set("mitemBt_get_version", S(QStringLiteral("Lang_bt_get_version")));
  set("mitemBt_enter_ota", S(QStringLiteral("Lang_IntoUpdate")));
  set("mitemBt_para_reset", S(QStringLiteral("Lang_bt_para_reset")));
  set("mitemDownFontLib", FMsgDownFontLib);
}

void TfrmSetTool::FillSwitchLists() {
  ShowDebugSettingsTab();
  ParameterServices().ApplyPageStoreLanguage(*this);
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

void TfrmSetTool::ApplyFirmwareCheckTexts() {
  firmware_->ApplyCheckLanguage();
  btnSysPara->setText(LangText(QStringLiteral("Lang_All_00210073_11")));
  btnUnlockIFace->setText(LangText(QStringLiteral("Lang_All_00210086_11")));
  // Each language step hides this button again, so code that shows it must do so after the step.
  btnUnlockIFace->hide();
}

void TfrmSetTool::SelectStartModel() {
  // The debug default, the last one applied, the one before, or the first.
  const QSignalBlocker block(ComboBox5);
  // The debug default is considered only while no row is selected, so a language switch does not
  // bring it back over a chosen model.
  if (DebugModeOn() && ComboBox5->currentIndex() < 0 && gKotugiVar) {
    const QString defPrt = gKotugiVar->ReadPrtInfoValue(QStringLiteral("T1"), QStringLiteral("DefPrt"));
    if (!defPrt.isEmpty()) SelectModelIfNone(defPrt);
  }
  // Runs whether or not a row is selected, so the last applied model takes precedence over the
  // debug default.
  if (gKotugiVar && !gKotugiVar->LastSelPrtName.isEmpty()) SelectModelByName(gKotugiVar->LastSelPrtName);
  // The fallback when the names above selected nothing: FModelIndex 4 selects row 4, and -1,
  // meaning no earlier model, selects row 0.
  if (ComboBox5->currentIndex() < 0) ComboBox5->setCurrentIndex(FModelIndex == -1 ? 0 : FModelIndex);
}

// ---- Switching the language ----

void TfrmSetTool::cbbLanguageListChange() {
  // Picking the current language again does nothing, which spares a reload and keeps parameters
  // already read writable.
  if (cbbLanguageList->currentIndex() != gLangComboIndex) SwitchLanguage();
}

void TfrmSetTool::SwitchLanguage() {
  const int index = cbbLanguageList->currentIndex();
  // Covers an empty selection too. The combo goes back to its former row with signals blocked, and
  // gLangId has not been touched yet.
  if (index < 0 || index >= FLangIdList.size()) {
    // An item without an id (a language list longer than its id list): the language stays.
    const QSignalBlocker block(cbbLanguageList);
    cbbLanguageList->setCurrentIndex(gLangComboIndex);
    return;
  }
  // Set before anything is loaded, as the steps below and LayoutByLanguage choose texts and widths
  // by this id.
  gLangId = FLangIdList[index];
  // Whatever the new model application and probe meet is told once the window speaks the new
  // language throughout.
  const TNoticesAfter notices;
  if (gConstLangV) {
    // The choice is saved with the combo's visible name, so this must precede ApplyLanguage, which
    // refills the combo. The texts are loaded last, once the language object has the new id and
    // the plug-in has been told.
    gConstLangV->SaveLanguageChoice(gLangId, cbbLanguageList->currentText());
    gConstLangV->SetLanguageId(gLangId);
    gConstLangV->NotifyPluginLanguage();
    gConstLangV->LoadAllTexts();
  }
  if (gGlobalVar) gGlobalVar->RelocalizeWaitingForm();
  if (FOtaFrame) DownloadServices().FirmwareInitLanguage(*FOtaFrame);
  if (FRfidTestFrame) ParameterServices().InitRfidTestLanguage(*FRfidTestFrame);
  // Also works out gLangComboIndex anew from gLangId, so that the combo and the index agree again
  // after the switch.
  ApplyLanguage();
  // Must follow ApplyLanguage: it places the files page's controls beside their captions, whose
  // widths have just changed, and sets lblCI's font size, for example 8 points for language 1049.
  Di0();
  LoadCommonLangMessages();
  // Parameters read in the other language's texts are read again before they can be written.
  paramShell_->DisableWrite();
}

void TfrmSetTool::ShowDebugSettingsTab() {
  // Called from each language step. Without the marker the tab is left as it is, not hidden.
  if (RealMarkerExists()) paramShell_->ShowDebugSettingsTab(GetTestMarkerText());
}
