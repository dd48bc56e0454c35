// The function-test page's code-page batch print and output capture, and the string-key window,
// against the virtual printer.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>

#include "MainWindowFixture.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/TraceSink.h"
#include "common/ModeBitsBind.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "mainwindow/console/FormCommandTest.h"
#include "mainwindow/console/TestPageForms.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace mwtest {
namespace {

// Drives the console page's dialogs and developer windows through their real widgets and checks
// what reaches a virtual printer, the message boxes, the trace and the capture file. A test starts
// the main window through the fixture, clears what start-up recorded, sets up a dialog and clicks
// its buttons. The dialogs then work from timers, so results are awaited with WaitFor instead of
// being read straight after the click. The open port is shared program state: many tests end by
// checking that gPortOpenFlag is back to 0 and that PrinterBusy() is false. Answers to message
// boxes must be queued before the click that brings the box up.
class ConsoleDialogsTest : public MainWindowTest {
 protected:
  void StartWindow() {
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    // Start-up may itself talk to the printer, show boxes or sleep. With the records emptied here,
    // a test can count commands and boxes from zero and take the first command as its own.
    vp.clearRecord();
    boxes.clear();
    clock.clear();
  }

  QByteArray Capture() const { return ReadAll(gLangDir + "HexDump.txt"); }
  // A file that cannot be opened gives "<missing>" rather than an empty array, so a comparison
  // with an empty capture fails when the file is not there at all.
  static QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  // No link of the printer is open any more (the client's close reaches it a moment later).
  bool AllLinksClosed() {
    // Polls instead of looking once, because the printer sees a closed link later than the client
    // does. The result is false if a link is still open when the wait runs out.
    return WaitFor([&] {
      for (const auto& c : vp.connections())
        if (c.open) return false;
      return true;
    });
  }

  std::vector<std::string> Described() const {
    std::vector<std::string> out;
    for (const auto& c : vp.commands()) out.push_back(vprinter::describe(c));
    return out;
  }

