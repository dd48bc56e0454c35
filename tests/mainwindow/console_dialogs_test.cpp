// The function-test page's code-page batch print and output capture, and the string-key window,
// against the virtual printer.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>

#include "MainWindowFixture.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "mainwindow/TestDialogParts.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "mainwindow/console/TestPageForms.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace mwtest {
namespace {

using testdlg::T;

class ConsoleDialogsTest : public MainWindowTest {
 protected:
  void StartWindow() {
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    vp.clearRecord();
    boxes.clear();
    clock.clear();
  }

  QByteArray Capture() const {
    QFile f(gLangDir + "HexDump.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  TfrmSetTool* form = nullptr;
};

TEST_F(ConsoleDialogsTest, BatchPrintFromItemFiveOfTenPrintsFivePagesInOrder) {
  StartWindow();
  ASSERT_EQ(gCmdGeneration, 2);
  TForm24 dialog;
  dialog.FillCodePages();
  EXPECT_GT(dialog.cmbCodepage->count(), 0) << "the model's table";
  // No choice: only the hint.
  dialog.Button1->click();
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1);
  EXPECT_TRUE(dialog.Button1->isEnabled());
  EXPECT_TRUE(vp.commands().empty());
  boxes.clear();

  dialog.cmbCodepage->clear();
  for (int i = 0; i < 10; ++i) dialog.cmbCodepage->addItem(QStringLiteral("%1 : CP%1 : CP_%1").arg(i));
  dialog.cmbCodepage->setCurrentIndex(5);
  dialog.txtPrintTime->setText("1");
  const std::size_t links = vp.connections().size();
  dialog.Button1->click();
  EXPECT_FALSE(dialog.Button1->isEnabled());
  EXPECT_TRUE(dialog.Button2->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return !Boxes(BoxKind::Info).isEmpty(); }));
  EXPECT_EQ(Boxes(BoxKind::Info).first().text, QStringLiteral("全部执行完成"));
  EXPECT_EQ(dialog.TickCount(), 6) << "the sixth tick ends the batch";
  EXPECT_EQ(dialog.Edit5->text(), "5");
  EXPECT_EQ(dialog.Edit2->text(), "9 : CP9 : CP_9");
  // The last page's command may still be on its way to the printer when the box comes.
  vp.waitForCommands(10);
  std::vector<std::string> got;
  for (const auto& c : vp.commands()) got.push_back(vprinter::describe(c));
  std::vector<std::string> want;
  for (int i = 5; i < 10; ++i) {
    want.push_back("setval \"code_page\" \"CP" + std::to_string(i) + "\"");
    want.push_back("do \"configguration_page\"");
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(vp.connections().size(), links + 1) << "the whole batch on one open of the port";
  EXPECT_FALSE(dialog.timeRead->isActive());

  dialog.Button2->click();
  EXPECT_TRUE(dialog.Button1->isEnabled());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // A page action after the batch reaches the printer as before.
  vp.clearRecord();
  boxes.clear();
  form->btnGetPrinterInfo->click();
  EXPECT_TRUE(vp.waitForCommands(1));
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();
}

// A key-frame printer takes the code page by its number in key 322, saved in its parameter zone,
// before each page; one page whose name is not in the model's table goes without a key.
TEST_F(ConsoleDialogsTest, BatchPrintOnAKeyFramePrinterSetsTheCodePageKeyBeforeEachPage) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  SaveLastModelPort("tQ1V", "4", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  ASSERT_EQ(gCmdGeneration, 1);
  TForm24 dialog;
  dialog.FillCodePages();
  QStringList table;
  gKotugiVar->FillCodePageTable(&table);
  ASSERT_GE(table.size(), 2);
  const int first = dialog.cmbCodepage->count() - 2;
  ASSERT_EQ(dialog.cmbCodepage->count(), table.size());
  dialog.cmbCodepage->setCurrentIndex(first);
  // The last item's shown text one character off: not found, so no key for it.
  dialog.cmbCodepage->setItemText(first + 1, dialog.cmbCodepage->itemText(first + 1) + "x");
  dialog.txtPrintTime->setText("1");
  printer.clearRecord();
  boxes.clear();
  dialog.Button1->click();
  ASSERT_TRUE(WaitFor([&] { return !Boxes(BoxKind::Info).isEmpty(); }));
  EXPECT_EQ(Boxes(BoxKind::Info).first().text, QStringLiteral("全部执行完成"));
  printer.waitForCommands(5);
  const int number = table[first].left(table[first].indexOf('=')).trimmed().toInt();
  std::vector<std::string> got;
  for (const auto& c : printer.commands()) got.push_back(vprinter::describe(c));
  char value[8];
  std::snprintf(value, sizeof value, "%02X %02X", number & 0xFF, (number >> 8) & 0xFF);
  const std::string save = "do \"save_param_zone\"", page = "do \"configguration_page\"";
  const std::vector<std::string> want = {"setkey 322/2 mode 1 = " + std::string(value), save, page, save,
                                         page};
  EXPECT_EQ(got, want);
  dialog.Button2->click();
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(ConsoleDialogsTest, ClosingTheBatchDuringARunStopsItAndClosesThePort) {
  StartWindow();
  TForm24 dialog;
  dialog.cmbCodepage->addItems({"1 : A : A", "2 : B : B"});
  dialog.cmbCodepage->setCurrentIndex(0);
  dialog.txtPrintTime->setText("60000");
  dialog.show();
  dialog.Button1->click();
  EXPECT_TRUE(dialog.timeRead->isActive());
  EXPECT_NE(gPortOpenFlag.load(), 0);
  dialog.close();
  EXPECT_FALSE(dialog.timeRead->isActive());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // A typing error in the interval: nothing switched, no port left open.
  TForm24 second;
  second.cmbCodepage->addItems({"1 : A : A"});
  second.cmbCodepage->setCurrentIndex(0);
  second.txtPrintTime->setText("1s");
  Guarded("test", [&] { second.Button1Click(); });
  EXPECT_TRUE(second.Button1->isEnabled());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(ConsoleDialogsTest, CaptureInHexFormAppendsChunksAndKeepsGoingAfterCancel) {
  StartWindow();
  QFile old(gLangDir + "HexDump.txt");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("from the last capture");
  old.close();
  TForm23 dialog(form);
  dialog.rdoHex->setChecked(true);
  dialog.btnStart->click();
  ASSERT_TRUE(vp.waitForCommands(1));
  EXPECT_EQ(vprinter::describe(vp.commands().front()), "do \"dump_text_on\"");
  EXPECT_EQ(Capture(), QByteArray()) << "emptied at the start";
  EXPECT_FALSE(dialog.btnStart->isEnabled());
  EXPECT_FALSE(dialog.gpbSaveType->isEnabled());

  QByteArray chunk;
  for (int i = 0; i < 20; ++i) chunk.append(static_cast<char>(i));
  ASSERT_EQ(vp.dumpOutput(chunk.toStdString()), 1);
  const QByteArray first = "\r\n00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n10 11 12 13\r\n";
  ASSERT_TRUE(WaitFor([&] { return Capture() == first; })) << Capture().toStdString();
  // The bare line end is not data; the next chunk is.
  vp.dumpOutput(std::string("\x0D\x00", 2));
  WaitFor([] { return false; }, 700);
  vp.dumpOutput("AB");
  ASSERT_TRUE(WaitFor([&] { return Capture().size() > first.size(); }));
  EXPECT_EQ(Capture(), first + "\r\n41 42\r\n");

  // End, answered Cancel: the capture goes on.
  boxes.queueAnswer({BoxCancel, {}});
  dialog.btnEnd->click();
  ASSERT_EQ(Boxes(BoxKind::Question).size(), 1);
  EXPECT_EQ(Boxes(BoxKind::Question).first().text, T("exitPrintModeTip"));
  EXPECT_EQ(Boxes(BoxKind::Question).first().defaultButton, BoxCancel);
  EXPECT_TRUE(dialog.timeRead->isActive());
  vp.dumpOutput("C");
  ASSERT_TRUE(WaitFor([&] { return Capture().endsWith("\r\n43\r\n"); })) << Capture().toStdString();

  // End, answered OK: the pause, the port closed, the saved message.
  boxes.clear();
  clock.clear();
  boxes.queueAnswer({BoxOk, {}});
  dialog.btnEnd->click();
  EXPECT_FALSE(dialog.timeRead->isActive());
  EXPECT_TRUE(dialog.btnStart->isEnabled());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  const auto sleeps = clock.sleeps();
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), uint32_t(TForm23::kEndPauseMs)), sleeps.end());
  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::FormMsg).first().text, "\r\n    " + T("SaveMessagebyExitPrintMode"));
  EXPECT_EQ(Boxes(BoxKind::FormMsg).first().width, 460);
}

