// What the model application and the port probe keep in the session store's settings files: the
// port saved per model, the model last applied, the probe's record of its open, the next run's
// warning.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <ostream>
#include <thread>

#include "ModelPrinterFixture.h"
#include "app/LangSeam.h"
#include "common/PortTestKit.h"
#include "mainwindow/mdlModelSettings.h"
#include "platform/ProfileIni.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace {

using modeltest::PortLayerGuard;
using modeltest::PrinterOnSocket;

// The words stand in the order of the saved kind ids used below: "1" is USB, "2" COM, "3" LPT and
// "4" ETH. The same list fills the combo and names the expected selection.
const TPortWords kWords = {"USB", "COM", "LPT", "ETH"};
// Both ends are anchored, so an empty value or a stamp with text around it fails. The last three
// digits are milliseconds, set off by a hyphen.
const QRegularExpression kTime("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d-\\d{3}$");
// The same stamp behind a "Dt:" prefix. Because of the anchors, no value can match both patterns,
// so a check also tells which of the two forms was written.
const QRegularExpression kDtTime("^Dt:\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d-\\d{3}$");

// Gives each test its own store over an empty temporary directory, so no test sees settings that
// another one wrote. Tests write through the store or the functions under test, then read back
// through the store or straight from the file.
class ModelSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a null
    // store_.
    ASSERT_TRUE(tmp_.isValid());
    for (const char* sub : {"program", "user", "edition"}) ASSERT_TRUE(QDir(tmp_.path()).mkpath(sub));
    TKotugiEnvironment env;
    env.programDir = tmp_.path() + "/program/";
    env.userDataDir = tmp_.path() + "/user/";
    env.editionDataDir = tmp_.path() + "/edition/";
    store_ = std::make_unique<TKotugiVar>(env);
  }
  // Lets a test read the file without going through the store, which proves that a value reached
  // the disk under the expected section and key.
  QString SysPmFile() const { return tmp_.path() + "/edition/PrtConfig_SysPm.ini"; }
  QString PrtInfo(const char* section, const char* key) { return store_->ReadPrtInfoValue(section, key); }

  // Declared before store_, so it is destroyed after it: the directory is still there while the
  // store is torn down.
  QTemporaryDir tmp_;
  std::unique_ptr<TKotugiVar> store_;
};

// The lists are compared in order. The first model offers all four kinds; the other two lose LPT
// while the rest keep their places.
TEST_F(ModelSettings, PortKindsByModel) {
  EXPECT_EQ(PortKindsForModel("tQ1V", kWords), (QStringList{"USB", "COM", "LPT", "ETH"}));
  EXPECT_EQ(PortKindsForModel("DZM-615V", kWords), (QStringList{"USB", "COM", "ETH"}));
  EXPECT_EQ(PortKindsForModel("MXJ-76KX", kWords), (QStringList{"USB", "COM", "ETH"}));
}

TEST_F(ModelSettings, APortIsSavedForItsModelOnly) {
  SavePortTypeForModel(*store_, "tQ1V", 4);
  // SavePortTypeForModel takes only the kind, so the descriptor is written by hand under the key
  // ReadSavedPort looks up.
  store_->WriteSysPmValue("SysPm_LastPrtPort", "tQ1V_LastPrtPort", "NET,10.0.0.5,9100");
  SavePortTypeForModel(*store_, "hB8B", 2);
  // A second save for the same model replaces the first, so 3 is expected below and not 2.
  SavePortTypeForModel(*store_, "hB8B", 3);

  const TSavedPort a = ReadSavedPort(*store_, "tQ1V");
  EXPECT_EQ(a.printer, "tQ1V");
  EXPECT_EQ(a.kindId, "4");
  EXPECT_EQ(a.descriptor, "NET,10.0.0.5,9100");
  const TSavedPort b = ReadSavedPort(*store_, "hB8B");
  EXPECT_EQ(b.kindId, "3");
  // No descriptor was written for this model. The one saved for tQ1V must not show up here.
  EXPECT_EQ(b.descriptor, "");
  const TSavedPort none = ReadSavedPort(*store_, "X137");
  EXPECT_TRUE(none.printer.isEmpty() && none.kindId.isEmpty() && none.descriptor.isEmpty());
  // The keys as the file holds them.
  EXPECT_EQ(plat::ReadProfileString(SysPmFile(), "SysPm_LastPrtPort", "tQ1V_LastPortTypeId", ""), "4");
  EXPECT_EQ(plat::ReadProfileString(SysPmFile(), "SysPm_LastPrtPort", "hB8B_LastPrt", ""), "hB8B");
}

