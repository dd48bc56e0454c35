// The font-library page of the main window: a type-1 printer takes the library from the page's own
// worker (byte-identical in the virtual printer; success only when every packet was acknowledged);
// a type-2 run is the command plug-in's, whose scripted events drive the label, the bar and the
// end box; without the plug-in or with a refused start the run ends at once.
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolBar>
#include <functional>

#include "TransferWindowFixture.h"
#include "common/CaseNames.h"
#include "downloads/fontlib/FrameDownFontLib.h"
#include "printer/cmds_plugin_fixture.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"

namespace xferwin {
namespace {

// Shared ground of the tests: they work the page through its widgets as a user would, then compare
// the widgets with what the virtual printer or the plug-in's log recorded. A test starts with
// StartPage, adds LoadPlugin for a type-2 run that needs the plug-in, then calls Choose and Press.
// Most checks on a type-1 end wait with WaitForCaption, while type-2 tests feed the run with Post.
class FontLibPageTest : public TransferWindowTest {
 protected:
  // The plug-in library is freed before the base class takes its own part down. The call is also
  // made after type-1 tests, which loaded nothing.
  void TearDown() override {
    gCmdsDll.FreeCmdsDllLib();
    TransferWindowTest::TearDown();
  }
  // Sets page as a side effect and returns null when the window did not start or its font-library
  // frame has another type, so callers assert the result before they touch page.
  TfrmSetTool* StartPage(const std::string& model) {
    TfrmSetTool* form = StartWith(model);
    if (!form) return nullptr;
    page = qobject_cast<TfraDownFontLib*>(form->FontLibFrame().data());
    EXPECT_NE(page, nullptr);
    return page ? form : nullptr;
  }
  // The test plug-in loaded and given the program's callbacks, as the start-up does.
  void LoadPlugin() {
    // The folder object is kept in the fixture because the library is loaded from its path, and
    // the tests later script it and read its log.
    plugin = std::make_unique<cmdsplugin::ProgramFolder>();
    gCmdsDll.LoadCmdsDll(plugin->path());
    // A failed assertion here leaves this helper, not the test that called it; the calling test
    // runs on.
    ASSERT_TRUE(gCmdsDll.IsLoaded());
    RegisterCmdDllCallbacks();
  }
  // One communication event from the plug-in's own thread: event class 2 (queued), texts 1 to 5.
  void Post(int kind, int subKind, const std::vector<QByteArray>& texts) {
    // The working copy is padded to seven entries, so that each slot passed on has a valid pointer
    // even when the case names fewer texts; those slots get a count of 0. The copy also keeps the
    // bytes alive during the call. Entry 0 is text 1, which is why many events below begin with an
    // empty string.
    std::vector<QByteArray> t = texts;
    t.resize(7);
    const uint8_t* bytes[7];
    int32_t counts[7];
    for (int i = 0; i < 7; ++i) {
      bytes[i] = reinterpret_cast<const uint8_t*>(t[i].constData());
      counts[i] = static_cast<int32_t>(t[i].size());
    }
    using PostFn =
        int (*)(int32_t, int32_t, int32_t, int32_t, int32_t, const uint8_t* const*, const int32_t*);
    plugin->fn<PostFn>("TP_PostEvent")(2, kind, subKind, 0, 0, bytes, counts);
  }
  QPushButton* Button(const char* name) const { return page->findChild<QPushButton*>(name); }
  QLabel* Status() const { return page->findChild<QLabel*>("lblProgressInfo"); }
  QProgressBar* Bar() const { return page->findChild<QProgressBar*>("proA"); }
  // The answer is queued before the click because the click itself asks for the file. The box list
  // is cleared afterwards, so a later check that it is empty speaks of the run and not of the
  // choice.
  void Choose(const QString& path) {
    boxes.queueAnswer({BoxOk, path});
    QTest::mouseClick(Button("btnSF"), Qt::LeftButton);
    boxes.clear();
  }
  // One button both starts and stops: a press while a run is on ends it, so two presses in a row
  // are a start and a stop.
  void Press() { QTest::mouseClick(Button("btnDownload"), Qt::LeftButton); }
  bool WaitForCaption(const QString& caption, int ms = 30000) {
    return WaitFor(
        [&] {
          // Both conditions are needed: the caption shows the run's end, and the file name being
          // enabled again shows the page was unlocked, so checks that follow do not meet a
          // half-restored page.
          return Button("btnDownload")->text() == caption &&
                 page->findChild<QLineEdit*>("txtFileName")->isEnabled();
        },
        ms);
  }
  // The records are copied out inside the callback, so the caller can index them without holding
  // on to the printer's own data. Each run that reached the packets adds a record.
  std::vector<vprinter::FontLibRecord> Records() {
    std::vector<vprinter::FontLibRecord> out;
    printer->withFontLibrary([&](vprinter::FontLibrary& f) { out = f.records(); });
    return out;
  }
  // The bytes the printer has put together so far, copied out in the same way as the records.
  std::string Library() {
    std::string out;
    printer->withFontLibrary([&](vprinter::FontLibrary& f) { out = f.library(); });
    return out;
  }
  // The end text of a type-1 run. It closes with the msgRP text, which a successful type-2 run
  // does not have: that one ends with its seconds instead.
  static QString Success() {
    return Text("Lang_Word_Download") + Text("Lang_Word_Space") + Text("Lang_Word_Success") +
           Text("Lang_Word_Exclamation") + Text("Lang_Word_Space") + Text("msgRP");
  }
  // Used for both printer types: a failed plug-in run shows the same text as a failed type-1 run.
  static QString Failure() {
    return Text("Lang_Word_Download") + Text("Lang_Word_Space") + Text("Lang_Word_fail") +
           Text("Lang_Word_Exclamation") + Text("Lang_Word_Space") + Text("msgRP");
  }
  // The run gave back what it locked.
  void ExpectUnlocked(TfrmSetTool* form) {
    // These are the widgets a run disables: three on the main window and two on the page. The
    // object name in the message tells which one stayed locked.
    const QList<QWidget*> locked{form->tlbUtility, form->pnlUtility, form->pnlPrinter,
                                 page->findChild<QLineEdit*>("txtFileName"), Button("btnSF")};
    for (QWidget* w : locked) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  }

