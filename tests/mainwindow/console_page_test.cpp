// The command console page against the virtual printer: what a send puts on the wire, the reply in
// the receive area, the bad hex text, the two encodings, the loop's count and its failure wait.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <ostream>

#include "MainWindowFixture.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "common/TabStops.h"
#include "common/TimerGate.h"
#include "mainwindow/ParamHostAdapter.h"
#include "mainwindow/console/ConsolePage.h"
#include "mainwindow/console/FormCommandTest.h"
#include "printer/PortOwner.h"

namespace mwtest {
namespace {

class ConsolePageTest : public MainWindowTest {
 protected:
  void StartWindow() {
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    page = form->Console();
    ASSERT_NE(page, nullptr);
    vp.clearRecord();
    boxes.clear();
    clock.clear();
  }

  // Types the page text into the first command page in text or hex mode.
  void SetPage(const QString& text, bool hex) {
    form->Console()->TestWidgets().tabCommandPages->setCurrentIndex(0);
    form->findChild<QRadioButton*>(hex ? "rb12" : "rb11")->setChecked(true);
    form->Console()->TestWidgets().firstEditor->setPlainText(text);
  }

  std::string ReceivedAfter(std::size_t bytes) {
    WaitFor([&] { return vp.received().size() >= bytes; }, 3000);
    return vp.received();
  }

  TfrmSetTool* form = nullptr;
  TConsolePage* page = nullptr;
};

TEST_F(ConsolePageTest, TabGoesThroughTheCommandPagesThenTheSendControlsThenTheFileLoad) {
  StartWindow();
  EXPECT_EQ(gem_test::TabStopsOf(page->TestWidgets().pnlCT).join(' ').toStdString(),
            "tabCommandPages edtlbl_FileLoadMethod cmbFileLoadMethod btnSend chkRecycle txtSleepTime Edit3 "
            "chkReconnectAfterDct chkSendAndRead txtReadLen btnReadData txtReadData btnClearCurTab "
            "btnClearAllTab btnLoadFile txtLoadFileName btnSOH btnSTX btnCR btnESC btnCountBy btnStandard "
            "btnAlternate btnAlternate2");
  // Inside a command page: its mode buttons, then its editor, which fits the page with its scroll bars.
  EXPECT_EQ(gem_test::TabStopsOf(page->TestWidgets().tabCommandPages->widget(0)).join(' ').toStdString(),
            "RE1 rb11 rb12");
  EXPECT_EQ(page->TestWidgets().tabCommandPages->geometry(), QRect(0, 0, 430, 380));
  EXPECT_EQ(page->TestWidgets().firstEditor->geometry(), QRect(4, 30, 418, 310));
}

TEST_F(ConsolePageTest, ASendWithReadPutsTheBytesOnTheWireAndTheReplyInTheReceiveArea) {
  StartWindow();
  // getval "dpi" as hex items, on two lines with blanks and commas mixed.
  const QByteArray frame = QByteArray("\x1b\x1c& V1 getval \"dpi\"\r\n");
  QString hex = QString::fromLatin1(frame.left(8).toHex(',')).replace(",", ",0x").prepend("0x");
  hex += "\n" + QString::fromLatin1(frame.mid(8).toHex(' ')) + " ";
  SetPage(hex, true);
  page->TestWidgets().chkSendAndRead->setChecked(true);
  page->TestWidgets().txtReadLen->setText("2");
  page->TestWidgets().btnSend->click();
  EXPECT_EQ(vp.received(), frame.toStdString());
  // hB8B answers 300: two bytes asked for, two shown.
  EXPECT_EQ(page->TestWidgets().txtReadData->toPlainText(), "33 30 ");
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(gPortOpenFlag.load(), 0) << "the send closes the port it opened";
  EXPECT_TRUE(page->TestWidgets().lblSendTip->isVisible());
  EXPECT_EQ(form->Console()->TestWidgets().timHintTip->interval(), 3000);

  // A read length beyond 256 is held to 256 at the send; a silent printer gives the read error.
  vp.clearRecord();
  page->TestWidgets().txtReadLen->setText("5000");
  vp.setFault(vprinter::Fault::Kind::Silence);
  page->TestWidgets().btnSend->click();
  ASSERT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Error).first().text, LangFileText("_Err_ReadData"));
  EXPECT_EQ(page->TestWidgets().txtReadData->toPlainText(), "33 30 ") << "nothing appended after silence";
}

