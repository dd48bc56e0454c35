#pragma once
// The download services with the storage queries the transfer engine needs: the used and free
// storage shown on the storage pages (GetSpace) and, after a download, the listing of the kind it
// filled. The files page's own operations (listings in the printer's label language, the language
// read, the file-type controls, the label-language image download) are the page's
// (downloads/FilesPage.h), reached on the window that has one.
//
// The controls are found on the form by their names: lblSpace_Font, lblSpace_File, lblSpace,
// lsbImage, lsbTemplate, lsbAutoTmp, lvFonts.
#include "downloads/DownloadServices.h"

class TXferServices : public TDownloadServices {
 public:
  bool GetSpace(QWidget& form) override;
  void ListImages(QWidget& form) override;
  void ReadTemplateList(QWidget& form, int openPort, int traceFlag) override;
  void ListAutoTemplates(QWidget& form) override;
  void GetAllFonts(QWidget& form) override;
  bool GetPPl(QWidget& form) override;
  void EnsureFileTypeSelected(QWidget& form, bool refresh) override;
  void UpdateFileTypeControls(QWidget& form) override;
  QString CurrentPpl() override;
  bool downloadStandardPPL(QWidget& form) override;
  // The font window and the compact font window of the menus, modal, freed when they close.
  bool ShowDownFontsDialog() override;
  bool ShowDownPaperRollKeyFontDialog() override;
};
