#pragma once
// The download services with the storage queries the transfer engine needs: the used and free
// storage the storage pages show (StorageSpace) and, after a download, the listing of the kind it
// filled. The files page's own operations (listings in the printer's label language, the language
// read, the file-type controls, the label-language image download) are the page's
// (downloads/files/FilesPage.h), run on the page they are given.
//
// The listings find the font list on a form without a fonts page by its name, lvFonts.
#include "downloads/DownloadServices.h"

class TXferServices : public TDownloadServices {
 public:
  bool StorageSpace(QString& caption) override;
  bool StorageSpaceBoxed() const override { return spaceBoxed_; }
  void ListImages(TFilesPage& page) override;
  void ReadTemplateList(TFilesPage& page, int openPort, int traceFlag) override;
  void ListAutoTemplates(TFilesPage& page) override;
  void GetAllFonts(TFontsPage& page) override;
  bool GetPPl(TFilesPage& page) override;
  void EnsureFileTypeSelected(TFilesPage& page, bool refresh) override;
  void UpdateFileTypeControls(TFilesPage& page) override;
  QString CurrentPpl() override;
  bool downloadStandardPPL(TFilesPage& page) override;
  // The font window and the compact font window of the menus, modal, freed when they close.
  bool ShowDownFontsDialog() override;
  bool ShowDownPaperRollKeyFontDialog() override;

 private:
  bool spaceBoxed_ = false;
};
