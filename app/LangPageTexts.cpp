#include "app/LangPageTexts.h"

#include "app/LangRoutines.h"

QString gTxt_Err_FileNotExist;
QString gTxt_E_MRS;
QString gTxt_DownloadSuccess;
QString gTxt_FormDownloadFont_ErrIO;
QString gTxt_FormDownloadFont_btnDownload;
QString gTxt_FormDownloadFont_btnDownloadCancel;
QString gTxt_ProgressInfo;
QString gTxt_SpaceInfo;
QString gTxt_msgSSC;
QString gTxt_msgSRP;
QString gTxt_msgARP;
QString gTxt_msgDFU;
QString gTxt_msgCC;
QString gTxt_msgPNR;
QString gTxt_msgUS;
QString gTxt_msgUF;
QString gTxt_msgRP;
QString gTxt_msgDL;
QString gTxt_msgDS;
QString gTxt_msgSF;
QString gTxt_msgSM;
QString gTxt_msgSI;
QString gTxt_mNID;
QString gTxt_mNoSP;

void LoadPageLangMessages() {
  struct Row {
    QString* text;
    const char* key;
  };
  // The texts the language files hold today. The download pages add the rest (_E_MRS,
  // _DownloadSuccess, the download button texts, ProgressInfo, SpaceInfo and the msg/mN texts) with
  // their keys, so that no key is read before every language has its text.
  static const Row rows[] = {
      {&gTxt_Err_FileNotExist, "_Err_FileNotExist"},
      {&gTxt_FormDownloadFont_ErrIO, "FormDownloadFont_ErrIO"},
      {&gTxt_msgSSC, "msgSSC"},
      {&gTxt_msgSRP, "msgSRP"},
      {&gTxt_msgSF, "msgSF"},
  };
  for (const Row& row : rows) *row.text = ReadLangString(gLangFileName, gLangId, QString::fromLatin1(row.key));
}
