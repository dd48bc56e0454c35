// The Test menu of debug mode, every item triggered as the user would, with the device channel
// gone: what each one shows, and that an error ends in one box and the program lives on.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "app/LangSeam.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterServices.h"
#include "printer/mdlDevPrt.h"

namespace mwtest {
namespace {

using Kinds = std::vector<BoxKind>;

class TestMenuTest;

struct MenuCase {
  const char* action;                      // object name of the menu item
  Kinds boxes;                             // every box it shows, in order
  const char* errorTag;                    // the site tag of its error box; null when it shows none
  const char* inputAnswer = nullptr;       // the text typed into its input box, when it asks
  void (*check)(TestMenuTest&) = nullptr;  // what else it did
};

void ExpectRwFlags(TestMenuTest& test, bool checked);
void ExpectMFWidthBox(TestMenuTest& test);
void ExpectByte2StrShown(TestMenuTest& test);
void ExpectTestNetwork(TestMenuTest& test);
void ExpectDefPrtWritten(TestMenuTest& test);
void ExpectModelKept(TestMenuTest& test);

// The device channel's handlers cannot work without it; each says so once, with its own tag.
constexpr const char* kNoChannel = "the device channel does not exist";

const MenuCase kMenu[] = {
    {"mitemFrmTestMain", {}, nullptr},
    {"mitemGetPrtBasName", {BoxKind::Info}, nullptr},
    {"mitemChangeCurPrtName", {BoxKind::Input, BoxKind::Info}, nullptr, "hB8C", ExpectModelKept},  // one off
    {"mitemSetDefPrt", {BoxKind::Input}, nullptr, "tQ1V", ExpectDefPrtWritten},
    {"mitemQZStrKey", {}, nullptr},
    {"mitemFrmByte2Str", {}, nullptr, nullptr, ExpectByte2StrShown},
    {"mitemFs_fatfs_format_disk", {BoxKind::Error}, "frmSetTool.mitemFs_fatfs_format_diskClick"},
    {"mitemMFWidth", {BoxKind::FormMsg}, nullptr, nullptr, ExpectMFWidthBox},
    {"mitemTestInputData", {}, nullptr, nullptr, ExpectTestNetwork},
    {"mitemShowFrmSetTool2", {}, nullptr},
    {"mitemPortClose", {}, nullptr},
    {"mitemPortOpen", {}, nullptr},
    {"mitemClearReadBuffer_1", {}, nullptr},
    {"mitem_QZ_GetVal_PARA_use_capacity", {}, nullptr},
    {"mitemPaperWidth", {BoxKind::Error}, "frmSetTool.mitemPaperWidthClick"},
    {"mitemNetSwitchGet", {BoxKind::Error}, "frmSetTool.mitemNetSwitchGetClick"},
    {"mitemNetSwitchSetOn", {BoxKind::Error}, "frmSetTool.mitemNetSwitchSetOnClick"},
    {"mitemNetSwitchSetOff", {BoxKind::Error}, "frmSetTool.mitemNetSwitchSetOffClick"},
    {"mitemWSwitchGet", {BoxKind::Error}, "frmSetTool.mitemWSwitchGetClick"},
    {"mitemWSwitchSet", {}, nullptr},
    {"mitemWKeyRequireGet", {BoxKind::Error}, "frmSetTool.mitemWKeyRequireGetClick"},
    {"mitemWKeyRequireSet", {}, nullptr},
    {"mitemDownFonts", {}, nullptr},
    {"mitemDownFonts_2", {}, nullptr},
    {"mitemRwFlagSelAllToY", {}, nullptr, nullptr, [](TestMenuTest& t) { ExpectRwFlags(t, true); }},
    {"mitemRwFlagSelAllToN", {}, nullptr, nullptr, [](TestMenuTest& t) { ExpectRwFlags(t, false); }},
};

// The items of a menu and its submenus, in menu order.
void CollectItems(QMenu* menu, QList<QAction*>& out) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (action->menu())
      CollectItems(action->menu(), out);
    else
      out.append(action);
  }
}

// Two write-enable check boxes on the window, so that the select-all items have something to tick.
class RwFlagServices : public TParameterServices {
 public:
  void RegisterRwFlags(QWidget& form, QList<TTyp_RwFlag*>& list) override {
    for (const char* name : {"chkRwFlag_EthMacAddr", "chkRwFlag_TestExtra"}) {
      auto* box = form.findChild<QCheckBox*>(name);
      if (!box) {
        box = new QCheckBox(&form);
        box->setObjectName(name);
      }
      list.append(new TTyp_RwFlag{box});
    }
  }
};

