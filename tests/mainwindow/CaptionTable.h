/*
 * Builds a fresh list of rows pairing a control name with the keys of its caption, then turns one
 * row into the string that control should show. Two local helpers split space-separated name lists
 * into rows, and the page button and menu rows, which need a filler rule, are pushed directly at
 * the end. The table holds no texts: the caller of the second function supplies a lookup from key
 * to text, so the same rows serve whatever language that lookup answers for. Nothing is shared or
 * cached between calls, so a caller may change its copy freely.
 */
#pragma once
// The caption rule of the main window as the tests state it, written out on its own (not taken
// from the program's table): which language keys each control shows. A control shows the texts of
// its keys joined, then a fixed tail; the page buttons drop the filler "1"s of their text.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mwtest {

// The fields are filled by position in brace lists, so a new field belongs at the end, with a
// default, or the existing rows would shift their values.
struct CaptionOf {
  QString control;
  // Order matters, since the texts are joined as listed and with no separator: texts "Set" and
  // "Mask" give "SetMask".
  QStringList keys;  // their texts, joined
  QString tail;      // appended after the texts
  // Rows that leave this out get Keep, which is why the two helpers can stop after the tail.
  // DropOnesTrim does the work of DropOnes and then also strips the outer white space.
  enum Filler { Keep, DropOnes, DropOnesTrim } filler = Keep;
};