  TfrmSetTool* form = nullptr;
};

// The ways a user leaves a dialog: each one ends a run as the stop does.
enum class WayOut { Escape, CloseButton, Reject };
// Labels the round in SCOPED_TRACE, so that a failure in a loop over kWaysOut tells which exit it
// was. The return after the switch covers a value outside the enum.
const char* Name(WayOut w) {
  switch (w) {
    case WayOut::Escape:
      return "Esc";
    case WayOut::CloseButton:
      return "close";
    case WayOut::Reject:
      return "reject";
  }
  return "?";
}
// The three ways enter Qt at different points: a key event, a close event and a direct call of
// reject(). A dialog that stops its run in only one of these handlers would pass one round and
// fail another.
void Leave(QDialog& dialog, WayOut way) {
  switch (way) {
    case WayOut::Escape:
      QTest::keyClick(&dialog, Qt::Key_Escape);
      break;
    case WayOut::CloseButton:
      dialog.close();
      break;
    case WayOut::Reject:
      dialog.reject();
      break;
  }
}
const WayOut kWaysOut[] = {WayOut::Escape, WayOut::CloseButton, WayOut::Reject};

TEST_F(ConsoleDialogsTest, BatchPrintFromItemFiveOfTenPrintsFivePagesInOrder) {
  StartWindow();
  // In generation 2 the code page goes out as a setval text command, which the expected list below
  // relies on. The generation 1 test further down expects a key frame instead.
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
  // Gives the items the form "5 : CP5 : CP_5". The command carries the middle part, so item 5 must
  // produce setval "code_page" "CP5".
  for (int i = 0; i < 10; ++i) dialog.cmbCodepage->addItem(QStringLiteral("%1 : CP%1 : CP_%1").arg(i));
  dialog.cmbCodepage->setCurrentIndex(5);
  dialog.txtPrintTime->setText("1");
  // Counted before the click, so that the check after the batch sees only the links the batch
  // opened, whatever start-up had used.
  const std::size_t links = vp.connections().size();
  dialog.Button1->click();
  // The click returns while the batch is still running from its timer, so the buttons already show
  // the running state here: start disabled, stop enabled.
  EXPECT_FALSE(dialog.Button1->isEnabled());
  EXPECT_TRUE(dialog.Button2->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return !Boxes(BoxKind::Info).isEmpty(); }));
  EXPECT_EQ(Boxes(BoxKind::Info).first().text, QStringLiteral("全部执行完成"));
  // Items 5 to 9 take five ticks, one page each. The sixth finds no item left and shows the
  // finished message.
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
  // Checked after the stop button, not after the finished message: the stop is the step after
  // which the port must be closed and the start button usable again.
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
  // A second virtual printer with another profile, beside the fixture's own. Its record, not vp's,
  // is the one to clear and read in this test.
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  // Port 0 lets the system choose a free port. listenTcp returns the number chosen, which goes
  // into the port text before the window starts.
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
  // The last but one item, so the batch has exactly two pages: one whose name is found in the
  // table and one whose name is altered below.
  const int first = dialog.cmbCodepage->count() - 2;
  // Items and table entries must match in number, because the same index is later used to read the
  // expected code page number from the table.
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
  // Five commands: key, save and page for the first item, then save and page for the second. The
  // save is sent even where no key was set.
  printer.waitForCommands(5);
  // A table entry starts with the number, up to the equals sign. That number, not the name, is
  // what the key must carry.
  const int number = table[first].left(table[first].indexOf('=')).trimmed().toInt();
  std::vector<std::string> got;
  for (const auto& c : printer.commands()) got.push_back(vprinter::describe(c));
  char value[8];
  // The key holds two bytes, low byte first. The number 936, for example, is 0x03A8 and reads "A8
  // 03".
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
  // A minute between ticks means that the batch cannot run to its end during the test, so it is
  // the close that stops the timer.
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
  // The handler is called directly inside Guarded, so an exception from the number conversion does
  // not leave the test before the state is checked.
  Guarded("test", [&] { second.Button1Click(); });
  EXPECT_TRUE(second.Button1->isEnabled());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(ConsoleDialogsTest, CaptureInHexFormAppendsChunksAndKeepsGoingAfterCancel) {
  StartWindow();
  QFile old(gLangDir + "HexDump.txt");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // Old content makes the later check meaningful: an empty file then shows that the start emptied
  // it, not merely that nothing had been written.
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

  // Twenty bytes run over one hex line: sixteen go on the first line and four, 10 to 13, on the
  // second. The whole chunk stands between a leading and a closing CR LF.
  QByteArray chunk;
  for (int i = 0; i < 20; ++i) chunk.append(static_cast<char>(i));
  // The return value is the number of links that were in dump mode and got the data, so 1 also
  // proves that the start command took effect.
  ASSERT_EQ(vp.dumpOutput(chunk.toStdString()), 1);
  const QByteArray first = "\r\n00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n10 11 12 13\r\n";
  ASSERT_TRUE(WaitFor([&] { return Capture() == first; })) << Capture().toStdString();
  // The bare line end is not data; the next chunk is.
  vp.dumpOutput(std::string("\x0D\x00", 2));
  // A condition that is never true turns WaitFor into a plain pause that still runs the timers.
  // The line end is thus read by a tick of its own and is not joined to the "AB" sent next.
  WaitFor([] { return false; }, 700);
  vp.dumpOutput("AB");
  ASSERT_TRUE(WaitFor([&] { return Capture().size() > first.size(); }));
  EXPECT_EQ(Capture(), first + "\r\n41 42\r\n");

  // End, answered Cancel: the capture goes on.
  boxes.queueAnswer({BoxCancel, {}});
  dialog.btnEnd->click();
  ASSERT_EQ(Boxes(BoxKind::Question).size(), 1);
  EXPECT_EQ(Boxes(BoxKind::Question).first().text, LangFileText("exitPrintModeTip"));
  EXPECT_EQ(Boxes(BoxKind::Question).first().defaultButton, BoxCancel);
  EXPECT_TRUE(dialog.timeRead->isActive());
  vp.dumpOutput("C");
  ASSERT_TRUE(WaitFor([&] { return Capture().endsWith("\r\n43\r\n"); })) << Capture().toStdString();

  // End, answered OK: the pause, the port closed, the saved message.
  boxes.clear();
  // Drops the sleeps recorded so far, so that the pause found below can only come from this end of
  // the capture.
  clock.clear();
  boxes.queueAnswer({BoxOk, {}});
  dialog.btnEnd->click();
  EXPECT_FALSE(dialog.timeRead->isActive());
  EXPECT_TRUE(dialog.btnStart->isEnabled());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  const auto sleeps = clock.sleeps();
  // Looks for the pause anywhere among the sleeps, so other waits during the close do not matter.
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), uint32_t(TForm23::kEndPauseMs)), sleeps.end());
  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::FormMsg).first().text, "\r\n    " + LangFileText("SaveMessagebyExitPrintMode"));
  EXPECT_EQ(Boxes(BoxKind::FormMsg).first().width, 460);
}