  // Valid only while the form lives; a test that deletes the form must not use it afterwards.
  TfraDownFontLib* page = nullptr;
  // Null until LoadPlugin. As a member it outlives TearDown, so the library is freed while its
  // folder object still exists.
  std::unique_ptr<cmdsplugin::ProgramFolder> plugin;
};

// ---- Type 1 ----

class FontLibType1Whole : public FontLibPageTest, public ::testing::WithParamInterface<int> {};

TEST_P(FontLibType1Whole, ArrivesByteIdenticalEndingWithAShortPacket) {
  const int size = GetParam();
  TfrmSetTool* form = StartPage("hN9Z");
  ASSERT_NE(form, nullptr);
  const QByteArray library = Pattern(size, 5);
  Choose(WriteFile("lib.prtf", library));
  Press();
  // Read straight after the click without waiting: the caption and the locks must change inside
  // the click's handling, before the worker has done anything that needs the event loop.
  EXPECT_EQ(Button("btnDownload")->text(), Text("msgCC"));
  EXPECT_FALSE(form->tlbUtility->isEnabled());
  EXPECT_FALSE(Button("btnSF")->isEnabled());
  ASSERT_TRUE(WaitForCaption(Text("msgDL")));
  EXPECT_EQ(Library(), library.toStdString());
  // Asserted rather than expected, since the next lines index the first record. One record means
  // the library went in a single run.
  ASSERT_EQ(Records().size(), 1u);
  // Worked through: 100 / 4096 + 1 is 1 packet, 4096 / 4096 + 1 is 2, and 8197 / 4096 + 1 is 3,
  // the last one holding 5 bytes.
  EXPECT_EQ(Records()[0].packets, size / 4096 + 1);  // a multiple of 4096 ends with an empty packet
  EXPECT_EQ(Records()[0].refused, 0);
  EXPECT_EQ(Status()->text(), Success());
  EXPECT_TRUE(Bar()->isHidden());
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
  ExpectUnlocked(form);
  // A type-1 run reports its end on the status line alone, so even a success opens no box.
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

// The sizes cover a single byte, an ordinary short packet, exactly one full packet followed by an
// empty one, and two full packets followed by a short one.
INSTANTIATE_TEST_SUITE_P(Sizes, FontLibType1Whole, ::testing::Values(1, 100, 4096, 2 * 4096 + 5));

using gem_test::PrintTo;  // cases print as their names

// One fault of the virtual printer and the outcome it must lead to. Packet numbers count from 0,
// and -1 switches a fault off.
struct Type1Fault {
  const char* name;
  int refusedPacket;
  // How many times refusedPacket is refused; 0 means no refusal, and refusedPacket is then
  // ignored. A packet is sent at most four times, so 3 refusals are survived and 4 end the run.
  int refusals;
  // The packet left without an acknowledgement. Silence is not answered with a resend: with 2 here
  // the printer has counted packets 0, 1 and 2, so 3 in all.
  int silentAt;
  int dropAt;
  // The printer's answer to the handshake. "NO" does not stop the run, but an empty text, meaning
  // no reply, ends it before the first packet.
  const char* handshake;
  bool succeeds;
  int packets;         // received by the printer, resends counted
  int splitAt = -1;    // the acknowledgement of this packet in two reads (7 bytes, then 5)
  int corruptAt = -1;  // the acknowledgement of this packet corrupted once
  vprinter::FontLibrary::AckCorruption corruption = vprinter::FontLibrary::AckCorruption::Echo;
};

class FontLibType1Faults : public FontLibPageTest, public ::testing::WithParamInterface<Type1Fault> {};

TEST_P(FontLibType1Faults, SuccessOnlyWhenEveryPacketWasAcknowledged) {
  const Type1Fault c = GetParam();
  TfrmSetTool* form = StartPage("hN9Z");
  ASSERT_NE(form, nullptr);
  printer->withFontLibrary([&](vprinter::FontLibrary& f) {
    // The refusal and the two acknowledgement faults are set only when the case asks for them; the
    // silence and drop positions can be passed as they are because -1 matches no packet.
    if (c.refusals) f.refusePacket(c.refusedPacket, c.refusals);
    f.silenceAt(c.silentAt);
    f.dropAt(c.dropAt);
    f.setHandshakeReply(c.handshake);
    if (c.splitAt >= 0) f.splitAckAt(c.splitAt, 150);
    if (c.corruptAt >= 0) f.corruptAckAt(c.corruptAt, c.corruption);
  });
  const QByteArray library = Pattern(3 * 4096 + 10, 1);  // packets 0 to 3
  Choose(WriteFile("lib.prtf", library));
  Press();
  ASSERT_TRUE(WaitForCaption(Text("msgDL")));
  EXPECT_EQ(Status()->text(), c.succeeds ? Success() : Failure());
  // Works in both directions: a success must have delivered identical bytes, and a run reported as
  // failed must not have a complete library in the printer.
  EXPECT_EQ(Library() == library.toStdString(), c.succeeds);
  int packets = 0;
  // Summed over the records rather than read from the first one, so that a run that ended at the
  // handshake and left no record gives 0 instead of an index out of range.
  for (const auto& r : Records()) packets += r.packets;
  EXPECT_EQ(packets, c.packets);
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
  ExpectUnlocked(form);
}

// The packet counts are written as sums to show their origin. 1 + 4 is packet 0 once and packet 1
// four times; 4 + 3 is all four packets plus three resends of one; 3 + 4 is packets 0 to 2 and
// then four sends of the last. A split acknowledgement costs no resend, so it stays at 4, while
// one corrupted acknowledgement costs exactly one.
INSTANTIATE_TEST_SUITE_P(
    Acks, FontLibType1Faults,
    ::testing::Values(Type1Fault{"RefusedAfterEveryResendEndsTheRun", 1, 4, -1, -1, "OK", false, 1 + 4},
                      Type1Fault{"TakenOnTheLastResend", 1, 3, -1, -1, "OK", true, 4 + 3},
                      Type1Fault{"LastPacketOnlyRefused", 3, 4, -1, -1, "OK", false, 3 + 4},
                      Type1Fault{"LastPacketTakenOnTheLastResend", 3, 3, -1, -1, "OK", true, 4 + 3},
                      Type1Fault{"NoAcknowledgementEndsTheRun", 0, 0, 2, -1, "OK", false, 3},
                      Type1Fault{"PrinterGoneMidRun", 0, 0, -1, 1, "OK", false, 2},
                      Type1Fault{"HandshakeRefusedTwiceStillSends", 0, 0, -1, -1, "NO", true, 4},
                      Type1Fault{"NoHandshakeReplyEndsTheRun", 0, 0, -1, -1, "", false, 0},
                      Type1Fault{"SplitAcknowledgementIsAssembled", 0, 0, -1, -1, "OK", true, 4, 1},
                      Type1Fault{"WrongEchoResendsThePacket", 0, 0, -1, -1, "OK", true, 4 + 1, -1, 1,
                                 vprinter::FontLibrary::AckCorruption::Echo},
                      Type1Fault{"WrongSumResendsThePacket", 0, 0, -1, -1, "OK", true, 4 + 1, -1, 2,
                                 vprinter::FontLibrary::AckCorruption::Sum}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontLibPageTest, Type1StopAndWindowCloseMidRunEndTheWorkerAtOnce) {
  TfrmSetTool* form = StartPage("hN9Z");
  ASSERT_NE(form, nullptr);
  // The slowed acknowledgements and the 41 packets of this library, 40 full and one empty, keep
  // the run going long enough to be interrupted in the middle.
  printer->withFontLibrary([](vprinter::FontLibrary& f) { f.setAckDelay(150); });
  Choose(WriteFile("lib.prtf", Pattern(40 * 4096, 2)));
  Press();
  // Two received packets prove that the worker is in its packet loop, not still at the open or the
  // handshake.
  ASSERT_TRUE(WaitFor([&] { return !Records().empty() && Records()[0].packets >= 2; }, 10000));
  QElapsedTimer timer;
  timer.start();
  Press();  // the stop
  // The press must return with the worker already ended: the caption, the busy state and the port
  // are checked next without any waiting.
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_EQ(Button("btnDownload")->text(), Text("msgDL"));
  EXPECT_FALSE(page->Busy());
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
  ExpectUnlocked(form);

  // Again, and this time the window goes mid-run.
  Press();
  // The second start opens a second record, so the size is tested before the index; the first
  // record belongs to the stopped run.
  ASSERT_TRUE(WaitFor([&] { return Records().size() == 2 && Records()[1].packets >= 2; }, 10000));
  timer.restart();
  // From here on the page is gone with its window, so only the elapsed time and the boxes are
  // checked.
  delete form;
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

// ---- Type 2: the plug-in's download ----

TEST_F(FontLibPageTest, Type2WithoutPluginOrWithARefusedStartEndsAtOnce) {
  TfrmSetTool* form = StartPage("qG550 Plus");
  ASSERT_NE(form, nullptr);
  Choose(WriteFile("lib.bin", Pattern(100)));
  // The first pass runs before any plug-in is loaded; the second loads one and scripts its start
  // to be refused. The order matters, because the plug-in stays loaded until TearDown.
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "refused start" : "no plug-in");
    if (loaded) {
      LoadPlugin();
      plugin->set("fl.ok", "0");
    }
    Press();
    // No waiting here: the run has to be over by the time the click returns, in both passes.
    EXPECT_EQ(Button("btnDownload")->text(), Text("msgDL"));
    EXPECT_FALSE(page->Busy());
    EXPECT_EQ(Status()->text(), Failure());
    EXPECT_FALSE(Status()->isHidden());
    ExpectUnlocked(form);
  }
  // Shows that the second pass did reach the plug-in, with the chosen path as its argument, and
  // that the refusal came from there.
  EXPECT_TRUE(plugin->log().join("\n").contains("Cmds_PrtDown_FontLib_font_download(" +
                                                page->findChild<QLineEdit*>("txtFileName")->text() + ")"));
  EXPECT_TRUE(printer->commands().empty());  // the program itself sent nothing
}

// One event and what it leaves on the page.
struct EventCase {
  const char* name;
  int kind;
  int subKind;
  std::vector<QByteArray> texts;
  // A function and not a string, so that the language text is looked up when the test runs and not
  // when the list of cases is built.
  std::function<QString()> label;  // the label afterwards; empty: unchanged
  int barValue;                    // -1: unchanged
  int barMax;                      // -1: unchanged
};

class FontLibEvents : public FontLibPageTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(FontLibEvents, EventDrivesTheLabelAndTheBar) {
  const EventCase c = GetParam();
  TfrmSetTool* form = StartPage("qG550 Plus");
  ASSERT_NE(form, nullptr);
  LoadPlugin();
  Choose(WriteFile("lib.bin", Pattern(100)));
  Press();
  // The poll thread hands events to the page only during a run, so a start that failed is caught
  // here rather than as a timeout below.
  ASSERT_TRUE(page->Busy());
  Status()->show();
  Status()->setText("before");
  // The starting state makes "unchanged" visible. The maximum goes first so that 100 lies within
  // the range, and 100 is also below the 250 of the BarMaximum case, because a bar resets a value
  // that falls outside its new range.
  Bar()->setMaximum(1000);
  Bar()->setValue(100);
  Post(c.kind, c.subKind, c.texts);
  // Events are handed over in order: once the label is hidden, the event before it was handled.
  Post(1, 3, {"", "LblPInfo.Visible:0"});
  // The second condition ends the wait at once when the poll thread stopped on an error; the next
  // line then fails with its text instead of a bare timeout.
  ASSERT_TRUE(WaitFor([&] { return Status()->isHidden() || !page->PollError().isEmpty(); }));
  EXPECT_TRUE(page->PollError().isEmpty()) << page->PollError().toStdString();
  EXPECT_EQ(Status()->text(), c.label ? c.label() : QStringLiteral("before"));
  EXPECT_EQ(Bar()->value(), c.barValue < 0 ? 100 : c.barValue);
  EXPECT_EQ(Bar()->maximum(), c.barMax < 0 ? 1000 : c.barMax);
  EXPECT_EQ(Button("btnDownload")->text(), Text("msgCC"));  // none of these ends the run
}

QString T(const char* key) {
  return LangText(QString::fromLatin1(key));
}

// Each case sends one event through the page. The packet index counts from 0 while the bar shows
// packets done, so "CurrPkgIdx:0" gives 1. A prefix must match with its colon: "CurrPkgIdx;0"
// changes nothing. Some known events also leave the page as it is, such as response state 1, or a
// second result of 0 even though its seconds came along.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, FontLibEvents,
    ::testing::Values(
        EventCase{
            "Text1ToTheLabel", 1, 1, {"printer busy"}, [] { return QStringLiteral("printer busy"); }, -1, -1},
        EventCase{"OtherKindIgnored", 2, 1, {"printer busy"}, {}, -1, -1},
        EventCase{"PacketIndexPlusOne", 1, 2, {"", "TotalPackage:9", "CurrPkgIdx:0"}, {}, 1, -1},
        EventCase{"PacketIndexWrongPrefix", 1, 2, {"", "", "CurrPkgIdx;0"}, {}, -1, -1},
        EventCase{"BarMaximum", 1, 3, {"", "proA.Max:250"}, {}, -1, 250},
        EventCase{"BarPosition", 1, 3, {"", "proA.Position:7"}, {}, 7, -1},
        EventCase{"NoResponseAtAll",
                  1,
                  4,
                  {"", "DownPkgResponseState:0"},
                  [] { return T("Lang_All_00210082_21"); },
                  -1,
                  -1},
        EventCase{"ResponseStateOne", 1, 4, {"", "DownPkgResponseState:1"}, {}, -1, -1},
        EventCase{"ReadPasses",
                  1,
                  4,
                  {"", "DownPkgResponseReadTimeNum:3"},
                  [] {
                    // The expected text is built from the same template as the page's: {0} becomes
                    // the printer word and {1} the number of read passes. The 3 in the calls is
                    // the length of a placeholder.
                    QString t = T("Lang_All_00210082_24");
                    t.replace(t.indexOf("{0}"), 3, T("Lang_Word_Prt"));
                    return t.replace(t.indexOf("{1}"), 3, "3");
                  },
                  -1,
                  -1},
        EventCase{"PortOpened", 1, 4, {"", "OpenPortState:1"}, [] { return T("Lang_OpenPortSucc"); }, -1, -1},
        EventCase{
            "PortNotOpened", 1, 4, {"", "OpenPortState:0"}, [] { return T("Lang_OpenPortFail1"); }, -1, -1},
        EventCase{
            "SecondResultWithoutSuccess", 1, 4, {"", "DownResState_2:0", "Res_DownSeconds:42"}, {}, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontLibPageTest, Type2ScriptedRunEndsWithTheBoxOfItsSeconds) {
  TfrmSetTool* form = StartPage("qG550 Plus");
  ASSERT_NE(form, nullptr);
  LoadPlugin();
  plugin->set("fl.block", "48 31");  // the download's token: "H1"
  // A finished event left from an earlier run must not end this one.
  Post(1, 4, {"", "ThdFinished:1"});
  // Choosing and pressing come after the finished event was posted, so that event is already
  // waiting when the run starts.
  Choose(WriteFile("lib.bin", Pattern(100)));
  Press();
  ASSERT_TRUE(page->Busy());
  EXPECT_FALSE(form->tlbUtility->isEnabled());
  Post(1, 3, {"", "LblPInfo.Visible:1"});
  Post(1, 3, {"", "proA.Visible:1"});
  Post(1, 3, {"", "proA.Max:2"});
  Post(1, 2, {"", "TotalPackage:2", "CurrPkgIdx:0", "TotalSize:8192", "DownedSizeNum:4096"});
  // The packet event was posted last and events are handled in order, so a bar at 1 means that the
  // label, the bar's visibility and its maximum have been dealt with too.
  ASSERT_TRUE(WaitFor([&] { return Bar()->value() == 1; }));
  // With the two sizes in the event the label shows the bytes done out of the total, here 4096 of
  // 8192; the case above without sizes leaves the label alone.
  EXPECT_EQ(Status()->text(), gKotugiVar->FormatTransferSize(8192, 4096));
  EXPECT_FALSE(Status()->isHidden());
  EXPECT_FALSE(Bar()->isHidden());
  EXPECT_EQ(Button("btnDownload")->text(), Text("msgCC"));  // the stale event ended nothing
  // The number in brackets comes from the event's "Res_DownSeconds:42", not from a clock of the
  // page.
  const QString end = Text("Lang_Word_Download") + Text("Lang_Word_Space") + Text("Lang_Word_Success") +
                      Text("Lang_Word_Exclamation") + "(42s)";
  // The result and the end are separate events: this one only writes the end text, and the run
  // stays on until the finished event.
  Post(1, 4, {"", "DownResState_2:1", "Res_DownSeconds:42"});
  ASSERT_TRUE(WaitFor([&] { return Status()->text() == end; }));
  EXPECT_EQ(Button("btnDownload")->text(), Text("msgCC"));  // "DownResState_2:" is not "DownResState:"
  Post(1, 4, {"", "ThdFinished:1"});
  // The finished event moves the end text from the label into an information box, so the label is
  // checked to be empty afterwards.
  ASSERT_TRUE(WaitFor([&] { return !Boxes(BoxKind::Info).isEmpty(); }));
  EXPECT_EQ(Boxes(BoxKind::Info)[0].text, end);
  EXPECT_EQ(Button("btnDownload")->text(), Text("msgDL"));
  EXPECT_TRUE(Status()->text().isEmpty());
  EXPECT_TRUE(Bar()->isHidden());
  ExpectUnlocked(form);
  // The user's stop then ends the plug-in's download with its token.
  Press();
  // The second of two presses, so it is the stop. The log is read right after it, hence the
  // plug-in's stop function must have been called inside the click.
  Press();
  EXPECT_TRUE(plugin->log().contains("Cmds_PrtDown_FontLib_font_download__Stop(H1)"))
      << plugin->log().join("\n").toStdString();
}

TEST_F(FontLibPageTest, Type2FailedResultEndsTheRunWithTheFailureText) {
  TfrmSetTool* form = StartPage("qG550 Plus");
  ASSERT_NE(form, nullptr);
  LoadPlugin();
  Choose(WriteFile("lib.bin", Pattern(100)));
  Press();
  // Unlike "DownResState_2:", this result ends the run by itself: no finished event is posted in
  // this test.
  Post(1, 4, {"", "DownResState:0"});
  ASSERT_TRUE(WaitFor([&] { return Button("btnDownload")->text() == Text("msgDL"); }));
  EXPECT_EQ(Status()->text(), Failure());
  ExpectUnlocked(form);
  // Gives a box that might still be queued the chance to appear before the check that there is
  // none.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Boxes(BoxKind::Info).isEmpty());
}

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

TEST_F(FontLibPageTest, DebugModeShowsTheProgressLogAndTheSeconds) {
  TfrmSetTool* form = StartPage("hN9Z");
  ASSERT_NE(form, nullptr);
  // Switched on before the press so that the run about to start keeps the progress log.
  SetDebugMode(true);
  Choose(WriteFile("lib.prtf", Pattern(4096 + 7)));
  Press();
  ASSERT_TRUE(WaitForCaption(Text("msgDL")));
  SetDebugMode(false);
  TfrmProgressInfo* log = page->ProgressLog();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->isVisible());
  EXPECT_EQ(log->windowTitle(), Text("Lang_Word_Progress"));
  const QStringList lines = log->mmoA->toPlainText().split('\n');
  // At least three lines: the port opened, the printer's consent and the end text, with the packet
  // lines in between. The check also guards the indexing below.
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], Text("Lang_OpenPortSucc"));
  EXPECT_EQ(lines[1], Text("Lang_PrtIsAllowDFontLib"));
  // The seconds vary, so they are matched as digits. The end text is escaped because it is a
  // language text and may hold characters with a meaning in a pattern.
  EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(Success()) + "\\(\\d+S\\)$")
                  .match(lines.last())
                  .hasMatch())
      << lines.last().toStdString();
  EXPECT_EQ(Status()->text(), lines.last());
}

