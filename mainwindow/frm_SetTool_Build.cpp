// The controls of the main window with their design-time geometry. Each page's own content is
// added by that page; what is built here is what the shell and its start-up touch.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/GuardedCall.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/files/FilesPage.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/FunctionTestPage.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsolePage.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterServices.h"

namespace {

// Window geometry of the form design; the language step may widen the window.
constexpr int kClientWidth = 842;
constexpr int kToolBarHeight = 92;
constexpr int kPrinterPanelWidth = 189;
constexpr int kPrinterPanelHeight = 480;
// 842 - 189 = 653: a page takes the width that the printer panel leaves free.
constexpr int kPageWidth = kClientWidth - kPrinterPanelWidth;
constexpr int kBigButtonSize = 92;

using ui::Make;
using ui::MakeButton;
using ui::MakeLabel;

// A page panel: a bevelled panel at the page area; the window's creation takes the bevel away.
QWidget* MakePage(QWidget* parent, const char* name) {
  // Pages made here share one rectangle, at 189, 92 and 653 x 480, so they lie on top of each
  // other and visibility or stacking decides which one is seen. The filled background keeps a page
  // underneath from showing through.
  auto* page =
      Make<QFrame>(parent, name, kPrinterPanelWidth, kToolBarHeight, kPageWidth, kPrinterPanelHeight);
  page->setFrameShape(QFrame::StyledPanel);
  page->setFrameShadow(QFrame::Raised);
  page->setAutoFillBackground(true);
  return page;
}

using ui::AddTab;
using ui::MakeScrollBox;

QToolButton* MakePageButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setCheckable(true);
  // Checking one button does not release its neighbours; whoever switches pages has to keep the
  // checked states in step.
  button->setAutoExclusive(false);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setIconSize(QSize(64, 64));
  return button;
}

// A timer made here repeats at its interval until it is stopped, since single-shot is not set; a
// one-time job must stop it in its handler. An enabled timer can fire only once an event loop
// runs, so starting it during the build does not call into half-built controls as long as no build
// step runs a loop of its own.
QTimer* MakeTimer(QObject* owner, const char* name, int interval, bool enabled) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setInterval(interval);
  if (enabled) timer->start();
  return timer;
}

}  // namespace

// Expects the page objects (paramShell_, fonts_, files_, functionTest_, console_, screen_ and
// firmware_) to exist already. The configuration page has to be built before the font and test
// pages, because these take over controls that the parameter shell hands out.
void TfrmSetTool::BuildControls() {
  setObjectName(QStringLiteral("frmSetTool"));
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  // The height is 92 + 480 + 6 = 578: tool bar, printer panel and a small margin at the bottom.
  resize(kClientWidth, kToolBarHeight + kPrinterPanelHeight + 6);

  BuildToolBars();
  BuildPrinterPanel();
  BuildConfigPage();
  BuildFontAndFilePages();
  BuildTestAndConsolePages();
  BuildFirmwarePage();
  BuildSystemPage();
  BuildMenus();
  BuildTimers();

  // The top edge is 92 + 480 - 34 = 538, so the button ends at 566, just above the panel's bottom
  // at 572. It is a child of the window, not of pnlPrinter, and as the later sibling it lies above
  // the panel when shown.
  btnUnlockIFace = MakeButton(this, "btnUnlockIFace", 4, kToolBarHeight + kPrinterPanelHeight - 34, 181, 28);
  btnUnlockIFace->hide();
  dlgOpen = new TFileDialog(this, false);
  dlgOpen->setObjectName(QStringLiteral("dlgOpen"));
  dlgSF = new TFileDialog(this, true);
  dlgSF->setObjectName(QStringLiteral("dlgSF"));
}