TEST_F(ConsoleDialogsTest, CaptureInTextFormAndAnEmptyCapture) {
  StartWindow();
  TForm23 dialog(form);
  // No save type is chosen here, so this also checks that text is the form a new dialog starts
  // with.
  dialog.btnStart->click();
  ASSERT_TRUE(vp.waitForCommands(1));
  vp.dumpOutput("AB\r\n");
  ASSERT_TRUE(WaitFor([&] { return !Capture().isEmpty(); }));
  // The chunk's own line end is not doubled: "AB" with CR LF and "AB" without it would both be
  // framed by one CR LF on each side.
  EXPECT_EQ(Capture(), QByteArray("\r\nAB\r\n"));
  // With data from the last read, the prompt says so first.
  boxes.queueAnswer({BoxOk, {}});
  vp.dumpOutput("Z");
  // Within these 50 ms a tick may or may not take the "Z" before the end's own read does. Both
  // prompts are therefore right here; the next test removes the timing and pins each one down.
  WaitFor([] { return false; }, 50);
  dialog.btnEnd->click();
  ASSERT_EQ(Boxes(BoxKind::Question).size(), 1);
  const QString prompt = Boxes(BoxKind::Question).first().text;
  EXPECT_TRUE(prompt == LangFileText("exitPrintModeTip") ||
              prompt == LangFileText("printerDataTip") + "," + LangFileText("exitPrintModeTip"))
      << prompt.toStdString();

  boxes.clear();
  // A new capture empties the file that the first one filled. As no data comes before the end, the
  // message must be the one for an empty file.
  TForm23 empty(form);
  empty.btnStart->click();
  boxes.queueAnswer({BoxOk, {}});
  empty.btnEnd->click();
  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::FormMsg).first().text, "\r\n    " + LangFileText("saveEmptyFileTip"));
}