TEST_F(ConsolePageTest, TheReadButtonAppendsTheReplyAndOneMoreBlank) {
  StartWindow();
  SetPage("getval", false);
  // The reply of an earlier command waits on the line; the read button fetches it.
  ASSERT_TRUE(OpenPortIfClosed());
  SdkPortWrite(QByteArray("\x1b\x1c& V1 getval \"mileage\"\r\n"));
  ASSERT_TRUE(vp.waitForCommands(1));
  page->TestWidgets().txtReadLen->setText("0");  // held to 1 at the point of use
  page->TestWidgets().btnReadData->click();
  EXPECT_EQ(page->TestWidgets().txtReadData->toPlainText().size(), 4)
      << page->TestWidgets().txtReadData->toPlainText().toStdString();
  EXPECT_TRUE(page->TestWidgets().txtReadData->toPlainText().endsWith("  "));
}

TEST_F(ConsolePageTest, ABadHexTextShowsCommandErrorSendsNothingAndClosesThePort) {
  StartWindow();
  for (const char* text : {"GG", "1B 4G", "0X1B"}) {
    SCOPED_TRACE(text);
    boxes.clear();
    SetPage(text, true);
    page->TestWidgets().btnSend->click();
    ASSERT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(Boxes(BoxKind::Error).first().text, "Command Error!");
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }
  SetPage("1B 40", true);
  page->TestWidgets().btnSend->click();
  EXPECT_EQ(ReceivedAfter(2), std::string("\x1b\x40"));
}

TEST_F(ConsolePageTest, TextModeSendsUtf8OrAnsiAsTheLoadMethodSays) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  StartWindow();
  SetPage(QStringLiteral("中"), false);
  QComboBox* method = form->Console()->TestWidgets().cmbFileLoadMethod;
  ASSERT_GE(method->count(), 2);
  struct Case {
    bool utf8;
    std::string bytes;
  };
  for (const Case& c : {Case{true, "\xE4\xB8\xAD"}, Case{false, "\xD6\xD0"}}) {
    vp.clearRecord();
    for (int i = 0; i < method->count(); ++i) {
      int found = 0;
      const QString value =
          gKotugiVar->FindNameByValue(method->itemText(i), form->FileLoadMethodList(), found);
      if ((value == gKotugiVar->GetLoadMethodUtf8Value()) == c.utf8) method->setCurrentIndex(i);
    }
    page->TestWidgets().btnSend->click();
    EXPECT_EQ(ReceivedAfter(c.bytes.size()), c.bytes) << (c.utf8 ? "UTF-8" : "ANSI");
  }
}

TEST_F(ConsolePageTest, TheTextHexSwitchConvertsThePage) {
  StartWindow();
  SetPage("AB", false);
  form->findChild<QRadioButton*>("rb12")->click();
  EXPECT_EQ(form->Console()->TestWidgets().firstEditor->toPlainText(), "41 42 ");
  form->findChild<QRadioButton*>("rb11")->click();
  EXPECT_EQ(form->Console()->TestWidgets().firstEditor->toPlainText(), "AB\n")
      << "every line ends with CR LF";
}

// Where a user clicks a radio button: on its round indicator, at the left.
QPoint OnIndicator(const QRadioButton* b) {
  return QPoint(6, b->height() / 2);
}

