// The record of the printer's facts: read-only names outside its writers, the one resolution rule, and
// what the detection and the picture's resolution read write into it, end to end over a TCP socket to
// the virtual printer.
#include "printer/PrinterAnswers.h"

#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "mainwindow/ModelPrinterFixture.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlModelDetect.h"
#include "support/RecordingClock.h"

namespace {

using modeltest::PortLayerGuard;
using modeltest::PrinterOnSocket;
using modeltest::ProfileAnswering;
using vprinter::Fault;

// Puts the record back as the test found it.
class AnswersGuard {
 public:
  AnswersGuard() : saved_(PrinterAnswers()) {}
  ~AnswersGuard() { SetPrinterAnswersForTest(saved_); }
  AnswersGuard(const AnswersGuard&) = delete;
  AnswersGuard& operator=(const AnswersGuard&) = delete;

 private:
  TPrinterAnswers saved_;
};

// A record that no printer gave: what is left of it afterwards shows what a step wrote.
TPrinterAnswers Previous() {
  TPrinterAnswers f;
  f.generation = 7;
  f.versionText = "previous";
  f.dpiText = "previous";
  f.dpi = 77;
  f.dotsPerMm = 99;
  f.maxPrintWidthDots = 999;
  f.freeCapacity = 55;
  return f;
}

TEST(PrinterAnswers, ThePublicNamesCannotBeWritten) {
  EXPECT_FALSE((std::is_assignable_v<decltype((gCmdGeneration)), int32_t>));
  EXPECT_FALSE((std::is_assignable_v<decltype((gDpiText)), QString>));
  EXPECT_FALSE((std::is_assignable_v<decltype((gPrinterDpi)), int32_t>));
  EXPECT_FALSE((std::is_assignable_v<decltype((gDotsPerMm)), int32_t>));
  EXPECT_FALSE((std::is_assignable_v<decltype((gMaxPrintWidthDots)), int32_t>));
  EXPECT_FALSE((std::is_assignable_v<decltype((gFreeCapacity)), int64_t>));
}

TEST(PrinterAnswers, TheNamesReadTheRecord) {
  AnswersGuard guard;
  SetPrinterAnswersForTest(Previous());
  EXPECT_EQ(gCmdGeneration, 7);
  EXPECT_EQ(gDpiText, "previous");
  EXPECT_EQ(gPrinterDpi, 77);
  EXPECT_EQ(gDotsPerMm, 99);
  EXPECT_EQ(gMaxPrintWidthDots, 999);
  EXPECT_EQ(gFreeCapacity, 55);
  RecordFreeCapacity(kFirmwarePageFreeCapacity);
  EXPECT_EQ(gFreeCapacity, 30000000);
  RecordFreeCapacity(kUnreportedFreeCapacity);
  EXPECT_EQ(gFreeCapacity, 2147483647);
  EXPECT_EQ(PrinterAnswers().dpiText, "previous") << "the storage writes the storage only";
}

struct RuleCase {
  int32_t dpi;
  int32_t dotsPerMm;
  int32_t maxPrintWidthDots;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.dpi << " dpi";
}

class ResolutionRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ResolutionRule, DotsPerMmAndPrintWidth) {
  const RuleCase& c = GetParam();
  const TResolutionRule rule = ResolutionRuleFor(c.dpi);
  EXPECT_EQ(rule.dotsPerMm, c.dotsPerMm);
  EXPECT_EQ(rule.maxPrintWidthDots, c.maxPrintWidthDots);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ResolutionRule,
                         ::testing::Values(RuleCase{300, 12, 1248}, RuleCase{299, 8, 864},
                                           RuleCase{301, 8, 864}, RuleCase{30, 8, 864},
                                           RuleCase{3000, 8, 864}, RuleCase{-300, 8, 864},
                                           RuleCase{203, 8, 864}, RuleCase{600, 8, 864},
                                           RuleCase{0, 8, 864}));

struct ReapplyCase {
  const char* dpiText;  // the resolution as answered
  int32_t dotsPerMm;
  int32_t maxPrintWidthDots;
};

void PrintTo(const ReapplyCase& c, std::ostream* os) {
  *os << '"' << c.dpiText << '"';
}

class ReapplyRule : public ::testing::TestWithParam<ReapplyCase> {};

// The parameter page applies the rule again to the resolution as answered: the same number the
// detection took from that answer gives the same dots and width.
TEST_P(ReapplyRule, FromTheAnsweredText) {
  const ReapplyCase& c = GetParam();
  AnswersGuard guard;
  TPrinterAnswers f = Previous();
  f.dpiText = c.dpiText;
  SetPrinterAnswersForTest(f);
  ReapplyResolutionRule();
  EXPECT_EQ(gDotsPerMm, c.dotsPerMm);
  EXPECT_EQ(gMaxPrintWidthDots, c.maxPrintWidthDots);
  EXPECT_EQ(gDpiText, c.dpiText);
  EXPECT_EQ(gPrinterDpi, 77) << "the number a picture's read gave stays";
}

INSTANTIATE_TEST_SUITE_P(Texts, ReapplyRule,
                         ::testing::Values(ReapplyCase{"300", 12, 1248}, ReapplyCase{"0300", 12, 1248},
                                           ReapplyCase{"+300", 12, 1248}, ReapplyCase{"301", 8, 864},
                                           ReapplyCase{"30", 8, 864}, ReapplyCase{"3000", 8, 864},
                                           ReapplyCase{"300x", 8, 864}, ReapplyCase{"203", 8, 864},
                                           ReapplyCase{"", 8, 864}));

