// Parameter files and per-model defaults through the window's own buttons and hooks: the file's
// bytes, an existing defaults file rewritten in place, the round trip to the virtual printer, the
// factory-mode defaults, the index forms, another model's file, the unit key and the secrets.
#include <QRadioButton>

#include "ParamPageFixture.h"
#include "app/LangSeam.h"
#include "parameters/ParamFiles.h"
#include "platform/secrets/ProtectedValue.h"
#include "printer/mdlKotugiVar.h"
#include "support/FakeSecretStore.h"
#include "common/CaseNames.h"

namespace ptest {
namespace {

// The keys of a parameter file in their order, as files already stored carry them.
const char* const kFileOrder[] = {"_PrintMode",
                                  "_Unit",
                                  "_Ribbon",
                                  "_ZPrintMode",
                                  "_Maximumlen",
                                  "_TearOff",
                                  "_ZMediaPowerUp",
                                  "_ZHeadClose",
                                  "_PPL",
                                  "_Speed",
                                  "_Density",
                                  "_PaperSensor",
                                  "_SensorSelect",
                                  "_Buzzer",
                                  "_ReprintWhenError",
                                  "cmbCutterRetreat",
                                  "_HeatAdjust",
                                  "_ZPrintWidth",
                                  "_ZControlPrefix",
                                  "_ZFormatPrefix",
                                  "_ZDelimiterChar",
                                  "_DLabelWidth",
                                  "_DControlCodes",
                                  "_DColumnOffse",
                                  "_DRowOffset",
                                  "_DataBits",
                                  "_BaudRate",
                                  "_Parity",
                                  "_Flow",
                                  "_StopBits",
                                  "page2_PrintMode",
                                  "page2_Riband",
                                  "page2_txtl2Density",
                                  "page2_txtDetectNumber",
                                  "page2_txt2BuzzerVolume",
                                  "page2_txt2HorizontalOffset",
                                  "page2_txt2VerticalOffset",
                                  "page2_txt2PageWidtht",
                                  "page2_txt2HeatTime",
                                  "_BTName",
                                  "_BTPWD",
                                  "_DHCP",
                                  "_IP1",
                                  "_IP2",
                                  "_IP3",
                                  "_IP4",
                                  "_SN1",
                                  "_SN2",
                                  "_SN3",
                                  "_SN4",
                                  "_Gate1",
                                  "_Gate2",
                                  "_Gate3",
                                  "_Gate4",
                                  "_WName",
                                  "_WPWD",
                                  "_WMOD",
                                  "_WDHCP",
                                  "_WIP1",
                                  "_WIP2",
                                  "_WIP3",
                                  "_WIP4",
                                  "_WSN1",
                                  "_WSN2",
                                  "_WSN3",
                                  "_WSN4",
                                  "_WGate1",
                                  "_WGate2",
                                  "_WGate3",
                                  "_WGate4"};

// The keys of a model's section in DefaultSettings.ini, in their order.
QStringList DefaultsOrder() {
  // Built from kFileOrder so that the two orders cannot drift apart: its 70 keys lose the model
  // name and the unit, which leaves the 68 keys that the page, PageKeys() and a defaults section
  // have in common.
  QStringList keys;
  for (const char* k : kFileOrder) keys << k;
  // Both calls rely on "_PrintMode" and "_Unit" being the first two entries of kFileOrder. A key
  // put in front of them there would be dropped here in their place.
  keys.removeFirst();  // no model name
  keys.removeFirst();  // no unit
  // The Bluetooth name and PIN sit between the serial keys and the page-2 keys.
  keys.removeAll("_BTName");
  // The old positions have to go before the inserts below, because removeAll takes out every
  // occurrence and would remove the newly placed keys too.
  keys.removeAll("_BTPWD");
  // The index is looked up again for the second insert. The first one pushes "page2_PrintMode" one
  // place on, so "_BTPWD" lands after "_BTName" and the result runs "_StopBits", "_BTName",
  // "_BTPWD", "page2_PrintMode". With one index kept for both, name and PIN would come out
  // reversed.
  keys.insert(keys.indexOf("page2_PrintMode"), "_BTName");
  keys.insert(keys.indexOf("page2_PrintMode"), "_BTPWD");
  return keys;
}

// One control's state: a combo's index, or an edit's text.
struct Setting {
  // The widget's object name, by which W<>() finds it. It often differs from the key in the file:
  // "txt2PageWidth" is stored under "page2_txt2PageWidtht".
  const char* control;
  // -1 means no entry selected and is a legal state, as kPage uses it for the cutter retreat. Rows
  // for edits carry 0 here and it is not read.
  int index;         // combos
  // Null is what marks a combo, so an edit that should be empty needs "" and not nullptr. The text
  // is UTF-8.
  const char* text;  // edits (null for a combo)
};

// A page whose every control holds a value of its own (the Bluetooth name is not ASCII).
const std::vector<Setting> kPage = {{"cmbRibbon", 1, nullptr},
                                    {"cmbZPrintMode", 3, nullptr},
                                    {"txtMaxiMumLen", 0, "100"},
                                    {"txtTearOff", 0, "-7"},
                                    {"cmbZMediaPowerUp", 2, nullptr},
                                    {"cmbZHeadClose", 1, nullptr},
                                    {"cmbProtocol", 2, nullptr},
                                    {"cmbPrintSpeed", 4, nullptr},
                                    {"txtDensity", 0, "12"},
                                    {"cmbPaperSensor", 2, nullptr},
                                    {"cmbSensorSelect", 1, nullptr},
                                    {"cmbBuzzerVolume", 3, nullptr},
                                    {"cmbReprintAfterError", 1, nullptr},
                                    {"cmbCutterRetreat", -1, nullptr},
                                    {"cmbHeatAdj", 10, nullptr},
                                    {"txtZPrintWidth", 0, "104"},
                                    {"txtZControlPrefix", 0, "~"},
                                    {"txtZFormatPrefix", 0, "^"},
                                    {"txtZDelimiterChar", 0, ","},
                                    {"txtDLabelWidth", 0, "102"},
                                    {"cmbDControlCodes", 3, nullptr},
                                    {"txtDColumnOffse", 0, "3"},
                                    {"txtDRowOffset", 0, "1.5"},
                                    {"cbbDataBits", 1, nullptr},
                                    {"cbbBaudRate", 4, nullptr},
                                    {"cbbParity", 2, nullptr},
                                    {"cmbFlowControl", 1, nullptr},
                                    {"cbbStopBits", 1, nullptr},
                                    {"txtBTName", 0, "B\u00fcro"},
                                    {"txtBTPWD", 0, ""},
                                    {"cmbPrintMode", 0, nullptr},
                                    {"cmbRiband", 1, nullptr},
                                    {"txtl2Density", 0, "9"},
                                    {"txtDetectNumber", 0, ""},
                                    {"txt2BuzzerVolume", 0, "2"},
                                    {"txt2HorizontalOffset", 0, "5"},
                                    {"txt2VerticalOffset", 0, "6"},
                                    {"txt2PageWidth", 0, "57"},
                                    {"txt2HeatTime", 0, "8"},
                                    {"cmbDHCP", 1, nullptr},
                                    {"txtIP1", 0, "192"},
                                    {"txtIP2", 0, "168"},
                                    {"txtIP3", 0, "1"},
                                    {"txtIP4", 0, "50"},
                                    {"txtSN1", 0, "255"},
                                    {"txtSN2", 0, "255"},
                                    {"txtSN3", 0, "255"},
                                    {"txtSN4", 0, "0"},
                                    {"txtGate1", 0, "192"},
                                    {"txtGate2", 0, "168"},
                                    {"txtGate3", 0, "1"},
                                    {"txtGate4", 0, "1"},
                                    {"txtWName", 0, "Lab WLAN"},
                                    {"txtWPWD", 0, ""},
                                    {"cmbWifiMode", 1, nullptr},
                                    {"cmbWifiDhcp", 0, nullptr},
                                    {"txtWIP1", 0, "10"},
                                    {"txtWIP2", 0, "0"},
                                    {"txtWIP3", 0, "0"},
                                    {"txtWIP4", 0, "7"},
                                    {"txtWSN1", 0, "255"},
                                    {"txtWSN2", 0, "0"},
                                    {"txtWSN3", 0, "0"},
                                    {"txtWSN4", 0, "0"},
                                    {"txtWGate1", 0, "10"},
                                    {"txtWGate2", 0, "0"},
                                    {"txtWGate3", 0, "0"},
                                    {"txtWGate4", 0, "1"}};

// That page saved as a parameter file of the model hB8B in millimetres: CR LF lines, ANSI (code
// page 1252 here: "ü" is one byte), no byte-order mark.
const QByteArray kGolden =
    "[ParaConfig]\r\n_PrintMode=hB8B\r\n_Unit=mm\r\n_Ribbon=1\r\n_ZPrintMode=3\r\n_Maximumlen=100\r\n"
    "_TearOff=-7\r\n_ZMediaPowerUp=2\r\n_ZHeadClose=1\r\n_PPL=2\r\n_Speed=4\r\n_Density=12\r\n_PaperSensor="
    "2\r\n"
    "_SensorSelect=1\r\n_Buzzer=3\r\n_ReprintWhenError=1\r\ncmbCutterRetreat=-1\r\n_HeatAdjust=10\r\n"
    "_ZPrintWidth=104\r\n_ZControlPrefix=~\r\n_ZFormatPrefix=^\r\n_ZDelimiterChar=,\r\n_DLabelWidth=102\r\n"
    "_DControlCodes=3\r\n_DColumnOffse=3\r\n_DRowOffset=1.5\r\n_DataBits=1\r\n_BaudRate=4\r\n_Parity=2\r\n"
    "_Flow=1\r\n_StopBits=1\r\npage2_PrintMode=0\r\npage2_Riband=1\r\npage2_txtl2Density=9\r\n"
    "page2_txtDetectNumber=\r\npage2_txt2BuzzerVolume=2\r\npage2_txt2HorizontalOffset=5\r\n"
    "page2_txt2VerticalOffset=6\r\npage2_txt2PageWidtht=57\r\npage2_txt2HeatTime=8\r\n_BTName=B\xfcro\r\n"
    "_BTPWD=\r\n_DHCP=1\r\n_IP1=192\r\n_IP2=168\r\n_IP3=1\r\n_IP4=50\r\n_SN1=255\r\n_SN2=255\r\n_SN3=255\r\n"
    "_SN4=0\r\n_Gate1=192\r\n_Gate2=168\r\n_Gate3=1\r\n_Gate4=1\r\n_WName=Lab WLAN\r\n_WPWD=\r\n_WMOD=1\r\n"
    "_WDHCP=0\r\n_WIP1=10\r\n_WIP2=0\r\n_WIP3=0\r\n_WIP4=7\r\n_WSN1=255\r\n_WSN2=0\r\n_WSN3=0\r\n_WSN4=0\r\n"
    "_WGate1=10\r\n_WGate2=0\r\n_WGate3=0\r\n_WGate4=1\r\n";

// Common ground for the tests that need the window: it puts a fake secret store in place of the
// platform's for the length of a test, and offers helpers that fill the page, read it back, and
// save or load through the real buttons with the file dialog answered beforehand.
class ParamFiles : public ParamPageTest {
 protected:
  void SetUp() override {
    ParamPageTest::SetUp();
    auto fake = std::make_unique<FakeSecretStore>();
    // The raw pointer is taken before the move, since the platform owns the store from the next
    // line on. It stays usable until another store is installed.
    secrets = fake.get();
    // SetSecretStore hands back the store it replaces. Keeping that one is what lets TearDown
    // leave the process as it was for the tests that follow.
    previousStore = plat::SetSecretStore(std::move(fake));
  }
  void TearDown() override {
    // The base fixture is torn down while the fake is still installed, so whatever it closes does
    // not meet the real store.
    ParamPageTest::TearDown();
    plat::SetSecretStore(std::move(previousStore));
  }