// A click on the mode a page is already in is no switch: the page text and the bytes sent stay.
TEST_F(ConsolePageTest, AClickOnTheModeAlreadyChosenLeavesTheCommandAsItIs) {
  StartWindow();
  form->show();
  form->TBClick(form->btnT_CT);
  form->Console()->TestWidgets().tabCommandPages->setCurrentIndex(0);
  struct Case {
    const char* name;
    QList<QRadioButton*> clicks;
    QString shown;
    std::string sent;
  };
  QRadioButton* text = form->Console()->TestWidgets().firstTextMode;
  QRadioButton* hex = form->Console()->TestWidgets().firstHexMode;
  for (const Case& c :
       {Case{"hex twice", {hex, hex}, "41 42 ", "AB"}, Case{"text while in text", {text}, "AB", "AB"},
        Case{"hex, then text twice", {hex, text, text}, "AB\n", "AB\r\n"},
        Case{"hex, text, hex, hex", {hex, text, hex, hex}, "41 42 0D 0A ", "AB\r\n"}}) {
    SCOPED_TRACE(c.name);
    text->setChecked(true);
    form->Console()->TestWidgets().firstEditor->setPlainText("AB");
    for (QRadioButton* b : c.clicks) QTest::mouseClick(b, Qt::LeftButton, {}, OnIndicator(b));
    EXPECT_EQ(form->Console()->TestWidgets().firstEditor->toPlainText(), c.shown);
    vp.clearRecord();
    page->TestWidgets().btnSend->click();
    EXPECT_EQ(ReceivedAfter(c.sent.size()), c.sent);
  }

  // The stand-alone dialog, in hex mode at start, with its one pair for all pages.
  T_frmCommandTest dialog;
  dialog.show();
  struct DialogCase {
    const char* name;
    QList<QRadioButton*> clicks;
    QString shown;
    std::string sent;
  };
  for (const DialogCase& c :
       {DialogCase{"hex while in hex", {dialog.rdoHex}, "41 42", "AB"},
        DialogCase{"text twice", {dialog.rdoChar, dialog.rdoChar}, "AB", "AB"},
        DialogCase{"text, hex, hex", {dialog.rdoChar, dialog.rdoHex, dialog.rdoHex}, "41 42 ", "AB"}}) {
    SCOPED_TRACE(c.name);
    dialog.rdoHex->setChecked(true);
    dialog.editors[0]->setPlainText("41 42");
    for (QRadioButton* b : c.clicks) QTest::mouseClick(b, Qt::LeftButton, {}, OnIndicator(b));
    EXPECT_EQ(dialog.editors[0]->toPlainText(), c.shown);
    vp.clearRecord();
    dialog.btnSend->click();
    EXPECT_EQ(ReceivedAfter(c.sent.size()), c.sent);
  }
}

// A file saved as UTF-8 with its byte-order mark loads without the mark, so the mark never goes
// out; the text after it is UTF-8 whichever encoding the console sends in.
TEST_F(ConsolePageTest, AByteOrderMarkOfALoadedFileIsNotSent) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  StartWindow();
  QComboBox* method = form->Console()->TestWidgets().cmbFileLoadMethod;
  const auto chooseUtf8 = [&](bool utf8) {
    for (int i = 0; i < method->count(); ++i) {
      int found = 0;
      const QString value =
          gKotugiVar->FindNameByValue(method->itemText(i), form->FileLoadMethodList(), found);
      if ((value == gKotugiVar->GetLoadMethodUtf8Value()) == utf8) method->setCurrentIndex(i);
    }
  };
  struct Case {
    const char* name;
    QByteArray file;
    bool utf8;
    std::string sent;
  };
  for (const Case& c :
       {Case{"mark, UTF-8",
             "\xEF\xBB\xBF"
             "AB",
             true, "AB"},
        Case{"mark, ANSI", "\xEF\xBB\xBF\xE4\xB8\xAD", false, "\xD6\xD0"},
        Case{"the same bytes inside the text, UTF-8", "AB\xEF\xBB\xBF", true, "AB\xEF\xBB\xBF"},
        Case{"no mark, ANSI", "\xD6\xD0", false, "\xD6\xD0"}}) {
    SCOPED_TRACE(c.name);
    const QString path = temp.filePath("command.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.file);
    file.close();
    SetPage(QString(), false);
    chooseUtf8(c.utf8);
    boxes.queueAnswer(BoxAnswer{BoxOk, path});
    QTest::mouseClick(page->TestWidgets().btnLoadFile, Qt::LeftButton);
    vp.clearRecord();
    page->TestWidgets().btnSend->click();
    EXPECT_EQ(ReceivedAfter(c.sent.size()), c.sent);
  }
}

