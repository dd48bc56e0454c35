#pragma once
// The message and caption texts that the main window's language step reads for the pages, kept as
// globals because the pages, their workers and the reduced window read them without the window.
// Each is the current language's text of the key in its name ("msgDFU" for gTxt_msgDFU; with a "_"
// in front for _E_MRS, _Err_FileNotExist and _DownloadSuccess); empty until the step ran.
#include <QString>

extern QString gTxt_msgDFU;  // caption of the firmware upgrade button
extern QString gTxt_msgDL;   // caption of the download buttons
extern QString gTxt_msgCC;   // caption of a download button while its transfer runs
extern QString gTxt_msgPNR;  // the printer did not take the upgrade announcement
extern QString gTxt_msgUS;   // upgrade finished
extern QString gTxt_msgUF;   // upgrade failed
extern QString gTxt_msgRP;   // second line of the failure message
extern QString gTxt_msgSRP;  // second line after a write: restart the printer
extern QString gTxt_msgARP;  // second line after an upgrade: the printer restarts by itself
extern QString gTxt_msgSF;   // file sent
extern QString gTxt_msgSI;   // no picture selected
extern QString gTxt_msgSM;   // no template selected
extern QString gTxt_msgDS;   // logo erased
extern QString gTxt_mNoSP;   // not enough storage for the logo
extern QString gTxt_msgSSC;  // settings written
extern QString gTxt_E_MRS;   // file larger than the free storage
extern QString gTxt_mDS;     // download finished
extern QString gTxt_mNID;    // no logo number given
extern QString gTxt_FormDownloadFont_btnDownload;
extern QString gTxt_FormDownloadFont_btnDownloadCancel;
extern QString gTxt_FormDownloadFont_ErrIO;
extern QString gTxt_Err_FileNotExist;
extern QString gTxt_ProgressInfo;  // "{0}" done of "{1}"
extern QString gTxt_SpaceInfo;     // "{0}" free, "{1}" used
extern QString gTxt_DownloadSuccess;
extern QString gTxt_lbl_to;      // the word between the two numbers of a range
extern QString gTxt_defaultTip;  // the function-test page's hint
extern QString gTxt_FormCommandTest_lblRecycleTimes;
extern QString gTxt_FormCommandTest_btnSend1;
extern QString gTxt_FormCommandTest_btnSend2;

// Reads every text above from the current language (ReadLangString of gLangFileName, gLangId).
void LoadWindowLangMessages();