  // A fresh secret store in place of the current one (another user, or none running).
  FakeSecretStore& NewStore(bool available) {
    auto fake = std::make_unique<FakeSecretStore>(available);
    secrets = fake.get();
    // The store handed back is dropped on purpose: previousStore must go on holding the one from
    // before the test, not a fake. As the old fake goes away, secrets has to be pointed at the new
    // one, as done above.
    plat::SetSecretStore(std::move(fake));
    return *secrets;
  }

  // Sets just the controls listed, so a short list serves to spoil a few fields of a full page.
  // The fatal check below returns from this helper only; the calling test goes on with the rows
  // set so far.
  void SetPage(const std::vector<Setting>& page) {
    for (const Setting& s : page) {
      if (!s.text) {
        auto* combo = W<QComboBox>(s.control);
        // An index past the end would leave the combo without a selection and show up much later
        // as a wrong saved value. An index of -1 passes, being less than any count.
        ASSERT_LT(s.index, combo->count()) << s.control;
        // Keeps the page's own change handlers from running while the combos are set, so one row
        // cannot alter a control set by an earlier row. The edits below are set without a blocker
        // and do emit textChanged.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(s.index);
      } else {
        W<QLineEdit>(s.control)->setText(QString::fromUtf8(s.text));
      }
    }
  }

  // What every control of the page shows: the combos' indexes and the edits' texts.
  QMap<QString, QString> PageState() const {
    // kPage supplies just the names and kinds of the controls here; the values are read from the
    // widgets. Keyed by name, two snapshots compare with a single EXPECT_EQ.
    QMap<QString, QString> out;
    for (const Setting& s : kPage) {
      if (!s.text)
        out[s.control] = QString::number(W<QComboBox>(s.control)->currentIndex());
      else
        out[s.control] = W<QLineEdit>(s.control)->text();
    }
    return out;
  }