// Replies go to the end of the receive area, in the dialog as on the page, wherever the cursor is.
TEST_F(ConsolePageTest, TheDialogAppendsRepliesAtTheEndWhereverTheCursorIs) {
  StartWindow();
  T_frmCommandTest dialog;
  dialog.show();
  dialog.editors[0]->setPlainText(
      QString::fromLatin1(QByteArray("\x1b\x1c& V1 getval \"dpi\"\r\n").toHex(' ')));
  dialog.chkSendAndRead->setChecked(true);
  dialog.txtReadLen->setText("3");
  dialog.txtReadData->setPlainText("XY");
  QTextCursor start = dialog.txtReadData->textCursor();
  start.movePosition(QTextCursor::Start);
  dialog.txtReadData->setTextCursor(start);
  dialog.btnSend->click();
  EXPECT_EQ(dialog.txtReadData->toPlainText(), "XY33 30 30 ") << "hB8B answers 300";
  dialog.txtReadData->setTextCursor(start);
  vp.clearRecord();
  dialog.btnSend->click();
  EXPECT_EQ(dialog.txtReadData->toPlainText(), "XY33 30 30 33 30 30 ");
}

TEST_F(ConsolePageTest, TheDialogsDataTypeGroupIsCaptioned) {
  StartWindow();
  T_frmCommandTest dialog;
  ASSERT_NE(dialog.gpbDataType, nullptr);
  EXPECT_EQ(dialog.gpbDataType->title(), LangFileText("FormCommandTest_gpbDataType"));
  EXPECT_FALSE(dialog.gpbDataType->title().isEmpty());
  // The caption sits above the two buttons, none of them over it.
  EXPECT_GT(dialog.rdoChar->y(), dialog.gpbDataType->fontMetrics().height());
  EXPECT_GE(dialog.btnSend->y(), dialog.gpbDataType->geometry().bottom());
}

// A language switch while a loop runs keeps the stop caption, now in the new language.
TEST_F(ConsolePageTest, ALanguageSwitchDuringALoopKeepsTheRunningCaption) {
  StartWindow();
  SetPage("AB", false);
  page->TestWidgets().chkRecycle->click();
  page->TestWidgets().txtSleepTime->setText("60000");
  page->TestWidgets().btnSend->click();
  ASSERT_TRUE(page->LoopRunning());
  ASSERT_TRUE(PrinterBusy()) << "the loop holds the printer";
  // Chosen on the system page as a user does: a key press in the language list.
  form->btnT_System->click();
  const int target = form->LangIdList().indexOf("1049");
  ASSERT_GT(target, 0);
  {
    const QSignalBlocker block(form->cbbLanguageList);
    form->cbbLanguageList->setCurrentIndex(target - 1);
  }
  form->cbbLanguageList->setFocus();
  QTest::keyClick(form->cbbLanguageList, Qt::Key_Down);
  ASSERT_EQ(gLangId, "1049");
  EXPECT_EQ(page->TestWidgets().btnSend->text(), LangFileText("FormCommandTest_btnSend2"));
  EXPECT_NE(LangFileText("FormCommandTest_btnSend2"), LangFileText("FormCommandTest_btnSend1"));
  page->TestWidgets().btnSend->click();
  EXPECT_FALSE(page->LoopRunning());
  EXPECT_FALSE(PrinterBusy());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_EQ(page->TestWidgets().btnSend->text(), LangFileText("FormCommandTest_btnSend1"));
}