TEST_F(FontLibPageTest, AnEventValueThatIsNoNumberEndsThePollThreadShowingNothing) {
  TfrmSetTool* form = StartPage("qG550 Plus");
  ASSERT_NE(form, nullptr);
  LoadPlugin();
  Choose(WriteFile("lib.bin", Pattern(100)));
  Press();
  // The value ends in the letter O, not a zero, so it does not convert to a number.
  Post(1, 3, {"", "proA.Max:25O"});
  ASSERT_TRUE(WaitFor([&] { return !page->PollError().isEmpty(); }));
  EXPECT_TRUE(page->PollError().startsWith("ERRNO:20200718_103601,Msg:")) << page->PollError().toStdString();
  // Lets anything the poll thread left in the queue run first, so that the empty box list covers
  // it as well.
  QCoreApplication::processEvents();
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  // The failed thread does not end the run: the button keeps its stop caption and the page stays
  // locked until the user presses it.
  EXPECT_EQ(Button("btnDownload")->text(), Text("msgCC"));  // the user's stop still ends the run
  Press();
  EXPECT_EQ(Button("btnDownload")->text(), Text("msgDL"));
  ExpectUnlocked(form);
}

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

TEST_F(FontLibPageTest, ClosingTheWindowMidType2RunStopsThePollThreadAndThePluginsDownload) {
  TfrmSetTool* form = StartPage("qG550 Plus");
  ASSERT_NE(form, nullptr);
  LoadPlugin();
  plugin->set("fl.block", "48 32");  // the download's token: "H2"
  Choose(WriteFile("lib.bin", Pattern(100)));
  Press();
  Post(1, 3, {"", "proA.Max:9"});
  // A handled event proves that the poll thread is running, so the window really is closed in the
  // middle of its work.
  ASSERT_TRUE(WaitFor([&] { return Bar()->maximum() == 9; }));
  QElapsedTimer timer;
  timer.start();
  delete form;
  EXPECT_LT(timer.elapsed(), 2000);
  // The log can still be read because the plug-in belongs to the fixture and not to the deleted
  // window. The token shows that the stop was meant for this download.
  EXPECT_TRUE(plugin->log().contains("Cmds_PrtDown_FontLib_font_download__Stop(H2)"))
      << plugin->log().join("\n").toStdString();
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

using gem_test::PrintTo;  // cases print as their names

// The bar of a type-1 run: its maximum the whole packets of the file, each packet taken shown by
// its index; a long library starts a fiftieth of the way in.
struct Type1BarCase {
  const char* name;
  int size;
  // The size divided by 4096 in whole numbers: 12298 gives 3, 8192 gives 2 and 245761 gives 60. It
  // equals the index of the last packet, so the bar ends full.
  int maximum;
  std::vector<int> values;  // every change of the bar from the press on (a fresh bar is below 0)
};

class FontLibType1Bar : public FontLibPageTest, public ::testing::WithParamInterface<Type1BarCase> {};

TEST_P(FontLibType1Bar, FollowsEveryPacketTaken) {
  const Type1BarCase& c = GetParam();
  TfrmSetTool* form = StartPage("hN9Z");
  ASSERT_NE(form, nullptr);
  Choose(WriteFile("lib.prtf", Pattern(c.size, 3)));
  std::vector<int> seen;
  std::vector<QString> captions;
  // Connected before the press so that the reset to 0 is recorded too. The signal comes only when
  // the value changes: a fresh bar stands at -1, so the reset counts, but packet 0 setting 0 again
  // adds no entry.
  QObject::connect(Bar(), &QProgressBar::valueChanged, page, [&](int value) {
    seen.push_back(value);
    captions.push_back(Status()->text());
  });
  Press();
  ASSERT_TRUE(WaitForCaption(Text("msgDL")));
  EXPECT_EQ(Status()->text(), Success());
  EXPECT_EQ(Bar()->maximum(), c.maximum);
  EXPECT_EQ(seen, c.values);
  // The status line stays empty while the packets go.
  for (const QString& caption : captions) EXPECT_EQ(caption, QString());
}

// Both ends are included, so Rising(0, 3) is 0, 1, 2, 3; it is empty when from is greater than to.
std::vector<int> Rising(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

std::vector<int> LongRun() {
  // A fiftieth of 60 in whole numbers is 1, and packet 0 then takes the bar back to 0, which is
  // why 0 is seen twice. For the short libraries a fiftieth is 0 and would cause no change.
  std::vector<int> out{0, 1, 0};  // the press's reset, the start a fiftieth in, then packet 0
  for (int i : Rising(1, 60)) out.push_back(i);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Type1, FontLibType1Bar,
                         ::testing::Values(Type1BarCase{"FourPackets", 3 * 4096 + 10, 3, Rising(0, 3)},
                                           Type1BarCase{"WholePacketsAndAnEmptyOne", 2 * 4096, 2,
                                                        Rising(0, 2)},
                                           Type1BarCase{"SixtyOnePackets", 60 * 4096 + 1, 60, LongRun()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The progress log of a debug-mode run, line by line: the open, the handshake, every send of a
// packet (its number of the run's count and its try) closed by a dot when its read ended, a
// printer that keeps silent, and the end.
struct Type1LogCase {
  const char* name;
  // Counts from 0, whereas the log counts from 1: a refused packet 1 appears as "2/4".
  int refusedPacket;
  int refusals;
  int silentAt;
  const char* handshake;
  std::function<QStringList()> lines;  // all but the last, the end text
  bool succeeds;
};

class FontLibType1Log : public FontLibPageTest, public ::testing::WithParamInterface<Type1LogCase> {};

TEST_P(FontLibType1Log, HasALineForEveryStep) {
  const Type1LogCase& c = GetParam();
  TfrmSetTool* form = StartPage("hN9Z");
  ASSERT_NE(form, nullptr);
  printer->withFontLibrary([&](vprinter::FontLibrary& f) {
    if (c.refusals) f.refusePacket(c.refusedPacket, c.refusals);
    f.silenceAt(c.silentAt);
    f.setHandshakeReply(c.handshake);
  });
  SetDebugMode(true);
  Choose(WriteFile("lib.prtf", Pattern(3 * 4096 + 10, 4)));  // packets 0 to 3
  Press();
  // The outcome is kept and asserted only after debug mode is off, so that a run that times out
  // does not leave the mode switched on.
  const bool ended = WaitForCaption(Text("msgDL"));
  SetDebugMode(false);
  ASSERT_TRUE(ended);
  QStringList lines = page->ProgressLog()->mmoA->toPlainText().split('\n');
  ASSERT_FALSE(lines.isEmpty());
  // The last line is taken off because its seconds differ from run to run; the others must match
  // exactly. The assertion above keeps this from being called on an empty list.
  const QString last = lines.takeLast();
  EXPECT_EQ(lines, c.lines());
  const QString end = c.succeeds ? Success() : Failure();
  EXPECT_TRUE(
      QRegularExpression("^" + QRegularExpression::escape(end) + "\\(\\d+S\\)$").match(last).hasMatch())
      << last.toStdString();
  EXPECT_EQ(Status()->text(), last);
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
}

QString Lang(const char* key) {
  return LangText(QString::fromLatin1(key));
}

// The lines before the first packet. A refused handshake is tried a second time: with 0 or 1
// refusals the consent line follows, while after 2 it is missing and the packets are sent all the
// same. Opened() gives two lines, Opened(2) three.
QStringList Opened(int refusals = 0) {
  QStringList out{Lang("Lang_OpenPortSucc")};
  for (int i = 0; i < refusals; ++i) out << Lang("Lang_PrtIsNotAllowDFontLib");
  if (refusals < 2) out << Lang("Lang_PrtIsAllowDFontLib");
  return out;
}

// A resend shows as the same packet with a higher try, "3/4 #4." being the last one possible.
INSTANTIATE_TEST_SUITE_P(Type1, FontLibType1Log,
                         ::testing::Values(Type1LogCase{"AllTaken", 0, 0, -1, "OK",
                                                        [] {
                                                          return Opened() << "1/4 #1."
                                                                          << "2/4 #1."
                                                                          << "3/4 #1."
                                                                          << "4/4 #1.";
                                                        },
                                                        true},
                                           Type1LogCase{"SecondPacketRefusedOnce", 1, 1, -1, "OK",
                                                        [] {
                                                          return Opened() << "1/4 #1."
                                                                          << "2/4 #1."
                                                                          << "2/4 #2."
                                                                          << "3/4 #1."
                                                                          << "4/4 #1.";
                                                        },
                                                        true},
                                           Type1LogCase{"RefusedOnEverySend", 2, 4, -1, "OK",
                                                        [] {
                                                          return Opened() << "1/4 #1."
                                                                          << "2/4 #1."
                                                                          << "3/4 #1."
                                                                          << "3/4 #2."
                                                                          << "3/4 #3."
                                                                          << "3/4 #4.";
                                                        },
                                                        false},
                                           Type1LogCase{"HandshakeRefusedTwice", 0, 0, -1, "NO",
                                                        [] {
                                                          return Opened(2) << "1/4 #1."
                                                                           << "2/4 #1."
                                                                           << "3/4 #1."
                                                                           << "4/4 #1.";
                                                        },
                                                        true},
                                           Type1LogCase{"SilentAtTheSecondPacket", 0, 0, 1, "OK",
                                                        [] {
                                                          // A silent printer gets no second try. Its packet
                                                          // line stays open while the read goes on, four lines
                                                          // tell of the missing answer, and the closing dot
                                                          // lands on the last of them because that is where
                                                          // the log stood when the read ended.
                                                          const QString silent =
                                                              Lang("Lang_ResponseOfPrtNotRecv");
                                                          return Opened() << "1/4 #1."
                                                                          << "2/4 #1" << silent << silent
                                                                          << silent << silent + ".";
                                                        },
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

// A type-1 run that never reaches the packets: a library gone since its choice is told on the
// status line with the port untouched; a printer that cannot be reached has the open's box and the
// open's failure text, with no restart hint since nothing reached the printer.
TEST_F(FontLibPageTest, Type1WithoutFileOrPortEndsBeforeThePackets) {
  TfrmSetTool* form = StartPage("hN9Z");
  ASSERT_NE(form, nullptr);
  const QString path = WriteFile("lib.prtf", Pattern(5000, 6));
  Choose(path);
  // The file goes after the choice, so the page still holds a path that was valid when it was
  // chosen.
  ASSERT_TRUE(QFile::remove(path));
  Press();
  ASSERT_TRUE(WaitForCaption(Text("msgDL")));
  EXPECT_EQ(Status()->text(), Text("_Err_FileNotExist"));
  EXPECT_FALSE(Status()->isHidden());
  // The bar stays visible here, unlike at the end of a run that sent its packets.
  EXPECT_FALSE(Bar()->isHidden());
  EXPECT_TRUE(printer->commands().empty());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  ExpectUnlocked(form);

  // The same name restores the same path, so the earlier choice holds again and no second one is
  // needed.
  WriteFile("lib.prtf", Pattern(5000, 6));
  printer.reset();  // nothing listens on the saved port any more
  Press();  // the caption is the start caption again: a start
  ASSERT_TRUE(WaitForCaption(Text("msgDL")));
  EXPECT_EQ(Status()->text(), Text("Lang_OpenPortFail1"));
  // The failed open is told twice, by one error box and on the status line, whereas the lost file
  // was told on the status line alone.
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
  ExpectUnlocked(form);
}

}  // namespace
}  // namespace xferwin