// A printer of the second generation ("V10") answering the resolution with `dpiReply` (none: its
// profile's own number).
class DetectionWrites : public ::testing::Test {
 protected:
  void Start(int profileDpi, const std::string* dpiReply = nullptr) {
    printer_.emplace(ProfileAnswering("tQ1V V10.1.3", profileDpi));
    if (dpiReply) {
      Fault f(Fault::Kind::Garbage, -1, -1, *dpiReply);
      f.onlyName = "dpi";
      printer_->vp.setFault(f);
    }
    ASSERT_TRUE(printer_->Open());
    SetPrinterAnswersForTest(Previous());
  }
  int Detect(TDetectQueries queries, TKeepGeneration keep = TKeepGeneration::Always) {
    return DetectAndShow(
        "tQ1V", queries, [this](const TDetection& found) { shown_.push_back(found); }, keep);
  }

  AnswersGuard facts_;
  PortLayerGuard port_;
  plat::RecordingClock clock_;
  std::optional<PrinterOnSocket> printer_;
  std::vector<TDetection> shown_;
};

TEST_F(DetectionWrites, TheWholeRecordButTheStorage) {
  Start(300);
  EXPECT_EQ(Detect(TDetectQueries::VersionAndDpi), 2);
  const TPrinterAnswers f = PrinterAnswers();
  EXPECT_EQ(f.generation, 2);
  EXPECT_EQ(f.versionText, "tQ1V V10.1.3");
  EXPECT_EQ(f.dpiText, "300");
  EXPECT_EQ(f.dpi, 300);
  EXPECT_EQ(f.dotsPerMm, 12);
  EXPECT_EQ(f.maxPrintWidthDots, 1248);
  EXPECT_EQ(f.freeCapacity, 55);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].versionReply, "tQ1V V10.1.3");
  EXPECT_EQ(shown_[0].dpiText, "300");
}

TEST_F(DetectionWrites, TheVersionAloneLeavesTheResolution) {
  Start(300);
  EXPECT_EQ(Detect(TDetectQueries::Version), 2);
  const TPrinterAnswers f = PrinterAnswers();
  EXPECT_EQ(f.generation, 2);
  EXPECT_EQ(f.versionText, "tQ1V V10.1.3");
  EXPECT_EQ(f.dpiText, "previous");
  EXPECT_EQ(f.dotsPerMm, 99);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_FALSE(shown_[0].dpiAnswered);
}

TEST_F(DetectionWrites, ASilentPrinterGivesGenerationZeroUnlessTheCallerKeepsItsOwn) {
  Start(300);
  printer_->vp.setFault(Fault(Fault::Kind::Silence));
  EXPECT_EQ(Detect(TDetectQueries::Version, TKeepGeneration::OnAnswer), 0);
  EXPECT_EQ(gCmdGeneration, 7);
  EXPECT_EQ(Detect(TDetectQueries::Version), 0);
  EXPECT_EQ(gCmdGeneration, 0);
  EXPECT_EQ(PrinterAnswers().versionText, "previous");
  EXPECT_EQ(shown_.size(), 2u) << "an empty detection is shown too (the page shows nothing of it)";
}

struct NoNumberCase {
  std::string reply;
};

void PrintTo(const NoNumberCase& c, std::ostream* os) {
  *os << '"' << c.reply << '"';
}

class ResolutionNoNumber : public DetectionWrites, public ::testing::WithParamInterface<NoNumberCase> {};

// An answer that is no number is no answer to the detection (generation 0, the resolution as it
// was), and resolution 0 to a picture's width check (the number alone is written).
TEST_P(ResolutionNoNumber, DetectionAndPictureReadDiffer) {
  Start(300, &GetParam().reply);
  EXPECT_EQ(Detect(TDetectQueries::VersionAndDpi), 0);
  EXPECT_EQ(gCmdGeneration, 0);
  EXPECT_EQ(gDpiText, "previous");
  EXPECT_EQ(gPrinterDpi, 77);
  EXPECT_EQ(gDotsPerMm, 99);
  EXPECT_EQ(gMaxPrintWidthDots, 999);

  int32_t dpi = -1;
  EXPECT_TRUE(ReadPictureDpi(2, "tQ1V", dpi));
  EXPECT_EQ(dpi, 0);
  EXPECT_EQ(gPrinterDpi, 0);
  EXPECT_EQ(gDpiText, "previous");
  EXPECT_EQ(gDotsPerMm, 99);
}

INSTANTIATE_TEST_SUITE_P(Replies, ResolutionNoNumber,
                         ::testing::Values(NoNumberCase{"high\r\n"}, NoNumberCase{"300x\r\n"},
                                           NoNumberCase{"3O0\r\n"}, NoNumberCase{"30 0\r\n"}),
                         [](const ::testing::TestParamInfo<NoNumberCase>& info) {
                           return "reply" + std::to_string(info.index);
                         });

// A number the detection takes with its zero gives the rule's values, and so does the parameter
// page's second application of the rule.
TEST_F(DetectionWrites, ALeadingZeroIsTheSameResolutionEverywhere) {
  const std::string reply = "0300\r\n";
  Start(203, &reply);
  EXPECT_EQ(Detect(TDetectQueries::VersionAndDpi), 2);
  EXPECT_EQ(gDpiText, "0300");
  EXPECT_EQ(gPrinterDpi, 300);
  EXPECT_EQ(gDotsPerMm, 12);
  ReapplyResolutionRule();
  EXPECT_EQ(gDotsPerMm, 12);
  EXPECT_EQ(gMaxPrintWidthDots, 1248);

  int32_t dpi = 0;
  EXPECT_TRUE(ReadPictureDpi(2, "tQ1V", dpi));
  EXPECT_EQ(dpi, 300);
  EXPECT_EQ(ResolutionRuleFor(dpi).maxPrintWidthDots, 1248);
}

}  // namespace
