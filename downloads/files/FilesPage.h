#pragma once
// The files page: what the printer stores of images, templates and auto-templates, listed,
// printed and deleted (one or all), the auto-label switch, the file choice and the file-type
// controls, and the image download in the printer's label language (ZPL, DPL, EPL, TSPL) on the
// shared transfer state. The block downloads themselves are downloads/XferController, whose
// download button and progress sit on this page's panel; the auto-template actions are
// downloads/xfer/AutoTemplates.
//
// Every action opens the port when it is closed and closes it when it is done. The page object is
// a child of the main window named "FilesPage".
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "downloads/xfer/AutoTemplates.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class TFontsPage;
class TPageHost;
class TXferController;

// The template names exactly as the printer reported them at the last listing, index for index
// with lsbTemplate; printing and deleting use these, not the shown ones.
extern QStringList gTemplateNames;
// The printer command language in use, lower case ("auto", "zpl", "epl", "dpl", "tspl"); the
// parameter page's language read and write set it, and so does the page's language combo.
#include "printer/CurrentPpl.h"

// The files page's own controls, made by its Build.
struct TFilesWidgets {
  QWidget* pnlFiles = nullptr;
  QLabel* lblImageTimes = nullptr;
  QComboBox* cmbImageTimes = nullptr;
  QLabel* lblPPL_File = nullptr;
  QComboBox* cmbPPL = nullptr;
  QLabel* fileTypeCaption = nullptr;
  QComboBox* cmbFileType = nullptr;
  QLabel* filePathCaption = nullptr;
  QLineEdit* txtFilePath = nullptr;
  QPushButton* chooseFile = nullptr;
  QLabel* lblSpace_File = nullptr;
  QListWidget* lsbImage = nullptr;
  QListWidget* lsbTemplate = nullptr;
  QListWidget* lsbAutoTmp = nullptr;
  QComboBox* printerLanguage = nullptr;  // the printer's command language, read and written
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

class TFilesPage : public QObject {
  Q_OBJECT
 public:
  explicit TFilesPage(QObject* parent);
  // Makes every control of the page into the panel (the window's page panel) and wires them; the
  // storage caption shows every storage answer from now on.
  void Build(QWidget* panel);
  // The window and the sibling pages: the transfer, whose download button the label-language
  // download uses, and the fonts page, whose DPL font id follows the language.
  void Bind(TPageHost& host, TXferController& transfer, TFontsPage& fonts);

  // The page's panel; the file choice the transfer's download button follows in the Tab order.
  QWidget* Panel() const { return w.pnlFiles; }
  QWidget* ChooseFileButton() const;
  // The download's choices, read at each start: the template language, the file kind, the file,
  // the picture's scale.
  QComboBox* PplCombo() const { return w.cmbPPL; }
  int FileTypeIndex() const;
  QString FilePath() const;
  QString ImageScaleText() const;
  // The tests' way to the page's controls.
  TFilesWidgets& TestWidgets() { return w; }

  // The page's steps in the window's sequence. The language step: the file kinds the chosen model
  // keeps, the buttons it offers. The layout: the combos and the path beside their captions. The
  // start-up: the first scale and template language. The model application: the storage caption
  // hidden where the edition hides it.
  void FillFileTypeList();
  // The language step: the page's captions, the transfer's download button, then the file kinds.
  void ApplyLanguage();
  void PlaceBesideCaptions();
  void ResetChoices();
  void HideSpaceCaption();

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
  void chooseFileClick();
  void cmbFileTypeChange();
  void UpdateFileTypeControls();
  void EnsureFileTypeSelected(bool refresh);
  void printerLanguageChange();
  // The listings other steps ask for: images (as btnGetAllImage) and auto-templates (as
  // btnGetAutoTmp); each opens and closes the port.
  void ListImagesAgain();
  void ListAutoTemplatesAgain();

  // -1 after an image listing that got an answer, 0 after one that got none.
  int32_t FImagesListed = 0;

 private:
  TFilesWidgets w;
  // The auto-templates' list, print, delete and switch.
  TAutoTemplates FAutoTemplates{TAutoTemplateDialect::Files};
  void ListImages();
  void Connect();
  TPageHost* host_ = nullptr;
  TXferController* transfer_ = nullptr;
  TFontsPage* fonts_ = nullptr;
};
