/*
 * Defines the message globals and fills them from the current language through one table that
 * pairs each target with its key. A call overwrites all of them, so it has to come after the
 * language folder, file name and id are set, and again after each language change. A key that the
 * new language lacks leaves an empty text, not the one of the previous language.
 */
#include "app/LangMessages.h"

#include "app/LangRoutines.h"

QString gTxt_msgDFU;
QString gTxt_msgDL;
QString gTxt_msgCC;
QString gTxt_msgPNR;
QString gTxt_msgUS;
QString gTxt_msgUF;
QString gTxt_msgRP;
QString gTxt_msgSRP;
QString gTxt_msgARP;
QString gTxt_msgSF;
QString gTxt_msgSI;
QString gTxt_msgSM;
QString gTxt_msgDS;
QString gTxt_mNoSP;
QString gTxt_msgSSC;
QString gTxt_E_MRS;
QString gTxt_mDS;
QString gTxt_mNID;
QString gTxt_FormDownloadFont_btnDownload;
QString gTxt_FormDownloadFont_btnDownloadCancel;
QString gTxt_FormDownloadFont_ErrIO;
QString gTxt_Err_FileNotExist;
QString gTxt_ProgressInfo;
QString gTxt_SpaceInfo;
QString gTxt_DownloadSuccess;
QString gTxt_lbl_to;
QString gTxt_defaultTip;
QString gTxt_FormCommandTest_lblRecycleTimes;
QString gTxt_FormCommandTest_btnSend1;
QString gTxt_FormCommandTest_btnSend2;

void LoadWindowLangMessages() {
  // The pointers refer to globals, whose addresses never change, so one static table serves every
  // call.
  struct Entry {
    QString* text;
    const char* key;
  };
  // A new message needs its definition above, its extern in the header and a row here; without the
  // row its text stays empty.
  static const Entry entries[] = {
      {&gTxt_msgDFU, "msgDFU"},
      {&gTxt_msgDL, "msgDL"},
      {&gTxt_msgCC, "msgCC"},
      {&gTxt_msgPNR, "msgPNR"},
      {&gTxt_msgUS, "msgUS"},
      {&gTxt_msgUF, "msgUF"},
      {&gTxt_msgRP, "msgRP"},
      {&gTxt_msgSRP, "msgSRP"},
      {&gTxt_msgARP, "msgARP"},
      {&gTxt_msgSF, "msgSF"},
      {&gTxt_msgSI, "msgSI"},
      {&gTxt_msgSM, "msgSM"},
      {&gTxt_msgDS, "msgDS"},
      {&gTxt_mNoSP, "mNoSP"},
      {&gTxt_msgSSC, "msgSSC"},
      {&gTxt_E_MRS, "_E_MRS"},
      {&gTxt_mDS, "mDS"},
      {&gTxt_mNID, "mNID"},
      {&gTxt_FormDownloadFont_btnDownload, "FormDownloadFont_btnDownload"},
      {&gTxt_FormDownloadFont_btnDownloadCancel, "FormDownloadFont_btnDownloadCancel"},
      {&gTxt_FormDownloadFont_ErrIO, "FormDownloadFont_ErrIO"},
      {&gTxt_Err_FileNotExist, "_Err_FileNotExist"},
      {&gTxt_ProgressInfo, "ProgressInfo"},
      {&gTxt_SpaceInfo, "SpaceInfo"},
      {&gTxt_DownloadSuccess, "_DownloadSuccess"},
      {&gTxt_lbl_to, "lbl_to"},
      {&gTxt_defaultTip, "defaultTip"},
      {&gTxt_FormCommandTest_lblRecycleTimes, "FormCommandTest_lblRecycleTimes"},
      {&gTxt_FormCommandTest_btnSend1, "FormCommandTest_btnSend1"},
      {&gTxt_FormCommandTest_btnSend2, "FormCommandTest_btnSend2"},
  };
  // With the master file name set and the id "1033", the row of "msgDL" reads section "1033" of
  // UtilityLanguage_1033.ini in the language folder.
  for (const Entry& e : entries) *e.text = LangFileText(e.key);
}
