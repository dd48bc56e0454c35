// Protocol generation and resolution of the connected printer, end to end: the real port layer,
// port library and senders over a TCP socket to the virtual printer.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ModelPrinterFixture.h"
#include "app/ModelNames.h"
#include "common/Wait.h"
#include "printer/FTNClass.h"
#include "printer/PrinterAnswers.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlModelDetect.h"
#include "support/RecordingClock.h"

namespace {

using modeltest::PortLayerGuard;
using modeltest::PrinterOnSocket;
using modeltest::ProfileAnswering;
using vprinter::Command;
using vprinter::Fault;

// The text commands the printer received, as "getval <name>" lines.
std::vector<std::string> TextQueries(const vprinter::VirtualPrinter& vp) {
  std::vector<std::string> out;
  for (const Command& c : vp.commands())
    if (c.kind == Command::Kind::GetVal) out.push_back("getval " + c.name);
  return out;
}

// A parameter name made of letters, digits and underscores only.
std::string TestName(std::string s) {
  for (char& ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
}

struct GenerationCase {
  const char* model;                   // canonical name
  std::optional<std::string> version;  // the printer's version reply; none: silence
  int expected;
};

void PrintTo(const GenerationCase& c, std::ostream* os) {
  *os << c.model << " / " << c.version.value_or("silence");
}

class GenerationTable : public ::testing::TestWithParam<GenerationCase> {};

TEST_P(GenerationTable, FromTheVersionReply) {
  const GenerationCase& c = GetParam();
  PortLayerGuard guard;
  plat::RecordingClock clock;
  PrinterOnSocket printer(ProfileAnswering(c.version.value_or("unused")));
  if (!c.version) printer.vp.setFault(Fault::Kind::Silence);
  ASSERT_TRUE(printer.Open());
  SetCmdGeneration(7);  // what a previous printer left

  QString reply;
  const int generation = DetectCmdGenerationOnPort(c.model, reply);

  EXPECT_EQ(generation, c.expected);
  EXPECT_EQ(gCmdGeneration, c.version ? c.expected : 7) << "silence leaves the generation as it was";
  EXPECT_EQ(reply, QString::fromStdString(c.version.value_or("")));
  ASSERT_TRUE(printer.vp.waitForCommands(1));
  const bool firstFamily = std::string(c.model) == "qG550 Plus";
  EXPECT_EQ(TextQueries(printer.vp),
            std::vector<std::string>{firstFamily ? "getval version" : "getval printer_version"});
}

INSTANTIATE_TEST_SUITE_P(
    Replies, GenerationTable,
    ::testing::Values(
        // In the detection list, any reply not enough by itself.
        GenerationCase{"tQ1V", "tQ1V V20.1.3", 1}, GenerationCase{"tQ1V", "hB8B V10.2.0", 2},
        GenerationCase{"tQ1V", "gM5Z FW3.2", 0}, GenerationCase{"tQ1V", "V10 then V20", 1},
        GenerationCase{"tQ1V", std::nullopt, 0},
        // Near misses: the markers are "V20" and "V10" as texts, neither "V2"/"V1" nor a number.
        GenerationCase{"tQ1V", "tQ1V V21.0.3", 0}, GenerationCase{"tQ1V", "tQ1V V2.1", 0},
        GenerationCase{"tQ1V", "tQ1V V1.9", 0}, GenerationCase{"tQ1V", "tQ1V V100.2", 2},
        GenerationCase{"tQ1V", "tQ1V v20.1", 0},
        // In the detection list and among the models for which any reply means key frames.
        GenerationCase{"MXJ-76KX", "MXJ 3.1.0", 1}, GenerationCase{"MXJ-76KX", "MXJ V10.1", 2},
        GenerationCase{"MXJ-76KX", "MXJ V20.1", 1}, GenerationCase{"MXJ-76KX", std::nullopt, 0},
        GenerationCase{"MXJ-76KX", "MXJ V1.9", 1}, GenerationCase{"MXJ-76KX", "MXJ V100", 2},
        // Outside the detection list: text commands whatever the reply says.
        GenerationCase{"X137", "X137 V20.0.1", 2}, GenerationCase{"X137", "X137 V10.0.1", 2},
        GenerationCase{"X137", "X137 2.0.1", 2}, GenerationCase{"X137", std::nullopt, 0},
        // The first family is asked "version"; it is outside the detection list too.
        GenerationCase{"qG550 Plus", "qG550 Plus 1.0.8", 2}, GenerationCase{"qG550 Plus", std::nullopt, 0}),
    [](const ::testing::TestParamInfo<GenerationCase>& info) {
      return TestName(std::to_string(info.index) + "_" + info.param.model + "_" +
                      info.param.version.value_or("silence"));
    });

// The first family's version is read with two reads: a reply that arrives in two parts, with a
// pause longer than the end-of-reply gap between them, still comes whole; other models read once.
// The pause sits midway between the end-of-reply gap (80 ms) and that gap plus the read time-out,
// so that a read or a piece held up by up to 200 ms on a busy machine changes nothing.
TEST(VersionQuery, FirstFamilyReadsTwice) {
  for (const char* model : {"qG550 Plus", "X137"}) {
    PortLayerGuard guard;
    plat::RecordingClock clock;
    PrinterOnSocket printer(ProfileAnswering("ABCDEFGH12345678"));
    ScopedEnv readMs("GEMESOK_PORT_READ_MS", "400");
    printer.vp.setFault(Fault(Fault::Kind::Pieces, 8, 280));
    ASSERT_TRUE(printer.Open());
    QString reply;
    DetectCmdGenerationOnPort(model, reply);
    EXPECT_EQ(reply, std::string(model) == "X137" ? "ABCDEFGH" : "ABCDEFGH12345678") << model;
  }
}

// What a previous exchange left unread is drained first, so it is not taken for the version.
TEST(VersionQuery, DrainsALateReplyFirst) {
  PortLayerGuard guard;
  plat::RecordingClock clock;
  PrinterOnSocket printer(ProfileAnswering("tQ1V V20.1.3"));
  ASSERT_TRUE(printer.Open());
  const QByteArray stale("\x1B\x1C& V1 getval \"serial_no\"\r\n");
  ASSERT_EQ(SdkPortWrite(stale), 0);
  // The drain takes what has arrived; a reply still on its way is no business of the drain.
  ASSERT_TRUE(testwait::WaitUntil([&] { return !printer.vp.sent().empty(); }));
  QString reply;
  EXPECT_EQ(DetectCmdGenerationOnPort("tQ1V", reply), 1);
  EXPECT_EQ(reply, "tQ1V V20.1.3");
}

struct DpiCase {
  int generation;                  // gCmdGeneration found by the version query
  int printerDpi;                  // what the printer's profile holds
  std::optional<std::string> raw;  // getval "dpi" answered with these bytes instead; "" = silence
  bool answered;
  const char* dpiText;
  int dotsPerMm;
  int maxWidth;
};

void PrintTo(const DpiCase& c, std::ostream* os) {
  *os << "generation " << c.generation << " / "
      << (c.raw ? (c.raw->empty() ? "silence" : "raw reply") : "profile");
}

class DpiTable : public ::testing::TestWithParam<DpiCase> {};

TEST_P(DpiTable, SetsTheResolutionGlobals) {
  const DpiCase& c = GetParam();
  PortLayerGuard guard;
  plat::RecordingClock clock;
  // Version replies that give the wanted generation for tQ1V.
  PrinterOnSocket printer(
      ProfileAnswering(c.generation == 1 ? "tQ1V V20.1.3" : "tQ1V V10.1.3", c.printerDpi));
  if (c.raw) {
    Fault f = c.raw->empty() ? Fault(Fault::Kind::Silence) : Fault(Fault::Kind::Garbage, -1, -1, *c.raw);
    if (c.generation == 1)
      f.onlyKey = 253;
    else
      f.onlyName = "dpi";
    printer.vp.setFault(f);
  }
  ASSERT_TRUE(printer.Open());
  TPrinterAnswers previous = PrinterAnswers();
  previous.dpiText = "previous";
  previous.dotsPerMm = 99;
  previous.maxPrintWidthDots = 999;
  SetPrinterAnswersForTest(previous);

  const TDetection d = DetectCmdGenerationAndDpiOnPort("tQ1V");

  EXPECT_EQ(d.dpiAnswered, c.answered);
  EXPECT_EQ(d.generation, c.answered ? c.generation : 0);
  EXPECT_EQ(gCmdGeneration, c.generation) << "the version's generation; the caller stores 0 on failure";
  EXPECT_EQ(gDpiText, c.dpiText);
  EXPECT_EQ(gDotsPerMm, c.dotsPerMm);
  EXPECT_EQ(gMaxPrintWidthDots, c.maxWidth);
  // Generation 1 reads key 253, generation 2 asks getval "dpi".
  ASSERT_TRUE(printer.vp.waitForCommands(2));
  const Command last = printer.vp.commands().back();
  if (c.generation == 1) {
    EXPECT_EQ(last.kind, Command::Kind::GetKey);
    EXPECT_EQ(last.keyId, 253);
    EXPECT_EQ(last.size, 2);
  } else {
    EXPECT_EQ(last.kind, Command::Kind::GetVal);
    EXPECT_EQ(last.name, "dpi");
  }
}

INSTANTIATE_TEST_SUITE_P(Replies, DpiTable,
                         ::testing::Values(DpiCase{2, 203, std::nullopt, true, "203", 8, 864},
                                           DpiCase{2, 300, std::nullopt, true, "300", 12, 1248},
                                           DpiCase{2, 600, std::nullopt, true, "600", 8, 864},
                                           DpiCase{1, 203, std::nullopt, true, "203", 8, 864},
                                           DpiCase{1, 300, std::nullopt, true, "300", 12, 1248},
                                           DpiCase{1, 600, std::nullopt, true, "600", 8, 864},
                                           // A reply with its line end is read as its number.
                                           DpiCase{2, 203, std::string("300\r\n"), true, "300", 12, 1248},
                                           // No reply, or one that is no number: no answer, the globals stay.
                                           DpiCase{2, 300, std::string(""), false, "previous", 99, 999},
                                           DpiCase{1, 300, std::string(""), false, "previous", 99, 999},
                                           DpiCase{1, 300, std::string("\x2C"), false, "previous", 99, 999},
                                           DpiCase{2, 300, std::string("high"), false, "previous", 99, 999}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                           const DpiCase& c = info.param;
                           return TestName(
                               std::to_string(info.index) + "_gen" + std::to_string(c.generation) + "_" +
                               (c.raw ? (c.raw->empty() ? std::string("silence") : "reply_" + *c.raw)
                                      : std::to_string(c.printerDpi)));
                         });

TEST(Detection, NoVersionReplyAsksNoResolution) {
  PortLayerGuard guard;
  plat::RecordingClock clock;
  PrinterOnSocket printer(ProfileAnswering("tQ1V V20.1.3"));
  Fault silent(Fault::Kind::Silence);
  silent.onlyName = "printer_version";
  printer.vp.setFault(silent);
  ASSERT_TRUE(printer.Open());
  SetCmdGeneration(2);
  const TDetection d = DetectCmdGenerationAndDpiOnPort("tQ1V");
  EXPECT_EQ(d.generation, 0);
  EXPECT_FALSE(d.dpiAnswered);
  EXPECT_EQ(gCmdGeneration, 2);
  EXPECT_EQ(TextQueries(printer.vp), std::vector<std::string>{"getval printer_version"});
}

// The plug-in may rename any model; two shown names are kept whatever it says.
TEST(ModelNames, CanonicalKeepsTwoNames) {
  const TransformPrtNameHook previous = SetTransformPrtNameHook([](const QString& name, QString& mapped) {
    mapped = name + "-mapped";
    return true;
  });
  EXPECT_EQ(CanonicalModelName("Rovosa", false), "Rovosa");
  EXPECT_EQ(CanonicalModelName("DS139", true), "DS139");
  EXPECT_EQ(CanonicalModelName("DS139", false), "DS139-mapped");
  EXPECT_EQ(CanonicalModelName("tQ1V", true), "tQ1V-mapped");
  SetTransformPrtNameHook(previous);
  EXPECT_EQ(CanonicalModelName(AliasModel_KKM924(), true), AliasBaseModel_KKM924());
}

TEST(SettingsTime, HasMillisecondsAfterAHyphen) {
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d-\\d{3}$")
                  .match(SettingsTimeText())
                  .hasMatch())
      << SettingsTimeText().toStdString();
}

}  // namespace