// The choice has to arrive in both places: the store's member for the running program and the file
// for a later run.
TEST_F(ModelSettings, LastSelectedModelInFileAndStore) {
  SaveLastSelectedModel(*store_, "qG550 Plus");
  EXPECT_EQ(store_->LastSelPrtName, "qG550 Plus");
  EXPECT_EQ(plat::ReadProfileString(SysPmFile(), "SysPm", "LastSelPrtName", ""), "qG550 Plus");
}

TEST_F(ModelSettings, ResolutionRecord) {
  RecordPrinterDpi(*store_, "300");
  EXPECT_EQ(PrtInfo("PrtInfo", "DPI"), "300");
  // The colon is part of the key's name, so the lookup needs it.
  EXPECT_TRUE(kTime.match(PrtInfo("PrtInfo", "DPIReadTime:")).hasMatch())
      << PrtInfo("PrtInfo", "DPIReadTime:").toStdString();
}

// One saved port and what restoring it must give. The first three members are the input, the other
// three the combo's text, the descriptor in force and the returned kind.
struct RestoreCase {
  const char* model;
  const char* kindId;
  const char* descriptor;
  const char* selected;
  const char* portText;  // the device channel's and the shared port's descriptor afterwards
  int modelPortKind;
};

// googletest finds this by argument-dependent lookup and prints the case readably instead of as
// raw bytes.
void PrintTo(const RestoreCase& c, std::ostream* os) {
  *os << c.model << " kind '" << c.kindId << "'";
}

class RestoreTable : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreTable, PutsTheSavedPortInForce) {
  const RestoreCase& c = GetParam();
  PortLayerGuard guard;
  // These globals outlive the case, so they are kept here and put back at the end. The body uses
  // only EXPECT checks, because a failed ASSERT would return before the restoring lines.
  const QString com = gLastComPortText, lpt = gLastLptPortText, net = gLastNetPortText;
  gLastUsbPortText = "USB";
  // This is what a network kind saved without a descriptor must fall back to, as the second row
  // expects.
  gLastNetPortText = "NET,192.168.1.100";
  QComboBox combo;
  combo.addItems(PortKindsForModel(c.model, kWords));
  // Filling an empty combo selects its first entry, USB. Clearing the selection makes a USB result
  // prove that RestoreSavedPort chose it.
  combo.setCurrentIndex(-1);
  const int kind = RestoreSavedPort(combo, {c.model, c.kindId, c.descriptor}, kWords);

  EXPECT_EQ(combo.currentText(), c.selected);
  EXPECT_EQ(gCurrentPortText.get(), c.portText);
  EXPECT_EQ(kind, c.modelPortKind);
  const QString kindId = c.kindId;
  // Only an id that selects its own kind has a last descriptor to check. For "1" the port in force
  // becomes "USB,Port_#0002" while the USB default stays "USB".
  if (kindId == "4") {
    EXPECT_EQ(gLastNetPortText.get(), c.portText) << "the kind's last descriptor follows";
  } else if (kindId == "2") {
    EXPECT_EQ(gLastComPortText.get(), c.portText);
  } else if (kindId == "1") {
    EXPECT_EQ(gLastUsbPortText.get(), "USB") << "the USB default is kept";
  }
  gLastComPortText = com;
  gLastLptPortText = lpt;
  gLastNetPortText = net;
}

