#pragma once
// The download services with the storage queries the transfer engine needs: the used and free
// storage the storage pages show (StorageSpace) and, after a download, the listing of the kind it
// filled. The files page's own operations (listings in the printer's label language, the language
// read, the file-type controls, the label-language image download) are the page's
// (downloads/FilesPage.h), reached on the window that has one.
//
// The listings find the font list on a form without a fonts page by its name, lvFonts.
#include "downloads/DownloadServices.h"

class TXferServices : public TDownloadServices {
 public:
  bool StorageSpace(QString& caption) override;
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