void TfrmSetTool::BuildToolBars() {
  // Both lists get the same page glyphs in different colours. imlTB must be filled before the
  // button loop, which takes its icons by index.
  imlTB = new TImageList(this, 64, 64);
  imlTB->setObjectName(QStringLiteral("imlTB"));
  FillPageGlyphs(*imlTB, QColor(0x3C, 0x6E, 0x9E));
  imlTB_Blue = new TImageList(this, 64, 64);
  imlTB_Blue->setObjectName(QStringLiteral("imlTB_Blue"));
  FillPageGlyphs(*imlTB_Blue, QColor(0x1E, 0x5A, 0xD2));

  tlbUtility = Make<QToolBar>(this, "tlbUtility", 0, 0, kClientWidth, kToolBarHeight);
  tlbUtility->setMovable(false);
  tlbUtility->setIconSize(QSize(imlTB->width(), imlTB->height()));
  // This array, the one below it and the glyphs in imlTB run in parallel: index i picks a button's
  // name, its member and its icon. A button that is added or moved needs the same change in each
  // of them, and in the loop count of 8.
  const char* const toolNames[] = {"btnT_Config", "btnT_Fonts", "btnT_Files",       "btnT_Test",
                                   "btnT_CT",     "btnT_DFU",   "btnT_DownFontLib", "btnT_System"};
  // Holds the addresses of the member pointers, so the loop can store each new button straight
  // into its field.
  QToolButton** toolButtons[] = {&btnT_Config, &btnT_Fonts, &btnT_Files,       &btnT_Test,
                                 &btnT_CT,     &btnT_DFU,   &btnT_DownFontLib, &btnT_System};
  // The provisional caption is the name without its first five characters, so "btnT_Config" gives
  // "Config". The minimum height is 92 - 4 = 88, which leaves a little room inside the bar.
  for (int i = 0; i < 8; ++i) {
    *toolButtons[i] = MakePageButton(tlbUtility, toolNames[i], QString::fromLatin1(toolNames[i] + 5));
    (*toolButtons[i])->setIcon(imlTB->icon(i));
    (*toolButtons[i])->setMinimumHeight(kToolBarHeight - 4);
    tlbUtility->addWidget(*toolButtons[i]);
  }

  // The big-button bar and the waiting panel lie on hidden tabs at design time; the window's
  // creation moves them onto the window.
  pagecA = Make<QTabWidget>(this, "pagecA", 0, 0, 200, 120);
  tabsUtility = AddTab(pagecA, "tabsUtility", QStringLiteral("Utility"));
  tabsWaiting = AddTab(pagecA, "tabsWaiting", QStringLiteral("Waiting"));
  pnlUtility = Make<QFrame>(tabsUtility, "pnlUtility", 0, 0, kClientWidth, kToolBarHeight);
  // Same order as the tool bar's arrays. The prefix is one character longer here, so the loop
  // skips six: "btnT2_Fonts" gives "Fonts".
  const char* const bigNames[] = {"btnT2_Config", "btnT2_Fonts", "btnT2_Files",       "btnT2_Test",
                                  "btnT2_CT",     "btnT2_DFU",   "btnT2_DownFontLib", "btnT2_System"};
  QToolButton** bigButtons[] = {&btnT2_Config, &btnT2_Fonts, &btnT2_Files,       &btnT2_Test,
                                &btnT2_CT,     &btnT2_DFU,   &btnT2_DownFontLib, &btnT2_System};
  // These buttons have no layout. Each takes 92 pixels plus a gap of 1, so button 7 starts at 7 *
  // 93 = 651 and ends at 743, inside the 842 of the panel. MakePageButton makes them checkable,
  // which is undone here, so they act as plain push buttons.
  for (int i = 0; i < 8; ++i) {
    *bigButtons[i] = MakePageButton(pnlUtility, bigNames[i], QString::fromLatin1(bigNames[i] + 6));
    (*bigButtons[i])->setCheckable(false);
    (*bigButtons[i])->setGeometry(i * (kBigButtonSize + 1), 0, kBigButtonSize, kBigButtonSize);
  }
  // Width and height are the panel's own; its position counts from the tab page until the panel
  // gets another parent.
  pnlWaiting = new TPanel(tabsWaiting);
  pnlWaiting->setObjectName(QStringLiteral("pnlWaiting"));
  pnlWaiting->setGeometry(0, 0, 430, 60);
  pnlWaiting->setAutoFillBackground(true);
}