  // Saves through the save button, the dialog answered with the name.
  void SaveAs(const QString& chosen) {
    // The answer is queued before the click because the dialog is asked for while the click is
    // being handled. The request is still recorded in boxes, which is why a quiet save counts as
    // one box and tests often clear the list afterwards.
    boxes.queueAnswer({BoxOk, chosen});
    Click("btnSave");
  }
  void LoadFrom(const QString& path) {
    // As in SaveAs, the answer must wait in the queue before the button is pressed, and the open
    // dialog itself adds one box to the record.
    boxes.queueAnswer({BoxOk, path});
    Click("btnLoad");
  }

  QString FilePath(const char* name) const { return temp.filePath(name); }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields a text no parameter file has, so a comparison fails with
    // a readable reason and a missing file is not mistaken for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // Opened without text mode, so CR LF pairs and single ANSI bytes reach the disk as given. The
  // file is flushed and closed when f goes out of scope, before the test presses a button.
  static void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // Plain concatenation, so programDir has to end in a separator.
  QString DefaultsFile() const { return programDir + "DefaultSettings.ini"; }

  // A member rather than a line in SetUp, so the code page is fixed from construction until after
  // TearDown. The golden bytes depend on it: under another code page the "ü" of the Bluetooth name
  // could be stored differently.
  ScopedEnv ansi{"GEMESOK_ANSI_CP", "1252"};
  // Not owned; points at the fake currently installed. SecretForms uses it to protect values in
  // the same store as the window.
  FakeSecretStore* secrets = nullptr;
  std::unique_ptr<plat::TSecretStore> previousStore;
};

TEST_F(ParamFiles, SavedFileIsTheGoldenFileByteForByte) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  // The golden file says "_Unit=mm", so the page has to start in millimetres. Checked separately,
  // a different start unit is not mistaken for a fault in the writer.
  ASSERT_TRUE(W<QRadioButton>("rdoMM")->isChecked());
  // Saved over an older, longer file of another name: the file is made anew under ".prt".
  WriteBytes(FilePath("golden.prt"), QByteArray("[ParaConfig]\r\nOld=1\r\n").repeated(40));
  // The chosen name ends in ".txt" while the old file sits under ".prt". This checks the change of
  // extension and the replacement together: had the save merged its keys into the existing
  // section, the "Old=1" lines would survive and the byte comparison would fail.
  SaveAs(FilePath("golden.txt"));
  EXPECT_EQ(Bytes(FilePath("golden.prt")), kGolden);
  // The name as typed must not appear as a second file beside the corrected one.
  EXPECT_FALSE(QFile::exists(FilePath("golden.txt")));
  EXPECT_TRUE(boxes.boxes().size() == 1 && boxes.boxes()[0].kind == BoxKind::SaveFile)
      << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].filter, "(*.prt)|*.prt");
}

// The page's keys in the order of DefaultSettings.ini, each with its control and the form of its
// value: the order files already stored carry, which neither a load nor a save may change.
TEST(PageKeys, InTheirStoredOrderWithTheirControls) {
  const std::vector<paramfiles::TPageKey>& keys = paramfiles::PageKeys();
  const QStringList order = DefaultsOrder();
  // The three sizes are fatal checks because the loop below uses one index for all three lists. 68
  // is the 70 keys of a parameter file less the model name and the unit.
  ASSERT_EQ(keys.size(), 68u);
  ASSERT_EQ(order.size(), 68);
  ASSERT_EQ(kPage.size(), 68u);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].key, order[static_cast<int>(i)]) << i;
    EXPECT_EQ(keys[i].control, kPage[i].control) << i;
    // The form follows from the rule in Setting: a row with text must be stored as text, a row
    // without one as an index. The cutter retreat, for example, has null text and index -1, so its
    // form must be Index.
    EXPECT_EQ(keys[i].form, kPage[i].text ? paramfiles::TValueForm::Text : paramfiles::TValueForm::Index)
        << kPage[i].control;
  }
}

// A file written before reads back the same: every control shows the value the file holds, and
// saving it again gives the same bytes.
TEST_F(ParamFiles, AStoredFileLoadsIntoEveryControlAndSavesBackTheSame) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  // The bytes are put on disk directly instead of being saved by the window, so an error that
  // reader and writer share cannot cancel itself out.
  WriteBytes(FilePath("stored.prt"), kGolden);
  LoadFrom(FilePath("stored.prt"));
  EXPECT_EQ(Boxes(BoxKind::Error).size(), 0) << BoxesText().toStdString();
  // Built from kPage and not from a snapshot of the window, so the load is measured against known
  // values. The Bluetooth name is compared as Unicode, which shows that the single byte 0xFC was
  // decoded through the ANSI code page.
  QMap<QString, QString> expected;
  for (const Setting& s : kPage)
    expected[s.control] = s.text ? QString::fromUtf8(s.text) : QString::number(s.index);
  EXPECT_EQ(PageState(), expected);
  // A second save after a load shows that loading loses nothing: an index shifted by one or a
  // reformatted number such as "1.5" would change the bytes.
  SaveAs(FilePath("again.prt"));
  EXPECT_EQ(Bytes(FilePath("again.prt")), kGolden);
}

// The extension rule: exactly ".prt", else changed (or appended when there is none).
TEST(ParamFileName, ExtensionBecomesPrtExactly) {
  // The less obvious rows: ".PRT" counts as a different extension, "label.prt.bak" loses just its
  // last suffix and ends as "label.prt.prt", a dot in a folder name is not an extension, and a
  // trailing dot is replaced instead of doubled.
  const std::pair<const char*, const char*> cases[] = {{"/d/label.prt", "/d/label.prt"},
                                                       {"/d/label.txt", "/d/label.prt"},
                                                       {"/d/label.PRT", "/d/label.prt"},
                                                       {"/d/label.prtx", "/d/label.prt"},
                                                       {"/d/label", "/d/label.prt"},
                                                       {"/d.v2/label", "/d.v2/label.prt"},
                                                       {"/d/label.prt.bak", "/d/label.prt.prt"},
                                                       {"/d/my label.", "/d/my label.prt"}};
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(paramfiles::ParamFileName(chosen), saved) << chosen;
}