// The end's question names the data only when its own last read appended a chunk. The chunk comes
// after the last tick, so that the end's read is the one that takes it; the bare line end is not
// data, a lone CR one character off it is.
TEST_F(ConsoleDialogsTest, TheEndsQuestionNamesTheDataOnlyWhenItsLastReadAppendedAChunk) {
  StartWindow();
  const QString plain = LangFileText("exitPrintModeTip");
  ASSERT_FALSE(plain.isEmpty());
  ASSERT_FALSE(LangFileText("printerDataTip").isEmpty());
  const QString withData = LangFileText("printerDataTip") + "," + LangFileText("exitPrintModeTip");
  // One row gives the bytes sent after the last tick, the question expected at the end and the
  // full content expected in the file.
  struct Case {
    const char* name;
    std::string last;
    QString prompt;
    QByteArray file;
  };
  for (const Case& c : {Case{"nothing came", "", plain, ""},
                        Case{"a bare line end", std::string("\x0D\x00", 2), plain, ""},
                        Case{"a lone CR", "\x0D", withData, "\r\n\r\n"},
                        Case{"one letter", "Z", withData, "\r\nZ\r\n"}}) {
    SCOPED_TRACE(c.name);
    vp.clearRecord();
    boxes.clear();
    TForm23 dialog(form);
    dialog.show();
    dialog.btnStart->click();
    ASSERT_TRUE(vp.waitForCommands(1));
    // With the timer stopped no tick can take the data, which leaves it to the read that the end
    // button makes.
    dialog.timeRead->stop();
    if (!c.last.empty()) {
      ASSERT_EQ(vp.dumpOutput(c.last), 1);
    }
    // Gives the bytes time to arrive on the link, so that the end's read finds them waiting.
    WaitFor([] { return false; }, 200);
    boxes.queueAnswer({BoxCancel, {}});
    dialog.btnEnd->click();
    ASSERT_EQ(Boxes(BoxKind::Question).size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(Boxes(BoxKind::Question).first().text, c.prompt);
    EXPECT_EQ(Boxes(BoxKind::Question).first().title, gTxt_MSG_Title_Warn);
    EXPECT_EQ(Capture(), c.file);
    // The test stopped this timer itself, so an active timer shows that the Cancel path starts it
    // again.
    EXPECT_TRUE(dialog.timeRead->isActive()) << "Cancel: the capture goes on";
    // The capture is still running after Cancel. Closing it frees the port for the next row.
    dialog.close();
  }
}

// A capture file the program cannot write. One left read-only by the last capture is reported at
// the start, and the capture goes on; the first append that fails, a tick's or the end's last one,
// shows its error and ends the capture as the stop does: the port closed, the printer free.
TEST_F(ConsoleDialogsTest, ACaptureFileThatCannotBeWrittenEndsTheCaptureWithItsError) {
  StartWindow();
  ModeBitsBind bind;
  // The rows depend on a read-only mode really making writes fail, so the test does not go on
  // without that.
  ASSERT_TRUE(bind.bound());
  const QString path = gLangDir + "HexDump.txt";
  const auto writable = QFile::ReadOwner | QFile::WriteOwner;
  const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  // The two flags choose when the file becomes read-only and whether a tick or the end button
  // meets the failing append. The error text begins with the handler that met it.
  struct Case {
    const char* name;
    bool readOnlyBefore;
    bool atTheEnd;
    QString error;
  };
  for (const Case& c : {Case{"read-only from the last capture", true, false,
                             "Form23.timeReadTimer: ERRNO:,Permission denied"},
                        Case{"made read-only during the capture, a tick's append", false, false,
                             "Form23.timeReadTimer: ERRNO:,Permission denied"},
                        Case{"made read-only during the capture, the end's append", false, true,
                             "Form23.btnEndClick: ERRNO:,Permission denied"}}) {
    SCOPED_TRACE(c.name);
    vp.clearRecord();
    boxes.clear();
    // The row before left the file read-only; without this the old content could not be written
    // for the next one.
    QFile::setPermissions(path, writable);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write("from the last capture");
    old.close();
    if (c.readOnlyBefore) {
      ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    }
    TForm23 dialog(form);
    dialog.show();
    dialog.btnStart->click();
    ASSERT_TRUE(vp.waitForCommands(1));
    EXPECT_EQ(Described().front(), "do \"dump_text_on\"");
    ASSERT_TRUE(dialog.timeRead->isActive()) << "the capture starts in any case";
    if (c.readOnlyBefore) {
      ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
      EXPECT_EQ(Boxes(BoxKind::Info).first().text, "clear file error!");
    } else {
      EXPECT_TRUE(Boxes(BoxKind::Info).isEmpty()) << BoxesText().toStdString();
      // Only now, after the start has emptied the file. The start thus succeeds without a message
      // and the first append is what fails.
      ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    }
    const QByteArray before = ReadAll(path);
    // A start that could not empty the file leaves the old content in place. In the other rows the
    // file is empty by now.
    EXPECT_EQ(before, c.readOnlyBefore ? QByteArray("from the last capture") : QByteArray());
    if (c.atTheEnd) dialog.timeRead->stop();
    ASSERT_EQ(vp.dumpOutput("AB"), 1);
    if (c.atTheEnd) {
      WaitFor([] { return false; }, 200);
      dialog.btnEnd->click();
    }
    ASSERT_TRUE(WaitFor([&] { return !Boxes(BoxKind::Error).isEmpty(); }));
    EXPECT_EQ(Boxes(BoxKind::Error).first().text, c.error);
    EXPECT_TRUE(Boxes(BoxKind::Question).isEmpty()) << "no question after a failed read";
    EXPECT_FALSE(dialog.timeRead->isActive());
    EXPECT_TRUE(dialog.btnStart->isEnabled());
    EXPECT_FALSE(dialog.btnEnd->isEnabled());
    EXPECT_TRUE(dialog.gpbSaveType->isEnabled());
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    EXPECT_FALSE(PrinterBusy());
    EXPECT_TRUE(AllLinksClosed());
    EXPECT_EQ(vp.dumpOutput("left over"), 0) << "no link of the printer is in dump mode";
    // Leaves time for a stray tick. If the timer or the port were still in use, a second error box
    // would show up in the count below.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(Boxes(BoxKind::Error).size(), 1) << "one error, no tick after it";
    EXPECT_EQ(ReadAll(path), before);
  }
  // The last row leaves the file read-only, so it is made writable again for whatever uses or
  // removes it next.
  QFile::setPermissions(path, writable);
}

TEST_F(ConsoleDialogsTest, TheStringKeyWindowMasksSecretsAndKeepsThemOutOfMessages) {
  StartWindow();
  vp.store().set("wlan_key", "s3cret-pass");
  vp.store().set("wlan_ssid", "Shop");
  TfrmFormCommands* window = CreateFormCommands();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CreateFormCommands(), window) << "one instance";
  // The item is found by its shown text, and choosing it already sets the echo mode; no read from
  // the printer is needed for that.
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
  // The secret does arrive, but in the edit, where it is masked, while the message box has to do
  // without it.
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
  // Only the last command is compared here, since the stored value above already proves that the
  // setval arrived. The restart must come after it, or the new value would not be written first.
  EXPECT_EQ(got.back(), "do \"reset_printer\"");

  struct Case {
    const char* name;
    bool secret;
  };
  // Names are passed with their quotes, as they stand in a command. Upper case makes no
  // difference, while near misses such as "wlan_ke" and "pw_d" do not count as secret.
  for (const Case& c : {Case{"\"wlan_key\"", true}, Case{"\"bt_pwd\"", true}, Case{"\"WLAN_KEY\"", true},
                        Case{"\"wlan_ssid\"", false}, Case{"\"wlan_ke\"", false}, Case{"\"pw_d\"", false}})
    EXPECT_EQ(TfrmFormCommands::IsSecretName(c.name), c.secret) << c.name;
  // The window is a single shared instance, so it is freed here and not left to the next test.
  FreeFormCommands();
}

