// The DPL user control codes without a window: decimal bytes by key frame on generation 1, one or
// two hexadecimal digits by text command otherwise, the check's limits, the model's feature, and a
// read that stops at the first code the printer does not answer.
#include <ostream>

#include "RowsFixture.h"
#include "parameters/core/DplUserCodeRows.h"

namespace rowstest {
namespace {

const char* const kStems[] = {"DynamicPara_UserCodeSoh", "DynamicPara_UserCodeStx", "DynamicPara_UserCodeCr",
                              "DynamicPara_UserCodeCntby"};
const char* const kCaptions[] = {"SOH", "STX", "CR", "CNTBY"};

class DplUserCodesTest : public RowsTest {
 protected:
  void SetUp() override {
    RowsTest::SetUp();
    for (int i = 0; i < 4; ++i) {
      const QString stem = QString::fromLatin1(kStems[i]);
      surface.Edit(stem + QStringLiteral("_Caption"), QString::fromLatin1(kCaptions[i]) + QLatin1Char(':'));
      surface.Edit(stem + QStringLiteral("_Input"));
      const TDplUserCode* code = FindDplUserCode(stem);
      ASSERT_NE(code, nullptr) << kStems[i];
      rows << TDplUserCodeRow{code, QString::fromLatin1(kCaptions[i])};
    }
  }
  QObject* Input(int i) { return surface.Control(QString::fromLatin1(kStems[i]) + QStringLiteral("_Input")); }
  void Type(int i, const char* text) { surface.SetText(Input(i), QString::fromLatin1(text)); }
  QString Shown(int i) { return surface.Text(Input(i)); }
  std::vector<std::string> Written(const TParamSnapshot& x, QString* failures = nullptr) {
    TItemWriter w(surface, x);
    WriteDplUserCodes(w, rows);
    if (failures)
      *failures = w.Failures();
    else
      EXPECT_EQ(w.Failures().toStdString(), "");
    Sent();
    const std::vector<std::string> out = Frames(vp, NoKeyText);
    vp.clearRecord();
    return out;
  }

