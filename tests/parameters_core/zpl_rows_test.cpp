// The ZPL rows without a window: the print width in dots on the text path only, the prefixes as
// texts on both paths (trimmed when sent), and a model of the second list counting without asking.
#include "RowsFixture.h"
#include "parameters/core/ZplRows.h"
#include "printer/mdlModelDetect.h"

namespace rowstest {
namespace {

class ZplRowsTest : public RowsTest {
 protected:
  void SetUp() override {
    RowsTest::SetUp();
    surface.Labels({"lblZPrintWidth", "lblZControlPrefix", "lblZFormatPrefix", "lblZDelimiterChar"});
    surface.Edit(QStringLiteral("txtZPrintWidth"), QStringLiteral("25"));
    surface.Edit(QStringLiteral("txtZControlPrefix"), QStringLiteral(" ~ "));
    surface.Edit(QStringLiteral("txtZFormatPrefix"), QStringLiteral("^"));
    surface.Edit(QStringLiteral("txtZDelimiterChar"), QStringLiteral(" "));
    for (const char* b : {"chkRwFlag_ZplZPrintWidth", "chkRwFlag_ZplZControlPrefix", "chkRwFlag_ZplZFormatPrefix",
                          "chkRwFlag_ZplZDelimiterChar"})
      surface.Box(QString::fromLatin1(b), true);
    savedSecond_ = gModelInSecondList;
    gModelInSecondList = 0;
  }
  void TearDown() override {
    gModelInSecondList = savedSecond_;
    RowsTest::TearDown();
  }
  std::vector<std::string> Written(const TParamSnapshot& x, const char* failures = "") {
    TItemWriter w(surface, x);
    WriteZplParams(w);
    EXPECT_EQ(w.Failures().toStdString(), failures);
    Sent();
    const std::vector<std::string> out = Frames(vp);
    vp.clearRecord();
    return out;
  }

 private:
  int32_t savedSecond_ = 0;
};

// The width in dots on the text path only; the prefixes trimmed, a blank one not at all.
TEST_F(ZplRowsTest, TheWidthGoesInDotsByTextAndThePrefixesOnEitherPath) {
  EXPECT_EQ(Written(Model("tQ1V", 2)),
            (std::vector<std::string>{"print_width=200", "control_prefix=~", "format_prefix=^"}));
  EXPECT_EQ(Written(Model("tQ1V", 1)), (std::vector<std::string>{"#317:~", "#318:^"}));
  // A model without the language width keeps it back.
  ASSERT_TRUE(Model("rT2D", 2).InList(NoLanguageWidthModels));
  EXPECT_EQ(Written(Model("rT2D", 2)), (std::vector<std::string>{"control_prefix=~", "format_prefix=^"}));
  // A width that is no length is named and not sent; the prefixes still go.
  surface.SetText(surface.Control(QStringLiteral("txtZPrintWidth")), QStringLiteral("2x5"));
  EXPECT_EQ(Written(Model("tQ1V", 2), "lblZPrintWidth: not a number\r\n"),
            (std::vector<std::string>{"control_prefix=~", "format_prefix=^"}));
  // A model of the second list writes nothing.
  gModelInSecondList = -1;
  EXPECT_EQ(Written(Model("tQ1V", 2)), std::vector<std::string>{});
}

TEST_F(ZplRowsTest, AReadShowsTheWidthInTheUnitAndThePrefixesAsTheyCome) {
  vp.store().set("print_width", "400");
  vp.store().set("control_prefix", "$");
  vp.store().set("format_prefix", " ^");
  // A printer that ends its replies with CR LF shows the same: the line end is the reply's, the
  // blank before the format prefix the printer's.
  for (const char* lineEnd : {"", "\r\n"}) {
    SCOPED_TRACE(*lineEnd ? "CR LF" : "bare");
    vp.store().setTextLineEnd(lineEnd);
    TItemReader text(surface, Model("tQ1V", 2), nullptr);
    EXPECT_TRUE(ReadZplParams(text)) << gReadErrors.toStdString();
    EXPECT_EQ(surface.Shown(QStringLiteral("txtZPrintWidth")), QStringLiteral("50"));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtZControlPrefix")), QStringLiteral("$"));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtZFormatPrefix")), QStringLiteral(" ^"));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtZDelimiterChar")), QStringLiteral(","));
  }
  vp.store().setTextLineEnd("");

  // The key path empties the width and reads the prefixes' texts.
  surface.SetText(surface.Control(QStringLiteral("txtZControlPrefix")), QStringLiteral("old"));
  surface.SetText(surface.Control(QStringLiteral("txtZDelimiterChar")), QStringLiteral("old"));
  TItemReader key(surface, Model("tQ1V", 1), nullptr);
  EXPECT_TRUE(ReadZplParams(key)) << gReadErrors.toStdString();
  EXPECT_EQ(surface.Shown(QStringLiteral("txtZPrintWidth")), QString());
  EXPECT_EQ(surface.Shown(QStringLiteral("txtZControlPrefix")), QStringLiteral("$"));
  EXPECT_EQ(surface.Shown(QStringLiteral("txtZDelimiterChar")), QStringLiteral(","));

  // The second list counts the four items and asks none.
  gModelInSecondList = -1;
  vp.clearRecord();
  gReadAllProgress = 0;
  TItemReader second(surface, Model("tQ1V", 2), nullptr);
  EXPECT_TRUE(ReadZplParams(second));
  EXPECT_EQ(gReadAllProgress.load(), 4);
  EXPECT_TRUE(vp.commands().empty());
  gReadAllProgress = 0;
}

}  // namespace
}  // namespace rowstest