TEST_F(ConsoleDialogsTest, EveryWayOutOfARunningBatchStopsItAndClosesThePort) {
  StartWindow();
  for (WayOut way : kWaysOut) {
    SCOPED_TRACE(Name(way));
    TForm24 dialog;
    dialog.cmbCodepage->addItems({"1 : A : A", "2 : B : B"});
    dialog.cmbCodepage->setCurrentIndex(0);
    dialog.txtPrintTime->setText("60000");
    dialog.show();
    dialog.Button1->click();
    ASSERT_TRUE(dialog.timeRead->isActive());
    ASSERT_NE(gPortOpenFlag.load(), 0);
    EXPECT_TRUE(PrinterBusy()) << "the batch holds the printer";
    Leave(dialog, way);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.timeRead->isActive());
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    EXPECT_FALSE(PrinterBusy());
    EXPECT_TRUE(AllLinksClosed());
  }
}

TEST_F(ConsoleDialogsTest, EveryWayOutOfARunningCaptureClosesThePortAndEndsTheDumpMode) {
  StartWindow();
  for (WayOut way : kWaysOut) {
    SCOPED_TRACE(Name(way));
    // Without this, the command of the round before would satisfy the wait for one command, and
    // the checks would run too early.
    vp.clearRecord();
    TForm23 dialog(form);
    dialog.show();
    dialog.btnStart->click();
    ASSERT_TRUE(vp.waitForCommands(1));
    ASSERT_EQ(Described().front(), "do \"dump_text_on\"");
    EXPECT_TRUE(PrinterBusy()) << "the capture holds the printer";
    Leave(dialog, way);
    EXPECT_FALSE(dialog.timeRead->isActive());
    EXPECT_TRUE(dialog.btnStart->isEnabled());
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    EXPECT_FALSE(PrinterBusy());
    EXPECT_TRUE(AllLinksClosed());
    EXPECT_EQ(vp.dumpOutput("left over"), 0) << "no link of the printer is in dump mode";
  }
}

