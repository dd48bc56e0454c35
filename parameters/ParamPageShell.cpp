/*
 * Creates the panel, tab box, button row and reading panel, keeps a pointer to each control in w,
 * and lets the window adjust them afterwards in small steps. Build has to run first, because many
 * of these steps dereference the pointers in w without a check. Captions come in two layers:
 * ApplyLanguage writes the plain ones, and the steps of the model application then add numbers or
 * a suffix to some tabs. Key presses in the number edits come back to eventFilter, which applies
 * the rule that InstallNumberFilters stored on each edit.
 */
#include "parameters/ParamPageShell.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalFunc.h"
#include "app/ui/LangWidgets.h"
#include "app/ui/WidgetFactory.h"
#include "parameters/core/ReadProgress.h"
#include "printer/mdlKotugiVar.h"

namespace {

using ui::Make;
using ui::MakeButton;
using ui::MakeLabel;

using ui::AddTab;
using ui::MakeScrollBox;

// The number edits' key rule (property "gemNumberFilter"): digits, Backspace, Enter and Delete
// pass, and for a signed edit the minus sign.
const char* const kNumberFilter = "gemNumberFilter";
// A property that was not set reads as 0 through toInt, so the value for "no filter" has to stay
// 0: eventFilter relies on it to leave untagged widgets alone.
enum NumberFilter { kNoNumberFilter = 0, kSignedNumber = 1, kUnsignedNumber = 2 };

// The page's tabs with less room beside each caption, so that every tab a model shows stands whole
// in the bar, in every language, without scroll arrows.
class TCompactTabStyle : public QProxyStyle {
 public:
  // QProxyStyle takes ownership of the style it is given, so it gets a fresh instance of the
  // application's style by name. Handing it QApplication::style() itself would tie the whole
  // application's style to the life of this tab bar.
  TCompactTabStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  // The tab bar adds this space once to the width of a caption, not once per side: a caption 40
  // pixels wide needs about 52, with some 6 pixels free on either side. Every other metric goes on
  // to the base style.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return kTabTextSpace;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  static constexpr int kTabTextSpace = 12;
};

}  // namespace

// No control exists yet after construction; the pointers in w stay null until Build.
TParamPageShell::TParamPageShell(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("paramPageShell"));
}

