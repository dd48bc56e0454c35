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
  static const Row rows[] = {
      {&gTxt_Err_FileNotExist, "_Err_FileNotExist"},
      {&gTxt_E_MRS, "_E_MRS"},
      {&gTxt_DownloadSuccess, "_DownloadSuccess"},
      {&gTxt_FormDownloadFont_ErrIO, "FormDownloadFont_ErrIO"},
      {&gTxt_FormDownloadFont_btnDownload, "FormDownloadFont_btnDownload"},
      {&gTxt_FormDownloadFont_btnDownloadCancel, "FormDownloadFont_btnDownloadCancel"},
      {&gTxt_ProgressInfo, "ProgressInfo"},
      {&gTxt_SpaceInfo, "SpaceInfo"},
      {&gTxt_msgSSC, "msgSSC"},
      {&gTxt_msgSRP, "msgSRP"},
      {&gTxt_msgARP, "msgARP"},
      {&gTxt_msgDFU, "msgDFU"},
      {&gTxt_msgCC, "msgCC"},
      {&gTxt_msgPNR, "msgPNR"},
      {&gTxt_msgUS, "msgUS"},
      {&gTxt_msgUF, "msgUF"},
      {&gTxt_msgRP, "msgRP"},
      {&gTxt_msgDL, "msgDL"},
      {&gTxt_msgDS, "msgDS"},
      {&gTxt_msgSF, "msgSF"},
      {&gTxt_msgSM, "msgSM"},
      {&gTxt_msgSI, "msgSI"},
      {&gTxt_mNID, "mNID"},
      {&gTxt_mNoSP, "mNoSP"},
  };
  for (const Row& row : rows)
    *row.text = ReadLangString(gLangFileName, gLangId, QString::fromLatin1(row.key));
}
