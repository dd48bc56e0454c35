// The user-variable frames, the RFID frame and the printer clock dialog, driven through their own
// buttons against virtual printers; pauses recorded by the clock hook, boxes by the recording sink.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <ctime>

#include "ParamPageFixture.h"
#include "app/LangFormat.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "mainwindow/ModalDriver.h"
#include "parameters/FormRTC.h"
#include "parameters/FrameIntelligentVar.h"
#include "parameters/FrameRfidTest.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

namespace ptest {
namespace {

using vprinter::PrinterFeatures;

// Shared by the variable, RFID and clock tests. The helpers turn recorded boxes and printer
// commands into plain lists, so a test can compare the whole list and fail on an extra entry as
// well as on a lacking one.
class FeaturesTest : public ParamPageTest {
 protected:
  TfrmSetTool* StartOnDefault() { return StartOn("hB8B", Descriptor()); }
  // An entry is null when a frame is not of the expected class; the list keeps the window's order,
  // so frame n stands at n - 1.
  QList<TfraIntelligentVar*> VarFrames() const {
    QList<TfraIntelligentVar*> out;
    for (const auto& f : window->IntelligentVarFrames())
      out.append(dynamic_cast<TfraIntelligentVar*>(f.data()));
    return out;
  }
  TfraRfidTest* Rfid() const { return dynamic_cast<TfraRfidTest*>(window->RfidTestFrame().data()); }
  // Takes boxes of every kind, not just information boxes. Comparing it with a one-element list
  // therefore also proves that no error or second message came up.
  QStringList InfoTexts() const {
    QStringList out;
    for (const BoxRequest& b : boxes.boxes()) out << b.text;
    return out;
  }
  // The message is three language words joined without blanks, so the expectation follows the
  // language in use.
  QString SetSuccess() const {
    return LangText("Lang_Word_Set") + LangText("Lang_Word_Success") + LangText("Lang_Word_Exclamation");
  }
  QString SetFailed() const {
    return LangText("Lang_Word_Set") + LangText("Lang_Word_fail") + LangText("Lang_Word_Exclamation");
  }
  // A write is listed as "name=value", for example "V00=Lot42"; any other kind gives its name
  // alone, as in "V09" for a read.
  std::vector<std::string> Texts(Command::Kind kind) const {
    std::vector<std::string> out;
    for (const Command& c : vp.commands())
      if (c.kind == kind) out.push_back(kind == Command::Kind::SetVal ? c.name + "=" + c.value : c.name);
    return out;
  }
  // The printer side, read on its own thread.
  template <class R>
  R Printer(R (*get)(PrinterFeatures&)) {
    // The result is copied out inside the callback, so no reference to the printer's state
    // outlives it. Callers name R themselves, since it cannot be deduced from a lambda.
    R r{};
    vp.withFeatures([&](PrinterFeatures& f) { r = get(f); });
    return r;
  }
};

// ---- User variables ----

// The printer gone from the line: both routes' ports closed and nothing listening at the descriptor,
// so every write of the next action fails whatever the timing (a reset link may take a first write).
void LoseTheLink() {
  ClosePortQuiet();
  gCurrentPortText = QStringLiteral("NET,127.0.0.1,1");
  if (gKotugiVar && gKotugiVar->DevPrt) {
    gKotugiVar->DevPrt->ClosePort(false);
  }
}

TEST_F(FeaturesTest, TenFramesStackedOnTheScrollBoxEachWithItsCaption) {
  ASSERT_NE(StartOnDefault(), nullptr);
  const auto frames = VarFrames();
  ASSERT_EQ(frames.size(), 10);
  auto* box = W<QScrollArea>("sboxIntelligentVar");
  for (int n = 1; n <= 10; ++n) {
    TfraIntelligentVar* f = frames[n - 1];
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Index, n);
    EXPECT_EQ(f->parentWidget(), box->widget());
    // Frames stand 4 pixels apart below a top margin of 8: the first is at y = 8, the third at 2 *
    // (height + 4) + 8.
    EXPECT_EQ(f->pos(), QPoint(4, (n - 1) * (f->height() + 4) + 8));
    EXPECT_EQ(f->lblIntelligentVar->text(), "User variable " + QString::number(n));
    EXPECT_EQ(f->txtIntelligentVar->maxLength(), 16);
  }
  EXPECT_GE(box->widget()->height(), frames.last()->y() + frames.last()->height())
      << "the tenth frame scrolls into view";
  EXPECT_EQ(frames[0]->btnGetIntelligentVar->text(), LangText("Lang_Word_Read"));
}

TEST_F(FeaturesTest, FrameOneIsV00AndFrameTenIsV09OnTheWire) {
  ASSERT_NE(StartOnDefault(), nullptr);
  const auto frames = VarFrames();
  // The printer counts its variables from 0 and the frames count from 1, so frame 10 has to find
  // slot 9. The text in slot 1 is what a route without the subtraction would meet for frame 1.
  vp.withFeatures([](PrinterFeatures& f) {
    f.setUserVar(9, "Z9");
    f.setUserVar(1, "wrong");
  });
  // Starting the page already talks to the printer; clearing here leaves only the two clicks in
  // the record.
  vp.clearRecord();
  frames[0]->txtIntelligentVar->setText("Lot42");
  frames[0]->btnSetIntelligentVar->click();
  frames[9]->btnGetIntelligentVar->click();
  EXPECT_EQ(frames[9]->txtIntelligentVar->text(), "Z9");
  // The printer works on its own thread, so the arrival of the write is confirmed before its
  // stored value is looked at.
  ASSERT_TRUE(Received(vp, "V00=Lot42"));
  EXPECT_EQ(Printer<std::string>([](PrinterFeatures& f) { return f.userVar(0); }), "Lot42");
  EXPECT_EQ(Texts(Command::Kind::SetVal), (std::vector<std::string>{"V00=Lot42"}));
  EXPECT_EQ(Texts(Command::Kind::GetVal), (std::vector<std::string>{"V09"}));
  EXPECT_EQ(InfoTexts(), QStringList{SetSuccess()}) << "a read shows no box";
}

TEST_F(FeaturesTest, UserVariableTakesOnlyLettersAndDigitsAndASilentReadEmptiesIt) {
  ASSERT_NE(StartOnDefault(), nullptr);
  TfraIntelligentVar* f = VarFrames()[2];
  f->txtIntelligentVar->setFocus();
  // Real key events are needed for the filter to act. Of "a-b_C 9" the hyphen, the underscore and
  // the blank are dropped, leaving "abC9".
  QTest::keyClicks(f->txtIntelligentVar, "a-b_C 9");
  EXPECT_EQ(f->txtIntelligentVar->text(), "abC9");
  // V02 holds nothing: no reply. What was typed before the read is no value of the printer's, so
  // the edit is emptied (the read says it failed), and a set then sends nothing and says so.
  f->btnGetIntelligentVarClick();
  EXPECT_EQ(f->txtIntelligentVar->text(), "");
  EXPECT_EQ(InfoTexts(), QStringList{gTxt_Err_ReadData});
  vp.clearRecord();
  boxes.clear();
  f->btnSetIntelligentVarClick();
  EXPECT_TRUE(Texts(Command::Kind::SetVal).empty());
  EXPECT_EQ(InfoTexts(), QStringList{FormatLangText(LangText("Lang_Param_NotWrittenEmpty"), {f->lblIntelligentVar->text()})});
  // The near miss: emptied by the user, the empty text goes out and clears the variable.
  QTest::keyClicks(f->txtIntelligentVar, "x");
  QTest::keyClick(f->txtIntelligentVar, Qt::Key_Backspace);
  boxes.clear();
  f->btnSetIntelligentVarClick();
  ASSERT_TRUE(Received(vp, "V02="));
  EXPECT_EQ(InfoTexts(), QStringList{SetSuccess()});
}

TEST_F(FeaturesTest, UserVariableWriteThatFailsSaysSoInsteadOfSuccess) {
  ASSERT_NE(StartOnDefault(), nullptr);
  TfraIntelligentVar* f = VarFrames()[0];
  LoseTheLink();
  f->txtIntelligentVar->setText("X1");
  f->btnSetIntelligentVarClick();
  // Only the false success is ruled out; the wording of the failure is left open.
  EXPECT_FALSE(InfoTexts().contains(SetSuccess())) << BoxesText().toStdString();
}

// ---- RFID ----

TEST_F(FeaturesTest, PowerSetRefusesTwentyEightAndTheExitClampMakesIt27) {
  ASSERT_NE(StartOnDefault(), nullptr);
  TfraRfidTest* r = Rfid();
  ASSERT_NE(r, nullptr);
  vp.clearRecord();
  // 28 is the first value above the range 0 to 27. The set button refuses it and leaves the edit
  // as it is; only CheckValue, called here in place of leaving the edit, brings it down to 27.
  r->edtReadPower->setText("28");
  r->btnReadPower_Set->click();
  EXPECT_EQ(InfoTexts(), QStringList{"The power must be a whole number from 0 to 27."});
  EXPECT_TRUE(Texts(Command::Kind::SetVal).empty());
  r->CheckValue(r->edtReadPower);
  EXPECT_EQ(r->edtReadPower->text(), "27");
  boxes.clear();
  r->btnReadPower_Set->click();
  ASSERT_TRUE(Received(vp, "rfid_read_power=27"));
  EXPECT_EQ(InfoTexts(), QStringList{SetSuccess()});
  // The write power goes under its own name.
  r->edtWritePower->setText("5");
  r->btnWritePower_Set->click();
  ASSERT_TRUE(Received(vp, "rfid_write_power=5"));
}

TEST_F(FeaturesTest, ExitClampTable) {
  ASSERT_NE(StartOnDefault(), nullptr);
  TfraRfidTest* r = Rfid();
  // The read length is held within 2 to 12, the write power to at most 27, and the offset to no
  // less than 0. An empty edit stays empty, and an odd length such as 7 passes, because evenness
  // is checked by the read button.
  const struct {
    QLineEdit* edit;
    const char* typed;
    const char* after;
  } cases[] = {{r->edtReadLength, "7", "7"},      {r->edtReadLength, "13", "12"},
               {r->edtReadLength, "1", "2"},      {r->edtReadLength, "", ""},
               {r->edtWritePower, "27", "27"},    {r->edtWritePower, "99", "27"},
               {r->edtPosOffset, "5000", "5000"}, {r->edtPosOffset, "-3", "0"}};
  for (const auto& c : cases) {
    c.edit->setText(c.typed);
    r->CheckValue(c.edit);
    EXPECT_EQ(c.edit->text(), c.after) << c.edit->objectName().toStdString() << " " << c.typed;
  }
}

TEST_F(FeaturesTest, TagReadOfEightBytesSendsTheRequestAfterTheStaleReadAndWaitsASecond) {
  ASSERT_NE(StartOnDefault(), nullptr);
  TfraRfidTest* r = Rfid();
  // The second string needs its length of 8 given: its fifth byte is zero, and a plain C string
  // would end there after four bytes.
  vp.withFeatures([](PrinterFeatures& f) {
    f.setTag({"0123456789AB", std::string("\xE2\x80\x11\x05\x00\x10\x20\x30", 8)});
  });
  vp.clearRecord();

  // An odd length passes the clamp and is refused here; nothing goes out.
  r->edtReadLength->setText("7");
  r->CheckValue(r->edtReadLength);
  r->btnRfid_Get->click();
  EXPECT_EQ(InfoTexts(), QStringList{"The read length must be an even number from 2 to 12."});
  // The refusal comes before the first frame, so the printer has seen no command at all.
  EXPECT_TRUE(vp.commands().empty());

  boxes.clear();
  // Pauses recorded so far are dropped, so the 1000 ms found below belongs to this read.
  clock->clear();
  r->edtReadLength->setText("8");
  r->btnRfid_Get->click();
  // Eight bytes are the characters "01234567", shown as their codes 30 to 37. That makes 16
  // digits, and the label halves them to 8.
  EXPECT_EQ(r->edtRfid->text(), "3031323334353637");
  EXPECT_EQ(r->lblRfidInputLength->text(), "8");
  const auto sleeps = clock->sleeps();
  // Other pauses may stand beside it; just one of exactly 1000 ms is required.
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 1000u), sleeps.end());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();

  // The second entry reads the other part of the tag: four bytes, E2 80 11 05, from its start.
  r->cbxRfid->setCurrentIndex(1);
  r->edtReadLength->setText("4");
  r->btnRfid_Get->click();
  EXPECT_EQ(r->edtRfid->text(), "E2801105");
  // The last number of each request is the length asked for, 8 and then 4. The refused 7 has left
  // no entry.
  EXPECT_EQ(Printer<std::vector<std::string>>([](PrinterFeatures& f) { return f.tagReads(); }),
            (std::vector<std::string>{"r,h,2,1,8", "r,h,0,2,4"}));
}