// The three groups are stacked by fixed numbers with gaps of 4: 4 + 130 ends at 134, the next runs
// from 138 to 352 and the last from 356 to 476, in a panel of 480. Making one group taller means
// moving the ones below it.
void TfrmSetTool::BuildPrinterPanel() {
  pnlPrinter = Make<QFrame>(this, "pnlPrinter", 0, kToolBarHeight, kPrinterPanelWidth, kPrinterPanelHeight);
  grpPort = Make<QGroupBox>(pnlPrinter, "grpPort", 4, 4, 181, 130);
  grpPort->setTitle(QStringLiteral("grpPort"));
  Label15 = MakeLabel(grpPort, "Label15", 8, 18, QStringLiteral("打印机："));
  ComboBox5 = Make<QComboBox>(grpPort, "ComboBox5", 8, 38, 165, 22);
  cbbPortType = Make<QComboBox>(grpPort, "cbbPortType", 8, 66, 165, 22);
  btnPortSet = MakeButton(grpPort, "btnPortSet", 8, 94, 165, 26);

  // Each information row is a caption above its edit; the units stand right of the counters.
  grbPrinterInfo = Make<QGroupBox>(pnlPrinter, "grbPrinterInfo", 4, 138, 181, 214);
  grbPrinterInfo->setTitle(QStringLiteral("grbPrinterInfo"));
  // Rows repeat every 40 pixels: captions at 16, 56, 96 and 136, with their edits 17 below. The
  // last edit ends at 174, which leaves room for the button at 180.
  lblVersion = MakeLabel(grbPrinterInfo, "lblVersion", 8, 16, QStringLiteral("lblVersion"));
  txtVersion = Make<QLineEdit>(grbPrinterInfo, "txtVersion", 8, 33, 165, 21);
  txtVersion->setReadOnly(true);
  lblNO = MakeLabel(grbPrinterInfo, "lblNO", 8, 56, QStringLiteral("lblNO"));
  // Narrower than the version edit to make room for Button11: the edit ends at 125, and the button
  // runs from 127 to 173, flush with the 165-wide controls.
  txtNO = Make<QLineEdit>(grbPrinterInfo, "txtNO", 8, 73, 117, 21);
  txtNO->setEnabled(false);  // writable in factory mode only
  Button11 = MakeButton(grbPrinterInfo, "Button11", 127, 72, 46, 23);
  Button11->hide();
  lblCutTimes = MakeLabel(grbPrinterInfo, "lblCutTimes", 8, 96, QStringLiteral("lblCutTimes"));
  // Ends at 153, so the unit label at 157 with its width of 16 closes at the same right edge of
  // 173.
  txtCutTimes1 = Make<QLineEdit>(grbPrinterInfo, "txtCutTimes1", 8, 113, 145, 21);
  txtCutTimes1->setReadOnly(true);
  Label37 = MakeLabel(grbPrinterInfo, "Label37", 157, 115, QStringLiteral("m"));
  Label37->resize(16, 18);
  Label37->hide();  // only where the cutter box shows a length
  lblPrtL = MakeLabel(grbPrinterInfo, "lblPrtL", 8, 136, QStringLiteral("lblPrtL"));
  txtMileage1 = Make<QLineEdit>(grbPrinterInfo, "txtMileage1", 8, 153, 145, 21);
  txtMileage1->setReadOnly(true);
  Label2 = MakeLabel(grbPrinterInfo, "Label2", 157, 155, QStringLiteral("m"));
  Label2->resize(16, 18);
  btnGetPrinterInfo = MakeButton(grbPrinterInfo, "btnGetPrinterInfo", 8, 180, 165, 26);

  grbPrinterState = Make<QGroupBox>(pnlPrinter, "grbPrinterState", 4, 356, 181, 120);
  grbPrinterState->setTitle(QStringLiteral("grbPrinterState"));
  REStatus = Make<QTextEdit>(grbPrinterState, "REStatus", 8, 17, 165, 65);
  REStatus->setReadOnly(true);
  // A scroll bar that is always present keeps the wrapping width constant when the status text
  // outgrows the box.
  REStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  btnGetState = MakeButton(grbPrinterState, "btnGetState", 8, 86, 165, 26);
}

// Uses the same rectangle as MakePage, so this page covers the same area as the others. It has to
// run before the steps that ask the shell for its character-set controls and its production-line
// button.
void TfrmSetTool::BuildConfigPage() {
  // The parameter page's shell is the page shell's; the reading panel is the window's panel kind.
  paramShell_->Build(*this, QRect(kPrinterPanelWidth, kToolBarHeight, kPageWidth, kPrinterPanelHeight),
                     [](QWidget* parent) -> QFrame* { return new TPanel(parent); });
}