// An existing DefaultSettings.ini: keys already in the model's section are replaced where they
// stand, the others appended to that section in their order, a new model's section appended at the
// end; lines that are not ours stay.
TEST_F(ParamFiles, DefaultsRewriteAnExistingFileInPlace) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  // The old file has "_Density" in two sections, a foreign key between two of ours, and a section
  // after the model's. A writer that matches keys across sections, reorders lines or appends at
  // the end of the file would be caught by one of these.
  WriteBytes(DefaultsFile(),
             "; "
             "kept\r\n[Other]\r\n_Density=3\r\n[hB8B]\r\n_Density=old\r\nNotOurs=me\r\n_Ribbon=0\r\n[Tail]"
             "\r\nA=1\r\n");
  ParameterServices().SaveDefaultSettings(*window, "hB8B");
  // A model without a section takes the other path of the writer: nothing is replaced and the
  // whole section is added after "[Tail]".
  ParameterServices().SaveDefaultSettings(*window, "NewModel");

  // Latin-1 maps one byte to one character, so the non-ASCII Bluetooth name cannot disturb the
  // line indexes used below.
  const QStringList lines = QString::fromLatin1(Bytes(DefaultsFile())).split("\r\n");
  // "_Density=3" under "[Other]" stays while the same key under "[hB8B]" turns from "old" to 12 at
  // its old place, ahead of "NotOurs=me". Matching is therefore bound to the model's section.
  EXPECT_EQ(lines.mid(0, 6),
            QStringList({"; kept", "[Other]", "_Density=3", "[hB8B]", "_Density=12", "NotOurs=me"}));
  EXPECT_EQ(lines[6], "_Ribbon=1");
  // The section of hB8B: its three old lines, then the keys it lacked in table order.
  QStringList appended = DefaultsOrder();
  // The two keys that already stood in the section were rewritten in place, so they must not turn
  // up a second time among the appended ones. That leaves 66 names to expect.
  appended.removeAll("_Density");
  appended.removeAll("_Ribbon");
  QStringList got;
  for (int i = 7; i < lines.size() && lines[i] != "[Tail]"; ++i) got << lines[i].section('=', 0, 0);
  EXPECT_EQ(got, appended);
  const int tail = lines.indexOf("[Tail]");
  // Stops the test here when the section is gone, as indexOf then gives -1 and the lookups below
  // would read the wrong lines.
  ASSERT_GT(tail, 0);
  EXPECT_EQ(lines[tail + 1], "A=1");
  // The new section starts on the line straight after "A=1": no blank line is put in between.
  EXPECT_EQ(lines[tail + 2], "[NewModel]");
  EXPECT_EQ(plat::ReadProfileSectionKeys(DefaultsFile(), "NewModel"), DefaultsOrder());
  EXPECT_EQ(plat::ReadProfileString(DefaultsFile(), "NewModel", "page2_txt2PageWidtht"), "57");
  EXPECT_EQ(plat::ReadProfileString(DefaultsFile(), "NewModel", "cmbCutterRetreat"), "-1");
  // A UTF-8 byte-order mark would mean the file was rewritten in another encoding than the ANSI
  // one it is read in.
  EXPECT_FALSE(Bytes(DefaultsFile()).startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

// Read all, save, change the page, load, write all: the printer ends up with what it had.
TEST_F(ParamFiles, RoundTripThroughThePrinterKeepsItsStore) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  // A reference into the printer, so the values set here are what ReadAll finds and later writes
  // show up through the same name.
  auto& s = printer.store();
  s.set("density", "12");
  s.set("speed", "5");
  s.set("tear_off", "-7");
  s.set("sw_ribbon", "off");
  // Port 0 lets the system pick a free port; listenTcp returns the number it got, and that goes
  // into the descriptor the window connects with.
  ASSERT_NE(StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  ASSERT_TRUE(ReadAll());
  // Counts over the whole list of writes since the printer started. The count does not go back
  // after the first write, so the second write is awaited as 2, not as 1.
  const auto resets = [&] {
    const auto w = Writes(printer);
    return std::count(w.begin(), w.end(), "do reset_printer");
  };
  // The page is written once before the snapshot. The store then holds what a write-all leaves
  // behind, and the later comparison sets one write against another instead of a write against the
  // values planted above.
  Click("btnSet");
  ASSERT_TRUE(WaitFor([&] { return resets() == 1; }));
  const QString before = FilePath("before.txt"), after = FilePath("after.txt");
  ASSERT_TRUE(s.save(before.toStdString()));
  // Taken after the read and the write, so it is the page exactly as SaveAs is about to store it.
  const QMap<QString, QString> shown = PageState();

  // Chosen without an extension; the load further down asks for "round.prt", which the extension
  // rule has to have produced.
  SaveAs(FilePath("round"));
  // Spoils edits and combos of several groups, among them the name and an address part. A load
  // that skipped one of these would leave it different from the snapshot.
  Type(W<QLineEdit>("txtDensity"), "3");
  Type(W<QLineEdit>("txtTearOff"), "20");
  Choose(W<QComboBox>("cmbRibbon"), 0);
  Choose(W<QComboBox>("cmbPrintSpeed"), 0);
  Type(W<QLineEdit>("txtBTName"), "changed");
  Type(W<QLineEdit>("txtIP4"), "99");
  // Counted after the edits and immediately before the load, so a command caused by loading is the
  // only thing that can raise it.
  const size_t sent = printer.commands().size();
  LoadFrom(FilePath("round.prt"));
  EXPECT_EQ(PageState(), shown);
  EXPECT_EQ(printer.commands().size(), sent) << "a load sends nothing";

  // Drops the save and load dialogs, so the error check at the end speaks of the second write.
  boxes.clear();
  Click("btnSet");
  ASSERT_TRUE(WaitFor([&] { return resets() == 2; }));
  ASSERT_TRUE(s.save(after.toStdString()));
  // The two store files are compared whole, so a setting that this test does not name also fails
  // it if it changed. The conversion to std::string makes a mismatch print as readable text.
  EXPECT_EQ(QString::fromUtf8(Bytes(after)).toStdString(), QString::fromUtf8(Bytes(before)).toStdString());
  EXPECT_EQ(s.value("density"), "12");
  EXPECT_EQ(Boxes(BoxKind::Error).size(), 0) << BoxesText().toStdString();
}

// Factory mode keeps the page as the model's defaults after a write and shows them again when the
// model is applied; outside factory mode nothing is kept.
class FactoryDefaults : public ParamFiles, public ::testing::WithParamInterface<bool> {};

// Run once per mode with the same steps: write the page, change four controls, apply the model,
// then see which values are shown. In factory mode those of the write come back, otherwise the
// changed ones stay.
TEST_P(FactoryDefaults, WriteKeepsAndModelApplicationRestores) {
  const bool factory = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  const QString descriptor = QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0));
  // Stores the model and its port before start-up, so the window comes up on the virtual printer
  // without going through StartOn.
  SaveLastModelPort("hB8B", "4", descriptor);
  InstallProgramHooks();
  QStringList args{"gemesok-utility"};
  if (factory) args << "-Factory";
  // The session store reads the switch from the program's arguments, not the test runner's.
  const QString folder = programDir;
  // Set after InstallProgramHooks and before RunStartUpSteps, so this version is the one in place
  // at start-up. It captures by value because the hook is kept in a global and may outlive these
  // locals.
  gStartupHooks.CreateKotugiVar = [folder, factory] {
    // Starts from the current environment and replaces just the folder and the arguments. The
    // folder makes the defaults land in the test's own directory; the arguments decide the mode.
    TKotugiEnvironment env = CurrentKotugiEnvironment();
    env.programDir = folder;
    env.arguments = factory ? QStringList{"-Factory"} : QStringList{};
    CreateKotugiVar(env);
  };
  window = qobject_cast<TfrmSetTool*>(RunStartUpSteps(args));
  ASSERT_NE(window, nullptr);
  RunStartUpTimerOut(window);
  // The start-up timer must have finished before the page is read and edited, or a late tick could
  // work on the window in the middle of the test.
  ASSERT_TRUE(WaitFor([&] { return !window->timStartUp->isActive(); }));
  clock = std::make_unique<plat::RecordingClock>();
  ASSERT_TRUE(ReadAll());
  Type(W<QLineEdit>("txt2PageWidth"), "57");
  Type(W<QLineEdit>("txt2VerticalOffset"), "6");
  Type(W<QLineEdit>("txtDensity"), "9");
  // Picks an entry different from the current one, so the choice is a real change: from 1 it goes
  // to 2, from anything else to 1. The later choice of 3 differs from both, which keeps kept and
  // changed values apart.
  const int buzzer = W<QComboBox>("cmbBuzzerVolume")->currentIndex() == 1 ? 2 : 1;
  Choose(W<QComboBox>("cmbBuzzerVolume"), buzzer);
  // A cutter retreat and the family's lists chosen: the defaults keep them, the model application
  // does not take them back.
  for (const char* name : {"cmbCutterRetreat", "cmbPrintMode", "cmbRiband"})
    if (W<QComboBox>(name)->count() > 0) Choose(W<QComboBox>(name), W<QComboBox>(name)->count() - 1);
  // Taken before the write, so it also covers fields the test did not type itself, such as the
  // tear-off value checked at the end.
  const QMap<QString, QString> written = PageState();
  boxes.clear();
  Click("btnSet");
  // The write runs through the connection, so the defaults file is looked for only after the reset
  // has reached the printer.
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  // The file's existence is itself the result: present in factory mode, absent otherwise.
  EXPECT_EQ(QFile::exists(DefaultsFile()), factory);

  Type(W<QLineEdit>("txt2PageWidth"), "40");
  Type(W<QLineEdit>("txt2VerticalOffset"), "1");
  Type(W<QLineEdit>("txtDensity"), "15");
  Choose(W<QComboBox>("cmbBuzzerVolume"), 3);
  // Applies the model by calling the combo's change handler directly, as the same model stays
  // selected and choosing it again would not be a change.
  window->ComboBox5Change();
  // Outside factory mode the changed values have to survive, which also shows that applying the
  // model does not reset these fields by itself.
  EXPECT_EQ(W<QLineEdit>("txt2PageWidth")->text(), factory ? "57" : "40");
  EXPECT_EQ(W<QLineEdit>("txt2VerticalOffset")->text(), factory ? "6" : "1");
  EXPECT_EQ(W<QLineEdit>("txtDensity")->text(), factory ? "9" : "15");
  EXPECT_EQ(W<QComboBox>("cmbBuzzerVolume")->currentIndex(), factory ? buzzer : 3);
  // After the defaults the three lists are refilled with no choice, so write-all does not send the
  // cutter retreat of the last write.
  ASSERT_GT(W<QComboBox>("cmbCutterRetreat")->count(), 0);
  for (const char* name : {"cmbCutterRetreat", "cmbPrintMode", "cmbRiband"})
    EXPECT_EQ(W<QComboBox>(name)->currentIndex(), -1) << name;
  if (factory) {
    // This field came from the printer and was not typed, so it shows that the page as a whole is
    // kept and not just the edited fields.
    EXPECT_EQ(W<QLineEdit>("txtTearOff")->text(), written["txtTearOff"]);
    EXPECT_EQ(plat::ReadProfileSectionKeys(DefaultsFile(), "hB8B"), DefaultsOrder());
  }
  EXPECT_EQ(Boxes(BoxKind::Error).size(), 0) << BoxesText().toStdString();
}