// Positions are pixels relative to each control's parent. The tabs and buttons hang below
// pnlConfig and so hide and move with it, while the reading panel is a child of the form and has
// to be hidden and moved on its own.
void TParamPageShell::Build(QWidget& form, const QRect& pageArea,
                            const std::function<QFrame*(QWidget*)>& makeCaptionPanel) {
  const int pageWidth = pageArea.width();
  // A page panel like the window's others: bevelled; the window's creation takes the bevel away.
  auto* page = Make<QFrame>(&form, "pnlConfig", pageArea.x(), pageArea.y(), pageWidth, pageArea.height());
  page->setFrameShape(QFrame::StyledPanel);
  page->setFrameShadow(QFrame::Raised);
  page->setAutoFillBackground(true);
  w.pnlConfig = page;

  // The box ends at 388 and the button row starts at 393, so a change of this height has to move
  // the buttons too.
  w.stbSS = Make<QTabWidget>(w.pnlConfig, "stbSS", 0, 0, pageWidth, 388);
  // The bar owns its style, which lives as long as the bar.
  auto* compactTabs = new TCompactTabStyle;
  // QWidget::setStyle does not take ownership; without this parent nothing would delete the style.
  compactTabs->setParent(w.stbSS->tabBar());
  w.stbSS->tabBar()->setStyle(compactTabs);
  // Texts that repeat the object name are placeholders until ApplyLanguage replaces them. The
  // protocol and interface names, such as ZPL or Ethernet, are not touched there.
  w.tabComSet = AddTab(w.stbSS, "tabComSet", QStringLiteral("tabComSet"));
  w.tabComSet2 = AddTab(w.stbSS, "tabComSet2", QStringLiteral("tabComSet2"));
  w.tabZPL = AddTab(w.stbSS, "tabZPL", QStringLiteral("ZPL"));
  w.tabDPL = AddTab(w.stbSS, "tabDPL", QStringLiteral("DPL"));
  w.tabRS232 = AddTab(w.stbSS, "tabRS232", QStringLiteral("RS232"));
  w.tabBT = AddTab(w.stbSS, "tabBT", QStringLiteral("BT"));
  w.tabNet = AddTab(w.stbSS, "tabNet", QStringLiteral("Ethernet"));
  w.tabV6 = AddTab(w.stbSS, "tabV6", QStringLiteral("IPv6"));
  w.tabWifi = AddTab(w.stbSS, "tabWifi", QStringLiteral("Wi-Fi"));
  w.tabIntelligentVar = AddTab(w.stbSS, "tabIntelligentVar", QStringLiteral("tabIntelligentVar"));
  w.tabRfidTest = AddTab(w.stbSS, "tabRfidTest", QStringLiteral("RFID"));
  w.tabOtherA = AddTab(w.stbSS, "tabOtherA", QStringLiteral("tabOtherA"));

  w.txtTearOff = Make<QLineEdit>(w.tabComSet, "txtTearOff", 120, 10, 80, 22);
  w.txtZLabelTop = Make<QLineEdit>(w.tabZPL, "txtZLabelTop", 120, 10, 80, 22);

  // The same allowance of 8 pixels as in FitToPage, which sets the width again when the page is
  // laid out; the two have to agree.
  w.sboxDPL = MakeScrollBox(w.tabDPL, "sboxDPL", 0, 0, pageWidth - 8, 350);
  QWidget* dplContent = w.sboxDPL->widget();
  w.lblDRowOffset = MakeLabel(dplContent, "lblDRowOffset", 10, 10, QStringLiteral("lblDRowOffset"));
  w.txtDRowOffset = Make<QLineEdit>(dplContent, "txtDRowOffset", 160, 8, 80, 22);
  w.lblmm4 = MakeLabel(dplContent, "lblmm4", 246, 10, QStringLiteral("mm"));
  w.mmoDPL1 = Make<QTextEdit>(w.tabDPL, "mmoDPL1", 10, 200, 300, 100);

  w.txtSupport_BtSimplePairing = Make<QLineEdit>(w.tabBT, "txtSupport_BtSimplePairing", 120, 10, 200, 22);
  w.chkRwFlag_EthMacAddr = Make<QCheckBox>(w.tabNet, "chkRwFlag_EthMacAddr", 4, 12, 18, 18);
  // The object names are made at run time, txtMAC1 to txtMAC6, since the page finds controls by
  // name. Each edit starts 40 pixels after the one before and is 34 wide, so the last one lies at
  // x = 320.
  for (int i = 0; i < 6; ++i) {
    auto* edit = Make<QLineEdit>(w.tabNet, "", 120 + i * 40, 10, 34, 22);
    edit->setObjectName(QStringLiteral("txtMAC%1").arg(i + 1));
    w.EthMacEdits.append(edit);
  }

  // This array and the names below run in parallel: entry i is the pointer that receives the edit
  // with name i. Reordering one alone would put edits behind the wrong pointers.
  QLineEdit** wifi[] = {&w.txtWIP1, &w.txtWIP2, &w.txtWIP3,   &w.txtWIP4,   &w.txtWSN1,   &w.txtWSN2,
                        &w.txtWSN3, &w.txtWSN4, &w.txtWGate1, &w.txtWGate2, &w.txtWGate3, &w.txtWGate4};
  const char* const wifiNames[] = {"txtWIP1", "txtWIP2", "txtWIP3",   "txtWIP4",   "txtWSN1",   "txtWSN2",
                                   "txtWSN3", "txtWSN4", "txtWGate1", "txtWGate2", "txtWGate3", "txtWGate4"};
  // Four edits to a row, three rows. For i = 6 the edit is txtWSN3 in column 2 of row 1, at x =
  // 120 + 2 * 48 = 216 and y = 10 + 30 = 40.
  for (int i = 0; i < 12; ++i)
    *wifi[i] = Make<QLineEdit>(w.tabWifi, wifiNames[i], 120 + (i % 4) * 48, 10 + (i / 4) * 30, 42, 22);
  w.lblWPWDLen = MakeLabel(w.tabWifi, "lblWPWDLen", 120, 110, QStringLiteral("lblWPWDLen"));

  w.sboxIntelligentVar = MakeScrollBox(w.tabIntelligentVar, "sboxIntelligentVar", 0, 0, pageWidth - 8, 350);
  w.edtlbl_CharSet = Make<QLineEdit>(w.tabOtherA, "edtlbl_CharSet", 10, 10, 140, 22);
  w.cmbCharSet = Make<QComboBox>(w.tabOtherA, "cmbCharSet", 160, 10, 200, 22);
  w.edtLbl_Dpi = Make<QLineEdit>(w.tabOtherA, "edtLbl_Dpi", 10, 40, 140, 22);
  w.edtLbl_Dpi->setReadOnly(true);
  w.cmbDpi = Make<QComboBox>(w.tabOtherA, "cmbDpi", 160, 40, 100, 22);
  // The user cannot pick a resolution here; the choice is set from code through ShowResolution.
  w.cmbDpi->setEnabled(false);

  w.btnSet = MakeButton(w.pnlConfig, "btnSet", 0, 393, 88, 31);
  w.btnGet = MakeButton(w.pnlConfig, "btnGet", 93, 393, 88, 31);
  w.btnLoad = MakeButton(w.pnlConfig, "btnLoad", 182, 393, 88, 31);
  w.btnSave = MakeButton(w.pnlConfig, "btnSave", 271, 393, 88, 31);
  w.btnScreen = MakeButton(w.pnlConfig, "btnScreen", 360, 393, 88, 31);
  // The screen settings have no action of their own: a press would do nothing.
  w.btnScreen->setEnabled(false);
  w.btnMore = MakeButton(w.pnlConfig, "btnMore", 452, 393, 31, 31, QStringLiteral("+"));
  w.btnRTC = MakeButton(w.pnlConfig, "btnRTC", 3, 436, 190, 31);
  w.Button9 = MakeButton(w.pnlConfig, "Button9", 202, 436, 190, 31);
  w.btnAdvancedSettings = MakeButton(w.pnlConfig, "btnAdvancedSettings", 435, 436, 200, 31);
  // Shown by the per-model layout for one model only.
  w.Label35 = MakeLabel(w.pnlConfig, "Label35", 64, 400);
  w.Label35->hide();
  w.Label36 = MakeLabel(w.pnlConfig, "Label36", 408, 400);
  w.Label36->hide();
  w.Panel4 = Make<QFrame>(w.pnlConfig, "Panel4", 328, 430, 2, 31);
  w.Panel4->setFrameShape(QFrame::VLine);
  w.Panel4->hide();

  // The reading progress lies over the parameter page, on the window itself.
  w.pnlReading = makeCaptionPanel(&form);
  w.pnlReading->setObjectName(QStringLiteral("pnlReading"));
  // Only the first position: FitToPage moves the panel with the layout. The size leaves 10 pixels
  // on both sides of the 330 wide bar.
  w.pnlReading->setGeometry(pageArea.x(), pageArea.y(), 350, 80);
  // Opaque like the waiting panel: the page's rows would show through it and mix with its caption.
  w.pnlReading->setAutoFillBackground(true);
  w.pnlReading->hide();
  w.Panel5 = Make<QFrame>(w.pnlReading, "Panel5", 10, 50, 330, 24);
  w.pgbReading = Make<QProgressBar>(w.Panel5, "pgbReading", 0, 0, 330, 24);
}