TEST_F(FeaturesTest, TagReplyShowsEachNonZeroByteAndAnEmptyReplyIsAReadError) {
  ASSERT_NE(StartOnDefault(), nullptr);
  TfraRfidTest* r = Rfid();
  r->edtReadLength->setText("4");
  // The length of 4 keeps the zero byte inside the reply. The frame drops that byte and shows the
  // other three as "ABC", an odd number of digits, so the count label stays blank.
  vp.withFeatures([](PrinterFeatures& f) { f.setTagReply(std::string("\x41\x42\x00\x43", 4)); });
  r->btnRfid_Get->click();
  EXPECT_EQ(r->edtRfid->text(), "ABC");
  EXPECT_EQ(r->lblRfidInputLength->text(), "") << "an odd count of hexadecimal digits is no byte count";
  // The label follows the edit's text without any read: six digits are 3 bytes.
  r->edtRfid->setText("ABCDEF");
  EXPECT_EQ(r->lblRfidInputLength->text(), "3");

  vp.withFeatures([](PrinterFeatures& f) { f.setTagReply(std::string()); });
  r->btnRfid_Get->click();
  EXPECT_EQ(r->edtRfid->text(), "");
  EXPECT_EQ(InfoTexts(), QStringList{gTxt_Err_ReadData});
}