TEST_F(ConsoleDialogsTest, EveryWayOutOfTheCommandDialogsLoopStopsItAndClosesThePort) {
  StartWindow();
  for (WayOut way : kWaysOut) {
    SCOPED_TRACE(Name(way));
    T_frmCommandTest dialog;
    dialog.show();
    // The dialog starts in hex mode, so this text is the two bytes 41 and 42.
    dialog.editors[0]->setPlainText("41 42");
    dialog.chkRecycle->setChecked(true);
    dialog.txtSleepTime->setText("60000");
    dialog.btnSend->click();
    ASSERT_TRUE(dialog.LoopRunning());
    ASSERT_NE(gPortOpenFlag.load(), 0);
    EXPECT_TRUE(PrinterBusy()) << "the loop holds the printer";
    Leave(dialog, way);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.LoopRunning());
    EXPECT_FALSE(dialog.timSend->isActive());
    // The caption changes while the loop runs, so it must be back to the send caption after every
    // way out.
    EXPECT_EQ(dialog.btnSend->text(), LangFileText("FormCommandTest_btnSend1"));
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    EXPECT_FALSE(PrinterBusy());
    EXPECT_TRUE(AllLinksClosed());
  }
}

// A batch whose port does not open does not run: no sender may open the port behind its back, so
// nothing is left open after the stop.
TEST_F(ConsoleDialogsTest, ABatchWhosePortDidNotOpenDoesNotStart) {
  StartWindow();
  uint16_t deadPort = 0;
  {
    vprinter::VirtualPrinter gone;
    // The port number comes from a printer that is destroyed at the end of this block. Nothing
    // listens there afterwards, so opening it fails.
    deadPort = gone.listenTcp(0);
  }
  // Set after the window has started, so that only the batch meets the dead port.
  gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(deadPort);
  TForm24 dialog;
  dialog.cmbCodepage->addItems({"1 : A : A", "2 : B : B"});
  dialog.cmbCodepage->setCurrentIndex(0);
  dialog.txtPrintTime->setText("1");
  dialog.show();
  dialog.Button1->click();
  EXPECT_EQ(Boxes(BoxKind::Error).size(), 1) << "the port layer's box: " << BoxesText().toStdString();
  EXPECT_FALSE(dialog.timeRead->isActive());
  EXPECT_TRUE(dialog.Button1->isEnabled());
  EXPECT_FALSE(dialog.Button2->isEnabled());
  EXPECT_FALSE(PrinterBusy());
  // The printer is back: still nothing runs, and a stop leaves no port open.
  gCurrentPortText = Descriptor();
  WaitFor([] { return false; }, 100);
  // Calls the handler itself, because the stop button is disabled and a click on it would do
  // nothing.
  dialog.Button2Click();
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_TRUE(vp.commands().empty());
}