// The "04" row shows that the id is matched as text: read as a number it would be 4 and select
// ETH, but USB is expected.
INSTANTIATE_TEST_SUITE_P(
    SavedPorts, RestoreTable,
    ::testing::Values(RestoreCase{"tQ1V", "4", "NET,10.0.0.5,9100", "ETH", "NET,10.0.0.5,9100", 4},
                      RestoreCase{"tQ1V", "4", "", "ETH", "NET,192.168.1.100", 4},
                      RestoreCase{"tQ1V", "2", "COM2,BAUDRATE_115200", "COM", "COM2,BAUDRATE_115200", 2},
                      RestoreCase{"tQ1V", "1", "USB,Port_#0002", "USB", "USB,Port_#0002", 1},
                      // A kind the model does not offer falls back to USB.
                      RestoreCase{"DZM-615V", "3", "LPT2", "USB", "USB", 1},
                      // No saved kind, "0" or a text that is no kind: USB.
                      RestoreCase{"tQ1V", "", "NET,10.0.0.5", "USB", "USB", 1},
                      RestoreCase{"tQ1V", "0", "NET,10.0.0.5", "USB", "USB", 1},
                      RestoreCase{"tQ1V", "04", "NET,10.0.0.5", "USB", "USB", 1}));

// The probe against a printer that answers.
TEST_F(ModelSettings, ProbeRecordsASuccessfulOpen) {
  PortLayerGuard guard;
  PrinterOnSocket printer(vprinter::defaultProfile());
  ASSERT_EQ(SdkPrinterCreate("QJ459"), 0);
  gCurrentPortText = printer.descriptor;

  // The probe hands the open session to the caller through this, so the port stays open until the
  // optional is reset.
  std::optional<TPortSession> port;
  EXPECT_TRUE(ProbeOpenDevicePort(*store_, port));
  ASSERT_TRUE(port.has_value());
  EXPECT_TRUE(port->ok());
  // Called while the session is still held, as a model name is recorded between the opening and
  // the closing of the port.
  RecordProbedModel(*store_, "hB8B");
  port.reset();
  EXPECT_FALSE(store_->DevPrt->PortIsOpen());

  EXPECT_TRUE(printer.vp.waitForConnections(1));
  EXPECT_TRUE(kDtTime.match(PrtInfo("PrtInfo_OpenPort", "OpenPortBeforeInfo")).hasMatch());
  EXPECT_EQ(PrtInfo("PrtInfo_OpenPort", "OpenPortPrtPort"), printer.descriptor);
  EXPECT_EQ(PrtInfo("PrtInfo_OpenPort", "OpenPortRes"), "Succ");
  EXPECT_TRUE(kDtTime.match(PrtInfo("PrtInfo_OpenPort", "OpenPortAfterInfo")).hasMatch());
  EXPECT_TRUE(kTime.match(PrtInfo("PrtInfo_OpenPort", "OpenPortTime")).hasMatch());
  EXPECT_TRUE(kDtTime.match(PrtInfo("PrtInfo_PrtName", "Get_PrtName_BeforeInfo")).hasMatch());
  EXPECT_EQ(PrtInfo("PrtInfo_PrtName", "Get_PrtName_Res"), "Succ");
  EXPECT_TRUE(kDtTime.match(PrtInfo("PrtInfo_PrtName", "Get_PrtName_AfterInfo")).hasMatch());
  EXPECT_EQ(PrtInfo("PrtInfo", "PrinterName"), "hB8B");
  // An empty read alone would not show that the key was written, so its presence is checked
  // separately.
  EXPECT_TRUE(plat::ProfileKeyExists(store_->PrtInfoPath, "PrtInfo", "PrtName"));
  EXPECT_EQ(PrtInfo("PrtInfo", "PrtName"), "");
  EXPECT_TRUE(kTime.match(PrtInfo("PrtInfo", "PrtNameReadTime:")).hasMatch());
}

