// What the page does when the printer fails it: a silent printer, a printer of no known
// generation, replies that are no numbers, values that do not fit their keys, writes that do not
// reach the printer, and the factory-mode unlock.
#include "ParamPageFixture.h"
#include "app/LangSeam.h"
#include "printer/CmdPort.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"

namespace ptest {
namespace {

// Each test starts a virtual printer, brings the page up on it with StartOn and then makes one
// thing go wrong. It checks both ends: the boxes the page showed, and the commands and connections
// the printer recorded.
class Failures : public ParamPageTest {
 protected:
  // Starts the printer listening on loopback; port 0 lets the system pick a free one, and the
  // number it got goes into the text that StartOn is given.
  QString Descriptor(vprinter::VirtualPrinter& printer) {
    return QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0));
  }
  // Builds one line of the failure list, line end included. A box that joins its lines without a
  // last line end has to be compared with the trimmed form.
  static QString Line(const QString& caption, const char* key = "_Err_ReadData") {
    return caption + LangText("Lang_Word_Colon") + " " + LangText(key) + "\r\n";
  }
  QString Caption(const char* label) const { return W<QLabel>(label)->text(); }
  // Polls, because the printer may notice a closed connection a moment after the page has let it
  // go. A printer that never had a connection passes at once.
  static bool AllClosed(const vprinter::VirtualPrinter& p) {
    return WaitFor([&] {
      for (const auto& c : p.connections())
        if (c.open) return false;
      return true;
    });
  }
};

TEST_F(Failures, ASilentPrinterListsEveryItemOnceInOrderAndGivesTheButtonsBack) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  // The printer still tells its version and resolution, then answers nothing.
  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  silent.spareNames = {"printer_version", "dpi"};
  // Set only after StartOn, so the start-up talks to a printer that answers normally and just the
  // read-all meets the silence.
  printer.setFault(silent);

  ASSERT_TRUE(ReadAll());
  // All failures are gathered in a single box. Its text is compared as a whole below, so a
  // missing, doubled or moved line fails the test.
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  const BoxRequest box = boxes.boxes()[0];
  EXPECT_EQ(box.kind, BoxKind::Error);
  EXPECT_EQ(box.title, LangText("_MSG_Title_Error"));
  QString expected;
  for (const char* label :
       {"lblRibbon", "lblZPrintMode", "lblMaximumLen", "lblZTearOff", "lblSensorSelect", "lblZMediaPowerUp",
        "lblZHeadClose", "lblProtocol", "Label14", "lblSpeed", "lblDensity", "lblPaperSensor",
        "lblReprintAfterError", "lblCutterRetreat", "lblDLabelWidth", "lblDControlCodes"})
    expected += Line(Caption(label));
  // The user-code rows stop at the first that fails; then the offsets, the network tabs, the ZPL tab
  // and the code page.
  expected += Line(LangText("Lang_All_00210352_13") + "(" + LangText("Lang_All_00210353_11") + ")");
  for (const char* label : {"lblDColumnOffse", "lblDRowOffset",
                            // The serial port; the Bluetooth name, PIN and MAC (no switch outside
                            // factory mode, no simple pairing on this model).
                            "lblBaudRate", "lblDataBits", "lblParity", "lblFlowControl", "Label16",
                            "lblBTName", "lblBTPWD", "lblMAC",
                            // The DNS server is never reported; no Wi-Fi switch, key requirement or
                            // security type on this model.
                            "lblNetSwitch", "lblDHCP", "lblIP", "lblSub", "lblGate", "lblIPMAC", "lblWDHCP",
                            "lblWName", "lblWPWD", "Label10", "lblWIP", "lblWSN", "lblWGate", "lblWMAC",
                            "lblZPrintWidth", "lblZControlPrefix", "lblZFormatPrefix", "lblZDelimiterChar"})
    expected += Line(Caption(label));
  // This caption sits in a line edit and not in a label, so Caption() cannot fetch it.
  expected += Line(W<QLineEdit>("edtlbl_Codepage")->text());
  EXPECT_EQ(box.text, expected) << box.text.toStdString();
  EXPECT_TRUE(W<QPushButton>("btnGet")->isEnabled());
  EXPECT_TRUE(W<QPushButton>("btnSet")->isEnabled());
  EXPECT_TRUE(W<QPushButton>("Button22")->isEnabled());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_TRUE(AllClosed(printer));
}

