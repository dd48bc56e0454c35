#pragma once
// The parameter page's shell on the main window: the page panel with its tab box and tabs, the row
// of buttons under the tabs, the few controls of the language, network and other tabs that the
// window's start-up and layout touch, and the reading panel over the page. The page object (and
// its groups) reach them here, the window only through the shell's steps below.
//
// Who owns what, and why nothing dangles: the window makes the holder below as its first child,
// before any control, and builds the shell into it; the shell's controls live in the holder, which
// lives exactly as long as the window. The parameter page is made later and takes
// the holder through its host, as a guarded pointer: the page can outlive the window (a worker
// held up past the stop keeps it), and then finds no holder, never a freed one. As the window's
// first child the holder also goes before the controls it names.
#include <QList>
#include <QObject>
#include <QRect>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class QWidget;

struct TParamShellWidgets {
  QWidget* pnlConfig = nullptr;
  QTabWidget* stbSS = nullptr;
  // The tabs in their order on stbSS.
  QWidget* tabComSet = nullptr;
  QWidget* tabComSet2 = nullptr;
  QWidget* tabZPL = nullptr;
  QWidget* tabDPL = nullptr;
  QWidget* tabRS232 = nullptr;
  QWidget* tabBT = nullptr;
  QWidget* tabNet = nullptr;
  QWidget* tabV6 = nullptr;
  QWidget* tabWifi = nullptr;
  QWidget* tabIntelligentVar = nullptr;
  QWidget* tabRfidTest = nullptr;
  QWidget* tabOtherA = nullptr;

  QLineEdit* txtTearOff = nullptr;
  QLineEdit* txtZLabelTop = nullptr;
  QScrollArea* sboxDPL = nullptr;
  QLabel* lblDRowOffset = nullptr;
  QLineEdit* txtDRowOffset = nullptr;
  QLabel* lblmm4 = nullptr;
  QTextEdit* mmoDPL1 = nullptr;
  QLineEdit* txtSupport_BtSimplePairing = nullptr;
  QCheckBox* chkRwFlag_EthMacAddr = nullptr;
  QList<QLineEdit*> EthMacEdits;  // the six Ethernet MAC edits, in address order
  QLineEdit* txtWIP1 = nullptr;
  QLineEdit* txtWIP2 = nullptr;
  QLineEdit* txtWIP3 = nullptr;
  QLineEdit* txtWIP4 = nullptr;
  QLineEdit* txtWSN1 = nullptr;
  QLineEdit* txtWSN2 = nullptr;
  QLineEdit* txtWSN3 = nullptr;
  QLineEdit* txtWSN4 = nullptr;
  QLineEdit* txtWGate1 = nullptr;
  QLineEdit* txtWGate2 = nullptr;
  QLineEdit* txtWGate3 = nullptr;
  QLineEdit* txtWGate4 = nullptr;
  QLabel* lblWPWDLen = nullptr;
  QScrollArea* sboxIntelligentVar = nullptr;
  QLineEdit* edtlbl_CharSet = nullptr;
  QComboBox* cmbCharSet = nullptr;
  QLineEdit* edtLbl_Dpi = nullptr;  // the caption of the resolution row
  QComboBox* cmbDpi = nullptr;

  // The row under the tabs.
  QPushButton* btnSet = nullptr;
  QPushButton* btnGet = nullptr;
  QPushButton* btnLoad = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnScreen = nullptr;
  QPushButton* btnMore = nullptr;  // "+"
  QPushButton* btnRTC = nullptr;
  QPushButton* Button9 = nullptr;  // production line
  QPushButton* btnAdvancedSettings = nullptr;
  // The captions over the load/save and read/write pairs and the divider between them.
  QLabel* Label35 = nullptr;
  QLabel* Label36 = nullptr;
  QFrame* Panel4 = nullptr;

  // The reading progress over the page, on the window itself (a panel with a caption).
  QFrame* pnlReading = nullptr;
  QFrame* Panel5 = nullptr;
  QProgressBar* pgbReading = nullptr;
};

class TParamPageShell : public QObject {
 public:
  explicit TParamPageShell(QObject* parent);

  // Builds the shell onto the window: the page panel at pageArea, its tabs and controls in their
  // creation (tab) order, and the reading panel made by makeCaptionPanel at the page's corner.
  void Build(QWidget& form, const QRect& pageArea, const std::function<QFrame*(QWidget*)>& makeCaptionPanel);
  // The shell's captions in the current language (its button row, tabs and reading panel); the
  // page captions the controls it builds onto the tabs.
  void ApplyLanguage();

  // The page panel the window shows.
  QWidget* Panel() const { return w.pnlConfig; }
  // The controls a sibling page works with: the code page the fonts page sends with, the
  // production-line button the test page follows.
  QLineEdit* CharSetCaption() const { return w.edtlbl_CharSet; }
  QComboBox* CharSetCombo() const { return w.cmbCharSet; }
  QPushButton* ProductionLineButton() const { return w.Button9; }

  // The window's handlers of the shell's buttons.
  struct THandlers {
    std::function<void()> advancedSettings, more, rtc, productionLine;
  };
  void ConnectButtons(const THandlers& handlers);

  // The start-up steps, in the window's order: the keys the number edits take; the write-enable
  // box of the Ethernet MAC (factory access only, unticked) and the Wi-Fi password length hidden;
  // the factory controls; the first tab; the read-only captions and the DPL box's background;
  // the real-time clock button, which a model shows.
  void InstallNumberFilters();
  void HidePasswordLength();
  void ShowMacWriteBox(bool factory);
  void UntickMacWriteBox();
  void ApplyFactoryMode(bool factory);
  void ShowFirstTab();
  void ApplyReadOnlyLooks();
  void HideRtcButton();
  // The model application: the two basic tabs numbered under their shared caption; the settings
  // tab of debug mode shown with the marker's suffix.
  void NumberBasicTabs();
  void ShowDebugSettingsTab(const QString& suffix);
  // The layout: the tabs as wide as the page, the reading panel at its corner (left, top); the
  // code pages of the store.
  void FitToPage(int left, int top);
  void FillCharSets(const QStringList& charSets);
  // Parameters read before a language or model change are read again before they can be written.
  void DisableWrite();
  // The resolution the printer answered, added to the list when the list lacks it.
  void ShowResolution(const QString& dpiText);
  // The production-line defaults load only where the button shows.
  bool ProductionLineShown(const QWidget& form) const;
  // The debug menu's sample Wi-Fi address, mask and gateway.
  void FillSampleWifiAddresses();

  // The tests' way to the shell's controls.
  TParamShellWidgets& TestWidgets() { return w; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The parameter page builds onto the shell's tabs and reaches its controls.
  friend class TParamPage;
  TParamShellWidgets w;
};