// While the open hangs the file already says "UnKnown", so a run that never comes back from it
// leaves that for the next run; the open that fails at last is recorded as "Failed".
TEST_F(ModelSettings, ProbeLeavesUnknownWhileTheOpenHangs) {
  PortLayerGuard guard;
  // Bounds the hanging connect to 1500 ms. The check for at least 1000 ms below leaves slack and
  // still rules out an immediate refusal.
  ScopedEnv connect("GEMESOK_PORT_CONNECT_MS", "1500");
  porttest::FullBacklogListener stuck;
  ASSERT_TRUE(stuck.full());
  ASSERT_EQ(SdkPrinterCreate("QJ459"), 0);
  gCurrentPortText = QString("NET,127.0.0.1,%1").arg(stuck.port());
  // Starting from "Succ" means that an "UnKnown" seen later can only come from this probe.
  store_->WritePrtInfoValue("PrtInfo_OpenPort", "OpenPortRes", "Succ");  // the last run's
  const QString file = store_->PrtInfoPath;

  std::atomic<bool> done{false};
  std::atomic<bool> sawUnknownDuringOpen{false};
  // The probe blocks the test's thread, so a second one polls the file. It captures locals by
  // reference, so nothing may return between here and the join.
  std::thread watcher([&] {
    while (!done) {
      // "UnKnown" without the after-open key means the open has begun and not ended, which is the
      // state an interrupted run would leave behind.
      if (plat::ReadProfileString(file, "PrtInfo_OpenPort", "OpenPortRes", "") == "UnKnown" &&
          !plat::ProfileKeyExists(file, "PrtInfo_OpenPort", "OpenPortAfterInfo"))
        sawUnknownDuringOpen = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const int64_t start = modeltest::NowMs();
  std::optional<TPortSession> port;
  const bool opened = ProbeOpenDevicePort(*store_, port);
  const int64_t took = modeltest::NowMs() - start;
  // Must be set before the join, or the watcher would loop forever.
  done = true;
  watcher.join();

  EXPECT_FALSE(opened);
  EXPECT_GE(took, 1000) << "the open did hang";
  EXPECT_TRUE(sawUnknownDuringOpen);
  EXPECT_EQ(PrtInfo("PrtInfo_OpenPort", "OpenPortRes"), "Failed");
  EXPECT_TRUE(kTime.match(PrtInfo("PrtInfo_OpenPort", "OpenPortTime")).hasMatch());
  EXPECT_FALSE(plat::ProfileSectionExists(file, "PrtInfo_PrtName")) << "nothing after a failed open";
}

// The results the last run left for the open and the name step, and the language key the warning
// must begin with. An empty result means that its key is not written at all.
struct WarnCase {
  const char* openRes;
  const char* nameRes;
  const char* model;
  const char* firstKey;  // "" = no warning
};

void PrintTo(const WarnCase& c, std::ostream* os) {
  *os << c.model << " '" << c.openRes << "' '" << c.nameRes << "'";
}

// WithParamInterface adds the parameter to the fixture; TestWithParam would bring in a second
// ::testing::Test base.
class WarnTable : public ModelSettings, public ::testing::WithParamInterface<WarnCase> {};

TEST_P(WarnTable, FromTheLastRunsRecord) {
  const WarnCase& c = GetParam();
  // Each text becomes its own key in angle brackets, so the check depends on the chosen keys and
  // not on a translation.
  SetLangTextSource([](const QString& key) { return "<" + key + ">"; });
  if (*c.openRes) store_->WritePrtInfoValue("PrtInfo_OpenPort", "OpenPortRes", c.openRes);
  if (*c.nameRes) store_->WritePrtInfoValue("PrtInfo_PrtName", "Get_PrtName_Res", c.nameRes);
  const QString text = LastProbeWarningText(*store_, c.model);
  // Cleared before the early return below, so that later tests do not get the bracketed texts.
  SetLangTextSource({});
  if (!*c.firstKey) {
    EXPECT_EQ(text, "");
    return;
  }
  // Only the first line varies. For "UnKnown" on tQ1V it is the key ending in 13, followed by 12,
  // a blank line, 14 and 15.
  EXPECT_EQ(text,
            QString("<%1>\r\n<Lang_All_00210219_12>\r\n\r\n<Lang_All_00210219_14>\r\n<Lang_All_00210219_15>")
                .arg(c.firstKey));
}

// "UnKnown" and "Failed" both count as a bad open. With nothing recorded, as on a first run, there
// is no warning.
INSTANTIATE_TEST_SUITE_P(
    Records, WarnTable,
    ::testing::Values(WarnCase{"UnKnown", "Succ", "tQ1V", "Lang_All_00210219_13"},
                      WarnCase{"Failed", "", "tQ1V", "Lang_All_00210219_13"},
                      WarnCase{"Succ", "UnKnown", "tQ1V", "Lang_All_00210219_11"},
                      WarnCase{"Succ", "Succ", "tQ1V", ""}, WarnCase{"", "", "tQ1V", ""},
                      // That model is not warned about its port, only about the name step.
                      WarnCase{"Failed", "Succ", "ZN115 PLUS", ""},
                      WarnCase{"UnKnown", "UnKnown", "ZN115 PLUS", "Lang_All_00210219_11"}));

}  // namespace
