// The serial, parallel and TCP/IP dialogs driven offscreen: descriptors, the per-printer saving,
// the serial defaults in the registry stand-in, the key filter and the open flag.
#include "printer/dialogs/PortDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "app/LangRoutines.h"
#include "app/mdlGlobalVar.h"
#include "common/CaseNames.h"
#include "common/ScopedEnv.h"
#include "platform/ProfileIni.h"
#include "printer/KotugiTestEnv.h"
#include "printer/dialogs/frm_LPTSet.h"
#include "printer/dialogs/frm_NetSet.h"
#include "printer/dialogs/frm_RS232Set.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "support/RecordingBoxSink.h"

namespace {

using gem_test::PrintTo;

// Each test gets a fresh global state and store on top of the temporary folders. The dialogs
// report through globals, so the helpers here read back the three places an OK reaches: the
// current port with its open flag, the printer's saved port and the serial defaults.
class PortDialogs : public KotugiFolders {
 protected:
  void SetUp() override {
    KotugiFolders::SetUp();
    CreateGlobalVar(0, 0);
    ASSERT_NE(gGlobalVar, nullptr);
    gKotugiVar = new TKotugiVar(env());
    gLangDir = GetExeDir();
    gLangFileName = "UtilityLanguage.ini";
    // The captions expected in the tests are the texts of this language.
    gLangId = "1033";
    gCurrentPortText = QStringLiteral("USB");
    gLastComPortText = QStringLiteral("COM,BAUDRATE_9600");
    // Starting from -1 lets the 0 in ExpectCurrent prove that the dialog reset the flag.
    SetPortOpenFlagForTest(-1);  // a port open on the old descriptor
  }
  void TearDown() override {
    // The global is nulled before the delete runs, so nothing called meanwhile can reach a dying
    // store through it. The store goes before the global state, the reverse of the set-up.
    delete std::exchange(gKotugiVar, nullptr);
    FreeGlobalVar();
    // These globals outlive the fixture, so the next test would otherwise inherit them.
    gLangDir.clear();
    gLangFileName.clear();
    gLangId.clear();
    gCurrentPortText = QStringLiteral("USB");
    SetPortOpenFlagForTest(0);
  }
  // The key is the printer prefix plus a fixed ending, for example "hN9Z_LastPrtPort".
  QString Saved(const QString& printer) const {
    return gKotugiVar->ReadSysPmValue("SysPm_LastPrtPort", printer + "_LastPrtPort");
  }
  QString PortDefault(const QString& port) const {
    return plat::ReadProfileString(gGlobalVar->UserDataDir + "HKEY_LOCAL_MACHINE.ini",
                                   "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Ports", port);
  }
  // The descriptor is the current port everywhere, and the open flag is reset without a close.
  void ExpectCurrent(const QString& descriptor) {
    EXPECT_EQ(gCurrentPortText.get(), descriptor);
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }

  // As members these are set before SetUp and undone after TearDown, so both the creation and the
  // freeing of the global state run with the redirected folders.
  ScopedEnv local{"LOCALAPPDATA", (QDir(root()).filePath("local")).toUtf8()};
  ScopedEnv driveRoot{"GEMESOK_DRIVE_ROOT", (QDir(root()).filePath("drive") + "/").toUtf8()};
  RecordingBoxSink boxes;
};

// The assertion leaves only this helper: a text that is not in the list fails the test, but the
// caller goes on with the old choice.
void Choose(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  combo->setCurrentIndex(index);
}

TEST_F(PortDialogs, SerialConfirmedUnchanged) {
  TfrmRS232Set dialog;
  dialog.SetLastPortPrefix("hN9Z");
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Serial port settings");
  EXPECT_EQ(dialog.findChild<QLabel*>("lblBaudRate")->text(), "Baud rate");
  QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ExpectCurrent("COM1,115200,n,8,1,c");
  EXPECT_EQ(gLastComPortText.get(), "COM1,115200,n,8,1,c");
  EXPECT_EQ(Saved("hN9Z"), "COM1,115200,n,8,1,c");
  // The port name is the entry's key here, so the value is the descriptor without its "COM1,"
  // part.
  EXPECT_EQ(PortDefault("COM1"), "115200,n,8,1,c");
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(PortDialogs, SerialChoicesAndTheirLetters) {
  struct Case {
    const char *port, *baud, *parity, *data, *stop, *flow;
    QString descriptor;
    QString defaults;
  };
  // Parity is stored as n, e or o; flow control as n for None, x for Xon/Xoff and c for RTS/CTS.
  // COM20 shows that a port number of two digits comes through whole.
  const Case cases[] = {
      {"COM3", "9600", "Even", "7", "2", "Xon/Xoff", "COM3,9600,e,7,2,x", "9600,e,7,2,x"},
      {"COM20", "1200", "Odd", "8", "1", "None", "COM20,1200,o,8,1,n", "1200,o,8,1,n"},
      {"COM2", "57600", "None", "8", "2", "RTS/CTS", "COM2,57600,n,8,2,c", "57600,n,8,2,c"},
  };
  TfrmRS232Set dialog;
  dialog.SetLastPortPrefix("X137");
  // One dialog serves all rows and keeps the choices of the row before, so every list is set anew
  // in each round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor.toStdString());
    dialog.show();
    Choose(dialog.cbbComNO, c.port);
    Choose(dialog.cbbBaudRate, c.baud);
    Choose(dialog.cbbParity, c.parity);
    Choose(dialog.cbbDataBits, c.data);
    Choose(dialog.cbbStopBits, c.stop);
    Choose(dialog.cbbFlowControl, c.flow);
    // The OK of the previous row left the flag at 0, which would hide a missing reset in this one.
    SetPortOpenFlagForTest(-1);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    ExpectCurrent(c.descriptor);
    EXPECT_EQ(Saved("X137"), c.descriptor);
    EXPECT_EQ(PortDefault(c.port), c.defaults);
  }
}

TEST_F(PortDialogs, SerialReopensOnTheLastChoiceAndCancelChangesNothing) {
  TfrmRS232Set dialog;
  dialog.show();
  Choose(dialog.cbbComNO, "COM3");
  Choose(dialog.cbbFlowControl, "Xon/Xoff");
  // Cancel must leave all three globals at their SetUp values, including the -1 of the open flag.
  QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(gCurrentPortText.get(), "USB");
  EXPECT_EQ(gLastComPortText.get(), "COM,BAUDRATE_9600");
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  // "USB" is still in use and is no serial port, so the dialog has nothing to take over and its
  // lists keep the cancelled choices. The baud rate was never touched and stays at its starting
  // value.
  dialog.show();
  EXPECT_EQ(dialog.cbbComNO->currentText(), "COM3");
  EXPECT_EQ(dialog.cbbFlowControl->currentText(), "Xon/Xoff");
  EXPECT_EQ(dialog.cbbBaudRate->currentText(), "115200");
}

TEST_F(PortDialogs, ParallelReopensOnThePortInUseElseLpt1) {
  TfrmLPTSet dialog;
  dialog.SetLastPortPrefix("hN9Z");
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Parallel port settings");
  EXPECT_EQ(dialog.findChild<QComboBox*>("cbbLPT")->currentText(), "LPT1");
  Choose(dialog.cbbLPT, "LPT3");
  QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
  ExpectCurrent("LPT3");
  EXPECT_EQ(gLastLptPortText.get(), "LPT3");
  EXPECT_EQ(Saved("hN9Z"), "LPT3");
  dialog.show();
  EXPECT_EQ(dialog.findChild<QComboBox*>("cbbLPT")->currentText(), "LPT3");
  // Showing a visible dialog again does nothing in Qt, so it is closed first to make the next show
  // a real opening.
  dialog.reject();
  // Another kind in use: the dialog starts on LPT1 again.
  gCurrentPortText = QStringLiteral("NET,127.0.0.1,9100");
  dialog.show();
  // The last parallel port is still LPT3 at this point; only the port in use decides what the list
  // opens on.
  EXPECT_EQ(dialog.findChild<QComboBox*>("cbbLPT")->currentText(), "LPT1");
}

// Each dialog opens on the port the window uses when it is of its kind, so that an OK without a
// change keeps that port (no other address is taken behind the user's back); with another kind in
// use it shows its own starting values.
struct InUseCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  QString inUse;     // gCurrentPortText when the dialog opens
  QString afterOk;   // the descriptor an OK without a change gives
};