  QList<TDplUserCodeRow> rows;
};

// The table names each code's items once: its edits, its text name and its key.
TEST(DplUserCodeTable, EachCodeHasItsNamesAndANearMissNameIsNone) {
  const struct {
    const char* name;
    const char* text;
    uint16_t key;
  } codes[] = {{"DynamicPara_UserCodeSoh", "\"soh_code\"", 461},
               {"DynamicPara_UserCodeStx", "\"stx_code\"", 462},
               {"DynamicPara_UserCodeCr", "\"cr_code\"", 463},
               {"DynamicPara_UserCodeCntby", "\"cntby_code\"", 464}};
  ASSERT_EQ(DplUserCodes().size(), std::size(codes));
  for (size_t i = 0; i < std::size(codes); ++i) {
    SCOPED_TRACE(codes[i].name);
    const TDplUserCode& code = DplUserCodes()[i];
    EXPECT_EQ(FindDplUserCode(QString::fromLatin1(codes[i].name)), &code);
    EXPECT_EQ(code.row.text.toStdString(), codes[i].text);
    EXPECT_EQ(code.row.key, codes[i].key);
    EXPECT_EQ(code.row.width, 1);
    EXPECT_EQ(std::string(code.row.control), std::string(codes[i].name) + "_Input");
    EXPECT_EQ(std::string(code.row.label), std::string(codes[i].name) + "_Caption");
  }
  for (const char* name :
       {"DynamicPara_UserCodeSOH", "DynamicPara_UserCodeSo", "DynamicPara_UserCodeSoh_Input", ""})
    EXPECT_EQ(FindDplUserCode(QString::fromLatin1(name)), nullptr) << name;
}

// One input checked on one generation (an empty one passes: it is not sent).
struct CodeCheck {
  const char* name;
  int generation;
  const char* input;
  bool good;
};

void PrintTo(const CodeCheck& c, std::ostream* os) {
  *os << c.name;
}

class CodeCheckTable : public DplUserCodesTest, public ::testing::WithParamInterface<CodeCheck> {};

TEST_P(CodeCheckTable, TheInputIsInItsRangeOrNamed) {
  const CodeCheck& c = GetParam();
  // The STX code carries the input, after a good SOH code: the message names the row at fault.
  Type(0, c.generation == 1 ? "1" : "01");
  Type(1, c.input);
  QString message;
  EXPECT_EQ(CheckDplUserCodes(surface, Model("tQ1V", c.generation), rows, message), c.good);
  EXPECT_EQ(message.toStdString(), c.good ? "" : c.generation == 1 ? "STX 0..255" : "STX 00..FF");
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CodeCheckTable,
    ::testing::Values(CodeCheck{"Decimal255", 1, "255", true}, CodeCheck{"Decimal256", 1, "256", false},
                      CodeCheck{"DecimalZero", 1, "0", true}, CodeCheck{"DecimalBlanks", 1, " 27 ", true},
                      CodeCheck{"DecimalSign", 1, "+5", false}, CodeCheck{"DecimalNegative", 1, "-1", false},
                      CodeCheck{"DecimalHex", 1, "FF", false}, CodeCheck{"Empty", 1, "  ", true},
                      CodeCheck{"HexFF", 2, "FF", true}, CodeCheck{"HexLowerCase", 2, "7f", true},
                      CodeCheck{"HexOneDigit", 2, "D", true}, CodeCheck{"Hex1FF", 2, "1FF", false},
                      CodeCheck{"HexG", 2, "G", false}, CodeCheck{"Hex0G", 2, "0G", false},
                      CodeCheck{"HexEmpty", 2, "", true}));

// A code the model does not offer is neither checked, written nor read.
TEST_F(DplUserCodesTest, AModelWithoutTheFeatureLeavesTheCodesAlone) {
  Type(0, "1FF");
  QString message;
  EXPECT_TRUE(CheckDplUserCodes(surface, Model("pM0", 2), rows, message));
  EXPECT_FALSE(CheckDplUserCodes(surface, Model("tQ1V", 2), rows, message));
  Type(0, "1B");
  EXPECT_EQ(Written(Model("pM0", 2)), std::vector<std::string>{});
  gReadAllProgress = 0;
  TItemReader r(surface, Model("pM0", 2), nullptr);
  QString failed;
  EXPECT_TRUE(ReadDplUserCodes(r, rows, failed));
  EXPECT_EQ(gReadAllProgress.load(), 0);
  EXPECT_TRUE(vp.commands().empty());
}

// Generation 1 sends the decimal byte by key; the others the digits by text, lower-cased; an empty
// input sends nothing.
TEST_F(DplUserCodesTest, EachGenerationSendsItsForm) {
  Type(0, "27");
  Type(2, " 13 ");
  EXPECT_EQ(Written(Model("tQ1V", 1)), (std::vector<std::string>{"#461:1b", "#463:0d"}));
  Type(0, "1B");
  Type(2, "");
  Type(3, "5e");
  EXPECT_EQ(Written(Model("hB8B", 2)), (std::vector<std::string>{"soh_code=1b", "cntby_code=5e"}));
  // An input the check would refuse is not sent on generation 1; the failure names it.
  Type(0, "256");
  Type(3, "");
  QString failures;
  EXPECT_EQ(Written(Model("tQ1V", 1), &failures), std::vector<std::string>{});
  EXPECT_EQ(failures.toStdString(), "SOH 0..255\r\n");
}

// A read shows the text reply as the printer gives it and the key reply as its decimal byte, and
// counts each code.
TEST_F(DplUserCodesTest, AReadShowsEachCodeInTheFormOfItsPath) {
  vp.store().set("soh_code", "1B");
  vp.store().set("stx_code", "7f");
  vp.store().set("cr_code", "0D");
  vp.store().set("cntby_code", "5E");
  QString failed;
  // A printer that ends its replies with CR LF shows the same codes.
  for (const char* lineEnd : {"", "\r\n"}) {
    SCOPED_TRACE(*lineEnd ? "CR LF" : "bare");
    vp.store().setTextLineEnd(lineEnd);
    gReadAllProgress = 0;
    TItemReader text(surface, Model("hB8B", 2), nullptr);
    EXPECT_TRUE(ReadDplUserCodes(text, rows, failed));
    EXPECT_EQ(failed.toStdString(), "");
    EXPECT_EQ(gReadAllProgress.load(), 4);
    EXPECT_EQ((QStringList{Shown(0), Shown(1), Shown(2), Shown(3)}), (QStringList{"1B", "7f", "0D", "5E"}));
  }
  vp.store().setTextLineEnd("");

  vp.store().set("#461", "27");
  vp.store().set("#462", "2");
  vp.store().set("#463", "13");
  vp.store().set("#464", "255");
  TItemReader key(surface, Model("tQ1V", 1), nullptr);
  EXPECT_TRUE(ReadDplUserCodes(key, rows, failed));
  EXPECT_EQ((QStringList{Shown(0), Shown(1), Shown(2), Shown(3)}), (QStringList{"27", "2", "13", "255"}));
  gReadAllProgress = 0;

  // No row built: no code read, and the read fails.
  TItemReader none(surface, Model("hB8B", 2), nullptr);
  EXPECT_FALSE(ReadDplUserCodes(none, {}, failed));
}

// A silent printer: the first code fails the read and names its caption; the rest are neither asked
// nor counted, and every input is emptied (none of them was read now).
TEST_F(DplUserCodesTest, ASilentPrinterStopsAtTheFirstCode) {
  vp.setFault(vprinter::Fault::Kind::Silence);
  for (const int generation : {1, 2}) {
    SCOPED_TRACE(generation);
    for (int i = 0; i < 4; ++i) Type(i, "9");
    gReadAllProgress = 0;
    gReadErrors.clear();
    QString failed;
    TItemReader r(surface, Model("tQ1V", generation), nullptr);
    EXPECT_FALSE(ReadDplUserCodes(r, rows, failed));
    EXPECT_EQ(failed.toStdString(), "SOH");
    EXPECT_EQ(gReadAllProgress.load(), 1);
    EXPECT_EQ(gReadErrors.toStdString(), "") << "the group decides on the line";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(i).toStdString(), "") << kCaptions[i];
  }
  gReadAllProgress = 0;
}

}  // namespace
}  // namespace rowstest