// The set the files page reads from the printer fills the byte fields and the text fields alike;
// a set name the table does not know leaves both as the last known set made them.
TEST_F(ConsolePageTest, TheDplCodeSetFillsTheBytesAndTheTexts) {
  StartWindow();
  std::unique_ptr<TParamHost> host = MakeParamHost(*form);
  struct Case {
    const char* set;
    uint8_t soh, stx, cr;
    QString sohText, stxText, crText, escText, countByText;
  };
  const QString esc(QChar(0x1B));
  for (const Case& c :
       {Case{"alternate", 0x5E, 0x7E, 0x0D, "^", "~", "\r", esc, "@"},
        Case{"standard", 0x01, 0x02, 0x0D, QString(QChar(1)), QString(QChar(2)), "\r", esc, "^"},
        Case{"alternate-2", 0x5E, 0x7E, 0x7C, "^", "~", "|", esc, "@"},
        Case{"alternate2", 0x5E, 0x7E, 0x7C, "^", "~", "|", esc, "@"},
        Case{"Standard", 0x5E, 0x7E, 0x7C, "^", "~", "|", esc, "@"}}) {
    SCOPED_TRACE(c.set);
    host->SetDplCodeSet(QString::fromLatin1(c.set));
    EXPECT_EQ(form->DplCodeSet(), c.set);
    EXPECT_EQ(form->DplSohByte(), c.soh);
    EXPECT_EQ(form->DplStxByte(), c.stx);
    EXPECT_EQ(form->DplCrByte(), c.cr);
    EXPECT_EQ(form->DplSohText(), c.sohText);
    EXPECT_EQ(form->DplStxText(), c.stxText);
    EXPECT_EQ(form->DplCrText(), c.crText);
    EXPECT_EQ(form->DplEscText(), c.escText);
    EXPECT_EQ(form->DplCountByText(), c.countByText);
  }
}

TEST_F(ConsolePageTest, LeavingTheIntervalEditHoldsItAndTheReadLength) {
  StartWindow();
  struct Case {
    const char* sleep;
    const char* readLen;
    const char* sleepAfter;
    const char* readLenAfter;
  };
  for (const Case& c :
       {Case{"50", "300", "100", "256"}, Case{"", "0", "100", "1"}, Case{"100", "256", "100", "256"},
        Case{"99", "1", "100", "1"}, Case{"2000", "257", "2000", "256"}}) {
    page->TestWidgets().txtSleepTime->setText(c.sleep);
    page->TestWidgets().txtReadLen->setText(c.readLen);
    page->txtSleepTimeExit();
    EXPECT_EQ(page->TestWidgets().txtSleepTime->text(), c.sleepAfter) << c.sleep;
    EXPECT_EQ(page->TestWidgets().txtReadLen->text(), c.readLenAfter) << c.readLen;
  }
}

TEST_F(ConsolePageTest, TheLoopStopsAtTheCountOfEdit3) {
  StartWindow();
  SetPage("AB", false);
  page->TestWidgets().chkRecycle->click();
  EXPECT_TRUE(page->TestWidgets().txtSleepTime->isEnabled());
  page->TestWidgets().txtSleepTime->setText("100");
  page->TestWidgets().loopLimit->setText("3");
  page->TestWidgets().btnSend->click();
  EXPECT_TRUE(page->LoopRunning());
  EXPECT_EQ(page->TestWidgets().btnSend->text(), gTxt_FormCommandTest_btnSend2);
  EXPECT_FALSE(page->TestWidgets().txtSleepTime->isEnabled());
  EXPECT_EQ(form->Console()->TestWidgets().timSend->interval(), 100);
  ASSERT_TRUE(WaitFor([&] { return !page->LoopRunning(); }, 5000));
  EXPECT_EQ(ReceivedAfter(6), "ABABAB");
  EXPECT_EQ(page->SentCount(), 3);
  EXPECT_EQ(page->TestWidgets().btnSend->text(), gTxt_FormCommandTest_btnSend1);
  EXPECT_EQ(page->TestWidgets().chkRecycle->text(), LangFileText("FormCommandTest_chkRecycle") + "  3" +
                                                        LangFileText("FormCommandTest_lblRecycleTimes"));
  EXPECT_EQ(gPortOpenFlag.load(), 0) << "the loop's end closes the port";
  // The loop state is a flag: a send caption equal to the loop caption cannot trap the next send.
  page->TestWidgets().btnSend->setText(gTxt_FormCommandTest_btnSend2);
  page->TestWidgets().chkRecycle->setChecked(false);
  vp.clearRecord();
  page->TestWidgets().btnSend->click();
  EXPECT_EQ(ReceivedAfter(2), "AB");
}