// The fixture already brings the test base class, so only the parameter interface is added.
class PortDialogsInUse : public PortDialogs, public ::testing::WithParamInterface<InUseCase> {};

// Opens a new dialog of the kind the text begins with and presses OK at once. Whatever is neither
// COM nor LPT goes to the network dialog, which is how the "NETX" near miss gets there. The dialog
// is new each time, so no earlier choice can pass for the port in use.
QString OkUnchanged(const QString& inUse) {
  gCurrentPortText = inUse;
  if (inUse.startsWith("COM")) {
    TfrmRS232Set dialog;
    dialog.show();
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  } else if (inUse.startsWith("LPT")) {
    TfrmLPTSet dialog;
    dialog.show();
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
  } else {
    TfrmNetSet dialog;
    dialog.show();
    QTest::mouseClick(dialog.btnIPOK, Qt::LeftButton);
  }
  return gCurrentPortText.get();
}

TEST_P(PortDialogsInUse, AnOkWithoutAChangeKeepsThePortInUse) {
  EXPECT_EQ(OkUnchanged(GetParam().inUse), GetParam().afterOk);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PortDialogsInUse,
    ::testing::Values(InUseCase{"NetInUse", "NET,127.0.0.1,41234", "NET,127.0.0.1,41234"},
                      InUseCase{"NetWithoutPort", "NET,10.0.0.7", "NET,10.0.0.7,9100"},
                      // One item off: "NET" without its comma is no address to take.
                      InUseCase{"NetNearMiss", "NETX,10.0.0.7,80", "NET,192.168.1.100,9100"},
                      InUseCase{"SerialInUse", "COM3,9600,e,7,2,x", "COM3,9600,e,7,2,x"},
                      InUseCase{"SerialOtherLetters", "COM12,1200,o,8,1,n", "COM12,1200,o,8,1,n"},
                      // The placeholder names no port yet: the dialog's own starting choices.
                      InUseCase{"SerialPlaceholder", "COM,BAUDRATE_9600", "COM1,115200,n,8,1,c"},
                      InUseCase{"ParallelInUse", "LPT4", "LPT4"},
                      InUseCase{"ParallelNearMiss", "LPT5", "LPT1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortDialogs, NetDescriptorFromTheOctetsAndTheTrimmedPort) {
  TfrmNetSet dialog;
  dialog.SetLastPortPrefix("kW0Q");
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "TCP/IP settings");
  EXPECT_EQ(dialog.findChild<QLabel*>("lblSubnetMask")->text(), "Port");
  const char* octets[] = {"192", "168", "1", "50"};
  const char* names[] = {"txtIP1", "txtIP2", "txtIP3", "txtIP4"};
  for (int i = 0; i < 4; ++i) {
    auto* edit = dialog.findChild<QLineEdit*>(names[i]);
    ASSERT_NE(edit, nullptr) << names[i];
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, octets[i]);
    EXPECT_EQ(edit->text(), octets[i]);
  }
  // The filter swallows a typed blank, so the leading blank arrives as pasted text.
  dialog.findChild<QLineEdit*>("edtSubnetMask")->setText(" 9100");
  QTest::mouseClick(dialog.findChild<QPushButton*>("btnIPOK"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The descriptor has the port without the pasted blank.
  ExpectCurrent("NET,192.168.1.50,9100");
  EXPECT_EQ(gLastNetPortText.get(), "NET,192.168.1.50,9100");
  EXPECT_EQ(Saved("kW0Q"), "NET,192.168.1.50,9100");

  // The edits keep what was typed for the next show.
  dialog.show();
  EXPECT_EQ(dialog.txtIP4->text(), "50");
}

// Each edit goes through the same steps: "12" ignores the refused keys, Backspace leaves "1",
// typing "09" gives "109", and Delete at the start leaves "09". The leading zero is kept as typed.
TEST_F(PortDialogs, OctetEditsTakeOnlyDigits) {
  TfrmNetSet dialog;
  dialog.show();
  for (QLineEdit* edit : {dialog.txtIP1, dialog.txtIP2, dialog.txtIP3, dialog.txtIP4, dialog.edtSubnetMask}) {
    SCOPED_TRACE(edit->objectName().toStdString());
    edit->setText("12");
    edit->setCursorPosition(2);
    // The slash is the character just before "0" in the code table, so it tests the lower edge of
    // the digit range.
    QTest::keyClicks(edit, ".a Z-/");
    EXPECT_EQ(edit->text(), "12");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "1");
    QTest::keyClicks(edit, "09");
    EXPECT_EQ(edit->text(), "109");
    QTest::keyClick(edit, Qt::Key_Home);  // a key that types nothing still moves the cursor
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "09");
  }
  // Backspace, Return and Delete arrive as the control characters 8, 13 and 127 and must pass, or
  // the edits could not be corrected.
  EXPECT_TRUE(TfrmNetSet::CheckImportNumber(QChar(8)));
  EXPECT_TRUE(TfrmNetSet::CheckImportNumber(QChar(13)));
  EXPECT_TRUE(TfrmNetSet::CheckImportNumber(QChar(127)));
  EXPECT_FALSE(TfrmNetSet::CheckImportNumber(QChar('.')));
  EXPECT_FALSE(TfrmNetSet::CheckImportNumber(QChar(0x0663)));  // an Arabic-Indic three is no digit here
}