// This puts the plain shared caption back on both basic tabs, so NumberBasicTabs has to follow
// after each change of language.
void TParamPageShell::ApplyLanguage() {
  // The two basic tabs share one caption; the model application numbers them.
  ApplyCaptionKeys({{w.pnlReading, "pnlReading"},
                    {w.btnGet, "btnGet"},
                    {w.btnLoad, "btnLoad"},
                    {w.btnSave, "btnSave"},
                    {w.btnSet, "btnSet"},
                    {w.btnRTC, "btnRTC"},
                    {w.btnScreen, "btnScreen"},
                    {w.Button9, "Lang_Word_FactoryPS"},
                    {w.Label35, "lblFileSet"},
                    {w.Label36, "lblFileSet1"},
                    {w.tabComSet, "stbSS_tabComSet"},
                    {w.tabComSet2, "stbSS_tabComSet"},
                    {w.tabOtherA, "tabOther"},
                    {w.edtLbl_Dpi, "lblDPI"}});
  SetControlCaption(w.btnAdvancedSettings, LangText(QStringLiteral("Lang_Word_AdvancedSettings")));
  SetControlCaption(w.tabIntelligentVar, LangText(QStringLiteral("Lang_Word_IntelligentVar_11")));
  // The bar takes the maximum as it stands at this moment; a later change of the shared value
  // shows only after the next call.
  if (w.pgbReading) w.pgbReading->setMaximum(gReadAllProgressMax.load());
  // Blue while it can be pressed; a disabled button keeps the grey of the others.
  if (w.btnSet) {
    QPalette palette = w.btnSet->palette();
    // Both groups are needed: with Active alone the text would lose its blue as soon as another
    // window became active.
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::blue);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::blue);
    w.btnSet->setPalette(palette);
  }
}

