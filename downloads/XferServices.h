#pragma once
// The download services with the storage queries the transfer engine needs: the used and free
// storage shown on the storage pages (GetSpace) and, after a download, the listing of the kind it
// filled, in the printer's own commands. The label-language listings and downloads of the files
// and fonts pages are theirs to add; until then an image for a label-language printer is handed to
// downloadStandardPPL of the default, which does nothing.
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
};
