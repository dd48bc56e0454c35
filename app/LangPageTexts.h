#pragma once
// The message texts of the current language that the parameter and download pages show, beside the
// common titles and errors of LoadCommonLangMessages (app/LangRoutines.h). The main window's
// language step loads them (LoadPageLangMessages) whenever the language is applied.
#include <QString>

extern QString gTxt_Err_FileNotExist;                    // "_Err_FileNotExist"
extern QString gTxt_E_MRS;                               // "_E_MRS"
extern QString gTxt_DownloadSuccess;                     // "_DownloadSuccess"
extern QString gTxt_FormDownloadFont_ErrIO;              // "FormDownloadFont_ErrIO"
extern QString gTxt_FormDownloadFont_btnDownload;        // "FormDownloadFont_btnDownload"
extern QString gTxt_FormDownloadFont_btnDownloadCancel;  // "FormDownloadFont_btnDownloadCancel"
extern QString gTxt_ProgressInfo;                        // "ProgressInfo": "{0}" and "{1}"
extern QString gTxt_SpaceInfo;                           // "SpaceInfo": "{0}" free, "{1}" used
extern QString gTxt_msgSSC;                              // the settings were written
extern QString gTxt_msgSRP;                              // the printer restarts to apply them
extern QString gTxt_msgARP;
extern QString gTxt_msgDFU;
extern QString gTxt_msgCC;
extern QString gTxt_msgPNR;
extern QString gTxt_msgUS;
extern QString gTxt_msgUF;
extern QString gTxt_msgRP;
extern QString gTxt_msgDL;
extern QString gTxt_msgDS;
extern QString gTxt_msgSF;
extern QString gTxt_msgSM;
extern QString gTxt_msgSI;
extern QString gTxt_mNID;
extern QString gTxt_mNoSP;

// Reads every text above from the current language (gLangFileName, gLangId).
void LoadPageLangMessages();
