#pragma once
// The files page: what the printer stores of images, templates and auto-templates, listed,
// printed and deleted (one or all), the auto-label switch, the file choice and the file-type
// controls, and the image download in the printer's label language (ZPL, DPL, EPL, TSPL) on the
// shared transfer state. The block downloads themselves are downloads/XferController; the
// auto-template actions are downloads/xfer/AutoTemplates.
//
// Every action opens the port when it is closed and closes it when it is done. The page object is
// a child of the main window named "FilesPage"; the download services find it there.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "downloads/xfer/AutoTemplates.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class TFontsPage;

// The template names exactly as the printer reported them at the last listing, index for index
// with lsbTemplate; printing and deleting use these, not the shown ones.
extern QStringList gTemplateNames;
// The printer command language in use, lower case ("auto", "zpl", "epl", "dpl", "tspl"); the
// parameter page's language read and write set it, and so does the page's language combo.
#include "printer/CurrentPpl.h"

// The files page's own controls. The window's build step makes them straight into the page object,
// which reads them from here; the window's names of them refer to these.
struct TFilesWidgets {
  QWidget* pnlFiles = nullptr;
  QLabel* lblImageTimes = nullptr;
  QComboBox* cmbImageTimes = nullptr;
  QLabel* lblPPL_File = nullptr;
  QComboBox* cmbPPL = nullptr;
  QLabel* lblFT_File = nullptr;
  QComboBox* cmbFileType = nullptr;
  QLabel* lblFN_File = nullptr;
  QLineEdit* txtFilePath = nullptr;
  QPushButton* Button7 = nullptr;  // file choice
  QLabel* lblSpace_File = nullptr;
  QListWidget* lsbImage = nullptr;
  QListWidget* lsbTemplate = nullptr;
  QListWidget* lsbAutoTmp = nullptr;
  QComboBox* ComboBox2 = nullptr;  // the printer's command language
  QPushButton* btnGetAllImage = nullptr;
  QPushButton* btnPrintImage = nullptr;
  QPushButton* btnDelCurImage = nullptr;
  QPushButton* btnDelAllImage = nullptr;
  QPushButton* btnGetAllTmp = nullptr;
  QPushButton* btnPrintTmp = nullptr;
  QPushButton* btnDelCurTmp = nullptr;
  QPushButton* btnDelAllTmp = nullptr;
  QPushButton* btnGetAutoTmp = nullptr;
  QPushButton* btnPrintAutoTmp = nullptr;
  QPushButton* btnDeleteAutoTmp = nullptr;
  QPushButton* btnSwitchAutoform = nullptr;
};

// What the page takes from the window: the window, the transfer's download button, the fonts page's
// DPL font id, the bytes, kinds and texts the window keeps, and the steps it calls.
struct TFilesForm {
  QWidget* form = nullptr;
  QPushButton* btnDLFile = nullptr;
  // The fonts page, whose DPL font id shows for the DPL language.
  TFontsPage* fonts = nullptr;
  const uint8_t* FDplStxByte = nullptr;
  const uint8_t* FDplCrByte = nullptr;
  const uint8_t* FDplSohByte = nullptr;
  const int32_t* FFileTypeBitmaps = nullptr;
  const int32_t* FFileTypeLabels = nullptr;
  const int32_t* FFileTypeAutoform = nullptr;
  const QString* FAutoformSwitchOnCaption = nullptr;   // shown while the mode is off
  const QString* FAutoformSwitchOffCaption = nullptr;  // shown while the mode is on
  // The window's storage query (TfrmSetTool.GetSpace).
  std::function<void()> GetSpace;
  // The parameter page's language read into gCurrentPpl, and its write of the language chosen in a
  // combo (null while that page does not offer them).
  std::function<void()> ReadPrinterLanguage;
  std::function<void(QComboBox*)> WritePrinterLanguage;
  // The parameter page's command-language change handler: the DPL control-code set (and so the
  // window's DPL bytes) of the language now read.
  std::function<void()> PrinterLanguageChanged;
};

class TFilesPage : public QObject {
  Q_OBJECT
 public:
  // The page comes before its controls: the window builds them into `w`, then binds the page.
  explicit TFilesPage(QObject* parent);
  void Bind(const TFilesForm& form) { f_ = form; }

  TFilesWidgets w;

  // Click handlers; sender: the pressed button (or btnGetAllImage for a listing from elsewhere).
  void DoActive_Bitmap(QObject* sender);
  void DoActive_Label(QObject* sender);
  void DoActive_AutoTmp(QObject* sender);

  // openPort 1: opens the port first and closes it after a non-empty answer. traceFlag: no effect
  // on the printer.
  void ReadTemplateList(int openPort, int traceFlag);
  // With the port open.
  void DeleteSelectedTemplate();
  void DeleteAllTemplates();

  // The command language on entering a storage page (ZPL-list models).
  bool GetPPl();
  // The label-language image download; true when it ran to its end.
  bool downloadStandardPPL();
  void Button7Click();
  void cmbFileTypeChange();
  void UpdateFileTypeControls();
  void EnsureFileTypeSelected(bool refresh);
  void ComboBox2Change();
  // The listings other steps ask for: images (as btnGetAllImage) and auto-templates (as
  // btnGetAutoTmp); each opens and closes the port.
  void ListImagesAgain();
  void ListAutoTemplatesAgain();

  // -1 after an image listing that got an answer, 0 after one that got none.
  int32_t FImagesListed = 0;

 private:
  // The auto-templates' list, print, delete and switch.
  TAutoTemplates FAutoTemplates{TAutoTemplateDialect::Files};
  void ListImages();
  TFilesForm f_;
};

// The page on a window; null when the window has none.
TFilesPage* FilesPageOf(QWidget& form);