TEST_F(PortDialogs, EmptyOctetGivesAnEmptyItem) {
  TfrmNetSet dialog;
  dialog.show();
  dialog.txtIP3->clear();
  dialog.edtSubnetMask->clear();
  QTest::mouseClick(dialog.btnIPOK, Qt::LeftButton);
  // Nothing is checked beyond the key filter: the port library refuses this at the next open.
  ExpectCurrent("NET,192.168..100,");
}

// The current port is one global for all printers, but the saved entry is chosen by the prefix.
// The second OK therefore replaces the first as current port and still leaves the other printer's
// entry alone.
TEST_F(PortDialogs, EachPrinterKeepsItsOwnPort) {
  TfrmLPTSet lpt;
  TfrmNetSet net;
  lpt.SetLastPortPrefix("hN9Z");
  net.SetLastPortPrefix("X137");
  lpt.show();
  Choose(lpt.cbbLPT, "LPT2");
  QTest::mouseClick(lpt.btnOK, Qt::LeftButton);
  net.show();
  QTest::mouseClick(net.btnIPOK, Qt::LeftButton);
  EXPECT_EQ(Saved("hN9Z"), "LPT2");
  EXPECT_EQ(Saved("X137"), "NET,192.168.1.100,9100");
}

TEST_F(PortDialogs, EveryTextInEveryLanguage) {
  QStringList missing;
  QSet<QString> keysRead;
  // The recorder sees each language lookup while the dialogs work, which finds empty texts that no
  // caption check here covers. It refers to the local lists and so has to be removed before the
  // test ends.
  SetLangReadRecorder(
      [&](const QString& path, const QString& section, const QString& key, const QString& text) {
        keysRead << key;
        if (text.isEmpty()) missing << section + "/" + key + " in " + path;
      });
  int reads = 0;
  for (const QString& id : KnownLanguageIds()) {
    // Set before the dialogs are built, so texts read in a constructor and texts read on show both
    // come from this language.
    gLangId = id;
    TfrmRS232Set serial;
    TfrmLPTSet parallel;
    TfrmNetSet net;
    for (QDialog* dialog : std::initializer_list<QDialog*>{&serial, &parallel, &net}) {
      dialog->show();
      EXPECT_FALSE(dialog->windowTitle().isEmpty()) << id.toStdString();
      dialog->hide();
      ++reads;
    }
  }
  SetLangReadRecorder({});
  // Three dialogs in nine languages. Without this count an empty language list would pass
  // unnoticed.
  EXPECT_EQ(reads, 27);
  // The match is exact, so a key that is no longer read fails just like a new one that is not
  // listed here.
  EXPECT_EQ(keysRead,
            QSet<QString>({"FormCOM_Caption", "FormCOM_lblComNO", "FormCOM_lblFlowControl", "FormCOM_btnOK",
                           "FormCOM_btnCancel", "lblDataBits", "lblBaudRate", "lblStopBits", "lblParity",
                           "FormLPT_Caption", "FormETH_Caption", "lblIP", "FormETH_lblPort"}));
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
}