TEST_F(FeaturesTest, ItemReadsFillTheirEditAndASilentItemIsAReadError) {
  ASSERT_NE(StartOnDefault(), nullptr);
  TfraRfidTest* r = Rfid();
  // Three different values, so a button that filled another item's edit would show up.
  vp.withFeatures([](PrinterFeatures& f) {
    f.setRfidValue("rfid_read_power", "19");
    f.setRfidValue("rfid_write_power", "21");
    f.setRfidValue("rfid_pos_offset", "140");
  });
  r->btnReadPower_Get->click();
  r->btnWritePower_Get->click();
  r->btnPosOffset_Get->click();
  EXPECT_EQ(r->edtReadPower->text(), "19");
  EXPECT_EQ(r->edtWritePower->text(), "21");
  EXPECT_EQ(r->edtPosOffset->text(), "140");
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();

  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  // Just this one item goes unanswered. Its edit still holds 140 from the read before, which makes
  // the empty edit below proof that the old value was removed.
  silent.onlyName = "rfid_pos_offset";
  vp.setFault(silent);
  r->btnPosOffset_Get->click();
  EXPECT_EQ(r->edtPosOffset->text(), "") << "the edit is emptied before the read";
  EXPECT_EQ(InfoTexts(), QStringList{gTxt_Err_ReadData});
}