// An installed program cannot write beside itself: the capture goes to the per-user folder. The
// install's mark says so even where the folder could be written (root).
TEST_F(ConsoleDialogsTest, TheCaptureFileIsWrittenInTheUserFolderWhenTheProgramFolderIsReadOnly) {
  struct Case {
    const char* name;
    bool programWritable;
    bool marked;
  };
  for (const Case& c : {Case{"read-only program folder", false, false},
                        Case{"writable program folder", true, false},
                        Case{"writable program folder marked as installed", true, true}}) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh start, since the folder is worked out from the environment given to
    // the program. The old window goes before the program state is reset under it.
    delete window.data();
    ResetProgramState();
    // Both possible files are removed, so that a file left by the row before can neither pass for
    // the expected one nor trip the check that the other is absent.
    QFile::remove(programDir + "HexDump.txt");
    QFile::remove(localAppData + "/gemesok/UserData/HexDump.txt");
    // No step in this loop deletes the mark again, so the marked row has to stay last.
    if (c.marked) {
      QFile mark(programDir + "installed.mark");
      ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    }
    const QString program = programDir;
    const bool writable = c.programWritable;
    // Must be set before StartWindow. The values are captured by copy, so the hook does not depend
    // on variables of this round.
    adjustLangEnvironment = [program, writable](TLangEnvironment& env) {
      env.isDirWritable = [program, writable](const QString& dir) {
        // Only the program folder is reported as read-only, every other one as writable. Comparing
        // as QDir keeps a trailing slash from making the same folder look different.
        return writable || QDir(dir) != QDir(program);
      };
    };
    StartWindow();
    const QString userFile = localAppData + "/gemesok/UserData/HexDump.txt";
    const QString besideProgram = programDir + "HexDump.txt";
    // The file lies beside the program only if the folder is writable and not marked. Of the three
    // rows only the second meets both conditions.
    const bool beside = c.programWritable && !c.marked;
    const QString expected = beside ? besideProgram : userFile;
    const QString other = beside ? userFile : besideProgram;
    TForm23 dialog(form);
    EXPECT_EQ(QDir::cleanPath(dialog.FileName()), QDir::cleanPath(expected));
    dialog.btnStart->click();
    ASSERT_TRUE(vp.waitForCommands(1));
    vp.dumpOutput("AB\r\n");
    EXPECT_TRUE(WaitFor([&] { return ReadAll(expected) == QByteArray("\r\nAB\r\n"); }))
        << ReadAll(expected).toStdString();
    EXPECT_FALSE(QFile::exists(other));
    boxes.queueAnswer({BoxOk, {}});
    dialog.btnEnd->click();
    ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(Boxes(BoxKind::FormMsg).first().text, "\r\n    " + LangFileText("SaveMessagebyExitPrintMode"));
  }
}

// What the developer windows put on the wire, byte for byte, and what reaches the trace.
class DeveloperWindowsTest : public ConsoleDialogsTest {
 protected:
  // The base set-up runs first, then the trace is redirected into the list. The sink replaced here
  // is kept so that it can be put back.
  void SetUp() override {
    ConsoleDialogsTest::SetUp();
    previousSink = SetTraceSink([this](const QString& text) { traced << text; });
  }
  // The sink refers to this object, so it is taken out before anything else is torn down; a later
  // trace would otherwise write into a list that no longer exists.
  void TearDown() override {
    SetTraceSink(previousSink);
    ConsoleDialogsTest::TearDown();
  }
  QStringList traced;
  TraceSink previousSink;
};