class TestMenuTest : public MainWindowTest {
 public:
  using MainWindowTest::boxes;
  void SetUp() override {
    MainWindowTest::SetUp();
    SetParameterServices(std::make_unique<RwFlagServices>());
    // Debug mode: the marker and an OK to its question; the Test menu is shown then.
    QDir().mkpath(driveRoot + "xx47315926481752");
    QFile marker(driveRoot + "xx47315926481752/dfile47315926481752.txt");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    boxes.queueAnswer(BoxAnswer{BoxOk, {}});
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(gGlobalVar->DebugMode, 0);
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    ASSERT_TRUE(WaitFor([&] {
      for (const auto& c : vp.connections())
        if (c.open) return false;
      return !vp.connections().empty();
    }));
    boxes.clear();
  }
  void TearDown() override {
    // The store frees the channel with itself.
    if (gKotugiVar && channel) gKotugiVar->DevPrt = std::exchange(channel, nullptr);
    MainWindowTest::TearDown();
  }
  void RemoveDeviceChannel() { channel = std::exchange(gKotugiVar->DevPrt, nullptr); }

  TfrmSetTool* form = nullptr;
  TDevPrt* channel = nullptr;
};

TEST_F(TestMenuTest, EveryItemWithoutADeviceChannelShowsAtMostOneErrorAndTheProgramGoesOn) {
  QList<QAction*> items;
  CollectItems(form->mitemTest, items);
  std::map<QString, const MenuCase*> table;
  for (const MenuCase& c : kMenu) table[c.action] = &c;
  // Every item of the menu has its row, and every row its item.
  ASSERT_EQ(items.size(), std::size(kMenu));
  for (QAction* action : items)
    ASSERT_TRUE(table.count(action->objectName())) << action->objectName().toStdString();

  // Start-up ticked every flag but the Ethernet MAC address.
  ASSERT_EQ(form->findChild<QCheckBox*>("chkRwFlag_TestExtra")->isChecked(), true);
  ASSERT_EQ(form->ParamShell()->TestWidgets().chkRwFlag_EthMacAddr->isChecked(), false);
  RemoveDeviceChannel();
  for (QAction* action : items) {
    const MenuCase& c = *table.at(action->objectName());
    SCOPED_TRACE(c.action);
    boxes.clear();
    if (c.inputAnswer) boxes.queueAnswer(BoxAnswer{BoxOk, c.inputAnswer});
    // An item that opens a window modally (the reduced window, the font windows) gets it closed.
    WhenModalShown([](QDialog&) {});
    action->trigger();
    StopModalDrivers();
    QCoreApplication::processEvents();

    Kinds shown;
    for (const BoxRequest& b : boxes.boxes()) shown.push_back(b.kind);
    EXPECT_EQ(shown, c.boxes) << BoxesText().toStdString();
    const QList<BoxRequest> errors = Boxes(BoxKind::Error);
    if (c.errorTag && errors.size() == 1) {
      EXPECT_EQ(errors[0].text, QString::fromLatin1(c.errorTag) + ": " + kNoChannel);
      EXPECT_EQ(errors[0].title, LangText("_MSG_Title_Error"));
    }
    if (c.check) c.check(*this);
    // Still alive: the window is there and its events are served.
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(form->isVisible());
  }
}

void ExpectRwFlags(TestMenuTest& test, bool checked) {
  const QList<QCheckBox*> flags = test.form->findChildren<QCheckBox*>(QRegularExpression("^chkRwFlag_"));
  ASSERT_EQ(flags.size(), 2);
  for (QCheckBox* box : flags) EXPECT_EQ(box->isChecked(), checked) << box->objectName().toStdString();
}

void ExpectMFWidthBox(TestMenuTest& test) {
  const BoxRequest box = test.boxes.boxes().value(0);
  EXPECT_EQ(box.text, QString::number(test.form->width()));
  EXPECT_EQ(box.height, 113);
  EXPECT_EQ(box.width, 396);
}

void ExpectByte2StrShown(TestMenuTest&) {
  ASSERT_NE(gKotugiVar->Byte2StrForm, nullptr);
  auto* form = qobject_cast<QWidget*>(gKotugiVar->Byte2StrForm);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
}