TEST_F(ConsolePageTest, ADroppedLineCountsFailedReopensAndAStopDuringTheWaitEndsTheLoopAtOnce) {
  StartWindow();
  auto other = std::make_unique<vprinter::VirtualPrinter>();
  gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(other->listenTcp(0));
  SetPortOpenFlagForTest(0);
  std::optional<TimerGate> gate;
  gate.emplace(QStringList{"timSendResume"});
  auto* resume = form->findChild<QTimer*>("timSendResume");
  ASSERT_NE(resume, nullptr);
  SetPage("AB", false);
  page->TestWidgets().chkRecycle->click();
  page->TestWidgets().txtSleepTime->setText("100");
  page->TestWidgets().chkReconnectAfterDct->setChecked(true);
  page->TestWidgets().btnSend->click();
  ASSERT_TRUE(WaitFor([&] { return page->SentCount() >= 1; }));
  other.reset();  // the printer is gone: writes fail and so do the re-opens

  for (int fails = 1; fails <= 2; ++fails) {
    ASSERT_TRUE(WaitFor([&] { return resume->isActive(); })) << "a failed write starts the failure wait";
    EXPECT_EQ(resume->interval(), TConsolePage::kFailureWaitMs);
    EXPECT_FALSE(form->Console()->TestWidgets().timSend->isActive()) << "no send during the wait";
    // The window answers meanwhile: a queued call runs while the wait is armed.
    bool answered = false;
    QTimer::singleShot(0, form, [&] { answered = true; });
    EXPECT_TRUE(WaitFor([&] { return answered; }, 1000));
    gate->release(resume);
    ASSERT_TRUE(WaitFor([&] { return page->ReconnectFails() == fails; }));
    EXPECT_EQ(page->TestWidgets().lblRecycleTimes->text(),
              QString::number(fails) + gTxt_FormCommandTest_lblRecycleTimes);
    EXPECT_TRUE(page->LoopRunning()) << "the loop keeps running after a failed re-open";
    gate.emplace(QStringList{"timSendResume"});
  }
  ASSERT_TRUE(WaitFor([&] { return resume->isActive(); }));
  QElapsedTimer stop;
  stop.start();
  page->TestWidgets().btnSend->click();
  EXPECT_FALSE(page->LoopRunning());
  EXPECT_FALSE(resume->isActive());
  EXPECT_FALSE(form->Console()->TestWidgets().timSend->isActive());
  EXPECT_LT(stop.elapsed(), 1000);
  EXPECT_EQ(page->TestWidgets().btnSend->text(), gTxt_FormCommandTest_btnSend1);
}

TEST_F(ConsolePageTest, TheStandAloneDialogSharesTheParserAndStopsItsLoopWhenClosed) {
  StartWindow();
  T_frmCommandTest dialog;
  EXPECT_TRUE(dialog.rdoHex->isChecked()) << "hex at start";
  EXPECT_EQ(dialog.windowTitle(), LangFileText("FormCommandTest_Caption"));
  dialog.show();
  dialog.editors[0]->setPlainText("0x01,0x02\n0x03");
  dialog.btnSend->click();
  EXPECT_EQ(ReceivedAfter(3), std::string("\x01\x02\x03"));
  dialog.editors[0]->setPlainText("GG");
  dialog.btnSend->click();
  ASSERT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Error).first().text, "Command Error!");
  EXPECT_EQ(ReceivedAfter(3), std::string("\x01\x02\x03")) << "nothing of a bad text is sent";

  dialog.editors[0]->setPlainText("41 42 ");
  dialog.chkRecycle->setChecked(true);
  dialog.txtSleepTime->setText("50");
  dialog.btnSend->click();
  EXPECT_TRUE(dialog.LoopRunning());
  ASSERT_TRUE(WaitFor([&] { return vp.received().size() >= 7; }));
  dialog.close();
  EXPECT_FALSE(dialog.LoopRunning());
  EXPECT_FALSE(dialog.timSend->isActive());
  EXPECT_EQ(dialog.btnSend->text(), gTxt_FormCommandTest_btnSend1);
}