TEST_F(FeaturesTest, CalibrateShowsSuccessOnlyWhenTheCommandWasWritten) {
  ASSERT_NE(StartOnDefault(), nullptr);
  TfraRfidTest* r = Rfid();
  r->btnCalibrate->click();
  // The count rises on the printer's thread, after the click has returned, so it is polled.
  EXPECT_TRUE(
      WaitFor([&] { return Printer<int>([](PrinterFeatures& f) { return f.calibrations(); }) == 1; }));
  EXPECT_EQ(InfoTexts(), QStringList{SetSuccess()});
  boxes.clear();
  LoseTheLink();
  r->btnCalibrate->click();
  EXPECT_FALSE(InfoTexts().contains(SetSuccess())) << BoxesText().toStdString();
  // The count is still 1: the second click reached no printer.
  EXPECT_EQ(Printer<int>([](PrinterFeatures& f) { return f.calibrations(); }), 1);
}

TEST_F(FeaturesTest, RfidCaptionsComeFromTheLanguage) {
  ASSERT_NE(StartOnDefault(), nullptr);
  TfraRfidTest* r = Rfid();
  EXPECT_EQ(r->parentWidget(), window->ParamShell()->TestWidgets().tabRfidTest);
  EXPECT_EQ(r->edtReadLength->text(), "12");
  EXPECT_EQ(r->cbxRfid->count(), 2);
  EXPECT_EQ(r->cbxRfid->itemText(0), LangText("Lang_All_00210216_12"));
  EXPECT_EQ(r->cbxRfid->currentIndex(), 0);
  EXPECT_EQ(r->btnCalibrate->text(), LangText("Lang_All_00210216_18"));
  EXPECT_EQ(r->lblReadPower->text(), LangText("FrameRfidTest_lblReadPower"));
  // The comparison above would also hold if both texts were empty, so the caption must have
  // content too.
  EXPECT_FALSE(r->lblReadPower->text().isEmpty());
}

