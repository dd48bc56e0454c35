#pragma once
// The two font windows of the menus: TfrmDownFonts hosts the font frame TfraDownFonts (download,
// list, delete one or all, test print in ZPL, storage space); TfrmDownFontsCompact hosts
// TfraDownFontsCompact, the same frame without the test print, of which only the download part is
// visible outside debug mode. Both download with the packet protocol of the second generation,
// 1,024 bytes a packet, one packet per tick of timDFU, through the frame's packet run: the packet's
// write and acknowledgement run on its worker, so the window answers while a packet is on its way.
//
// A frame that goes away during a transfer (its window closed) stops its timer, lets the packet on
// its way finish, closes the port and says that the printer did not get the whole font.
#include <QDialog>
#include <QFrame>
#include <QString>
#include <cstdint>

#include "downloads/RunHold.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class TPacketRun;

class TfraDownFonts : public QFrame {
  Q_OBJECT
 public:
  explicit TfraDownFonts(QWidget* parent = nullptr) : TfraDownFonts(parent, false) {}
  ~TfraDownFonts() override;

  void Button2Click();
  void btnDLFontClick();
  void btnGetAllFontClick();
  void btnDeleteCurFontClick() { DeleteFonts(btnDeleteCurFont); }
  void btnDeleteAllFontClick() { DeleteFonts(btnDeleteAllFont); }
  void btnTestFontClick();
  void lvFontsClick();
  void timDFUTimer();
  // True from the announcement until the end step, a failure or a cancel.
  bool Running() const;
  // The window closes: a running transfer stops, the port is closed and the user is told that the
  // printer did not get the whole font. Nothing happens while none runs.
  void StopTransferForClose();

  QWidget* pnlFont = nullptr;
  QLabel* lblSelectFont = nullptr;
  QLineEdit* txtFilePath_F = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* btnDLFont = nullptr;
  QLabel* lblFontID = nullptr;
  QComboBox* cmbFontID = nullptr;
  QLabel* lblProgressInfo_F = nullptr;
  QProgressBar* proDLFont = nullptr;
  QLabel* lblSpace_Font = nullptr;
  QTreeWidget* lvFonts = nullptr;
  QPushButton* btnDeleteCurFont = nullptr;
  QPushButton* btnDeleteAllFont = nullptr;
  QPushButton* btnGetAllFont = nullptr;
  QLineEdit* rtTestText = nullptr;  // font frame only
  QLabel* lblTestTextF = nullptr;
  QPushButton* btnTestFont = nullptr;
  QTimer* timDFU = nullptr;

 protected:
  TfraDownFonts(QWidget* parent, bool compact);
  void ApplyLanguage();
  void FillStorageList();
  void SelectDefaultStorage();
  void StartFontDownload();
  // The press under the run's claim: the storage query, the kind and the name, then the start.
  void StartOrCancelFontDownload();
  void SendDownloadPacket();
  void LoadFontList();
  // boxed: set when the failure has shown its own box (or, quiet, would have).
  // quiet: the answers were just asked and their boxes shown; ask again without them.
  bool QueryStorageSpace(bool* boxed = nullptr, bool quiet = false);
  void DeleteFonts(QPushButton* sender);
  void DeleteFontsRun(QPushButton* sender, TPortSession& port);
  static QString FirstToken(const QByteArray& bytes);

  bool compact_;
  bool spaceJustAsked_ = false;  // the compact press asked the storage before the start
  QString FStorageNameR;
  QString FStorageNameE;
  QString FDeleteFontFailText;
  QString FDownloadKind;

 private:
  void EndStep();
  void HideProgress();

  TPacketRun* packets_;
  TRunHold run_;
};

class TfraDownFontsCompact : public TfraDownFonts {
  Q_OBJECT
 public:
  explicit TfraDownFontsCompact(QWidget* parent = nullptr);
  void SetMode(int mode);
  void SetSelectLabel(int kind);
  void btnUdClick();

  QPushButton* btnUd = nullptr;
  QWidget* pnlSide = nullptr;  // holds the storage choice until SetMode moves it
  int32_t FDownloadMode = 0;
  QString FFileFilter;
  QString FDownloadVerb;
  int FFullHeight = 0;
  int FCompactHeight = 106;
};

class TfrmDownFonts : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDownFonts(QWidget* parent = nullptr);
  ~TfrmDownFonts() override;
  void done(int result) override;
  TfraDownFonts* FFontsFrame = nullptr;
};

class TfrmDownFontsCompact : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDownFontsCompact(QWidget* parent = nullptr);
  ~TfrmDownFontsCompact() override;
  void done(int result) override;
  void SetDownloadType(int kind);
  TfraDownFontsCompact* FFontsFrame = nullptr;
};
