// The message, notice, delay and byte services of the global state.
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "GlobalStateFixture.h"
#include "app/LangSeam.h"
#include "app/ui/mdlFormWaiting.h"
#include "platform/Clock.h"
#include "support/RecordingClock.h"

namespace {

// The base SetUp runs first, then the global state is created. The captions are set to fixed
// texts, so the expected titles do not depend on the language loaded by the constructor.
class GlobalVarServices : public GlobalStateTest {
 protected:
  void SetUp() override {
    GlobalStateTest::SetUp();
    CreateGlobalVar(0, 0);
    boxes.clear();  // whatever Option.ini made the constructor say
    gGlobalVar->ErrorCaption = "Error!";
    gGlobalVar->InfoCaption = "Message";
    gGlobalVar->WarnCaption = "Warning";
  }
};

TEST_F(GlobalVarServices, BoxesCarryTheirCaptionsAndButtons) {
  gGlobalVar->ShowError("port closed");
  gGlobalVar->ShowInfo("done");
  const QList<BoxRequest> shown = boxes.boxes();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].kind, BoxKind::Error);
  EXPECT_EQ(shown[0].title, "Error!");
  EXPECT_EQ(shown[0].text, "port closed");
  EXPECT_EQ(shown[0].buttons, BoxOk);
  EXPECT_EQ(shown[1].kind, BoxKind::Info);
  EXPECT_EQ(shown[1].title, "Message");
  EXPECT_EQ(shown[1].text, "done");
}

// ShowTestError overwrites ErrorCaption and does not put it back, so the ordinary error box that
// follows carries the same title.
TEST_F(GlobalVarServices, TestErrorCaptionStaysForLaterErrorBoxes) {
  gGlobalVar->ShowTestError("a");
  gGlobalVar->ShowError("b");
  const QList<BoxRequest> shown = boxes.boxes();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].title, "测试对话框");
  EXPECT_EQ(shown[1].title, "测试对话框");
  EXPECT_EQ(gGlobalVar->ErrorCaption, "测试对话框");
}

TEST_F(GlobalVarServices, AskOkCancelIsTrueOnlyOnOk) {
  // One answer serves one box. The second question finds the queue empty and gets its default
  // button, and the third is answered with no button at all; anything but OK counts as a refusal.
  boxes.queueAnswer({BoxOk, {}});
  EXPECT_TRUE(gGlobalVar->AskOkCancel("Write?"));
  EXPECT_FALSE(gGlobalVar->AskOkCancel("Write?"));  // the default button: Cancel
  boxes.queueAnswer({BoxNone, {}});                 // closed without a button
  EXPECT_FALSE(gGlobalVar->AskOkCancel("Write?"));
  const BoxRequest asked = boxes.boxes().at(0);
  EXPECT_EQ(asked.kind, BoxKind::Question);
  EXPECT_EQ(asked.title, "Warning");
  EXPECT_EQ(asked.buttons, BoxOk | BoxCancel);
  EXPECT_EQ(asked.defaultButton, BoxCancel);
  EXPECT_TRUE(asked.onTop);
}

TEST_F(GlobalVarServices, CustomMessageBoxModesAndSizes) {
  gGlobalVar->ShowMsgForm("plain");
  gGlobalVar->ShowMsgFormSized("sized", 113, 396);
  boxes.queueAnswer({BoxOk, {}});
  EXPECT_TRUE(gGlobalVar->AskMsgForm("load defaults?", 390, 396));
  boxes.queueAnswer({BoxCancel, {}});
  EXPECT_FALSE(gGlobalVar->AskMsgForm("load defaults?", 390, 396));
  const QList<BoxRequest> shown = boxes.boxes();
  ASSERT_EQ(shown.size(), 4);
  for (const BoxRequest& b : shown) EXPECT_EQ(b.kind, BoxKind::FormMsg);
  // Each call has its own mode: 1 for the plain message, 0 for the sized one, and 3 for the
  // question that offers Cancel.
  EXPECT_EQ(shown[0].mode, 1);
  EXPECT_EQ(shown[0].text, "plain");
  EXPECT_EQ(shown[1].mode, 0);
  EXPECT_EQ(shown[1].height, 113);
  EXPECT_EQ(shown[1].width, 396);
  EXPECT_EQ(shown[2].mode, 3);
  EXPECT_EQ(shown[2].height, 390);
}

// The sizes given to form and panel, and the position expected for a notice 430 pixels wide.
struct NoticeCase {
  int formWidth, formHeight, panelHeight;
  int left, top;
};

TEST_F(GlobalVarServices, NoticePanelIsCentredFiftyPixelsHighRoundingTowardZero) {
  // The halving comes before the 50 is taken off, and each division drops its fraction by itself.
  // In the first row 559 / 2 = 279, minus 50 is 229. In the last row (301 - 430) / 2 = -129 / 2 =
  // -64, and 59 / 2 - 50 = -21.
  const NoticeCase cases[] = {
      {800, 600, 41, 185, 229},  // (600 - 41) / 2 - 50, (800 - 430) / 2
      {801, 601, 40, 185, 230},  // halves dropped
      {301, 100, 41, -64, -21},  // negative: toward zero, not down
  };
  for (const NoticeCase& c : cases) {
    QWidget form;
    form.resize(c.formWidth, c.formHeight);
    // The panel is a child of the form and is deleted with it at the end of each round.
    auto* panel = new QLabel(&form);
    // The width of 120 must give way to the 430 passed in, while the panel keeps its own height,
    // which enters the calculation.
    panel->resize(120, c.panelHeight);
    panel->hide();
    gGlobalVar->ShowNotice(&form, panel, 430, "Please wait");
    EXPECT_EQ(panel->width(), 430);
    EXPECT_EQ(panel->text(), "Please wait");
    // The form itself is never shown, so isVisible would be false in any case; isHidden tells
    // whether the panel has been hidden explicitly.
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->pos(), QPoint(c.left, c.top)) << c.formWidth << "x" << c.formHeight;
    EXPECT_EQ(gGlobalVar->NoticeForm, &form);
    gGlobalVar->HideNotice();
    EXPECT_TRUE(panel->isHidden());
  }
  // The panel went with its form: hiding again does nothing.
  EXPECT_NO_FATAL_FAILURE(gGlobalVar->HideNotice());
}

