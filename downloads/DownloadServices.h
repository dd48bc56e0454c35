#pragma once
// What the main window uses of the downloads and firmware: one replaceable object for the two
// frames the window hosts (font library, OTA firmware), the storage and language queries of the
// files, fonts and firmware pages, and the download windows. The download pages install their own
// object when they exist (the program installs TXferServices, downloads/XferServices.h, with the
// storage query and the listings that end a download); the default builds the two frames and
// answers that nothing else is available: no storage is known and no window opens.
#include <QList>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "downloads/xfer/XferState.h"  // gFreeCapacity and the shared transfer state

class QWidget;
class TFilesPage;
class TFontsPage;

// One entry of a UI-lock list: a control and the enabled state it had when it was locked.
struct TTyp_UlkIFace {
  QPointer<QWidget> Control;
  bool Enabled = true;
};

class TDownloadServices {
 public:
  virtual ~TDownloadServices() = default;

  // The font-library frame (parent: the main window); busy and done are the frame's two events.
  // The window owns the frame.
  virtual QWidget* CreateFontLibFrame(QWidget* parent, std::function<void()> busy,
                                      std::function<void()> done);
  virtual void FontLibInitPage(QWidget& frame);
  virtual void FontLibInitLanguage(QWidget& frame);
  virtual void FontLibStopType2Download(QWidget& frame);
  virtual void FontLibStopType1Download(QWidget& frame);
  virtual void FontLibDonePage(QWidget& frame);
  // Puts the controls with their enabled states into the frame's own lock list.
  virtual void FontLibLockControls(QWidget& frame, const QList<QWidget*>& controls);

  // The OTA firmware frame (parent: the firmware group of the window, filling it).
  virtual QWidget* CreateFirmwareFrame(QWidget* parent, std::function<void()> busy,
                                       std::function<void()> done);
  virtual void FirmwareInitLanguage(QWidget& frame);
  virtual void FirmwareStopOtaThread(QWidget& frame);
  virtual void FirmwareRefreshSelectFileLabel(QWidget& frame);

  // The window's own transfer and page operations.
  virtual void StopDfuType1Thread(QWidget& form);
  // With the port open: the used and free storage as the storage pages caption it, gFreeCapacity
  // set. False when the query is not available (nothing is changed then). The pages show the
  // caption through downloads/StorageSpace.h.
  virtual bool StorageSpace(QString& caption);
  // Whether the last StorageSpace that gave false has shown its own box already (an answer that
  // is no number), so that its caller does not show a second one.
  virtual bool StorageSpaceBoxed() const { return false; }
  // The files page's steps the window takes. With the port open: the printer command language for
  // the models that need it; false when not available. The file-type choice and its controls.
  virtual bool GetPPl(TFilesPage& page);
  virtual void EnsureFileTypeSelected(TFilesPage& page, bool refresh);
  virtual void UpdateFileTypeControls(TFilesPage& page);

  // What the transfer engine asks of the storage pages. The printer command language in use
  // ("auto", "zpl", "epl", "dpl", "tspl"); empty when it is not known (the printer's own commands).
  virtual QString CurrentPpl();
  // The label-language image download of the files page (with the port open or not); false when it
  // is not available.
  virtual bool downloadStandardPPL(TFilesPage& page);
  // The listings that end a download: the files page's images, templates (ReadTemplateList with
  // its two flags) and auto-templates, the fonts of the fonts page. Each leaves the port
  // closed when it opened it.
  virtual void ListImages(TFilesPage& page);
  virtual void ReadTemplateList(TFilesPage& page, int openPort, int traceFlag);
  virtual void ListAutoTemplates(TFilesPage& page);
  virtual void GetAllFonts(TFontsPage& page);

  // Modal windows; each false when it is not available.
  virtual bool ShowDownFontsDialog();
  virtual bool ShowDownPaperRollKeyFontDialog();
};

TDownloadServices& DownloadServices();
// Installs an object (null: the default again); returns the one it replaces.
std::unique_ptr<TDownloadServices> SetDownloadServices(std::unique_ptr<TDownloadServices> services);