// Bool() yields false and true. The generator turns them into "User" and "Factory" in the test
// names.
INSTANTIATE_TEST_SUITE_P(Modes, FactoryDefaults, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Factory" : "User"; });

// The default loader's own rules, on sections written by hand over saved defaults.
TEST_F(ParamFiles, DefaultLoaderRules) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  ParameterServices().SaveDefaultSettings(*window, "hB8B");
  const QString file = DefaultsFile();
  // Sets six controls to values that differ from the saved defaults: density 1 against 12, width
  // 40 against 57, riband 0 against 1, cutter retreat 1 against -1, control codes 1 against 3,
  // protocol 0 against 2. After a load, each value tells whether its key was applied.
  const auto reset = [&] {
    SetPage({{"txtDensity", 0, "1"},
             {"txt2PageWidth", 0, "40"},
             {"cmbRiband", 0, nullptr},
             {"cmbCutterRetreat", 1, nullptr},
             {"cmbDControlCodes", 1, nullptr},
             {"cmbProtocol", 0, nullptr}});
  };

  // No section, or a section without "_Ribbon": the page stays as it is.
  reset();
  QMap<QString, QString> state = PageState();
  ParameterServices().LoadDefaultSettings(*window, "hB8C");
  EXPECT_EQ(PageState(), state);
  // The other 67 keys stay in the section, yet none may be applied: "_Ribbon" serves as the sign
  // that the section holds defaults at all.
  ASSERT_TRUE(plat::DeleteProfileKey(file, "hB8B", "_Ribbon"));
  ParameterServices().LoadDefaultSettings(*window, "hB8B");
  EXPECT_EQ(PageState(), state);
  // Put back so that the loads below get past that check.
  ASSERT_TRUE(plat::WriteProfileString(file, "hB8B", "_Ribbon", "1"));

  // Page-2 keys missing, cutter retreat missing, a control code beyond the list, another language.
  for (const char* key : {"page2_PrintMode", "page2_Riband", "page2_txtl2Density", "page2_txtDetectNumber",
                          "page2_txt2BuzzerVolume", "page2_txt2HorizontalOffset", "page2_txt2VerticalOffset",
                          "page2_txt2PageWidtht", "page2_txt2HeatTime", "cmbCutterRetreat"})
    ASSERT_TRUE(plat::DeleteProfileKey(file, "hB8B", key));
  // Entries run from 0 to count - 1, so the count itself is the smallest index beyond the list.
  const int codes = W<QComboBox>("cmbDControlCodes")->count();
  ASSERT_TRUE(plat::WriteProfileString(file, "hB8B", "_DControlCodes", QString::number(codes)));
  ParameterServices().LoadDefaultSettings(*window, "hB8B");
  // The density going from 1 to 12 proves that this load took place; without it the unchanged
  // values below would prove nothing.
  EXPECT_EQ(W<QLineEdit>("txtDensity")->text(), "12");
  // A missing page-2 key leaves its control alone, so the width keeps 40 and the riband 0. A
  // missing cutter retreat is handled differently and clears the selection from 1 to -1.
  EXPECT_EQ(W<QLineEdit>("txt2PageWidth")->text(), "40");
  EXPECT_EQ(W<QComboBox>("cmbRiband")->currentIndex(), 0);
  EXPECT_EQ(W<QComboBox>("cmbCutterRetreat")->currentIndex(), -1) << "a retreat the defaults did not keep";
  // The stored index does not fit the list, so the control keeps its 1; it is neither cleared nor
  // set to the nearest entry.
  EXPECT_EQ(W<QComboBox>("cmbDControlCodes")->currentIndex(), 1);
  // The section still holds "_PPL=2" from the saved page, but the loader for defaults passes over
  // it.
  EXPECT_EQ(W<QComboBox>("cmbProtocol")->currentIndex(), 0) << "the defaults keep the model's language";
  // Missing keys are silent here, whereas the load of a parameter file reports them, as the
  // IndexForms cases show.
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();

  // The last code in the list is taken; "-1" selects nothing.
  ASSERT_TRUE(plat::WriteProfileString(file, "hB8B", "_DControlCodes", QString::number(codes - 1)));
  ASSERT_TRUE(plat::WriteProfileString(file, "hB8B", "_Ribbon", "-1"));
  ParameterServices().LoadDefaultSettings(*window, "hB8B");
  EXPECT_EQ(W<QComboBox>("cmbDControlCodes")->currentIndex(), codes - 1);
  EXPECT_EQ(W<QComboBox>("cmbRibbon")->currentIndex(), -1);
}

