#pragma once
// The fonts page: the fonts the printer keeps in its two storages listed, deleted (one or all) and
// test-printed, and a font file downloaded. One page serves three places, each with its own ways:
//
// - the main window's fonts page. Ordinary printers take the font through the transfer engine
//   (downloads/XferController) with its storage prefix; printers that run DPL list, delete, test and
//   download with DPL commands, the download cut into 2,048-byte chunks on the page's packet run,
//   each written and followed by its pause on the run's worker so that the window keeps answering.
// - the font window of the menus (downloads/FontDownloadWindows): its own storage query and caption,
//   its own download of 1,024-byte packets of the second generation, a delete without a question and
//   a test print in ZPL only; a window closed during a download says that the font did not arrive.
// - the compact font window: the same without the test print, of which only the download part is
//   visible outside debug mode; its storage choice waits beside the frame until SetMode places it.
//
// Every action opens the port when it is closed. The page object is named "FontsPage"; the main
// window's is its child.
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "downloads/RunHold.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QWidget;
class TPacketRun;
class TPageHost;
class TXferController;
struct TDplBytes;
struct TModelRuleInput;
struct TFontRow;

// The page's own controls, made by its Build into the panel it is given.
struct TFontsWidgets {
  QWidget* pnlFont = nullptr;
  QLabel* lblSelectFont = nullptr;
  QLineEdit* txtFilePath_F = nullptr;
  QPushButton* chooseFile = nullptr;  // "Button2": the font file's open dialog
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
  // The test print; none in the compact window.
  QLabel* lblTestTextF = nullptr;
  QLineEdit* rtTestText = nullptr;
  QPushButton* btnTestFont = nullptr;
  // The DPL font id of the main window's page, shown only while the printer runs DPL.
  QLabel* fontIdCaption = nullptr;  // "fontID"
  QLineEdit* fontId = nullptr;      // "txtId"
  QLabel* fontIdRange = nullptr;    // "Label44": the ids the printer takes
  // The compact window's: the switch between its compact and its full height, and the panel beside
  // the frame where the storage choice waits.
  QPushButton* heightSwitch = nullptr;  // "btnUd"
  QWidget* pnlSide = nullptr;
  // One block a tick of the page's own download: "Timer3" on the main window, "timDFU" in the font
  // windows.
  QTimer* blockTimer = nullptr;
};

enum class TFontsPageKind {
  MainWindow,
  FontWindow,
  CompactFontWindow,
};

// One control of the page: what it is, where it goes and how it starts.
enum class TFontsPart {
  StoreCaption,
  Store,
  FileCaption,
  File,
  ChooseFile,
  Download,
  ProgressCaption,
  Progress,
  Space,
  List,
  ListAll,
  DeleteOne,
  DeleteAll,
  TestCaption,
  TestText,
  Test,
  CharSetCaption,  // the parameter page's, moved onto the page
  CharSet,
  FontIdCaption,
  FontId,
  FontIdRange,
};
struct TFontsPlace {
  TFontsPart part;
  QRect rect;
  const char* text = nullptr;  // the first caption; none when null
  bool hidden = false;
};

// The site tags of the page's handlers, as the error boxes name them.
struct TFontsSiteTags {
  const char* choose;
  const char* download;
  const char* listAll;
  const char* deleteOne;
  const char* deleteAll;
  const char* tick;
  const char* test;
  const char* select;
};

// Where the page sits decides all of its differences.
struct TFontsPageOptions {
  // The controls in the order they are made (the order Tab visits them).
  std::vector<TFontsPlace> places;
  int listStoreColumn = 0;  // the width of the list's storage column; 0: as the list makes it
  const char* timerName = "";
  int timerInterval = 0;
  const char* workerName = "";  // in the report of a worker stop that ran past its deadline
  TFontsSiteTags tags{};
  QString fileFilter;  // the patterns of the open dialog's one entry (named by "Lang_Filter_Fonts")
  int nameMax = 0;  // the longest base name a font file may have; 0: any

  // The main window's page, bound to its host: DPL printers get the DPL listing, delete, test print
  // and chunked download; the others the shared storage captions, the transfer engine's download,
  // a question before a delete and the test print in the printer's language.
  bool dpl = false;
  // A font window's: its captions and store names at build, from the language itself; its own
  // storage query into its caption (a number that is no number is told with these tags); its own
  // listing on a port opened anew and left open; its own packet download; a delete without a
  // question under the R_/E_ prefixes; the ZPL test print.
  bool fontWindow = false;
  const char* usedSpaceTag = "";
  const char* freeSpaceTag = "";
  // The full font window's file choice asks the storage first and takes the file only with an
  // answer; the compact window's download press asks it before the start does.
  bool choiceAsksStorage = false;
  bool pressAsksStorage = false;
  // The compact window: no test print, the storage choice beside the frame, the height switch.
  bool compact = false;
  int compactHeight = 0;
};

TFontsPageOptions FontsPageOptions(TFontsPageKind kind);

