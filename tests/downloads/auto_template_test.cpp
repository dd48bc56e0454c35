// The auto-template frame and the reduced main window against the virtual printer: the edition
// that asks for the reduced window starts with it; auto-templates are downloaded in 1,024-byte
// packets with the trailing packet of length 0, listed, switched on and off, deleted one by one and
// all; the models that confirm get their confirmations waited for; failures leave the frame ready
// for a cancel; the modal run from the full window gives the full window its model back.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include "TransferWindowFixture.h"
#include "downloads/autotemplates/AutoTempFrame.h"
#include "mainwindow/frm_SetTool2.h"
#include "platform/ProfileIni.h"
#include "printer/FTNClass.h"
#include "printer/PortOwner.h"

namespace xferwin {
namespace {

TEST(AutoTemplateNames, ListAnswersNamesAndPacketCounts) {
  EXPECT_EQ(AutoTemplateSingleName("ABCDEFGH.PRN"), "ABCD.PRN");
  EXPECT_EQ(AutoTemplateSingleName("label.zpl.prn"), "label.prn");
  EXPECT_EQ(AutoTemplateSingleName("ABCDEFG"), "DEFG");  // shorter than 8: its last 4 at most
  EXPECT_EQ(AutoTemplateSingleName("AB"), "AB");
  EXPECT_EQ(AutoTemplateNames("A,,B,"), (QStringList{"A", "B"}));
  EXPECT_EQ(AutoTemplateNames(""), QStringList());
  EXPECT_EQ(AutoTemplateAnnouncedName("label.prn", "ZPL"), "label.zpl.prn");
  EXPECT_EQ(AutoTemplateAnnouncedName("label.FMT", "ZPL"), "label.zpl.prn");
  const struct {
    int32_t size, packets;
  } rows[] = {{0, 0}, {1, 1}, {1000, 1}, {1023, 1}, {1024, 2}, {1025, 2}, {2047, 2}, {2048, 3}};
  for (const auto& r : rows) EXPECT_EQ(AutoTemplatePacketCount(r.size), r.packets) << r.size;
}

class AutoTemplateTest : public TransferWindowTest {
 protected:
  void SetUp() override {
    TransferWindowTest::SetUp();
    gStartUpDone = false;  // each test starts a program of its own
  }
  void TearDown() override {
    // The reduced window leaves the shared objects to the program's end; the test ends them here.
    if (reduced) {
      delete reduced.data();
      FreeGlobalObjects();
    }
    TransferWindowTest::TearDown();
  }

  // The edition of the reduced window started as the program starts it, talking to a printer of
  // the model (the frame uses the current descriptor of the port layer).
  TfrmSetTool2* StartReduced(const std::string& printerModel = "NP-G537") {
    printer = std::make_unique<vprinter::VirtualPrinter>(*vprinter::findProfile(printerModel));
    const uint16_t tcp = printer->listenTcp(0);
    InstallProgramHooks(QStringLiteral("gemesok_Mukonur"));
    QWidget* main = RunStartUpSteps({QStringLiteral("gemesok-utility")});
    reduced = qobject_cast<TfrmSetTool2*>(main);
    if (!reduced) {
      delete main;
      return nullptr;
    }
    gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(tcp);
    frame = reduced->AutoTempFrame();
    boxes.clear();
    return reduced;
  }
  // Another model in the reduced window's combo, chosen as a user would.
  void ChooseModel(const QString& model) {
    reduced->cmbPrts->addItem(model);
    reduced->cmbPrts->setCurrentIndex(reduced->cmbPrts->count() - 1);
  }