TEST_F(DeveloperWindowsTest, TheRawGetvalWritesItsFrameAndTracesTheReplyAsHex) {
  ScopedEnv fastReads("GEMESOK_PORT_READ_MS", "30");
  StartWindow();
  // An empty printer has used no bytes: it answers "0", which the trace gets as "30 ".
  const std::string stored = "0";
  QString hex;
  for (unsigned char ch : stored) hex += QString::asprintf("%02X ", ch);
  form->mitem_QZ_GetVal_PARA_use_capacityClick();
  EXPECT_EQ(vp.received(), std::string("\x1B\x1C& V1 getval \"use_capacity\"\r\n"));
  // The list is searched for a whole entry, not for a part of one. The reply must therefore be an
  // entry of its own, "30 " with its blank, and the zero inside it does not count as the plain
  // text "0" below.
  EXPECT_TRUE(traced.contains(hex)) << hex.toStdString() << " in " << traced.join(" | ").toStdString();
  EXPECT_FALSE(traced.contains(QString::fromStdString(stored))) << "the reply as hex, not as its text";
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(DeveloperWindowsTest, TheTemplateDeleteWritesItsCommandAndWaitsForTheReply) {
  StartWindow();
  TfrmTestMain* window = CreateTestMainWindow();
  ASSERT_NE(window, nullptr);
  window->edtTmp->setText("10080T.prn");
  window->btnTmp_DelCur->click();
  ASSERT_TRUE(vp.waitForCommands(1));
  EXPECT_EQ(vp.received(), std::string("\x1B\x1C& V1 do \"delete\" \"labels\" \"10080T.prn\"\r\n"));
  const auto sleeps = clock.sleeps();
  // The wait for the reply is looked up among the sleeps recorded by the test clock, as an entry
  // of exactly 1000.
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 1000u), sleeps.end());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  FreeTestMainForm();
}

TEST_F(DeveloperWindowsTest, AStringKeySetRestartsThePrinterAndKeepsASecretOutOfTheTrace) {
  StartWindow();
  TfrmFormCommands* window = CreateFormCommands();
  struct Case {
    const char* shown;
    const char* name;
    const char* value;
    bool traced;
  };
  // One open and one secret key go through the same steps. The wire must look alike for both; only
  // the trace may differ.
  for (const Case& c :
       {Case{"WIFI名称", "wlan_ssid", "Shop2", true}, Case{"WIFI密码", "wlan_key", "new-pass", false}}) {
    SCOPED_TRACE(c.name);
    vp.clearRecord();
    boxes.clear();
    // The window stays open across the rows, so the trace is emptied to judge each value by its
    // own entries.
    traced.clear();
    window->cmbStrKey->setCurrentIndex(window->cmbStrKey->findText(QString::fromUtf8(c.shown)));
    window->edtSKValue->setText(c.value);
    window->btnSet->click();
    ASSERT_TRUE(vp.waitForCommands(2));
    const std::string frame = std::string("\x1B\x1C& V1 setval \"") + c.name + "\" \"" + c.value + "\"\r\n";
    // Compares all bytes received, so an extra command before, between or after the two would fail
    // the test.
    EXPECT_EQ(vp.received(), frame + "\x1B\x1C& V1 do \"reset_printer\"\r\n");
    ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(Boxes(BoxKind::FormMsg).first().text, "Send Cmd Finished!");
    const QString all = traced.join(' ');
    // Built with a blank before each byte, so "Shop2" becomes " 53 68 6F 70 32". The search then
    // matches whole bytes only.
    QString valueHex;
    for (char ch : QByteArray(c.value))
      valueHex += QString::asprintf(" %02X", static_cast<unsigned char>(ch));
    EXPECT_EQ(all.contains(valueHex), c.traced) << all.toStdString();
    // The plain text must be absent in both rows: even the value that may be traced appears only
    // as hex.
    EXPECT_FALSE(all.contains(c.value));
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }
  FreeFormCommands();
}

}  // namespace
}  // namespace mwtest
