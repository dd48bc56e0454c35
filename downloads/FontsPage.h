#pragma once
// The fonts page: the fonts the printer keeps in its two storages listed, deleted (one or all) and
// test-printed, and a font file downloaded. Ordinary printers take the font through the transfer
// engine (downloads/XferController) with its storage prefix; printers that run DPL list, delete,
// test and download with DPL commands, the download cut into 2,048-byte chunks, one per tick of
// Timer3, each written and followed by its pause on a worker so that the window keeps answering.
//
// Every action opens the port when it is closed. The page object is a child of the main window
// named "FontsPage".
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "downloads/RunHold.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QWidget;
class TDownloadPortThread;

// The fonts page's own controls. The window's build step makes them straight into the page object,
// which reads them from here; the window's names of them refer to these.
struct TFontsWidgets {
  QWidget* pnlFont = nullptr;
  QLabel* lblSelectFont = nullptr;
  QLineEdit* txtFilePath_F = nullptr;
  QPushButton* Button2 = nullptr;  // font file choice
  QPushButton* btnDLFont = nullptr;
  QLabel* lblFontID = nullptr;
  QComboBox* cmbFontID = nullptr;
  QLabel* lblProgressInfo_F = nullptr;
  QProgressBar* proDLFont = nullptr;
  QLabel* lblSpace_Font = nullptr;
  QTreeWidget* lvFonts = nullptr;  // storage, file name
  QPushButton* btnGetAllFont = nullptr;
  QPushButton* btnDeleteCurFont = nullptr;
  QPushButton* btnDeleteAllFont = nullptr;
  QLabel* lblTestTextF = nullptr;
  QLineEdit* rtTestText = nullptr;
  QPushButton* btnTestFont = nullptr;
  // The DPL font id, shown only while the printer runs DPL.
  QLabel* fontID = nullptr;
  QLineEdit* txtId = nullptr;
  QLabel* Label44 = nullptr;
};

// What the page takes from the window: the window, the shared character-set combo and DPL tick,
// the texts and bytes the window keeps, and the window's steps it calls.
struct TFontsForm {
  QWidget* form = nullptr;
  QComboBox* cmbCharSet = nullptr;
  QTimer* Timer3 = nullptr;
  std::function<const QStringList*()> CharSetList;
  const QString* FFontStoreNameR = nullptr;
  const QString* FFontStoreNameE = nullptr;
  const QString* FMsgDeleteFontFail = nullptr;
  const uint8_t* FDplStxByte = nullptr;
  const uint8_t* FDplCrByte = nullptr;
  const uint8_t* FDplSohByte = nullptr;
  // The window's storage query (TfrmSetTool.GetSpace).
  std::function<void()> GetSpace;
  // The transfer engine's start (or cancel) with btnDLFont, after the kind was set to fonts.
  std::function<void()> StartTransfer;
};

class TFontsPage : public QObject {
  Q_OBJECT
 public:
  // The page comes before its controls: the window builds them into `w`, then binds the page.
  explicit TFontsPage(QObject* parent);
  ~TFontsPage() override;
  void Bind(const TFontsForm& form) { f_ = form; }

  TFontsWidgets w;

  void btnGetAllFontClick();
  void GetAllFonts();
  void GetAllFontsByStandard();
  // btnDeleteCurFont or btnDeleteAllFont.
  void DoActive_Fonts(QObject* sender);
  void DeleteFontByStandard();
  void DeleteAllFontByStandard();
  void btnTestFontClick();
  void PrintFontsByTSPLStandard();
  void PrintFontsByDPLStandard();
  void lvFontsClick();
  void Button2Click();
  void btnDLFontClick();
  void DownloadFontByStandard();
  void Timer3Timer();
  // The DPL font id's controls, shown only while the printer runs DPL (the files page's language
  // read decides).
  void ShowDplFontId(bool shown);
  // True from a DPL download's start until its end, failure or cancel.
  bool DplRunning() const { return serial_ != 0; }
  // Stops a DPL download (the timer off, the chunk on its way finished, the port closed quietly).
  void StopDplDownload();

 private:
  bool DplLanguage() const;
  int SelectedRow() const;
  QString RowFile(int row) const;
  QString RowStore(int row) const;
  void OnChunkDone(quint64 serial, int32_t writeResult);
  void FailDpl();
  void HideProgress();

  TFontsForm f_;
  TDownloadPortThread* thread_;
  QByteArray gDplFontData;
  quint64 serial_ = 0;
  TRunHold run_;
  quint64 lastSerial_ = 0;
};

TFontsPage* FontsPageOf(QWidget& form);