class TFontsPage : public QObject {
  Q_OBJECT
 public:
  explicit TFontsPage(QObject* parent, TFontsPageKind kind = TFontsPageKind::MainWindow);
  ~TFontsPage() override;
  // Makes every control of the page into panel and wires them. The main window's page also takes
  // the parameter page's character-set caption and combo beside its test text; a font window's
  // page gives its captions and fills its storage choice.
  void Build(QWidget* panel, QWidget* charSetCaption = nullptr, QComboBox* charSet = nullptr);
  // The main window's page: the texts, DPL codes and character-set names its host keeps, and the
  // transfer engine that downloads for printers not running DPL.
  void Bind(TPageHost& host, TXferController& transfer);

  QWidget* Panel() const { return w.pnlFont; }
  // What the transfer engine's font download reads and shows: the button, the progress, the file
  // and the storage chosen.
  QPushButton* DownloadButton() const { return w.btnDLFont; }
  QLabel* DownloadProgressCaption() const { return w.lblProgressInfo_F; }
  QProgressBar* DownloadProgressBar() const { return w.proDLFont; }
  QString FilePath() const;
  QString ChosenStore() const;
  // The tests' way to the page's controls.
  TFontsWidgets& TestWidgets() { return w; }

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
  // True from a start of the page's own download (the main window's DPL chunks, a font window's
  // packets) until its end, failure or cancel.
  bool OwnDownloadRunning() const;

  // ---- The main window's steps for its page ----
  // The model: the storages it offers (E always, R unless the model keeps fonts in E only), E
  // chosen.
  void ApplyModel(const TModelRuleInput& facts);
  // The language step: the page's captions, the download button's start caption unless the page's
  // own download runs, which keeps its cancel (the transfer then gives its running download the
  // cancel caption). A font window's page takes its window's texts and store names again, its
  // storage choice kept.
  void ApplyLanguage();
  // The language step: the storage choice with the host's store names, the list's columns (the
  // window's texts), the file caption beside the storage caption.
  void ApplyLanguageLists(const QStringList& listColumns);
  // The storage of that shown name chosen, when the choice offers it.
  void SelectFontId(const QString& fontStore);
  // Debug mode's test text, in several scripts.
  void ShowDebugTestText();
  // The edition hides the storage captions on the model.
  void HideStorageCaption();
  // The DPL font id's controls, shown only while the printer runs DPL (the files page's language
  // read decides).
  void ShowDplFontId(bool shown);

  // ---- A font window's ----
  // The window closes: a running download stops, the port is closed and the user is told that the
  // printer did not get the whole font. Nothing happens while none runs.
  void StopTransferForClose();
  // The compact window: the file caption; the storage choice placed beside the download button.
  void SetSelectLabel(int kind);
  void SetMode(int mode);
  // The compact window between its compact and its full height.
  void btnUdClick();

 private:
  TFontsWidgets w;
  void MakeControl(const TFontsPlace& place, QWidget* charSetCaption, QWidget* charSet);
  void Connect();
  // The compact window at its full height, or at its compact height, where its panel ends with the
  // frame and the font list and its buttons, which lie below, are hidden.
  void ShowFullHeight(bool full);
  void SetUpPacketRun();
  bool DplLanguage() const;
  TDplBytes DplBytes() const;
  // The shown names of the RAM store and of the flash store.
  QString RamStoreName() const;
  QString FlashStoreName() const;
  QString DeleteFailText() const;
  // The character-set combo the page was built with (null in the font windows).
  QComboBox* CharSetCombo() const { return charSet_; }
  int SelectedRow() const;
  QString RowFile(int row) const;
  QString RowStore(int row) const;
  void AddRows(const QList<TFontRow>& rows);
  // The delete-failure box naming the fonts not deleted.
  void DeleteFailBox(const QString& names) const;
  void FailDpl(const QString& textKey);
  void EndDpl();
  void HideProgress();
  // The font as the ZPL test label names it (both pages' test prints).
  static QString TestFontPath(bool resident, const QString& file, bool driveOnlyModel);

  // A font window's own ways.
  void ApplyWindowLanguage();
  void ApplyWindowLanguageKeepingStore();
  void FillWindowStores();
  void ListInWindow();
  void LoadFontList();
  // boxed: set when the failure has shown its own box (or, quiet, would have).
  // quiet: the answers were just asked and their boxes shown; ask again without them.
  bool QueryStorageSpace(bool* boxed = nullptr, bool quiet = false);
  void DeleteInWindow(QObject* sender);
  void DeleteInWindowRun(QObject* sender, TPortSession& port);
  void TestInWindow();
  void DownloadInWindow();
  // The press under the run's claim: the storage query, the name, then the start.
  void StartFontDownload();
  void EndWindowDownload();

  const TFontsPageOptions o_;
  TPageHost* host_ = nullptr;
  TXferController* xfer_ = nullptr;
  QComboBox* charSet_ = nullptr;  // the parameter page's, shown beside the test text
  TPacketRun* packets_;
  TRunHold run_;
  QByteArray gDplFontData;
  // A font window's store names and delete-failure text (the main window's host keeps its own).
  QString ramStoreName_;
  QString flashStoreName_;
  QString deleteFail_;
  int fullHeight_ = 0;  // the compact window's frame at its full height
  int fullPanelHeight_ = 0;  // and its panel's
};