TEST_F(Failures, GenerationZeroShowsErrIoAndSendsNoItemOnReadOrSet) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("gM5Z"));  // answers, but fits no generation
  TfrmSetTool* form = StartOn("gM5Z", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  // Guards the premise: if this profile came to fit a generation, the presses below would test
  // something else.
  ASSERT_EQ(gCmdGeneration, 0);
  printer.clearRecord();

  for (const char* button : {"btnGet", "Button22", "Button23"}) {
    SCOPED_TRACE(button);
    boxes.clear();
    Click(button);
    ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.boxes()[0].title, LangText("_MSG_Title_Error"));
    EXPECT_EQ(boxes.boxes()[0].text, LangText("FormDownloadFont_ErrIO"));
    EXPECT_FALSE(Page()->ReadAllRunning());
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    EXPECT_TRUE(AllClosed(printer));
  }
  // The record is cleared once before the loop, so these two checks cover all three presses
  // together.
  EXPECT_TRUE(Reads(printer).empty());
  EXPECT_TRUE(Writes(printer).empty());
}

TEST_F(Failures, WriteAllOnAPrinterThatNoLongerAnswersAsExpectedClosesThePort) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  TfrmSetTool* form = StartOn("tQ1V", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(ReadAll());
  // The version answer now carries neither generation marker.
  printer.store().set("printer_version", "tQ1V 3.0");
  printer.clearRecord();
  boxes.clear();
  // The page last heard from the printer before its version changed, so it can only notice by
  // asking again during this press. The full set of values from the read must not go out.
  Click("btnSet");
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, LangText("FormDownloadFont_ErrIO"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_TRUE(AllClosed(printer));
  EXPECT_TRUE(Writes(printer).empty());
}

TEST_F(Failures, AReplyThatIsNoNumberFailsItsItemAloneAndTheRestIsRead) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  printer.store().set("density", "12a");
  printer.store().set("speed", "4");
  TfrmSetTool* form = StartOn("hB8B", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  // Typed before the read so that a leftover would show: were the edit merely skipped on failure,
  // the 7 would still stand there and pass for the printer's value.
  Type(W<QLineEdit>("txtDensity"), "7");

  ASSERT_TRUE(ReadAll());
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  // Exactly one line: "12a" is refused as a whole and not taken as 12, and no other item is pulled
  // down with it.
  EXPECT_EQ(boxes.boxes()[0].text, Line(Caption("lblDensity")));
  EXPECT_EQ(W<QLineEdit>("txtDensity")->text(), "") << "a failed item empties its edit: the 7 is no printer's";
  EXPECT_EQ(W<QComboBox>("cmbPrintSpeed")->currentText(), "4");
  const auto reads = Reads(printer);
  const auto density = std::find(reads.begin(), reads.end(), "density");
  // The search starts at the density's own position, so it proves the order as well. If the
  // density was never read, it starts at the end and fails.
  EXPECT_NE(std::find(density, reads.end(), "cut_no_rewind"), reads.end()) << "the items after it are read";
}

TEST_F(Failures, AValueTooWideForItsKeyIsRefusedBeforeSendingOnTheTabsOwnSet) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  TfrmSetTool* form = StartOn("tQ1V", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(ReadAll());
  boxes.clear();
  printer.clearRecord();
  // Both values are just numbers too large for their keys: 300 is above 255, and 40000 is above
  // 32767.
  Type(W<QLineEdit>("txtDensity"), "300");    // an 8-bit key
  Type(W<QLineEdit>("txtTearOff"), "40000");  // a signed 16-bit key

  Click("Button23");
  // Waiting for the reset gives the writes time to arrive before the record is examined.
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  const auto writes = Writes(printer);
  for (const std::string& w : writes) {
    // rfind with position 0 is a prefix test. The "=" belongs to it, so that only this exact key
    // matches.
    EXPECT_NE(w.rfind("#203=", 0), 0u) << w;
    EXPECT_NE(w.rfind("#208=", 0), 0u) << w;
  }
  // If the store held no value for the key, the text sought would be "#202=?", which fails the
  // check and does not throw.
  EXPECT_NE(std::find(writes.begin(), writes.end(), "#202=" + printer.store().value("#202").value_or("?")),
            writes.end())
      << "the other items are still written";
  EXPECT_TRUE(Boxes(BoxKind::FormMsg).isEmpty()) << "no success while an item was refused";
  ASSERT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
  // The refusals come in the page's order, tear-off first, although the density was typed first.
  EXPECT_EQ(Boxes(BoxKind::Error)[0].text.toStdString(),
            "Tear-off position: the value must be between -32768 and 32767.\r\n"
            "Density: the value must be between 0 and 255.");

  // Write all refuses the density before anything is opened: its range is the density range.
  boxes.clear();
  printer.clearRecord();
  // Brings the tear-off back into its range, so the density of 300 is the only value left to
  // refuse.
  Type(W<QLineEdit>("txtTearOff"), "0");
  // Compared after the press: an unchanged count shows that not even a connection was opened,
  // which an empty command list alone would not prove.
  const size_t connections = printer.connections().size();
  Click("btnSet");
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Info);
  EXPECT_EQ(boxes.boxes()[0].text, "The density is outside its range.");
  EXPECT_EQ(printer.connections().size(), connections);
  EXPECT_TRUE(printer.commands().empty());
}