// ---- The printer clock ----

class ClockTest : public FeaturesTest {
 protected:
  // The zone is the test's own; the C library and Qt read it again at the next conversion.
  void Zone(const char* tz) {
    // The variable lives as long as this object, and tzset makes the C library take it over at
    // once.
    zone = std::make_unique<ScopedEnv>("TZ", tz);
    ::tzset();
  }
  // The base class finishes while the test's zone still holds. Then the variable goes back to its
  // former value, and tzset runs after that, so that the next test does not convert with this
  // zone.
  void TearDown() override {
    FeaturesTest::TearDown();
    zone.reset();
    ::tzset();
  }
  // Expects exactly six values, in the order year, month, date, hour, minute, second; Shown
  // returns the fields in the same order.
  static void Fill(Tfrm_RTC& d, const QStringList& values) {
    const QList<QLineEdit*> edits{d.txtYear, d.txtMonth, d.txtDate, d.txtHour, d.txtMinute, d.txtSecond};
    for (int i = 0; i < 6; ++i) edits[i]->setText(values[i]);
  }
  static QStringList Shown(const Tfrm_RTC& d) {
    return {d.txtYear->text(), d.txtMonth->text(),  d.txtDate->text(),
            d.txtHour->text(), d.txtMinute->text(), d.txtSecond->text()};
  }
  // Takes the printer as an argument, because the first-generation test talks to one of its own.
  static std::vector<std::string> ClockWrites(const vprinter::VirtualPrinter& p) {
    std::vector<std::string> out;
    for (const Command& c : p.commands())
      if (c.kind == Command::Kind::SetVal) out.push_back(c.name + "=" + c.value);
    return out;
  }
  std::unique_ptr<ScopedEnv> zone;
};

TEST_F(ClockTest, FirstGenerationShowsTheStampEightHoursLaterWhateverThePcZone) {
  // A zone well away from UTC+8, so a conversion that used the PC's zone would give another hour.
  Zone("America/New_York");
  vprinter::VirtualPrinter g1(*vprinter::findProfile("tQ1V"));
  const QString descriptor = QString("NET,127.0.0.1,%1").arg(g1.listenTcp(0));
  ASSERT_NE(StartOn("tQ1V", descriptor), nullptr);
  ASSERT_EQ(gCmdGeneration, 1);
  // Stamp 0 is midnight UTC on 1 January 1970; eight hours later gives the "8" expected in the
  // hour field, without a leading zero.
  g1.withFeatures([](PrinterFeatures& f) { f.setClockValue("timestamp", "0"); });
  Tfrm_RTC d;
  d.btnGet->click();
  EXPECT_EQ(Shown(d), (QStringList{"1970", "1", "1", "8", "0", "0"}));
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();

  g1.clearRecord();
  Fill(d, {"2024", "05", "01", "10", "00", "00"});
  d.btnSetup->click();
  // 2024-05-01 10:00:00 at UTC+8 is 02:00:00 UTC.
  ASSERT_TRUE(Received(g1, "timestamp=1714528800"));
  ASSERT_TRUE(WaitFor([&] { return !g1.actions().empty(); }));
  EXPECT_EQ(g1.actions().front().name, "reset_printer");
  // Exactly one box, holding both messages with a line break between them.
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes().front().text, gTxt_msgSSC + "\r\n" + gTxt_msgSRP);

  g1.clearRecord();
  // The way back from the first read: the same six values must give stamp 0, the lowest one, and
  // it must still be sent.
  Fill(d, {"1970", "1", "1", "8", "0", "0"});
  d.btnSetup->click();
  ASSERT_TRUE(Received(g1, "timestamp=0"));
}