// A single send the printer does not take (its link broke while the port was open) is no sent
// one. The page says so with "_Err_WriteData", shows no sent tip and reads no reply; a written send
// shows the tip and reads its reply. The stand-alone dialog keeps its own way: the tip only after
// a written send, and its read after the write whatever came of it.
struct SendOutcome {
  const char* name;
  bool dialog;
  bool fails;
};

void PrintTo(const SendOutcome& c, std::ostream* os) {
  *os << c.name;
}

class ConsoleSendOutcome : public ConsolePageTest, public ::testing::WithParamInterface<SendOutcome> {};

TEST_P(ConsoleSendOutcome, TheSentTipOnlyAfterAWrittenSend) {
  const SendOutcome& c = GetParam();
  StartWindow();
  const QString frame = QString::fromLatin1(QByteArray("\x1b\x1c& V1 getval \"dpi\"\r\n").toHex(' '));
  if (c.fails) {
    ASSERT_TRUE(OpenPortIfClosed());
    ASSERT_TRUE(vp.waitForConnections(vp.connections().size()));
    vp.setFault(vprinter::Fault(vprinter::Fault::Kind::RefuseWrite));
  }
  bool tip = false;
  bool tipTimer = false;
  QString received;
  std::unique_ptr<T_frmCommandTest> dialog;
  if (c.dialog) {
    dialog = std::make_unique<T_frmCommandTest>();
    dialog->show();
    dialog->editors[0]->setPlainText(frame);
    dialog->chkSendAndRead->setChecked(true);
    dialog->txtReadLen->setText("3");
    dialog->btnSend->click();
    tip = dialog->lblSendTip->isVisible();
    tipTimer = dialog->timHintTip->isActive();
    received = dialog->txtReadData->toPlainText();
  } else {
    SetPage(frame, true);
    page->TestWidgets().chkSendAndRead->setChecked(true);
    page->TestWidgets().txtReadLen->setText("3");
    page->TestWidgets().btnSend->click();
    tip = page->TestWidgets().lblSendTip->isVisible();
    tipTimer = page->TestWidgets().timHintTip->isActive();
    received = page->TestWidgets().txtReadData->toPlainText();
  }
  EXPECT_EQ(tip, !c.fails);
  EXPECT_EQ(tipTimer, !c.fails);
  EXPECT_EQ(received, c.fails ? "" : "33 30 30 ") << "hB8B answers 300";
  QStringList errors;
  for (const BoxRequest& b : Boxes(BoxKind::Error)) errors << b.text;
  const QString failure = c.dialog ? LangFileText("_Err_ReadData") : LangFileText("_Err_WriteData");
  EXPECT_EQ(errors, c.fails ? QStringList{failure} : QStringList{}) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes().size(), errors.size()) << BoxesText().toStdString();
  ClosePortQuiet();
}

INSTANTIATE_TEST_SUITE_P(Sends, ConsoleSendOutcome,
                         ::testing::Values(SendOutcome{"PageWritten", false, false},
                                           SendOutcome{"PageNotTaken", false, true},
                                           SendOutcome{"DialogWritten", true, false},
                                           SendOutcome{"DialogNotTaken", true, true}),
                         [](const ::testing::TestParamInfo<SendOutcome>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace mwtest