void ExpectTestNetwork(TestMenuTest& test) {
  EXPECT_EQ(test.form->ParamShell()->TestWidgets().txtWIP1->text(), "192");
  EXPECT_EQ(test.form->ParamShell()->TestWidgets().txtWSN4->text(), "0");
  EXPECT_EQ(test.form->ParamShell()->TestWidgets().txtWGate4->text(), "1");
}

void ExpectDefPrtWritten(TestMenuTest&) {
  EXPECT_EQ(gKotugiVar->ReadPrtInfoValue("T1", "DefPrt"), "tQ1V");
}

void ExpectModelKept(TestMenuTest& test) {
  EXPECT_EQ(test.boxes.boxes().value(1).text, "无此机型");
  EXPECT_EQ(test.form->ComboBox5->currentText(), "hB8B");
}

TEST_F(TestMenuTest, AFailedWriteOfTheDefaultModelIsOneErrorBox) {
  // The settings file cannot be written: a folder stands where it would be.
  const QString prtInfo = gKotugiVar->PrtInfoPath;
  ASSERT_TRUE(QFile::remove(prtInfo));
  ASSERT_TRUE(QDir().mkpath(prtInfo));
  QAction* item = form->mitemTest->findChild<QAction*>("mitemSetDefPrt");
  ASSERT_NE(item, nullptr);
  item->trigger();
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(errors[0].text.startsWith("frmSetTool.mitemSetDefPrtClick: ")) << errors[0].text.toStdString();
  QDir(prtInfo).removeRecursively();
  // The program goes on: the next item works.
  boxes.clear();
  form->mitemTest->findChild<QAction*>("mitemGetPrtBasName")->trigger();
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1);
  EXPECT_EQ(Boxes(BoxKind::Info)[0].text, "Test - PrtDefName:hB8B,PrtBasName:hB8B");
}

// The Ethernet switch items with the device channel: the setter's result decides the box.
struct EthSwitchCase {
  const char* name;
  const char* action;
  int32_t generation;  // 1 puts the switch on the key path, which takes numbers only
  bool set;            // the printer took the value (and was restarted)
  const char* sent;    // the setting on the wire; empty when nothing was sent
};

void PrintTo(const EthSwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class EthSwitchMenuTest : public TestMenuTest, public ::testing::WithParamInterface<EthSwitchCase> {};

TEST_P(EthSwitchMenuTest, ShowsSuccessOrTheBreakDownBoxNeverNothing) {
  const EthSwitchCase& c = GetParam();
  const int32_t before = gCmdGeneration;
  SetCmdGeneration(c.generation);
  const std::shared_ptr<void> restore(nullptr, [before](void*) { SetCmdGeneration(before); });
  vp.clearRecord();
  form->mitemTest->findChild<QAction*>(c.action)->trigger();

  const QString set = LangText("Lang_Word_Set");
  const QString exclamation = LangText("Lang_Word_Exclamation");
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  const BoxRequest box = boxes.boxes()[0];
  if (c.set) {
    EXPECT_EQ(box.kind, BoxKind::Info);
    EXPECT_EQ(box.text, set + LangText("Lang_Word_Success") + exclamation);
  } else {
    EXPECT_EQ(box.kind, BoxKind::Error);
    EXPECT_EQ(box.text, LangText("Lang_Word_BreakDown") + " " + set + LangText("Lang_Word_fail") +
                            exclamation + " (ERRNO:20191121_180401)");
  }
  if (*c.sent) {
    ASSERT_TRUE(vp.waitForCommands(2));
  }
  std::vector<std::string> wire;
  for (const auto& command : vp.commands()) wire.push_back(vprinter::describe(command));
  std::vector<std::string> expected;
  if (*c.sent) expected = {c.sent, "do \"reset_printer\""};
  EXPECT_EQ(wire, expected);
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Items, EthSwitchMenuTest,
    ::testing::Values(
        EthSwitchCase{"OnByText", "mitemNetSwitchSetOn", 2, true, "setval \"ethernet_switch\" \"on\""},
        EthSwitchCase{"OffByText", "mitemNetSwitchSetOff", 2, true, "setval \"ethernet_switch\" \"off\""},
        EthSwitchCase{"OnRefusedOnTheKeyPath", "mitemNetSwitchSetOn", 1, false, ""},
        EthSwitchCase{"OffRefusedOnTheKeyPath", "mitemNetSwitchSetOff", 1, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mwtest