TEST_F(ClockTest, SecondGenerationSendsUtcAndTheBiasInOrderWithTheFeature) {
  // Shanghai is 8 hours ahead of UTC all year. The bias counts minutes from local time to UTC,
  // hence -480, and 10:00 goes out as hour 2.
  Zone("Asia/Shanghai");
  ASSERT_NE(StartOnDefault(), nullptr);
  ASSERT_EQ(gCmdGeneration, 2);
  QString list;
  // Without this feature the set would take its other branch and the expectations below would test
  // the wrong one.
  ASSERT_TRUE(IsFtnSupported(FTNNo_Rtc_SetIsY, list));
  Tfrm_RTC d;
  vp.clearRecord();
  Fill(d, {"2024", "5", "1", "10", "0", "0"});
  d.btnSetup->click();
  ASSERT_TRUE(Received(vp, "time_zone=-480"));
  // The whole list is compared, so the order counts: year first, zone last.
  EXPECT_EQ(ClockWrites(vp), (std::vector<std::string>{"year=2024", "month=5", "date=1", "hour=2", "minute=0",
                                                       "second=0", "time_zone=-480"}));
  EXPECT_TRUE(boxes.boxes().isEmpty()) << "no success message: " << BoxesText().toStdString();

  // A model without the feature takes the time as typed and the zone 0.
  gCurrentFtnModel = QString("VK306R");
  vp.clearRecord();
  d.btnSetup->click();
  ASSERT_TRUE(Received(vp, "time_zone=0"));
  EXPECT_EQ(ClockWrites(vp), (std::vector<std::string>{"year=2024", "month=5", "date=1", "hour=10",
                                                       "minute=0", "second=0", "time_zone=0"}));
}

// A zone with summer time: the bias is the one in effect at the date being set.
TEST_F(ClockTest, SecondGenerationUsesTheOffsetInEffectAtTheDate) {
  Zone("Europe/Berlin");
  ASSERT_NE(StartOnDefault(), nullptr);
  Tfrm_RTC d;
  // Berlin is 2 hours ahead in July, so 12:30 becomes 10:30 with -120. In January it is 1 hour
  // ahead: 12:30 becomes 11:30, and 00:30 on 1 January becomes 23:30 of the day before, both with
  // -60.
  const struct {
    QStringList typed;
    const char* hour;
    const char* bias;
  } cases[] = {{{"2024", "7", "1", "12", "30", "15"}, "hour=10", "time_zone=-120"},
               {{"2024", "1", "15", "12", "30", "15"}, "hour=11", "time_zone=-60"},
               {{"2024", "1", "1", "0", "30", "0"}, "hour=23", "time_zone=-60"}};
  for (const auto& c : cases) {
    vp.clearRecord();
    Fill(d, c.typed);
    d.btnSetup->click();
    // The bias is the last value sent, so once it has arrived the other six are in the record.
    ASSERT_TRUE(Received(vp, c.bias)) << c.typed.join(" ").toStdString();
    const auto writes = ClockWrites(vp);
    EXPECT_NE(std::find(writes.begin(), writes.end(), c.hour), writes.end())
        << c.typed.join(" ").toStdString();
  }
  // Midnight in January is still the old year in UTC.
  const auto writes = ClockWrites(vp);
  // The record was cleared for each case, so it holds the last one, and this check depends on that
  // case staying last. Its local 1 January 2024 goes out as 31 December 2023; index 2 is the date
  // in the sending order.
  EXPECT_EQ(writes.front(), "year=2023");
  EXPECT_EQ(writes[2], "date=31");
}