void TParamPageShell::ConnectButtons(const THandlers& h) {
  // The lambda keeps its own copy of the handler, so the THandlers object may go after
  // ConnectButtons returns. A handler left empty makes the press do nothing instead of throwing
  // std::bad_function_call.
  const auto run = [](const std::function<void()>& fn) {
    return [fn] {
      if (fn) fn();
    };
  };
  ConnectGuarded(w.btnAdvancedSettings, &QPushButton::clicked, "frmSetTool.btnAdvancedSettingsClick",
                 run(h.advancedSettings));
  ConnectGuarded(w.btnMore, &QPushButton::clicked, "frmSetTool.btnMoreClick", run(h.more));
  ConnectGuarded(w.btnRTC, &QPushButton::clicked, "frmSetTool.btnRTCClick", run(h.rtc));
  ConnectGuarded(w.Button9, &QPushButton::clicked, "frmSetTool.Button9Click", run(h.productionLine));
}

// Stores the rule on the edit itself before installing the filter, so one eventFilter serves all
// three edits without knowing them by pointer.
void TParamPageShell::InstallNumberFilters() {
  for (const auto& [edit, filter] :
       {std::pair{w.txtTearOff, kSignedNumber}, std::pair{w.txtZLabelTop, kUnsignedNumber},
        std::pair{w.txtWIP4, kUnsignedNumber}}) {
    if (!edit) continue;
    edit->setProperty(kNumberFilter, filter);
    edit->installEventFilter(this);
  }
}

// True swallows the key, false lets the edit handle it. Each key is judged alone, without regard
// to the text already in the edit, and text set from code does not pass through here.
bool TParamPageShell::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const int filter = watched->property(kNumberFilter).toInt();
  if (filter == kNoNumberFilter) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
      return false;
    default:
      break;
  }
  const QString text = key->text();
  // isDigit also accepts the digits of other scripts, for example U+0663; the limit of 128 leaves
  // just 0 to 9.
  if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) return false;
  if (filter == kSignedNumber && text == QStringLiteral("-")) return false;
  // Navigation keys carry no text and are left alone; every other character is dropped.
  if (text.isEmpty() || !text[0].isPrint()) return false;
  return true;
}

void TParamPageShell::HidePasswordLength() {
  w.lblWPWDLen->hide();
}

void TParamPageShell::ShowMacWriteBox(bool factory) {
  w.chkRwFlag_EthMacAddr->setVisible(factory);
}

void TParamPageShell::UntickMacWriteBox() {
  w.chkRwFlag_EthMacAddr->setChecked(false);
}

// The button's visibility set here doubles as the state that ProductionLineShown reads back later.
void TParamPageShell::ApplyFactoryMode(bool factory) {
  w.Button9->setVisible(factory);
  for (QLineEdit* edit : w.EthMacEdits) edit->setEnabled(factory);
}

void TParamPageShell::ShowFirstTab() {
  w.stbSS->setCurrentWidget(w.tabComSet);
}

void TParamPageShell::ApplyReadOnlyLooks() {
  if (gGlobalFunc) {
    gGlobalFunc->SetEditReadOnly(w.txtSupport_BtSimplePairing);
    gGlobalFunc->SetEditReadOnly(w.edtlbl_CharSet);
    gGlobalFunc->SetEditReadOnly(w.edtLbl_Dpi);
  }
  w.mmoDPL1->hide();
  QPalette pal = w.sboxDPL->palette();
  // Gives the box the background colour of an input field. The content widget covers the box, so
  // it needs the same palette, and as a plain widget it paints that colour only with
  // autoFillBackground on.
  pal.setColor(QPalette::Window, pal.color(QPalette::Base));
  w.sboxDPL->setPalette(pal);
  w.sboxDPL->widget()->setPalette(pal);
  w.sboxDPL->widget()->setAutoFillBackground(true);
}

void TParamPageShell::HideRtcButton() {
  w.btnRTC->hide();
}

