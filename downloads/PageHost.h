#pragma once
// What the download pages (files, fonts, transfer, firmware, screen files) take from the window
// that holds them, in one place. The window implements it once; a page keeps a reference to it and
// reaches nothing else of the window.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "printer/mdlModelDetect.h"

class QComboBox;
class QPushButton;
class QWidget;
class TFileDialog;

// The DPL control codes of the command set now in force.
struct TDplCodes {
  uint8_t stx = 0x02;
  uint8_t cr = 0x0D;
  uint8_t soh = 0x01;
};

// The items of the files page's kind combo.
struct TFileKinds {
  int32_t bitmaps = 0;
  int32_t labels = 1;
  int32_t autoform = 2;
};

// Which lock of the window's other controls a run takes.
enum class THostLock {
  Upgrade,         // the firmware upgrade's
  ScreenDownload,  // the screen-file download's
};

class TPageHost {
 public:
  // The window the pages sit in: the parent of their boxes and dialogs.
  virtual QWidget* HostWindow() = 0;
  // The open dialog the window's pages share: it offers the file chosen last, on whichever page.
  virtual TFileDialog& OpenDialog() = 0;

  virtual TDplCodes DplCodes() const = 0;
  virtual TFileKinds FileKinds() const = 0;

  // ---- The texts the window's language step keeps for the pages ----
  // The shown names of the fonts' RAM store and of their flash store.
  virtual QString FontStoreRamName() const = 0;
  virtual QString FontStoreFlashName() const = 0;
  // A font could not be deleted.
  virtual QString DeleteFontFailText() const = 0;
  // The auto-template switch's caption while the mode is off (it turns it on), and while it is on.
  virtual QString AutoformSwitchOnCaption() const = 0;
  virtual QString AutoformSwitchOffCaption() const = 0;
  // The screen file's progress while the printer writes it (first command generation), and while it
  // installs it (the later ones).
  virtual QString ScreenWritingProgressText() const = 0;
  virtual QString ScreenInstallingProgressText() const = 0;
  // A logo wider, or higher, than the printer's screen.
  virtual QString LogoTooWideText() const = 0;
  virtual QString LogoTooHighText() const = 0;

  // Locks the window's other controls for a run, and gives them back: for an upgrade the tool bars
  // and the printer panel; for a screen download these, the firmware page's other groups and the
  // screen-file group's inputs, in the window's lock list (the developers' unlock button frees it).
  virtual void LockOthers(THostLock which) = 0;
  virtual void UnlockOthers(THostLock which) = 0;

  // A line in the developers' test window's log, while that window exists.
  virtual void TestLog(const QString& line) = 0;

  // The printer's command language, as the parameter page reads and writes it: read into
  // gCurrentPpl; the language chosen in `combo` written; the DPL code set of the language now read
  // made current.
  virtual void ReadPrinterLanguage() = 0;
  virtual void WritePrinterLanguage(QComboBox* combo) = 0;
  virtual void PrinterLanguageChanged() = 0;

  // The names of the character-set combo the fonts page shares with the parameter page (null
  // before the model applied them).
  virtual const QStringList* CharSetList() const = 0;

  // The canonical name of the model chosen in the window (what a detection asks the printer for).
  virtual QString ChosenModel() const = 0;
  // What a detection found, shown where the window shows the printer's firmware version and its
  // resolution; the resolution also becomes the model's.
  virtual void ShowDetection(const TDetection& found) = 0;

  // ---- The firmware page ----
  // The program's folder with a trailing "/" (the environment block's "env.txt" lies there).
  virtual QString ProgramFolder() const = 0;

  // ---- The files page ----
  // The name the chosen model is shown by in the window's model list (some model lists go by it).
  virtual QString ChosenModelShown() const = 0;

 protected:
  ~TPageHost() = default;
};