  // Through the button's signal, as a press does (repeated mouse events would pair into double clicks).
  static void Click(QPushButton* b) { b->click(); }
  static QStringList Shown(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  void Select(int row) {
    frame->lsbAutoTmp->setCurrentRow(row);
    frame->lsbAutoTmp->item(row)->setSelected(true);
  }
  void StoreTemplates(const std::vector<std::string>& names) {
    printer->withDownloads([&](vprinter::Downloads& d) {
      for (const auto& n : names) d.storeFile("autoform", n, "^XA^XZ");
    });
  }
  // The packets of the last download as the printer took them.
  vprinter::DownloadRecord LastRecord() {
    vprinter::DownloadRecord r;
    printer->withDownloads([&](vprinter::Downloads& d) {
      if (!d.records().empty()) r = d.records().back();
    });
    return r;
  }
  // The download pressed; waits for its box.
  void PressDownload() {
    const int before = boxes.boxes().size();
    Click(frame->btnDLFile);
    ASSERT_TRUE(WaitFor([&] { return boxes.boxes().size() > before || !frame->Transferring(); }, 30000));
    ASSERT_TRUE(WaitFor([&] { return boxes.boxes().size() > before; }, 30000))
        << BoxesText().toStdString() << Describe();
  }
  std::string Describe() const {
    std::string out;
    for (const auto& c : Commands()) out += c + "\n";
    return out;
  }
  bool Sent(const std::string& line) const {
    const auto all = Commands();
    return std::find(all.begin(), all.end(), line) != all.end();
  }

  QPointer<TfrmSetTool2> reduced;
  TfraDownAutoTempFile* frame = nullptr;
};

TEST_F(AutoTemplateTest, TheEditionOfTheReducedWindowStartsWithItAndKeepsItsSmallestSize) {
  ASSERT_NE(StartReduced(), nullptr);
  EXPECT_EQ(reduced->cmbPrts->currentText(), "NP-G537");
  EXPECT_EQ(gCurrentFtnModel.value(), "NP-G537");
  EXPECT_EQ(gKotugiVar->GetPrtModel(), "NP-G537");
  EXPECT_FALSE(frame->btnCloseSwitchAutoform->isHidden());
  EXPECT_FALSE(frame->cmbFileType->isEnabled());
  EXPECT_EQ(frame->cmbFileType->currentIndex(), 2);
  ASSERT_FALSE(Text("msgDL").isEmpty());
  EXPECT_EQ(frame->btnDLFile->text(), Text("msgDL"));
  EXPECT_EQ(frame->btnSwitchAutoform->text(), Text("btnSwitchAutoform"));
  EXPECT_EQ(reduced->pagecA->tabText(0), Text("gpbDLFiles"));
  EXPECT_TRUE(frame->cmbPPL->isHidden());
  EXPECT_TRUE(reduced->scrollbCl->isHidden());
  EXPECT_TRUE(reduced->windowTitle().startsWith(Text("Lang_Word_PrtSetTool")))
      << reduced->windowTitle().toStdString();
  EXPECT_EQ(reduced->MinWidth(), 648);
  reduced->resize(300, 200);
  EXPECT_GE(reduced->width(), 648);
  EXPECT_GE(reduced->height(), reduced->MinHeight());

  // A model without the close button: hidden after the change.
  ChooseModel("hB8B");
  EXPECT_EQ(gCurrentFtnModel.value(), "hB8B");
  EXPECT_TRUE(frame->btnCloseSwitchAutoform->isHidden());

  // It talks to the printer of the current descriptor.
  ChooseModel("NP-G537");
  StoreTemplates({"A.PRN", "B.PRN"});
  Click(frame->btnGetAutoTmp);
  EXPECT_EQ(Shown(frame->lsbAutoTmp), (QStringList{"A.PRN", "B.PRN"}));
  EXPECT_EQ(frame->KnownNames(), (QStringList{"A.PRN", "B.PRN"}));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(AutoTemplateTest, ConfirmingModelDownloadsUnderItsOwnNameWithTheTrailingEmptyPacket) {
  ASSERT_NE(StartReduced(), nullptr);
  const QByteArray data = Pattern(2048, 3);
  ASSERT_TRUE(frame->TakeFile(WriteFile("t.prn", data)));
  PressDownload();
  ASSERT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  // The list is read before the start (the name is checked), then the file announced as it is.
  const auto cmds = Commands();
  ASSERT_GE(cmds.size(), 2u);
  EXPECT_TRUE(Sent("getval \"autoform\"")) << cmds.front();
  EXPECT_TRUE(Sent("do \"download\" \"autoform\" \"t.prn\"")) << Describe();
  const auto stored = Stored("autoform", "t.prn");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(QByteArray::fromStdString(*stored), data);
  // 2,048 bytes: two full packets, then one of length 0.
  const std::string received = printer->received();
  const std::string emptyPacketHead("\xDD\xCC\xBB\xAA\x02\x00\x00\x00\x00\x00\x00\x00", 12);
  EXPECT_NE(received.find(emptyPacketHead), std::string::npos);
  // Added to the list, upper-cased, without reading it again.
  EXPECT_EQ(Shown(frame->lsbAutoTmp), (QStringList{"T.PRN"}));
  EXPECT_EQ(frame->btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_TRUE(frame->Label9->isHidden());
  EXPECT_EQ(gPortOpenFlag.load(), 0);

  // The same name again: the printer has it; nothing announced.
  printer->clearRecord();
  boxes.clear();
  PressDownload();
  EXPECT_EQ(boxes.boxes().last().text, Text("Lang_Word_AutoTempFileExistsD1").replace("%s", "t.prn"));
  EXPECT_FALSE(Sent("do \"download\" \"autoform\" \"t.prn\""));
  // One character off is another name.
  ASSERT_TRUE(frame->TakeFile(WriteFile("t.prm", Pattern(10))));
  boxes.clear();
  PressDownload();
  EXPECT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
}

TEST_F(AutoTemplateTest, PlainModelAnnouncesTheChangedNameAndReadsTheListAgain) {
  ASSERT_NE(StartReduced("hB8B"), nullptr);
  ChooseModel("hB8B");
  const QByteArray data = Pattern(1025, 9);
  ASSERT_TRUE(frame->TakeFile(WriteFile("label.prn", data)));
  PressDownload();
  ASSERT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  EXPECT_FALSE(Sent("getval \"autoform\"") && Commands().front() == "getval \"autoform\"");
  EXPECT_TRUE(Sent("do \"download\" \"autoform\" \"label.zpl.prn\""));
  const auto stored = Stored("autoform", "label.zpl.prn");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(QByteArray::fromStdString(*stored), data);
  EXPECT_EQ(LastRecord().blocks, 2);
  // The list read again shows the one name without its language.
  EXPECT_EQ(Shown(frame->lsbAutoTmp), (QStringList{"label.prn"}));
  EXPECT_TRUE(Sent("getval \"autoform_switch\""));
}

TEST_F(AutoTemplateTest, RefusedAnnouncementGivesTheStartBackThenTheSameNameIsAnnouncedAgain) {
  ASSERT_NE(StartReduced("hB8B"), nullptr);
  ChooseModel("hB8B");
  ASSERT_TRUE(frame->TakeFile(WriteFile("label.prn", Pattern(100))));
  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  silent.onlyName = "download autoform label.zpl.prn";
  printer->setFault(silent);
  PressDownload();
  EXPECT_EQ(boxes.boxes().last().text, Text("FormDownloadFont_ErrIO"));
  // The failed start gives the start caption back: the next press starts again under the same name.
  EXPECT_EQ(frame->btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_FALSE(frame->Transferring());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  printer->clearFaults();
  printer->clearRecord();
  boxes.clear();
  PressDownload();
  EXPECT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  EXPECT_TRUE(Sent("do \"download\" \"autoform\" \"label.zpl.prn\""));
  EXPECT_FALSE(Sent("do \"download\" \"autoform\" \"label.zpl.zpl.prn\""));
}

TEST_F(AutoTemplateTest, PacketFaultsStopTheTransferWithTheirMessage) {
  const struct {
    vprinter::DownloadFault::Kind kind;
    const char* key;
  } rows[] = {{vprinter::DownloadFault::Kind::BadChecksum, "_Err_CheckSum"},
              {vprinter::DownloadFault::Kind::BadAck, "FormDownloadFont_ErrIO"},
              {vprinter::DownloadFault::Kind::NoAck, "FormDownloadFont_ErrIO"}};
  ASSERT_NE(StartReduced(), nullptr);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    const std::string name = std::string("f") + std::to_string(static_cast<int>(r.kind)) + ".prn";
    ASSERT_TRUE(frame->TakeFile(WriteFile(QString::fromStdString(name), Pattern(3000))));
    SetDownloadFault({r.kind, 1, 0});
    boxes.clear();
    PressDownload();
    EXPECT_EQ(boxes.boxes().last().text, Text(r.key));
    EXPECT_FALSE(frame->Transferring());
    EXPECT_FALSE(Stored("autoform", name).has_value());
    EXPECT_TRUE(Shown(frame->lsbAutoTmp).filter(QString::fromStdString(name).toUpper()).isEmpty());
    // The failed run gives the start caption back: the next press starts.
    EXPECT_EQ(frame->btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  }
}

TEST_F(AutoTemplateTest, SwitchDeleteAndDeleteAllOnAConfirmingModel) {
  ASSERT_NE(StartReduced(), nullptr);
  StoreTemplates({"A.PRN", "B.PRN", "C.PRN"});
  Click(frame->btnGetAutoTmp);
  ASSERT_EQ(Shown(frame->lsbAutoTmp), (QStringList{"A.PRN", "B.PRN", "C.PRN"}));

  // Without a selection nothing is sent.
  printer->clearRecord();
  Click(frame->btnPrintAutoTmp);
  Click(frame->btnSwitchAutoform);
  ASSERT_EQ(boxes.boxes().size(), 2);
  EXPECT_EQ(boxes.boxes()[0].text, Text("msgSM"));
  EXPECT_TRUE(Commands().empty());

  // Switching on sends the selected name in lower case and waits for the confirmation; the caption
  // of this model stays.
  Select(1);
  const QString caption = frame->btnSwitchAutoform->text();
  ASSERT_EQ(caption, Text("btnSwitchAutoform"));
  boxes.clear();
  Click(frame->btnSwitchAutoform);
  EXPECT_TRUE(Sent("setval \"autoform_switch\" \"b.prn\"")) << (Commands().empty() ? "" : Commands().back());
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, Text("Lang_Word_AutoTempFileOpenSucc"));
  EXPECT_EQ(frame->btnSwitchAutoform->text(), caption);
  boxes.clear();
  Click(frame->btnCloseSwitchAutoform);
  EXPECT_TRUE(Sent("setval \"autoform_switch\" \"off\""));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, Text("Lang_Word_AutoTempFileCloseSucc"));

  // A printer that does not confirm: the failure boxes.
  printer->setAutoformConfirms(false);
  boxes.clear();
  Click(frame->btnSwitchAutoform);
  Click(frame->btnCloseSwitchAutoform);
  ASSERT_EQ(boxes.boxes().size(), 2);
  EXPECT_EQ(boxes.boxes()[0].text, Text("Lang_Word_AutoTempFileOpenFail"));
  EXPECT_EQ(boxes.boxes()[1].text, Text("Lang_Word_AutoTempFileCloseFail"));
  // An unconfirmed delete keeps the item and says so.
  boxes.clear();
  Click(frame->btnDeleteAutoTmp);
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, Text("FormDownloadFont_ErrIO"));
  EXPECT_EQ(frame->lsbAutoTmp->count(), 3);

  // (the printer did delete it; it is put back for the confirmed delete)
  StoreTemplates({"B.PRN"});
  printer->setAutoformConfirms(true);
  boxes.clear();
  Click(frame->btnDeleteAutoTmp);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(Shown(frame->lsbAutoTmp), (QStringList{"A.PRN", "C.PRN"}));
  EXPECT_EQ(frame->KnownNames(), (QStringList{"A.PRN", "C.PRN"}));
  EXPECT_FALSE(Stored("autoform", "B.PRN").has_value());

  // Delete all, with an item selected: every listed one once, from the last.
  Select(0);
  printer->clearRecord();
  Click(frame->btnDelAllTmp);
  EXPECT_EQ(frame->lsbAutoTmp->count(), 0);
  EXPECT_TRUE(frame->KnownNames().isEmpty());
  const auto cmds = Commands();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0], "do \"delete\" \"autoform\" \"C.PRN\"");
  EXPECT_EQ(cmds[1], "do \"delete\" \"autoform\" \"A.PRN\"");
  EXPECT_FALSE(Stored("autoform", "A.PRN").has_value());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(AutoTemplateTest, ListPressedMidTransferWaitsForItAndTheListIsReadAfterIt) {
  ASSERT_NE(StartReduced("hB8B"), nullptr);
  ChooseModel("hB8B");
  const QByteArray data = Pattern(5000, 4);
  ASSERT_TRUE(frame->TakeFile(WriteFile("mid.prn", data)));
  // The third packet's acknowledgement comes late: the presses below meet a packet on its way.
  SetDownloadFault({DownloadFault::Kind::SlowAck, 2, 300});
  Click(frame->btnDLFile);
  ASSERT_TRUE(WaitFor([&] { return frame->ProgressBar2->value() >= 2 || !frame->Transferring(); }, 30000));
  ASSERT_TRUE(frame->Transferring()) << BoxesText().toStdString();
  EXPECT_TRUE(PrinterBusy());
  QPushButton* const listButtons[] = {frame->btnGetAutoTmp,     frame->btnPrintAutoTmp,
                                      frame->btnDeleteAutoTmp,  frame->btnDelAllTmp,
                                      frame->btnSwitchAutoform, frame->btnCloseSwitchAutoform};
  for (QPushButton* b : listButtons) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  Click(frame->btnGetAutoTmp);
  // Reached another way than by the button, each handler says busy and sends nothing.
  boxes.clear();
  frame->btnGetAutoTmpClick();
  frame->btnSwitchAutoformClick();
  frame->btnDelAllTmpClick();
  ASSERT_EQ(boxes.boxes().size(), 3) << BoxesText().toStdString();
  for (const auto& b : boxes.boxes()) EXPECT_EQ(b.text, Text("_Err_PrinterBusy"));

  ASSERT_TRUE(WaitFor([&] { return !frame->Transferring(); }, 30000));
  ASSERT_TRUE(WaitFor([&] { return boxes.boxes().size() > 3; }, 30000)) << Describe();
  EXPECT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  const auto stored = Stored("autoform", "mid.zpl.prn");
  ASSERT_TRUE(stored.has_value()) << Describe();
  EXPECT_EQ(QByteArray::fromStdString(*stored), data);
  EXPECT_EQ(LastRecord().blocks, 5);
  EXPECT_FALSE(PrinterBusy());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // Nothing of the list went out while the packets did: its only read is the end step's.
  const auto cmds = Commands();
  const auto announced = std::find(cmds.begin(), cmds.end(), "do \"download\" \"autoform\" \"mid.zpl.prn\"");
  ASSERT_NE(announced, cmds.end()) << Describe();
  EXPECT_EQ(std::count(announced, cmds.end(), "getval \"autoform\""), 1) << Describe();

  // After the transfer the buttons are back and the list is read.
  for (QPushButton* b : listButtons) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  printer->clearRecord();
  frame->lsbAutoTmp->clear();
  Click(frame->btnGetAutoTmp);
  EXPECT_TRUE(Sent("getval \"autoform\"")) << Describe();
  EXPECT_EQ(Shown(frame->lsbAutoTmp), (QStringList{"mid.prn"}));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(AutoTemplateTest, AnEmptyListAnswerLeavesTheModeUnasked) {
  ASSERT_NE(StartReduced("hB8B"), nullptr);
  ChooseModel("hB8B");
  // Nothing stored: the list answer is empty, and the mode is not asked.
  Click(frame->btnGetAutoTmp);
  EXPECT_TRUE(Sent("getval \"autoform\"")) << Describe();
  EXPECT_FALSE(Sent("getval \"autoform_switch\"")) << Describe();
  // One name stored: the mode is asked after it.
  StoreTemplates({"A.PRN"});
  printer->clearRecord();
  Click(frame->btnGetAutoTmp);
  EXPECT_TRUE(Sent("getval \"autoform_switch\"")) << Describe();
  EXPECT_EQ(frame->lsbAutoTmp->count(), 1);
}

TEST_F(AutoTemplateTest, AFailedModeWriteRestoresTheCaptionAndSaysSo) {
  ASSERT_NE(StartReduced("hB8B"), nullptr);
  ChooseModel("hB8B");
  StoreTemplates({"A.PRN"});
  Click(frame->btnGetAutoTmp);
  ASSERT_EQ(frame->lsbAutoTmp->count(), 1);
  Select(0);
  const QString on = Text("btnSwitchAutoform1");
  const QString off = Text("btnSwitchAutoform2");
  ASSERT_NE(on, off);
  // Both directions: the caption that offers switching on, and the one that offers switching off.
  for (const QString& shown : {on, off}) {
    SCOPED_TRACE(shown.toStdString());
    frame->btnSwitchAutoform->setText(shown);
    // The port is open and then reset by the printer: the switch's write is the next one.
    const std::size_t links = printer->connections().size();
    TPortSession port;
    ASSERT_TRUE(port.ok());
    ASSERT_TRUE(printer->waitForConnections(links + 1));
    printer->setFault(printer->connections().back().id, vprinter::Fault::Kind::RefuseWrite);
    ASSERT_TRUE(WaitFor([&] { return !printer->connections().back().open; }));
    boxes.clear();
    Click(frame->btnSwitchAutoform);
    EXPECT_EQ(frame->btnSwitchAutoform->text(), shown);
    ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(boxes.boxes()[0].text, Text("_Err_WriteData"));
    printer->clearFaults();
  }
  // A write that goes: the caption changes and the printer has the mode.
  frame->btnSwitchAutoform->setText(on);
  printer->clearRecord();
  boxes.clear();
  Click(frame->btnSwitchAutoform);
  EXPECT_EQ(frame->btnSwitchAutoform->text(), off);
  // The printer files the command when it has read it, which on a loaded machine may be a moment on.
  EXPECT_TRUE(WaitFor([&] { return Sent("setval \"autoform_switch\" \"on\""); })) << Describe();
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

TEST_F(AutoTemplateTest, FileNamesOfThirtyOneCharactersAreTakenThirtyTwoAreNot) {
  ASSERT_NE(StartReduced(), nullptr);
  const QString ok = QString(27, 'a') + ".prn";
  const QString tooLong = QString(28, 'a') + ".prn";
  EXPECT_TRUE(frame->TakeFile(WriteFile(ok, "x")));
  EXPECT_EQ(frame->txtFilePath->text(), temp.filePath(ok));
  EXPECT_FALSE(frame->TakeFile(WriteFile(tooLong, "x")));
  EXPECT_EQ(boxes.boxes().last().text, Text("Lang_Word_FileNameLenMax").replace("%s", "31"));
  EXPECT_EQ(frame->txtFilePath->text(), temp.filePath(ok));
  EXPECT_FALSE(frame->TakeFile(WriteFile("a b.prn", "x")));
}

// The free storage is checked on every start press, also while the button still shows its first
// caption: a language file may give that caption a text of its own.
TEST_F(AutoTemplateTest, AFileBeyondTheFreeStorageIsRefusedOnEveryPress) {
  ASSERT_TRUE(
      plat::WriteProfileString(programDir + "UtilityLanguage_1033.ini", "1033", "msgDL", "Download now"));
  ASSERT_NE(StartReduced("hB8B"), nullptr);
  ChooseModel("hB8B");
  ASSERT_EQ(frame->btnDLFile->text(), "Download now");
  ASSERT_NE(frame->btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  // One byte past what the frame takes as free (a sparse file: nothing is written to the disk).
  QFile big(temp.filePath("big.prn"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(2147483648LL));
  big.close();
  ASSERT_TRUE(frame->TakeFile(big.fileName()));
  printer->clearRecord();
  for (int press = 0; press < 2; ++press) {
    boxes.clear();
    Click(frame->btnDLFile);
    ASSERT_EQ(boxes.boxes().size(), 1) << press << BoxesText().toStdString();
    EXPECT_EQ(boxes.boxes()[0].text, Text("_E_MRS"));
    EXPECT_EQ(boxes.boxes()[0].title, Text("_MSG_Title_Warn"));
    EXPECT_FALSE(frame->Transferring());
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    // The refused start leaves the cancel caption; its press gives the start caption back.
    Click(frame->btnDLFile);
    EXPECT_EQ(frame->btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  }
  for (const std::string& c : Commands()) EXPECT_EQ(c.find("download"), std::string::npos) << c;
}

TEST_F(AutoTemplateTest, ANameHoldingAQuoteASemicolonOrACommaIsRefusedAtTheChoice) {
  ASSERT_NE(StartReduced("hB8B"), nullptr);
  ChooseModel("hB8B");
  const struct {
    const char* name;
    bool taken;
  } rows[] = {{"la\"bel.prn", false}, {"label\".prn", false}, {"la;bel.prn", false}, {"la,bel.prn", false},
              {"la'bel.prn", true},   {"la:bel.prn", true},   {"label.prn", true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    frame->txtFilePath->clear();
    boxes.clear();
    const QString path = WriteFile(QString::fromLatin1(r.name), "^XA^XZ");
    EXPECT_EQ(frame->TakeFile(path), r.taken);
    if (r.taken) {
      EXPECT_EQ(frame->txtFilePath->text(), path);
      EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
      continue;
    }
    EXPECT_TRUE(frame->txtFilePath->text().isEmpty());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text,
              Text("Lang_Xfer_BadFileName").replace("{0}", QString::fromLatin1(r.name)));
  }
  // A refused choice leaves nothing to send.
  frame->txtFilePath->clear();
  printer->clearRecord();
  boxes.clear();
  EXPECT_FALSE(frame->TakeFile(WriteFile("q\"x.prn", "^XA^XZ")));
  Click(frame->btnDLFile);
  EXPECT_EQ(printer->received().find("q\"x"), std::string::npos);
}

TEST_F(AutoTemplateTest, ModalRunFromTheFullWindowGivesItsModelBack) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  const QString combo = form->ComboBox5->currentText();
  const QString model = gKotugiVar->GetPrtModel();
  const QString ftn = gCurrentFtnModel;
  bool seen = false;
  QString modalModel, firstModel;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* inner = dialog->findChild<TfrmSetTool2*>();
    seen = inner != nullptr;
    if (inner) firstModel = inner->cmbPrts->itemText(0);
    modalModel = gCurrentFtnModel;
    dialog->reject();
  });
  form->mitemShowFrmSetTool2Click();
  ASSERT_TRUE(seen);
  // While it ran, its own first model was the current one.
  EXPECT_FALSE(firstModel.isEmpty());
  EXPECT_EQ(modalModel, firstModel);
  EXPECT_EQ(form->ComboBox5->currentText(), combo);
  EXPECT_EQ(gKotugiVar->GetPrtModel(), model);
  EXPECT_EQ(gCurrentFtnModel.value(), ftn);
}

}  // namespace
}  // namespace xferwin