// The caption and combo passed on here exist only after paramShell_ has been built.
void TfrmSetTool::BuildFontAndFilePages() {
  // The character set belongs to the fonts page's test print: the page takes the parameter page's.
  fonts_->Build(MakePage(this, "pnlFont"), paramShell_->CharSetCaption(), paramShell_->CharSetCombo());

  files_->Build(MakePage(this, "pnlFiles"));
}

// The function test page receives the parameter shell's production-line button, so it too depends
// on BuildConfigPage having run.
void TfrmSetTool::BuildTestAndConsolePages() {
  functionTest_->Build(MakePage(this, "pnlTest"), paramShell_->ProductionLineButton());

  console_->Build(MakePage(this, "pnlCT"));
}

void TfrmSetTool::BuildFirmwarePage() {
  // The firmware page builds the screen-file group into its panel, among its own controls.
  screen_->Bind(*this);
  // screen_ is bound to the window first, because the firmware controller is handed it here and
  // builds its controls in the next call.
  firmware_->Bind(*this, *screen_);
  firmware_->Build(MakePage(this, "pnlDFU"));
}

void TfrmSetTool::BuildSystemPage() {
  pnlSystem = MakePage(this, "pnlSystem");
  lblLanguage = MakeLabel(pnlSystem, "lblLanguage", 20, 18, QStringLiteral("lblLanguage"));
  lblLanguage->resize(100, 18);
  cbbLanguageList = Make<QComboBox>(pnlSystem, "cbbLanguageList", 124, 14, 200, 22);
  lblUnit = MakeLabel(pnlSystem, "lblUnit", 20, 50, QStringLiteral("lblUnit"));
  rdoMM = Make<QRadioButton>(pnlSystem, "rdoMM", 124, 48, 80, 20);
  rdoMM->setText(QStringLiteral("mm"));
  // Radio buttons under one parent exclude each other, so checking this one leaves rdoInch
  // unchecked.
  rdoMM->setChecked(true);
  rdoInch = Make<QRadioButton>(pnlSystem, "rdoInch", 210, 48, 80, 20);
  rdoInch->setText(QStringLiteral("Inch"));
  // The unit switch stays millimetres while its radio buttons are hidden.
  lblUnit->hide();
  rdoMM->hide();
  rdoInch->hide();
  btnSysPara = MakeButton(pnlSystem, "btnSysPara", 20, 120, 200, 30);

  // Starts below the system settings and ends at 160 + 310 = 470, within the page height of 480.
  pnlAbout = Make<QFrame>(pnlSystem, "pnlAbout", 0, 160, kPageWidth, 310);
  // The member has a more general type than the object. The cast is valid because the line above
  // creates a QFrame; creating another kind of widget there would break it.
  static_cast<QFrame*>(pnlAbout)->setFrameShape(QFrame::StyledPanel);
  btnAbout = MakeButton(pnlAbout, "btnAbout", 20, 8, 120, 28);
  btnHelp = MakeButton(pnlAbout, "btnHelp", 150, 8, 120, 28);
  gpbCI = Make<QGroupBox>(pnlAbout, "gpbCI", 20, 80, 420, 220);
  Image1 = Make<QLabel>(gpbCI, "Image1", 10, 20, 396, 124);
  // The picture is stretched to the label's 396 x 124 without keeping its proportions.
  Image1->setScaledContents(true);
  lblCI = MakeLabel(gpbCI, "lblCI", 10, 150);
  lblCI->resize(396, 60);
  // Long text breaks into lines within the fixed 396 x 60; the label does not grow with it.
  lblCI->setWordWrap(true);
}