TEST_F(ClockTest, SecondGenerationReadFillsTheFieldsAndAnEmptyFieldIsAReadError) {
  ASSERT_NE(StartOnDefault(), nullptr);
  // The fields not set here show the printer's own values, 1 for the date and 0 for hour and
  // second. "07" keeps its zero, since replies are not turned into numbers.
  vp.withFeatures([](PrinterFeatures& f) {
    f.setClockValue("year", "2025");
    f.setClockValue("month", "12");
    f.setClockValue("minute", "07");
  });
  Tfrm_RTC d;
  d.btnGet->click();
  EXPECT_EQ(Shown(d), (QStringList{"2025", "12", "1", "0", "07", "0"})) << "each reply as received";
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();

  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  // One silent field in the middle shows that the read goes on past it and still ends with a
  // single box.
  silent.onlyName = "minute";
  vp.setFault(silent);
  d.btnGet->click();
  EXPECT_EQ(d.txtMinute->text(), "");
  EXPECT_EQ(d.txtSecond->text(), "0") << "the fields after it are still read";
  EXPECT_EQ(InfoTexts(), QStringList{gTxt_Err_ReadData});
}

TEST_F(ClockTest, AnInvalidDateIsRefusedBeforeAnythingIsSent) {
  ASSERT_NE(StartOnDefault(), nullptr);
  Tfrm_RTC d;
  vp.clearRecord();
  // A month above 12, 29 February outside a leap year, hour 24 and an empty month: each is refused
  // with the same message.
  for (const QStringList& typed :
       {QStringList{"2024", "13", "1", "0", "0", "0"}, QStringList{"2023", "2", "29", "0", "0", "0"},
        QStringList{"2024", "1", "1", "24", "0", "0"}, QStringList{"2024", "", "1", "0", "0", "0"}}) {
    boxes.clear();
    Fill(d, typed);
    d.btnSetup->click();
    EXPECT_EQ(InfoTexts(), QStringList{LangText("Lang_All_00210007_11")}) << typed.join(" ").toStdString();
  }
  // The record was not cleared inside the loop, so this covers all four dates.
  EXPECT_TRUE(ClockWrites(vp).empty());
}

TEST_F(ClockTest, PcTimeAndTheDialogOpenedFromThePage) {
  ASSERT_NE(StartOnDefault(), nullptr);
  Tfrm_RTC d;
  // The time for comparison is taken after the click. The seconds may have moved on by then, so
  // hour and second are checked only for their two digits.
  d.btnGetNowClick();
  const QDateTime now = QDateTime::currentDateTime();
  EXPECT_EQ(d.txtYear->text(), QString::number(now.date().year()));
  EXPECT_EQ(d.txtHour->text().size(), 2);
  EXPECT_EQ(d.txtSecond->text().size(), 2);

  bool ran = false;
  QString caption, closeText;
  // Has to be set up before the click below: the dialog is modal, and the click does not return
  // until something closes it. The callback notes the texts and then presses the close button.
  mwtest::WhenModalShown(
      [&](QDialog& dialog) {
        caption = dialog.windowTitle();
        closeText = dialog.findChild<QPushButton*>("btnClose")->text();
        dialog.findChild<QPushButton*>("btnClose")->click();
      },
      &ran);
  window->ParamShell()->TestWidgets().btnRTC->click();
  // Without this, a dialog that never opened would be noticed only by its empty texts.
  EXPECT_TRUE(ran);
  EXPECT_EQ(caption, ReadLangString(gLangFileName, gLangId, "FormRTC_Caption"));
  EXPECT_FALSE(caption.isEmpty());
  EXPECT_FALSE(closeText.isEmpty());
  EXPECT_TRUE(vp.commands().empty() || vp.commands().back().name != "year") << "opening reads nothing";
}

}  // namespace
}  // namespace ptest