// Rows come back in the order they are pushed, and nothing here checks for a control named twice;
// a second row for the same name would simply be a second expectation.
inline std::vector<CaptionOf> CaptionTable() {
  std::vector<CaptionOf> out;
  // Each name serves as both the control and its single key. The long argument is made of adjacent
  // literals that the compiler joins, so every piece but the last must end in a space, or the last
  // name of one piece and the first of the next would fuse into one unknown control.
  const auto own = [&](const char* names) {
    for (const QString& n : QString::fromLatin1(names).split(' ', Qt::SkipEmptyParts))
      out.push_back({n, {n}, QString()});
  };
  // Every name gets a row of its own carrying all the keys. One key with "Button19 Button20" gives
  // two rows, while two keys with one name give one row whose two texts are joined. Extra spaces
  // between names are skipped, but the key list is split without that option, so a double space
  // there would add an empty key to look up.
  const auto by = [&](const char* key, const char* names, const char* tail = "") {
    for (const QString& n : QString::fromLatin1(names).split(' ', Qt::SkipEmptyParts))
      out.push_back({n, QString::fromLatin1(key).split(' '), QString::fromLatin1(tail)});
  };
  // Controls that show the text of their own name.
  own("pnlReading lblLanguage rdoInch rdoMM grpPort btnPortSet btnCalibrateSensor btnConfigPage "
      "btnFactoryDefault btnPrintTestPage btnResetPrinter btnPrintModel btnGetPrinterInfo btnGet btnLoad "
      "btnSave btnSet btnRTC btnScreen btnPrintLast grbPrinterInfo lblVersion lblCutTimes lblRibbon "
      "lblZPrintMode lblCutterRetreat lbl2PrintHeight lblDetectNumber lblRFIDMilleage lblCustomerCode "
      "lblRepeatLastLabel lblIPv6 lbV6SubnetLen lblZTearOff lblZMediaPowerUp lblZHeadClose lblPaperSensor "
      "lblSensorSelect lblProtocol lblSpeed lblDensity lblZPrintWidth lblZControlPrefix lblZFormatPrefix "
      "lblZDelimiterChar lblZLabelTop lblZLeftPosition lblDLabelWidth lblDControlCodes lblDColumnOffse "
      "lblDRowOffset lblDataBits lblBaudRate lblParity lblFlowControl lblBTName lblBTNameLen lblBTPWD "
      "lblBTPWDLen lblMAC lblDHCP lblIP lblSub lblGate lblWName lblWNameLen lblWPWDLen lblWDHCP "
      "grbPrinterState btnGetState btnAbout btnHelp lblSelectFile lblSelectFont lblTestTextF "
      "btnDeleteCurFont "
      "btnDeleteAllFont btnTestFont gpbDLFiles lblImageTimes lblPPL_File btnGetAllImage btnPrintImage "
      "btnDelCurImage btnDelAllImage btnGetAllTmp btnPrintTmp btnDelCurTmp btnDelAllTmp btnGetAutoTmp "
      "btnPrintAutoTmp btnDeleteAutoTmp btnSwitchAutoform lblDFUType");
  // Controls that show another key's text.
  by("gpbUnit", "lblUnit");
  by("Lang_Word_Set", "Button11");
  by("btnResetPrinter", "mitemResetPrinter");
  by("btnPalletControl", "Button10");
  by("btnQW5PrintTest", "Button14");
  by("btnZF5PrintTest", "Button17");
  by("btnKXB5PrintTest", "Button18");
  by("btnSlashHeight", "Button19 Button20");
  by("btnRTC", "Button3");
  by("btnReadCurrenetPage",
     "Button22 Button24 Button26 Button28 Button30 Button32 Button34 Button36 Button38 Button40");
  by("btnSetCurrenetPage",
     "Button23 Button25 Button27 Button29 Button31 Button33 Button35 Button37 Button39 Button41");
  by("lblFileSet", "Label35");
  by("lblFileSet1", "Label36");
  by("btnCCT", "Button6");
  by("btnBFT", "Button8");
  by("btnAC", "Button12");
  by("btnAutoLearnWithPaper", "BtnHavePaperAutoLearn");
  by("btnAutoLearnWithoutPaper", "BtnNoPaperAutoLearn");
  by("btnAutoLearnWithLabel", "Button15");
  by("btnAutoLearnWithBlackmark", "Button16");
  by("lblPressureCalibration", "btnPressureCalibration");
  by("lblLightPrintMode", "btnLightprint");
  by("lblNo", "lblNO");
  by("stbSS_tabComSet", "tabComSet tabComSet2");
  by("lblZPrintMode", "lblPrintMode");
  by("lblRibbonParameters", "lblRiband");
  by("lblDensity", "lbl2Density");
  by("lblHorizontalOffset", "lbl2HorizontalOffset");
  by("lblVerticalOffset", "lbl2VerticalOffset");
  by("lblBuzzerVolume", "lbl2BuzzerVolume Label14");
  by("lblConsumableDetectionSwitch", "lblDetectionSwitch");
  by("btnSet", "page2BtnHeight");
  by("FormETH_lblPort", "lblPort");
  by("lblGate", "lblV6Gateway lblWGate");
  by("lblMaximumlen", "lblMaximumLen");
  by("lblDLabelWidth", "mitemPaperWidth lbl2PageWidth");
  by("rdoMM", "Label17 lblmm1 lblmm2 lblmm3 lblmm4 lblmm5");
  by("lblMAC", "lblIPMAC lblWMAC");
  by("lblType", "lblSecretType");
  by("lblCertificateDownload", "btnDownloadSecret");
  by("lblPrintCodepage", "edtlbl_Codepage");
  by("lblDPI", "edtLbl_Dpi");
  by("lblBTPWD", "lblWPWD");
  by("lblIP", "lblWIP");
  by("lblSub", "lblWSN");
  by("lblDHCP", "Label10");
  by("FormCommandTest_btnLoadFilee", "btnLoadFile");
  by("FormCommandTest_lblReadData", "lblReadData");
  by("FormCommandTest_btnReadData", "btnReadData");
  by("FormCommandTest_gpbDataType", "Label18 Label20 Label21 Label22 Label23");
  by("FormCommandTest_rdoChar", "rb11 rb21 rb31 rb41 rb51");
  by("FormCommandTest_rdoHex", "rb12 rb22 rb32 rb42 rb52");
  by("FormCommandTest_chkRecycle", "chkRecycle");
  by("FormCommandTest_lblRecycleTimes", "lblCount lblRecycleTimes");
  by("FormCommandTest_lblRecycleTerTime", "lblRecycleTerTime");
  by("lblMillisecondUnit", "Label4");
  by("FormCommandTest_chkSendAndRead", "lblSendAndRead");
  by("FormCommandTest_lblReadDataLen", "lblReadDataLen");
  by("FormCommandTest_btnClearCurTab", "btnClearCurTab");
  by("FormCommandTest_btnClearAllTab", "btnClearAllTab");
  by("FormCommandTest_btnSend1", "btnSend");
  by("lblCarPosi", "lblFontID");
  by("lblFontId", "fontID");
  by("lblDFUType", "lblFT_File");
  by("lblSelectFile", "lblFN_File Label3");
  by("cmbFileType_1", "lblImage_File");
  by("cmbFileType_2", "lblTemplate_File");
  by("cmbFileType_3", "lblAutoTmp_File");
  by("FormScreen_btnDel", "Button5");
  by("FormScreen_lLID", "lLID");
  by("FormScreen_Label1", "Label8");
  by("grbDFU", "grpDownDFU");
  by("FormScreen_pnl1", "grpDownScreenFile");
  by("lblTakenPaperUnit", "Label1");
  by("lblPrintLengthUnit", "Label2");
  by("lblSpeedUnit", "Label13");
  by("lblPrinter", "Label15");
  by("lblStopBits", "Label16");
  by("lblReprintWhenError", "lblReprintAfterError");
  by("lblAdjust", "Label19 lbl2HeatTime");
  by("lblPaperHeight", "lbl2PaperHeight");
  by("Lang_grpDownloadEnvVar", "grpDownloadEnvVar");
  by("Lang_btnEnvVar", "btnEnvVar");
  by("Lang_lblEnvVar", "lblEnvVar");
  by("Lang_BtParameters", "mitembtParameters");
  by("Lang_GetAllFont", "btnGetAllFont");
  by("Lang_Word_FactoryPS", "Button9");
  by("Lang_Word_SwitchToTest", "btnSwtToTstPgm");
  by("tabOther", "tabOtherA");
  // Composed captions and the texts of the language object and the session store.
  by("btnPrintModel", "Button13", "2");
  by("msgDFU", "btnDownload");
  by("msgDL", "btnDLFont btnDLFile Button4");
  by("Lang_gemesok_00010006_11", "lblBtSwitch");
  by("Lang_Word_simple_pairing", "lblBtSimplePairing");
  by("Lang_All_00210354_11", "chkReconnectAfterDct");
  by("Lang_Word_SendSucc", "lblSendTip");
  by("Lang_Word_svcmask", "mitembt_svcmask");
  by("Lang_Word_Set Lang_Word_svcmask", "mitemSet_bt_svcmask");
  by("Lang_Word_AdvancedSettings", "btnAdvancedSettings");
  by("Lang_Word_WaitReadPrtBasicInfo", "pnlWaiting");
  by("Lang_Word_IntelligentVar_11", "tabIntelligentVar");
  by("Lang_gemesok_00010007_11", "btnDisplayLang");
  by("Lang_All_00210121_11", "btnRfidTest");
  by("Lang_bt_get_version", "mitemBt_get_version");
  by("Lang_IntoUpdate", "mitemBt_enter_ota");
  by("Lang_bt_para_reset", "mitemBt_para_reset");
  by("Lang_DownFontLib", "mitemDownFontLib");
  by("Lang_Word_NetSwitch2", "lblNetSwitch");
  by("Lang_Word_WifiSwitch2", "lblWSwitch");
  by("Lang_Word_MustPwd2", "lblWifiAP_PwdNeeded");
  by("Lang_All_00210067_12", "btnCheckPrtFwVer grpCheckPrtFwVer btnChkPrtFwVer");
  by("lblPrinterVersion", "edtLbl_PFwCurrVer");
  by("Lang_All_00210073_11", "btnSysPara");
  by("Lang_All_00210086_11", "btnUnlockIFace");
  by("lblCodepage", "edtlbl_CharSet");
  by("Lang_All_00210275_11", "edtlbl_FileLoadMethod");
  // The page buttons: the tool bar's without the "1"s, the big ones trimmed too.
  for (const char* page : {"Config", "Fonts", "Files", "Test", "CT", "DFU", "DownFontLib", "System"}) {
    // The tool bar button's own name is also the key for the big button of the same page, so the
    // eight pages give sixteen rows from eight texts.
    const QString key = QStringLiteral("btnT_") + page;
    out.push_back({key, {key}, {}, CaptionOf::DropOnes});
    // Same key as the row above, but trimmed: for the text "1 Files 1" the tool bar row expects "
    // Files " and this one "Files".
    out.push_back({QStringLiteral("btnT2_") + page, {key}, {}, CaptionOf::DropOnesTrim});
  }
  // These menu items borrow the page buttons' texts and follow the rule of the big buttons, so a
  // change to a page text moves them as well.
  out.push_back({"mitemTSystem", {"btnT_System"}, {}, CaptionOf::DropOnesTrim});
  out.push_back({"mitemDownFonts", {"btnT_Fonts"}, {}, CaptionOf::DropOnesTrim});
  out.push_back({"mitemDownFonts_2", {"btnT_Fonts"}, {}, CaptionOf::DropOnesTrim});
  return out;
}

// The caption a row expects when each key's text is text(key).
inline QString ExpectedCaption(const CaptionOf& row, const std::function<QString(const QString&)>& text) {
  QString out;
  // The lookup runs once for each key. What it gives for an unknown key goes into the caption as
  // it is.
  for (const QString& key : row.keys) out += text(key);
  out += row.tail;
  // Every "1" goes, wherever it stands, and the tail has already been added, so a row with a
  // filler rule could not keep a "1" in its tail either.
  if (row.filler != CaptionOf::Keep) out.remove(QLatin1Char('1'));
  // Trimming has to follow the removal: in "1 Test 1" the spaces are inside until the ones are
  // gone, and trimming first would leave " Test ".
  if (row.filler == CaptionOf::DropOnesTrim) out = out.trimmed();
  return out;
}

}  // namespace mwtest