// The index forms of a parameter file, one key changed in a saved file. A key that does not
// convert keeps its control and is reported once, naming it; every other key is still applied.
using gem_test::PrintTo;  // cases print as their names

struct IndexCase {
  const char* name;
  const char* key;
  const char* control;
  const char* value;  // null: the key removed; "#n" / "#n-1": the combo's entry count (less one)
  int before;         // the control's index before the load
  // -2 stands for the last entry of the list and is resolved in the test, because the table cannot
  // know how long a combo is. -1 keeps its usual meaning of no selection.
  int after;          // its index after (before when unchanged)
  // True when exactly one error box is due. A selection that gets cleared or kept without a
  // message has false here.
  bool error;
};

class IndexForms : public ParamFiles, public ::testing::WithParamInterface<IndexCase> {};

// Saves a good file, damages one key, spoils the control and two others, then loads. The outcome
// is judged by the index, the number of errors and the two other fields.
TEST_P(IndexForms, LoadsOrReportsAtThatKey) {
  const IndexCase& c = GetParam();
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  SaveAs(FilePath("forms.prt"));
  const QString file = FilePath("forms.prt");
  // The combo is fetched before the value is worked out, because "#n" and "#n-1" need its entry
  // count.
  auto* combo = W<QComboBox>(c.control);
  QString value = c.value ? QString::fromLatin1(c.value) : QString();
  if (value == "#n") value = QString::number(combo->count());
  if (value == "#n-1") value = QString::number(combo->count() - 1);
  // Tests the pointer of the case and not the QString, which is empty both for a removed key and
  // for an empty value. The two are separate cases.
  if (c.value)
    ASSERT_TRUE(plat::WriteProfileString(file, "ParaConfig", c.key, value));
  else
    ASSERT_TRUE(plat::DeleteProfileKey(file, "ParaConfig", c.key));
  {
    // The index is set without signals and the blocker ends with the scope, so the handlers work
    // normally again during the load.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(c.before);
  }
  // Two fields get values the file does not hold. Their return to 12 and 1 shows that a bad key
  // does not end the load; "_WGate4" is the last key of the file.
  Type(W<QLineEdit>("txtDensity"), "1");
  Type(W<QLineEdit>("txtWGate4"), "9");
  boxes.clear();
  LoadFrom(file);
  // With "#n-1" the stored number is the last index and the expected -2 turns into the same
  // count() - 1.
  EXPECT_EQ(combo->currentIndex(), c.after == -2 ? combo->count() - 1 : c.after);
  EXPECT_EQ(W<QLineEdit>("txtDensity")->text(), "12") << "keys before the bad one";
  EXPECT_EQ(W<QLineEdit>("txtWGate4")->text(), "1") << "keys after the bad one";
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  if (c.error) {
    ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
    EXPECT_TRUE(errors[0].text.contains(c.key)) << errors[0].text.toStdString();
    // The message quotes the value as found. For a missing key the value is an empty string, so
    // the text has to contain a pair of quotes with nothing between them.
    EXPECT_TRUE(errors[0].text.contains("\"" + value + "\"")) << errors[0].text.toStdString();
  } else {
    EXPECT_EQ(errors.size(), 0) << BoxesText().toStdString();
  }
}