TEST_F(ConsoleDialogsTest, CaptureInTextFormAndAnEmptyCapture) {
  StartWindow();
  TForm23 dialog(form);
  dialog.btnStart->click();
  ASSERT_TRUE(vp.waitForCommands(1));
  vp.dumpOutput("AB\r\n");
  ASSERT_TRUE(WaitFor([&] { return !Capture().isEmpty(); }));
  EXPECT_EQ(Capture(), QByteArray("\r\nAB\r\n"));
  // With data from the last read, the prompt says so first.
  boxes.queueAnswer({BoxOk, {}});
  vp.dumpOutput("Z");
  WaitFor([] { return false; }, 50);
  dialog.btnEnd->click();
  ASSERT_EQ(Boxes(BoxKind::Question).size(), 1);
  const QString prompt = Boxes(BoxKind::Question).first().text;
  EXPECT_TRUE(prompt == T("exitPrintModeTip") || prompt == T("printerDataTip") + "," + T("exitPrintModeTip"))
      << prompt.toStdString();

  boxes.clear();
  TForm23 empty(form);
  empty.btnStart->click();
  boxes.queueAnswer({BoxOk, {}});
  empty.btnEnd->click();
  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::FormMsg).first().text, "\r\n    " + T("saveEmptyFileTip"));
}