void TfrmSetTool::BuildMenus() {
  PMenuMore = new QMenu(this);
  PMenuMore->setObjectName(QStringLiteral("PMenuMore"));
  // Gives each action an object name apart from its caption, so the caption can change with the
  // language while the name stays fixed.
  auto item = [](QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  mitemDownFontLib = item(PMenuMore, "mitemDownFontLib", QStringLiteral("mitemDownFontLib"));
  mitemResetPrinter = item(PMenuMore, "mitemResetPrinter", QStringLiteral("x重启打印机"));
  // Created but kept out of the menu until something makes it visible.
  mitemResetPrinter->setVisible(false);
  // The Bluetooth module's parameters: its service mask.
  QMenu* btParameters = PMenuMore->addMenu(QStringLiteral("mitembtParameters"));
  btParameters->setObjectName(QStringLiteral("mitembtParameters"));
  QMenu* btSvcmask = btParameters->addMenu(QStringLiteral("mitembt_svcmask"));
  btSvcmask->setObjectName(QStringLiteral("mitembt_svcmask"));
  ConnectGuarded(item(btSvcmask, "mitemSet_bt_svcmask", QStringLiteral("mitemSet_bt_svcmask")),
                 &QAction::triggered, "frmSetTool.mitemSet_bt_svcmaskClick",
                 [this] { ParameterServices().ShowSetBtSvcmask(*this); });
  mitemSpTest = PMenuMore->addSeparator();
  mitemSpTest->setObjectName(QStringLiteral("mitemSpTest"));
  mitemTest = PMenuMore->addMenu(QStringLiteral("Test"));
  mitemTest->setObjectName(QStringLiteral("mitemTest"));
  // A submenu and the entry that opens it are two objects. The separate name tells the entry from
  // the menu itself in a search by object name.
  mitemTest->menuAction()->setObjectName(QStringLiteral("mitemTest_Action"));

  // The Test submenu in menu order; each handler is tagged with its own name for the error box.
#define GEM_MENU_HANDLER(name) &TfrmSetTool::name, "frmSetTool." #name
  using Handler = void (TfrmSetTool::*)();
  // The handler macro expands to the last two fields, so handler and siteTag must stay last and in
  // this order. GEM_MENU_HANDLER(mitemPortOpenClick) becomes &TfrmSetTool::mitemPortOpenClick,
  // "frmSetTool.mitemPortOpenClick". Entries without an action pass two nulls instead.
  struct Item {
    QMenu* menu;
    const char* name;
    QString caption;
    Handler handler;
    const char* siteTag;
  };
  // These stay null until their submenus are added further down. Entries appear in the order of
  // the calls, so each submenu is created at its place in the list and before the first entry that
  // goes into it.
  QMenu* qz = nullptr;
  QMenu* eth = nullptr;
  QMenu* wifi = nullptr;
  // The connected lambda copies the handler pointer, because the Item is a temporary that is gone
  // when the call ends. With a null handler the action is added but nothing is connected to it.
  auto add = [&](const Item& it) {
    QAction* action = item(it.menu, it.name, it.caption);
    if (it.handler)
      ConnectGuarded(action, &QAction::triggered, it.siteTag, [this, h = it.handler] { (this->*h)(); });
  };
  add({mitemTest, "mitemFrmTestMain", QStringLiteral("TestMain"), GEM_MENU_HANDLER(mitemFrmTestMainClick)});
  add({mitemTest, "mitemGetPrtBasName", QStringLiteral("GetPrtBasName"),
       GEM_MENU_HANDLER(mitemGetPrtBasNameClick)});
  add({mitemTest, "mitemChangeCurPrtName", QStringLiteral("输入机型切换当前机型"),
       GEM_MENU_HANDLER(mitemChangeCurPrtNameClick)});
  add({mitemTest, "mitemSetDefPrt", QStringLiteral("SetDefPrt"), GEM_MENU_HANDLER(mitemSetDefPrtClick)});
  qz = mitemTest->addMenu(QStringLiteral("QZ"));
  qz->setObjectName(QStringLiteral("mitemQZ"));
  QMenu* commands = qz->addMenu(QStringLiteral("Commands"));
  commands->setObjectName(QStringLiteral("mitemQZCommands"));
  // Null handler: the entry is listed, but choosing it calls nothing from this table.
  add({commands, "mitemQZStrKey", QStringLiteral("StrKey"), nullptr, nullptr});
  add({mitemTest, "mitemFrmByte2Str", QStringLiteral("Byte2Str"), GEM_MENU_HANDLER(mitemFrmByte2StrClick)});
  add({mitemTest, "mitemFs_fatfs_format_disk", QStringLiteral("fs_fatfs_format_disk"),
       GEM_MENU_HANDLER(mitemFs_fatfs_format_diskClick)});
  add({mitemTest, "mitemMFWidth", QStringLiteral("MFWidth"), GEM_MENU_HANDLER(mitemMFWidthClick)});
  add({mitemTest, "mitemTestInputData", QStringLiteral("TestInputData"),
       GEM_MENU_HANDLER(mitemTestInputDataClick)});
  add({mitemTest, "mitemShowFrmSetTool2", QStringLiteral("ShowFrmSetTool2"),
       GEM_MENU_HANDLER(mitemShowFrmSetTool2Click)});
  add({mitemTest, "mitemPortClose", QStringLiteral("PortClose"), GEM_MENU_HANDLER(mitemPortCloseClick)});
  add({mitemTest, "mitemPortOpen", QStringLiteral("PortOpen"), GEM_MENU_HANDLER(mitemPortOpenClick)});
  add({mitemTest, "mitemClearReadBuffer_1", QStringLiteral("ClearReadBuffer_1"),
       GEM_MENU_HANDLER(mitemClearReadBuffer_1Click)});
  add({mitemTest, "mitem_QZ_GetVal_PARA_use_capacity", QStringLiteral("QZ_GetVal_PARA_use_capacity"),
       GEM_MENU_HANDLER(mitem_QZ_GetVal_PARA_use_capacityClick)});
  add({mitemTest, "mitemPaperWidth", QStringLiteral("x纸张宽度"), GEM_MENU_HANDLER(mitemPaperWidthClick)});
  eth = mitemTest->addMenu(QStringLiteral("测试-Ethernet"));
  eth->setObjectName(QStringLiteral("mitemTestEthernet"));
  add({eth, "mitemNetSwitchGet", QStringLiteral("测试-以太网开关"),
       GEM_MENU_HANDLER(mitemNetSwitchGetClick)});
  add({eth, "mitemNetSwitchSetOn", QStringLiteral("测试-以太网开关设置-开"),
       GEM_MENU_HANDLER(mitemNetSwitchSetOnClick)});
  add({eth, "mitemNetSwitchSetOff", QStringLiteral("测试-以太网开关设置-关"),
       GEM_MENU_HANDLER(mitemNetSwitchSetOffClick)});
  wifi = mitemTest->addMenu(QStringLiteral("测试-WIFI"));
  wifi->setObjectName(QStringLiteral("mitemTestWifi"));
  add({wifi, "mitemWSwitchGet", QStringLiteral("测试-WIFI开关"), GEM_MENU_HANDLER(mitemWSwitchGetClick)});
  // Listed without a handler, unlike the matching query entry above it.
  add({wifi, "mitemWSwitchSet", QStringLiteral("测试-WIFI开关设置"), nullptr, nullptr});
  add({wifi, "mitemWKeyRequireGet", QStringLiteral("测试-[AP模式 - 是否需要设置密码]"),
       GEM_MENU_HANDLER(mitemWKeyRequireGetClick)});
  add({wifi, "mitemWKeyRequireSet", QStringLiteral("测试-[AP模式 - 是否需要设置密码]设置"), nullptr,
       nullptr});
  add({mitemTest, "mitemDownFonts", QStringLiteral("测试-字体下载"), GEM_MENU_HANDLER(mitemDownFontsClick)});
  // Shares its caption with the entry above; the object name and the handler tell the two apart.
  add({mitemTest, "mitemDownFonts_2", QStringLiteral("测试-字体下载"),
       GEM_MENU_HANDLER(mitemDownFonts_2Click)});
  add({mitemTest, "mitemRwFlagSelAllToY", QStringLiteral("测试-全选"),
       GEM_MENU_HANDLER(mitemRwFlagSelAllToYClick)});
  add({mitemTest, "mitemRwFlagSelAllToN", QStringLiteral("测试-全不选"),
       GEM_MENU_HANDLER(mitemRwFlagSelAllToNClick)});
#undef GEM_MENU_HANDLER
}

void TfrmSetTool::BuildTimers() {
  // 1800000 ms is 30 minutes. The timer is created stopped, so its interval begins to count only
  // when other code starts it.
  Timer4 = MakeTimer(this, "Timer4", 1800000, false);
  // The working-set trim runs once, a second after creation.
  Timer2 = MakeTimer(this, "Timer2", 1000, true);
}