TEST_F(Failures, AWriteThatDoesNotReachThePrinterIsListedInPlaceOfTheSuccess) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(ReadAll());
  boxes.clear();
  printer.clearRecord();
  // The port takes every frame but the buzzer's.
  CmdPortIo io;
  // Stands in for the port's write. A frame holding the quoted name gets an error code and never
  // leaves; the others are passed on to the real write.
  io.write = [](const QByteArray& frame) {
    return frame.contains("\"buzzer\"") ? int32_t{PORTLIB_E_WRITE} : SdkPortWrite(frame);
  };
  const CmdPortIo previous = SetCmdPortIo(io);
  Click("btnSet");
  // Put back before the first assertion that can leave the test, or later tests would inherit the
  // failing port. This relies on the frames being sent within the click.
  SetCmdPortIo(previous);
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_TRUE(Boxes(BoxKind::FormMsg).isEmpty()) << BoxesText().toStdString();
  ASSERT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Error)[0].text, Line(Caption("Label14"), "_Err_WriteData").trimmed());
  const auto writes = Writes(printer);
  EXPECT_NE(std::find(writes.begin(), writes.end(), "cut_no_rewind=0"), writes.end()) << "the rest went out";
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(Failures, AGroupThatThrowsEndsTheReadButNotItsLastSteps) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", Descriptor(printer)), nullptr);
  // A group after the serial port's that throws in the middle of the read.
  TParamGroup thrower;
  thrower.name = QStringLiteral("thrower");
  thrower.readGate = [](const TParamSnapshot&) { return true; };
  // The return type is spelled out because a body that only throws would otherwise be deduced as
  // void.
  thrower.read = [](TItemReader&) -> bool { throw std::runtime_error("the reply broke a rule"); };
  // Places the group between the serial port's and the network's, so the missing eth_ reads at the
  // end show that the read stopped here.
  thrower.readOrder = 6;
  QList<TParamGroup>& table = ParamGroupTable();
  table.append(thrower);
  // The group table outlives the test, so the destructor takes the thrower out again however the
  // test ends, a failed ASSERT included. Left in, it would break the reads of later tests.
  struct Remove {
    QList<TParamGroup>& table;
    ~Remove() {
      table.removeIf([](const TParamGroup& g) { return g.name == QLatin1String("thrower"); });
    }
  } remove{table};
  boxes.clear();
  // True here means only that the read came to its end and the buttons returned; that it failed
  // shows in the -1 below.
  EXPECT_TRUE(ReadAll()) << "the buttons come back";
  EXPECT_EQ(window->ReadAllDone().load(), -1);
  EXPECT_EQ(gPortOpenFlag.load(), 0) << "the port is closed";
  EXPECT_FALSE(PrinterBusy());
  EXPECT_TRUE(W<QPushButton>("btnSet")->isEnabled());
  EXPECT_TRUE(W<QPushButton>("Button22")->isEnabled());
  ASSERT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Error)[0].text, "TInstallThread.Execute: the reply broke a rule");
  // The groups after it were not read.
  for (const std::string& r : Reads(printer)) EXPECT_NE(r.rfind("eth_", 0), 0u) << r;
}

