// The print speeds the basic tab offers: the first rule that matches, by model, shown names and
// resolution.
#include <gtest/gtest.h>

#include "app/ModelNames.h"
#include "mainwindow/PrintSpeedList.h"
#include "common/CaseNames.h"

namespace {

// Both ends are included: Range(2, 4) gives "2", "3", "4". A start above the end gives an empty
// list.
QStringList Range(int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::number(i);
  return out;
}

using gem_test::PrintTo;  // cases print as their names

// One model as the speed rules see it: its canonical name, the two shown names and the resolution
// as text, where "" means unknown. The name member becomes the test's name.
struct SpeedCase {
  const char* name;
  QString canonical, shown, shown2, dpi;
  QStringList speeds;
};

class PrintSpeeds : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(PrintSpeeds, FirstMatchingRuleDecides) {
  const SpeedCase& c = GetParam();
  // The empty last member means that no feature query is supplied, so these rows exercise the
  // rules by name and resolution alone, and PrintSpeedItems has to cope with an empty function.
  EXPECT_EQ(PrintSpeedItems({c.canonical, c.shown, c.shown2, c.dpi, {}}), c.speeds);
}

// The same model moves through the rules with its resolution: hB8B gets 2 to 8 at 203, 2 to 6 at
// 300, and the starting 2 to 4 at 600 or with none. At 300 a first shown name of "hB8B-S" also
// drops it to 2 to 4, since that rule wants both names.
const SpeedCase kCases[] = {
    {"WideRangeWhateverTheResolution", FtnModelName_R0564(), FtnModelName_R0564(), FtnModelName_R0564(), "",
     Range(2, 12)},
    {"WideRangeBySecondShownName", "hB8B", "hB8B", FtnModelName_R0564(), "300", Range(2, 12)},
    {"FiveAtTwoHundred", "Bebuse", "Bebuse", "Bebuse", "203", Range(2, 5)},
    {"FiveListWithItsEightByShownName", "J10", "J10", "J10", "203", Range(2, 8)},
    {"FiveListWithItsSixByShownName", "tQ1V", "tQ1V", "tQ1V", "203", Range(2, 6)},
    {"SixList", "CT18Z", "CT18Z", "CT18Z", "203", Range(2, 6)},
    {"SixByTheNamedList", "qG550 Plus", "qG550 Plus", "qG550 Plus", "203", Range(2, 6)},
    {"Seven", "vQ2F", "vQ2F", "vQ2F", "203", Range(2, 7)},
    {"EightAt203", "hB8B", "hB8B", "hB8B", "203", Range(2, 8)},
    {"Ten", "hC1 PLUS", "hC1 PLUS", "hC1 PLUS", "203", Range(2, 10)},
    {"Twelve", "tW0N", "tW0N", "tW0N", "203", Range(2, 12)},
    {"Fourteen", "W799", "W799", "W799", "203", Range(2, 14)},
    {"SixAt300ForTheNamedFamily", "kB8W", "kB8W", "kB8W", "300", Range(2, 6)},
    {"FiveAt300", "vQ2F", "vQ2F", "vQ2F", "300", Range(2, 5)},
    {"SixAt300WithBothNames", "hB8B", "hB8B", "hB8B", "300", Range(2, 6)},
    {"SixAt300NeedsBothNames", "hB8B", "hB8B-S", "hB8B", "300", Range(2, 4)},
    {"EightAt300ByEitherName", "zzz", "X137", "zzz", "300", Range(2, 8)},
    {"TenAt300", "tW0N", "tW0N", "tW0N", "300", Range(2, 10)},
    {"TwelveAt300", FtnModelName_fX8(), FtnModelName_fX8(), FtnModelName_fX8(), "300", Range(2, 12)},
    {"SixAt600", FtnModelName_fX8(), FtnModelName_fX8(), FtnModelName_fX8(), "600", Range(2, 6)},
    {"EightAt600", "QS10", "QS10", "QS10", "600", Range(2, 8)},
    {"UnknownResolutionGivesTheStart", "hB8B", "hB8B", "hB8B", "", Range(2, 4)},
    {"AResolutionWithoutARowGivesTheStart", "hB8B", "hB8B", "hB8B", "600", Range(2, 4)},
    {"NearMissName", "hB8", "hB8", "hB8", "203", Range(2, 4)},
};

INSTANTIATE_TEST_SUITE_P(Models, PrintSpeeds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SpeedCase>& i) {
                           // googletest accepts only letters, digits and underscores here and
                           // needs each name to be unique within the suite, so a new row must
                           // follow that.
                           return std::string(i.param.name);
                         });

// The speed features belong to no model of the tables yet: their rules are checked with a feature
// answer of their own.
struct FeatureSpeedCase {
  const char* name;
  // The one feature the model answers yes to. "none" equals no feature name used in the other
  // rows, so that row is decided by names.
  const char* feature;
  QString canonical, shown2, dpi;
  QStringList speeds;
};

class FeatureSpeeds : public ::testing::TestWithParam<FeatureSpeedCase> {};

TEST_P(FeatureSpeeds, FeatureRulesComeFirst) {
  const FeatureSpeedCase& c = GetParam();
  const QString feature = QString::fromLatin1(c.feature);
  // The canonical name also serves as the first shown name; only the second can differ. The lambda
  // holds its own copy of the feature text and compares it exactly, so every other feature is
  // answered with no.
  TPrintSpeedModel m{c.canonical, c.canonical, c.shown2, c.dpi,
                     [feature](const QString& f) { return f == feature; }};
  EXPECT_EQ(PrintSpeedItems(m), c.speeds);
}

// A feature decides only at resolutions it has a row for. SpeedType1 gives 4 to 8 at 203 and 3 to
// 6 at 300, but at 600 the model's own rule applies: 2 to 8 for QS10, 2 to 4 for QX-404. In the
// last row kB8W alone would get 2 to 6 at 300, but the second shown name brings in the wide 2 to
// 12.
const FeatureSpeedCase kFeatureCases[] = {
    {"SpeedType1At203", "FTNNo_SpeedType1", "QX-404", "QX-404", "203", Range(4, 8)},
    {"SpeedType1At300", "FTNNo_SpeedType1", "QX-404", "QX-404", "300", Range(3, 6)},
    {"SpeedType1At600FallsThrough", "FTNNo_SpeedType1", "QX-404", "QX-404", "600", Range(2, 4)},
    {"SpeedType1At600FallsToTheModelsRow", "FTNNo_SpeedType1", "QS10", "QS10", "600", Range(2, 8)},
    {"SpeedType2At203", "FTNNo_SpeedType2", "QX-404", "QX-404", "203", Range(2, 8)},
    {"SpeedType2At300FallsThrough", "FTNNo_SpeedType2", "hB8B", "hB8B", "300", Range(2, 6)},
    {"NoResolution", "FTNNo_SpeedType1", "QX-404", "QX-404", "", Range(2, 4)},
    {"WithNoDpiWhateverTheResolution", "FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012", "QX-404", "QX-404",
     "", Range(2, 12)},
    {"TwoNamesThatDiffer", "none", "kB8W", FtnModelName_R0564(), "300", Range(2, 12)},
};

INSTANTIATE_TEST_SUITE_P(Features, FeatureSpeeds, ::testing::ValuesIn(kFeatureCases),
                         [](const ::testing::TestParamInfo<FeatureSpeedCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