void TParamPageShell::NumberBasicTabs() {
  // Starts from the language text and not from the tab's present caption, so repeated calls do not
  // pile up numbers. A caption "Basic" becomes "Basic 1/2" and "Basic 2/2"; a page that is not in
  // the box has index -1 and is skipped.
  const QString basic = LangFileText(QStringLiteral("stbSS_tabComSet"));
  for (const auto& [tab, suffix] : {std::pair{w.tabComSet, " 1/2"}, std::pair{w.tabComSet2, " 2/2"}})
    if (const int i = w.stbSS->indexOf(tab); i >= 0)
      w.stbSS->setTabText(i, basic + QString::fromLatin1(suffix));
}

void TParamPageShell::ShowDebugSettingsTab(const QString& suffix) {
  const int index = w.stbSS->indexOf(w.tabOtherA);
  // A tab that already shows is left as it is, so a repeated call does not pull the user away from
  // another tab.
  if (index < 0 || w.stbSS->isTabVisible(index)) return;
  w.stbSS->setTabVisible(index, true);
  // A tab hidden and shown again by later model applications keeps a single suffix.
  if (!w.stbSS->tabText(index).endsWith(suffix)) w.stbSS->setTabText(index, w.stbSS->tabText(index) + suffix);
  w.stbSS->setCurrentWidget(w.tabOtherA);
}

void TParamPageShell::FitToPage(int left, int top) {
  w.pnlReading->move(left, top);
  // The tab box goes first because both scroll boxes take their width from it. With a page 640
  // wide and a box at x = 0 the result is 640 - 0 - 8 = 632; heights stay as they are.
  w.stbSS->resize(w.pnlConfig->width(), w.stbSS->height());
  w.sboxIntelligentVar->resize(w.stbSS->width() - 2 * w.sboxIntelligentVar->x() - 8,
                               w.sboxIntelligentVar->height());
  w.sboxDPL->resize(w.stbSS->width() - 2 * w.sboxDPL->x() - 8, w.sboxDPL->height());
}

void TParamPageShell::FillCharSets(const QStringList& charSets) {
  w.edtlbl_CharSet->setText(LangFileText(QStringLiteral("lblCodepage")));
  // Held to the end of the method, so that refilling the list is not taken for a choice by the
  // user. Without gKotugiVar the list keeps its old items.
  const QSignalBlocker block(w.cmbCharSet);
  if (gKotugiVar) gKotugiVar->FillComboFromListValues(w.cmbCharSet, &charSets);
}

void TParamPageShell::DisableWrite() {
  // No method of this class enables the button again.
  w.btnSet->setEnabled(false);
}

void TParamPageShell::ShowResolution(const QString& dpiText) {
  // The search is exact. With 203 and 300 in the list, an answer of 600 is appended as item 2 and
  // chosen; the same answer later finds that item, so no duplicate arises.
  int item = w.cmbDpi->findText(dpiText);
  if (item < 0) {
    w.cmbDpi->addItem(dpiText);
    item = w.cmbDpi->count() - 1;
  }
  w.cmbDpi->setCurrentIndex(item);
}

bool TParamPageShell::ProductionLineShown(const QWidget& form) const {
  // Asks whether the button would show if the form did, so the answer holds while the form itself
  // is hidden. A hidden panel between the two still makes it false.
  return w.Button9->isVisibleTo(&form);
}

void TParamPageShell::FillSampleWifiAddresses() {
  const QList<QLineEdit*> address{w.txtWIP1, w.txtWIP2, w.txtWIP3, w.txtWIP4};
  const QList<QLineEdit*> mask{w.txtWSN1, w.txtWSN2, w.txtWSN3, w.txtWSN4};
  const QList<QLineEdit*> gateway{w.txtWGate1, w.txtWGate2, w.txtWGate3, w.txtWGate4};
  const QStringList addressParts{"192", "168", "1", "100"};
  const QStringList maskParts{"255", "255", "255", "0"};
  const QStringList gatewayParts{"192", "168", "1", "1"};
  // Index i is one column of the grid laid out in Build, so each pass fills the same part of
  // address, mask and gateway.
  for (int i = 0; i < 4; ++i) {
    address[i]->setText(addressParts[i]);
    mask[i]->setText(maskParts[i]);
    gateway[i]->setText(gatewayParts[i]);
  }
}