TEST_F(PortDialogs, EachDialogShowsInTheLanguageFont) {
  // TearDown does not reset the font globals, so the old values are kept for the end of the test.
  const QString oldName = std::exchange(gLangFontName, QStringLiteral("Noto Sans CJK SC"));
  const QString oldSize = std::exchange(gLangFontSize, QStringLiteral("13"));
  const QString oldCharset = std::exchange(gLangFontCharset, QStringLiteral("134"));
  TfrmRS232Set serial;
  TfrmLPTSet parallel;
  TfrmNetSet net;
  const struct {
    QDialog* dialog;
    const char* button;
    const char* list;  // a list or an edit of the dialog
  } cases[] = {
      {&serial, "btnOK", "cbbBaudRate"},
      {&parallel, "btnOK", "cbbLPT"},
      {&net, "btnIPOK", "txtIP1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog->objectName().toStdString());
    c.dialog->show();
    // The button and the list are checked as well as the dialog, since a child with a font of its
    // own would not follow its parent.
    for (QWidget* w : {static_cast<QWidget*>(c.dialog), c.dialog->findChild<QWidget*>(c.button),
                       c.dialog->findChild<QWidget*>(c.list)}) {
      ASSERT_NE(w, nullptr);
      // This is the family that was asked for, not the one found, so the font need not be
      // installed.
      EXPECT_EQ(w->font().families().value(0), "Noto Sans CJK SC") << w->objectName().toStdString();
      EXPECT_EQ(w->font().pointSize(), 13) << w->objectName().toStdString();
    }
    c.dialog->hide();
  }
  gLangFontName = oldName;
  gLangFontSize = oldSize;
  gLangFontCharset = oldCharset;
}

TEST_F(PortDialogs, CreatedHiddenOnceAndFreedWithTheirOwner) {
  // Made with new so that the test can delete it midway and watch the dialogs go with it.
  auto* owner = new QWidget;
  CreatePortDialogs(owner);
  ASSERT_TRUE(frmLPTSet && frmNetSet && frmRS232Set);
  TfrmLPTSet* first = frmLPTSet;
  // A second call must keep the existing dialogs, as the unchanged pointer shows.
  CreatePortDialogs(owner);
  EXPECT_EQ(frmLPTSet.data(), first);
  EXPECT_FALSE(frmRS232Set->isVisible());
  EXPECT_EQ(frmNetSet->parentWidget(), owner);
  delete owner;
  // The three pointers turn null when the owner takes its dialogs along, which is what lets
  // FreePortDialogs follow without a second delete.
  EXPECT_TRUE(!frmLPTSet && !frmNetSet && !frmRS232Set);
  FreePortDialogs();  // nothing left to free
}

}  // namespace