TEST_F(ConsoleDialogsTest, TheStringKeyWindowMasksSecretsAndKeepsThemOutOfMessages) {
  StartWindow();
  vp.store().set("wlan_key", "s3cret-pass");
  vp.store().set("wlan_ssid", "Shop");
  TfrmFormCommands* window = CreateFormCommands();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CreateFormCommands(), window) << "one instance";
  window->cmbStrKey->setCurrentIndex(window->cmbStrKey->findText(QStringLiteral("WIFI名称")));
  EXPECT_EQ(window->edtSKValue->echoMode(), QLineEdit::Normal);
  window->btnGet->click();
  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1);
  EXPECT_EQ(Boxes(BoxKind::FormMsg).first().text, "Shop");

  boxes.clear();
  window->cmbStrKey->setCurrentIndex(window->cmbStrKey->findText(QStringLiteral("WIFI密码")));
  EXPECT_EQ(window->edtSKValue->echoMode(), QLineEdit::Password);
  window->btnGet->click();
  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1);
  EXPECT_FALSE(Boxes(BoxKind::FormMsg).first().text.contains("s3cret")) << "never shown in a message";
  EXPECT_EQ(window->edtSKValue->text(), "s3cret-pass");
  EXPECT_EQ(window->edtSKValue->echoMode(), QLineEdit::Password);
  window->chkShowValue->setChecked(true);
  EXPECT_EQ(window->edtSKValue->echoMode(), QLineEdit::Normal) << "shown on purpose";

  // Written back: setval, then the restart.
  vp.clearRecord();
  window->edtSKValue->setText("new-pass");
  window->btnSet->click();
  ASSERT_TRUE(vp.waitForCommands(2));
  EXPECT_EQ(vp.store().value("wlan_key"), "new-pass");
  std::vector<std::string> got;
  for (const auto& c : vp.commands()) got.push_back(vprinter::describe(c));
  EXPECT_EQ(got.back(), "do \"reset_printer\"");

  struct Case {
    const char* name;
    bool secret;
  };
  for (const Case& c : {Case{"\"wlan_key\"", true}, Case{"\"bt_pwd\"", true}, Case{"\"WLAN_KEY\"", true},
                        Case{"\"wlan_ssid\"", false}, Case{"\"wlan_ke\"", false}, Case{"\"pw_d\"", false}})
    EXPECT_EQ(TfrmFormCommands::IsSecretName(c.name), c.secret) << c.name;
  FreeFormCommands();
}

}  // namespace
}  // namespace mwtest
