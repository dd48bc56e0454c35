#pragma once
// The two font windows of the menus: each holds a frame with the fonts page of its kind
// (downloads/fonts/FontsPage). TfrmDownFonts: download, list, delete one or all, test print in ZPL,
// storage space; TfrmDownFontsCompact: the same without the test print, of which only the download
// part is visible outside debug mode. Both download with the packet protocol of the second
// generation, 1,024 bytes a packet, one packet per tick, on the page's packet run.
//
// A window closed during a transfer stops it, lets the packet on its way finish, closes the port
// and says that the printer did not get the whole font.
#include <QDialog>

class TFontsPage;

class TfrmDownFonts : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDownFonts(QWidget* parent = nullptr);
  ~TfrmDownFonts() override;
  void done(int result) override;
  // The page in the frame "fraDownFonts".
  TFontsPage* FFontsFrame = nullptr;
};

class TfrmDownFontsCompact : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDownFontsCompact(QWidget* parent = nullptr);
  ~TfrmDownFontsCompact() override;
  void done(int result) override;
  void SetDownloadType(int kind);
  // The page in the frame "fraDownFontsCompact".
  TFontsPage* FFontsFrame = nullptr;
};
