#pragma once
// The auto-template frame: the auto-templates a printer keeps, listed, printed, deleted one by one
// or all, the printer's auto-label mode switched on and off, and an auto-template file downloaded in
// 1,024-byte packets (a trailing packet of length 0 ends every file that is not empty).
//
// The list actions are short exchanges on the UI thread (downloads/xfer/AutoTemplates); the
// download's announcement wait, each packet's write and acknowledgement and the pause at the end run
// on a worker the frame owns, so the window answers while a packet is on its way. The frame uses the
// process-wide transfer state: no other download may run at the same time.
#include <QFrame>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "downloads/RunHold.h"
#include "downloads/xfer/AutoTemplates.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class TAutoTemplateWidgets;
class TPacketRun;

class TfraDownAutoTempFile : public QFrame {
  Q_OBJECT
 public:
  explicit TfraDownAutoTempFile(QWidget* parent = nullptr);
  ~TfraDownAutoTempFile() override;

  // Shows btnCloseSwitchAutoform for the models that switch the mode off by their own button; the
  // host calls it after every model change.
  void UpdateCloseSwitchButton();
  void ApplyLanguage();

  void btnGetAutoTmpClick();
  void btnPrintAutoTmpClick();
  void btnDeleteAutoTmpClick();
  void btnDelAllTmpClick();
  void btnSwitchAutoformClick();
  void btnCloseSwitchAutoformClick();
  void Button7Click();
  void btnDLFileClick();
  // A start's press under the run's claim: the name check, then the start.
  void PressDownload();
  // The running transfer's press.
  void CancelDownload();
  void cmbFileTypeChange();
  void timDFUTimer();

  // The file chosen without the open dialog (what Button7Click takes after its checks); false and
  // the box shown when the name is refused.
  bool TakeFile(const QString& path);
  // True from the announcement until the end step, a failure or a cancel.
  bool Transferring() const;
  const QStringList& KnownNames() const { return FAutoTemplates.KnownNames(); }

  QListWidget* lsbAutoTmp;
  QLabel* lblAutoTmp_File;
  QPushButton* btnGetAutoTmp;
  QPushButton* btnPrintAutoTmp;
  QPushButton* btnDeleteAutoTmp;
  QPushButton* btnDelAllTmp;
  QPushButton* btnSwitchAutoform;
  QPushButton* btnCloseSwitchAutoform;
  QGroupBox* gpbDLFiles;
  QLabel* lblFT_File;
  QComboBox* cmbFileType;
  QLabel* lblFN_File;
  QLineEdit* txtFilePath;
  QPushButton* Button7;
  QPushButton* btnDLFile;
  QLabel* Label9;
  QProgressBar* ProgressBar2;
  // Kept hidden: the frame downloads in the printer's own form only.
  QTabWidget* pagecA;
  QLabel* lblPPL_File;
  QComboBox* cmbPPL;
  QTableWidget* sgridA;
  QLabel* lblSpace_File;
  QTimer* timDFU;

 private:
  // The list and the switch button as the auto-template service sees them.
  TAutoTemplateWidgets AutoTemplateView();
  bool QueryStorageSpace();
  void SendDownloadPacket();
  void EndStep();
  // A failed step of a running transfer: box, port closed; the cancel caption stays, so the next
  // press restores the frame.
  void FailTransfer(const QString& textKey);
  // The run over: the printer free, the port closed (quietly for a cancel), the list buttons back.
  void EndRun(bool quiet);
  // The list's buttons are off while a transfer holds the printer.
  void SetListButtonsEnabled(bool enabled);

  int32_t FFileTypeBitmaps = 0;
  int32_t FFileTypeLabels = 1;
  int32_t FFileTypeAutoform = 2;
  int32_t FFileTypeIndex = 2;
  QString FDownloadKind;
  QString FSwitchOnCaption;
  QString FSwitchOffCaption;
  QString FMsgSelectPpl;

  // The list, print, delete and switch, and the names the printer holds for the download's check.
  TAutoTemplates FAutoTemplates{TAutoTemplateDialect::Frame};
  TPacketRun* packets_;
  TRunHold run_;
};

// The name a file is announced under on the models that rename it: the last three characters of
// the file name replaced by the language word and ".prn" ("label.prn" -> "label.zpl.prn").
QString AutoTemplateAnnouncedName(const QString& fileName, const QString& languageWord);
// The packet count of a file: one packet more than the full ones, except for an empty file.
int32_t AutoTemplatePacketCount(int32_t fileSize);