// The cases show three rules side by side. An index past the list clears "_Ribbon" but leaves
// "_DControlCodes" at its old 1, both without an error. A missing key is an error except for the
// cutter retreat, which is cleared. Text must be an integer as a whole, so "1x" and "1.0" are
// refused instead of being read as 1.
INSTANTIATE_TEST_SUITE_P(
    Forms, IndexForms,
    ::testing::Values(
        IndexCase{"Entry", "_Ribbon", "cmbRibbon", "0", 1, 0, false},
        IndexCase{"NoSelection", "_Ribbon", "cmbRibbon", "-1", 1, -1, false},
        IndexCase{"PastTheList", "_Ribbon", "cmbRibbon", "#n", 1, -1, false},
        IndexCase{"LastEntry", "_Ribbon", "cmbRibbon", "#n-1", 0, -2, false},
        IndexCase{"Missing", "_Ribbon", "cmbRibbon", nullptr, 0, 0, true},
        IndexCase{"Empty", "_Ribbon", "cmbRibbon", "", 0, 0, true},
        IndexCase{"TrailingLetter", "_Ribbon", "cmbRibbon", "1x", 0, 0, true},
        IndexCase{"Decimal", "_Ribbon", "cmbRibbon", "1.0", 0, 0, true},
        IndexCase{"NetworkKey", "_WDHCP", "cmbWifiDhcp", "O", 1, 1, true},
        IndexCase{"PageTwoKeyMissing", "page2_Riband", "cmbRiband", nullptr, 0, 0, true},
        IndexCase{"CutterMissing", "cmbCutterRetreat", "cmbCutterRetreat", nullptr, 1, -1, false},
        IndexCase{"CutterNotNumber", "cmbCutterRetreat", "cmbCutterRetreat", "x1", 1, 1, true},
        IndexCase{"CodesPastTheList", "_DControlCodes", "cmbDControlCodes", "#n", 1, 1, false},
        IndexCase{"CodesLastEntry", "_DControlCodes", "cmbDControlCodes", "#n-1", 1, -2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of another model changes nothing; its name must match exactly.
class OtherModel : public ParamFiles, public ::testing::WithParamInterface<const char*> {};

// The file is a correct save in which just the model name and the unit are changed, so the name is
// the sole reason for turning it down.
TEST_P(OtherModel, LeavesThePageAndSaysSo) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  SaveAs(FilePath("other.prt"));
  ASSERT_TRUE(plat::WriteProfileString(FilePath("other.prt"), "ParaConfig", "_PrintMode", GetParam()));
  // The unit comes right after the model name in the file. Changing it too shows that the load
  // stops at the name and does not switch the page to inches first.
  ASSERT_TRUE(plat::WriteProfileString(FilePath("other.prt"), "ParaConfig", "_Unit", "inch"));
  // Makes the page differ from the file, otherwise a load that wrongly went through could not be
  // told from one that changed nothing.
  SetPage({{"txtDensity", 0, "1"}, {"cmbRibbon", 0, nullptr}});
  // Disabled by hand so that the check further down can see the load enable it again even when the
  // file is turned down.
  W<QPushButton>("btnSet")->setEnabled(false);
  const QMap<QString, QString> state = PageState();
  boxes.clear();
  LoadFrom(FilePath("other.prt"));
  EXPECT_EQ(PageState(), state);
  EXPECT_TRUE(W<QRadioButton>("rdoMM")->isChecked());
  EXPECT_TRUE(W<QPushButton>("btnSet")->isEnabled());
  const QList<BoxRequest> infos = Boxes(BoxKind::Info);
  ASSERT_EQ(infos.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(infos[0].text, LangText("PrintCfgSame"));
  EXPECT_EQ(boxes.boxes().size(), 2) << BoxesText().toStdString();  // the open dialog and the message
}

// One name differs in case, one is a beginning of the real name, one is longer by a letter and one
// is empty, so neither a case-blind nor a prefix comparison would pass.
INSTANTIATE_TEST_SUITE_P(Names, OtherModel, ::testing::Values("hb8B", "hB8", "hB8BX", ""));

// "_Unit": the page shows the file's unit and the file's values, not values converted again.
struct UnitCase {
  const char* name;
  const char* unit;
  // When this differs from inch, the load has to switch the page; when both agree, it has to leave
  // the values alone all the same.
  bool pageInch;  // the unit shown before the load
  bool inch;      // the unit shown after
};

class UnitKey : public ParamFiles, public ::testing::WithParamInterface<UnitCase> {};

// The risk lies in switching the unit, which converts the values shown. If that happened after the
// file's values were filled in, they would be converted although they already belong to the new
// unit.
TEST_P(UnitKey, ShowsTheStoredValuesInTheStoredUnit) {
  const UnitCase& c = GetParam();
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  SaveAs(FilePath("unit.prt"));
  const QString file = FilePath("unit.prt");
  ASSERT_TRUE(plat::WriteProfileString(file, "ParaConfig", "_Unit", c.unit));
  // 3.94 makes a conversion easy to see: taken for inches it would become about 100.08, taken for
  // millimetres about 0.16.
  ASSERT_TRUE(plat::WriteProfileString(file, "ParaConfig", "_Maximumlen", "3.94"));
  if (c.pageInch) W<QRadioButton>("rdoInch")->setChecked(true);
  ASSERT_EQ(W<QRadioButton>("rdoInch")->isChecked(), c.pageInch);
  // Typed after the switch to inches, so the field holds exactly this text before the load and not
  // a converted number.
  Type(W<QLineEdit>("txtMaxiMumLen"), c.pageInch ? "2.00" : "50");
  boxes.clear();
  LoadFrom(file);
  EXPECT_EQ(W<QRadioButton>("rdoInch")->isChecked(), c.inch);
  EXPECT_EQ(W<QRadioButton>("rdoMM")->isChecked(), !c.inch);
  // Compared with the caption of the radio button instead of a fixed word, so the check does not
  // depend on the wording of the unit.
  EXPECT_EQ(W<QLabel>("lblmm1")->text(), W<QRadioButton>(c.inch ? "rdoInch" : "rdoMM")->text());
  EXPECT_EQ(W<QLineEdit>("txtMaxiMumLen")->text(), "3.94");
  // These two were entered in millimetres and keep their digits even when the page ends up in
  // inches: the file's numbers are shown as they stand.
  EXPECT_EQ(W<QLineEdit>("txtZPrintWidth")->text(), "104");
  EXPECT_EQ(W<QLineEdit>("txtDRowOffset")->text(), "1.5");
  // The one box is the open dialog; neither an odd unit nor an empty one brings up a message.
  EXPECT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();

  SaveAs(FilePath("again.prt"));
  // Whatever spelling was loaded, the save writes one of two words: "MM" and the empty unit were
  // taken as inches and come back as "inch".
  EXPECT_EQ(plat::ReadProfileString(FilePath("again.prt"), "ParaConfig", "_Unit"), c.inch ? "inch" : "mm");
}

// Just the exact text "mm" selects millimetres. "MM" and the empty value fall to inches, so the
// comparison is case-sensitive and inch is the fallback.
INSTANTIATE_TEST_SUITE_P(Units, UnitKey,
                         ::testing::Values(UnitCase{"InchOnMm", "inch", false, true},
                                           UnitCase{"MmOnInch", "mm", true, false},
                                           UnitCase{"MmOnMm", "mm", false, false},
                                           UnitCase{"UpperMmIsInch", "MM", false, true},
                                           UnitCase{"EmptyIsInch", "", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The PIN and the Wi-Fi key never reach the file in the clear, and come back for the same user.
TEST_F(ParamFiles, SecretsAreProtectedInTheFileAndRestored) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  Type(W<QLineEdit>("txtBTPWD"), "4321");
  Type(W<QLineEdit>("txtWPWD"), "Wifi-Secret-77");
  SaveAs(FilePath("secret.prt"));
  // The defaults file goes through another call than the save button, so both writers are checked
  // for the same rule.
  ParameterServices().SaveDefaultSettings(*window, "hB8B");
  for (const QString& file : {FilePath("secret.prt"), DefaultsFile()}) {
    const QByteArray bytes = Bytes(file);
    EXPECT_FALSE(bytes.contains("4321")) << file.toStdString();
    EXPECT_FALSE(bytes.contains("Wifi-Secret-77")) << file.toStdString();
    // Also looks for a merely encoded key. Twelve base64 characters stand for the first nine
    // bytes, "Wifi-Secr", and do not depend on what follows them, so the search also works if more
    // text came after the key.
    EXPECT_FALSE(bytes.contains(QByteArray("Wifi-Secret-77").toBase64().left(12))) << file.toStdString();
  }
  const QString section = "ParaConfig";
  EXPECT_TRUE(
      plat::ReadProfileString(FilePath("secret.prt"), section, "_BTPWD").startsWith(plat::kProtectedMarker));
  EXPECT_TRUE(
      plat::ReadProfileString(FilePath("secret.prt"), section, "_WPWD").startsWith(plat::kProtectedMarker));
  // One box means the save dialog and nothing else: neither writer warned about the secrets.
  EXPECT_TRUE(boxes.boxes().size() == 1) << BoxesText().toStdString();

  // The fields are set to something else first, so finding the secrets there again can come only
  // from the file. The same is done before the defaults are loaded.
  Type(W<QLineEdit>("txtBTPWD"), "");
  Type(W<QLineEdit>("txtWPWD"), "other");
  LoadFrom(FilePath("secret.prt"));
  EXPECT_EQ(W<QLineEdit>("txtBTPWD")->text(), "4321");
  EXPECT_EQ(W<QLineEdit>("txtWPWD")->text(), "Wifi-Secret-77");
  Type(W<QLineEdit>("txtBTPWD"), "");
  Type(W<QLineEdit>("txtWPWD"), "");
  ParameterServices().LoadDefaultSettings(*window, "hB8B");
  EXPECT_EQ(W<QLineEdit>("txtBTPWD")->text(), "4321");
  EXPECT_EQ(W<QLineEdit>("txtWPWD")->text(), "Wifi-Secret-77");
  EXPECT_EQ(Boxes(BoxKind::Warning).size(), 0) << BoxesText().toStdString();
}

// What a load makes of the stored forms of the two secrets.
struct SecretCase {
  const char* name;
  // A text with neither prefix goes into the file as it stands, which is how the cases store plain
  // or foreign values.
  const char* pin;  // "_BTPWD" in the file; "ours:x" = x protected for this user, "theirs:x" for another
  const char* key;  // "_WPWD"
  const char* shownPin;
  const char* shownKey;
  // Says whether a warning appears at all. There is one for the whole load, even when both secrets
  // are lost.
  bool warned;
};

class SecretForms : public ParamFiles, public ::testing::WithParamInterface<SecretCase> {};

TEST_P(SecretForms, LoadsPlainRestoresOursAndEmptiesTheRest) {
  const SecretCase& c = GetParam();
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  SaveAs(FilePath("forms.prt"));
  // A second store beside the installed one plays the other user: what it protects looks like our
  // own values but cannot be opened by the window.
  FakeSecretStore theirs;
  // Turns a case's short form into the text for the file. The numbers 5 and 7 are the lengths of
  // "ours:" and "theirs:". The field name goes into Protect along with the value, so it has to be
  // the key under which the text is then stored.
  const auto stored = [&](const char* field, const QString& form) {
    if (form.startsWith("ours:")) return plat::TSecretBox(*secrets).Protect(field, form.mid(5));
    if (form.startsWith("theirs:")) return plat::TSecretBox(theirs).Protect(field, form.mid(7));
    return form;
  };
  const QString file = FilePath("forms.prt");
  ASSERT_TRUE(plat::WriteProfileString(file, "ParaConfig", "_BTPWD", stored("_BTPWD", c.pin)));
  ASSERT_TRUE(plat::WriteProfileString(file, "ParaConfig", "_WPWD", stored("_WPWD", c.key)));
  // Values no case expects, so a field that ends up empty was really emptied by the load and did
  // not just keep what it had.
  Type(W<QLineEdit>("txtBTPWD"), "0000");
  Type(W<QLineEdit>("txtWPWD"), "before");
  boxes.clear();
  LoadFrom(file);
  EXPECT_EQ(W<QLineEdit>("txtBTPWD")->text(), c.shownPin);
  EXPECT_EQ(W<QLineEdit>("txtWPWD")->text(), c.shownKey);
  EXPECT_EQ(W<QLineEdit>("txtDensity")->text(), "12");
  const QList<BoxRequest> warnings = Boxes(BoxKind::Warning);
  // "AnotherUsersBoth" loses two secrets and still expects 1, so the warnings are gathered and not
  // shown field by field.
  ASSERT_EQ(warnings.size(), c.warned ? 1 : 0) << BoxesText().toStdString();
  if (c.warned) {
    EXPECT_EQ(warnings[0].text, LangText("Lang_ParamFile_SecretLost"));
  }
}

// The secrets are judged one by one: with "AnotherUsersPin" the PIN is emptied while the plain key
// beside it is still taken. A text beginning with "DPAPI:" is not shown as if it were a plain key;
// the field is emptied and the warning given.
INSTANTIATE_TEST_SUITE_P(
    Forms, SecretForms,
    ::testing::Values(SecretCase{"PlainLegacy", "1234", "plain-key", "1234", "plain-key", false},
                      SecretCase{"Ours", "ours:4321", "ours:Wifi-Secret-77", "4321", "Wifi-Secret-77", false},
                      SecretCase{"EmptyBoth", "", "", "", "", false},
                      SecretCase{"AnotherUsersPin", "theirs:4321", "plain-key", "", "plain-key", true},
                      SecretCase{"AnotherUsersBoth", "theirs:4321", "theirs:k", "", "", true},
                      SecretCase{"WindowsToolKey", "1234", "DPAPI:AQAAANCMnd8BFdERjHoAwE/Cl+sBAAAAlkRAdDkL",
                                 "1234", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParamFiles, SwappedProtectedFieldsDoNotOpen) {
  // The PIN's protected text copied into the key's field.
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  Type(W<QLineEdit>("txtBTPWD"), "4321");
  SaveAs(FilePath("swap.prt"));
  const QString file = FilePath("swap.prt");
  // The copied text comes from the same user and the same store and would open under "_BTPWD".
  // Only the field differs, so this checks that a protected value is tied to the field it was made
  // for.
  ASSERT_TRUE(plat::WriteProfileString(file, "ParaConfig", "_WPWD",
                                       plat::ReadProfileString(file, "ParaConfig", "_BTPWD")));
  boxes.clear();
  LoadFrom(file);
  EXPECT_EQ(W<QLineEdit>("txtBTPWD")->text(), "4321");
  // The field ends up empty and does not show the PIN or the protected text itself; the one
  // warning below tells the user.
  EXPECT_EQ(W<QLineEdit>("txtWPWD")->text(), "");
  EXPECT_EQ(Boxes(BoxKind::Warning).size(), 1) << BoxesText().toStdString();
}

// Without a secret service the secrets are saved empty, never in the clear, and the user is told.
TEST_F(ParamFiles, WithoutSecretServiceSecretsAreSavedEmpty) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  SetPage(kPage);
  // Exchanged once the window is already open, so the save has to ask the store in place at that
  // moment and not one remembered from start-up.
  NewStore(false);
  Type(W<QLineEdit>("txtBTPWD"), "4321");
  Type(W<QLineEdit>("txtWPWD"), "Wifi-Secret-77");
  SaveAs(FilePath("none.prt"));
  const QByteArray bytes = Bytes(FilePath("none.prt"));
  // The line breaks on both sides make this match a line that is empty after "=", so a key left
  // out of the file or one with any text behind it fails.
  EXPECT_TRUE(bytes.contains("\r\n_BTPWD=\r\n")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("\r\n_WPWD=\r\n")) << bytes.toStdString();
  EXPECT_FALSE(bytes.contains("4321"));
  EXPECT_FALSE(bytes.contains("Wifi-Secret-77"));
  const QList<BoxRequest> warnings = Boxes(BoxKind::Warning);
  // Two secrets were dropped, but the user is told once.
  ASSERT_EQ(warnings.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(warnings[0].text, LangText("Lang_ParamFile_SecretNotSaved"));
  // The loss of the secrets does not stop the save: the ordinary settings are in the file as
  // usual.
  EXPECT_EQ(plat::ReadProfileString(FilePath("none.prt"), "ParaConfig", "_Density"), "12");
}

// A file that cannot be created reports its name, and nothing is written.
TEST_F(ParamFiles, UnwritableFileIsReported) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  // The folder does not exist, so creating the file fails for any user, which taking away write
  // permission would not ensure. The name already ends in ".prt", so the path in the message has
  // to match the one chosen.
  const QString path = FilePath("missing-folder/x.prt");
  SaveAs(path);
  // Also shows that the save does not create the missing folder on its own.
  EXPECT_FALSE(QFile::exists(path));
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(errors[0].text.contains(path)) << errors[0].text.toStdString();
}

}  // namespace
}  // namespace ptest