TEST_F(GlobalVarServices, BusyAndDefaultCursor) {
  QWidget form;
  auto* w = new QWidget(&form);
  // The parent gets a cursor of its own, so that the control's return to its default can be told
  // from a plain arrow.
  form.setCursor(Qt::CrossCursor);
  gGlobalVar->SetBusyCursor(w);
  EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
  gGlobalVar->SetDefaultCursor(w);
  EXPECT_EQ(w->cursor().shape(), Qt::CrossCursor);  // the control's own default: its parent's
}

TEST_F(GlobalVarServices, DelayPausesInFiftyMillisecondStepsUntilPastTheTime) {
  // Takes the place of the real clock and notes each sleep, so the pauses can be checked exactly.
  plat::RecordingClock clock;
  gGlobalVar->DelayMs(120);
  // After two steps 100 ms have gone by, which is not past 120; the third step reaches 150 and
  // ends the loop.
  EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{50, 50, 50}));
  clock.clear();
  gGlobalVar->DelayMs(100);  // 100 is not past 100: one more step
  EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{50, 50, 50}));
  clock.clear();
  gGlobalVar->DelayMs(0);
  // Zero elapsed is not past zero, so even an empty delay sleeps for one step.
  EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{50}));
}

TEST_F(GlobalVarServices, DelayOnTheUiThreadKeepsTheWindowResponsive) {
  // A real pause: the event loop goes on through its waits.
  bool ran = false;
  // A timer of 0 ms fires only when events are processed, and nothing but DelayMs does that in
  // this test.
  QTimer::singleShot(0, [&ran] { ran = true; });
  gGlobalVar->DelayMs(10);
  EXPECT_TRUE(ran);
}

TEST_F(GlobalVarServices, ByteTextsAndLists) {
  // The length is given because the second byte is zero and would end a C string.
  const QByteArray bytes("\x41\x00\xE9\x42\x0A", 5);
  // One character per byte, and the zero byte is kept as a character instead of ending the text.
  EXPECT_EQ(gGlobalVar->BytesToChars(bytes, 1, 3), QString(QChar(0)) + QChar(0xE9) + "B");
  // The number before the colon is the position in the whole array, not in the chosen range, so
  // the list starts at 2. Each entry, the first included, has a comma in front.
  EXPECT_EQ(gGlobalVar->BytesToIndexedDecList(bytes, 2, 3), ",2:233,3:66,4:10");
  EXPECT_EQ(gGlobalVar->BytesToIndexedHexList(bytes, 0, 3), ",0:41,1:00,2:E9");
  const uint8_t buffer[] = {0xFF, 0x0F, 0xA0};
  EXPECT_EQ(gGlobalVar->BufToIndexedHexList(buffer, 1, 2), ",1:0F,2:A0");
  EXPECT_EQ(gGlobalVar->BytesToChars(bytes, 3, 10), "B\n");  // a range past the end stops at the end
}

TEST_F(GlobalVarServices, AnsiHexDumpAndBufferFollowTheCodePage) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  // The blank stands before each byte, so the dump starts with one; the Chinese character takes
  // two bytes in code page 936.
  EXPECT_EQ(gGlobalVar->StrToHexDump("A中"), " 41 D6 D0");
  uint8_t buffer[5];
  // The filler shows where writing stops: three bytes are set and the last two keep 0xEE.
  std::fill(std::begin(buffer), std::end(buffer), 0xEE);
  gGlobalVar->StrToBuf("A中", buffer);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buffer), 5),
            QByteArray("\x41\xD6\xD0\xEE\xEE"));  // no terminator
}

TEST_F(GlobalVarServices, HexToIntReadsHexAndRaisesOnBadText) {
  EXPECT_EQ(gGlobalVar->HexToInt("1F"), 31);
  EXPECT_EQ(gGlobalVar->HexToInt("ff"), 255);
  // A bad digit raises here and is not counted as 0, and the same goes for an empty text.
  EXPECT_ANY_THROW(gGlobalVar->HexToInt("1G"));
  EXPECT_ANY_THROW(gGlobalVar->HexToInt(""));
}

TEST_F(GlobalVarServices, WaitingFormIsCreatedOnceOffScreenAndTakesANewLanguage) {
  gGlobalVar->CreateWaitingForm();
  TfrmWaiting* first = gGlobalVar->WaitingForm;
  ASSERT_NE(first, nullptr);
  // The form is made in advance, hidden and far above the screen.
  EXPECT_EQ(first->y(), -6000);
  EXPECT_FALSE(first->isVisible());
  gGlobalVar->CreateWaitingForm();
  // A second call must keep the form, since replacing it would leave earlier pointers to it
  // dangling or leak the first one.
  EXPECT_EQ(gGlobalVar->WaitingForm, first);

  SetLangTextSource(
      [](const QString& key) { return key == "Lang_Word_Waiting" ? QString("Bitte warten") : QString(); });
  // The text is changed on the existing form, which is why the old pointer can be used for the
  // check.
  gGlobalVar->RelocalizeWaitingForm();
  // The label already holds its text, so the source can be cleared before the comparison.
  SetLangTextSource({});
  EXPECT_EQ(first->pnlA->text(), "Bitte warten");
}

}  // namespace