TEST_F(Failures, ReadAllHoldsThePrinterFromItsStartToItsEnd) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", Descriptor(printer)), nullptr);
  EXPECT_FALSE(PrinterBusy());
  // Atomic because the log callback may run on the printer's thread while the test reads the flag
  // on its own.
  std::atomic<bool> busyWhileReading{false};
  // The density lies in the middle of the read, so a claim dropped right after the start would be
  // caught here.
  printer.setCommandLog([&](const Command& c) {
    if (c.name == "density") busyWhileReading = PrinterBusy();
  });
  EXPECT_TRUE(ReadAll());
  // The callback holds a reference to a local variable, so it is removed before that goes out of
  // scope. The read above is an EXPECT so that this line is reached even when it fails.
  printer.setCommandLog({});
  EXPECT_TRUE(busyWhileReading.load());
  EXPECT_FALSE(PrinterBusy());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(Failures, WhileAnotherRunHoldsThePrinterThePageSendsNothing) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", Descriptor(printer)), nullptr);
  // Write all checks the density range before anything else is opened; with a valid 8 it gets as
  // far as the busy check.
  W<QLineEdit>("txtDensity")->setText("8");
  for (const char* button : {"btnGet", "btnSet", "Button34", "Button35"}) {
    SCOPED_TRACE(button);
    printer.clearRecord();
    boxes.clear();
    {
      // The claim lasts until the closing brace, so it is held during the press and given up
      // before the checks and the next round.
      const PrinterClaim otherRun = TPrinterClaim::Try();
      // Calling the handler directly works whatever the button's state, whereas click() does
      // nothing on a disabled button.
      if (std::string(button) == "btnSet")
        Page()->btnSetClick();
      else
        W<QPushButton>(button)->click();
    }
    ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(boxes.boxes()[0].text, "The printer is busy with another operation. Please wait until it has finished.");
    EXPECT_FALSE(Page()->ReadAllRunning());
    EXPECT_TRUE(printer.commands().empty());
  }
  // Once the run is over the same button reads.
  boxes.clear();
  // The counter-check: with the claim gone the same press reaches the printer, so it was the claim
  // that held it back.
  W<QPushButton>("Button34")->click();
  EXPECT_TRUE(WaitFor([&] { return !printer.commands().empty(); }));
}

TEST_F(Failures, FactoryModeUnlocksFirstAndSendsTheAccessByteZero) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  TfrmSetTool* form = StartOn("tQ1V", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(ReadAll());
  printer.clearRecord();
  // Changed only after the read, so the level applies to the write alone.
  gAccessLevel = 0;
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  const auto writes = Writes(printer);
  ASSERT_FALSE(writes.empty());
  // The unlock has to be the very first write, ahead of every key that follows.
  EXPECT_EQ(writes.front(), "do unlock_para");
  for (const Command& c : printer.commands())
    if (c.kind == Command::Kind::SetKey) {
      // Checked on each key write, so a single one sent with another access byte fails and is
      // described in the message.
      EXPECT_EQ(c.mode, 0) << vprinter::describe(c);
    }
}

}  // namespace
}  // namespace ptest
