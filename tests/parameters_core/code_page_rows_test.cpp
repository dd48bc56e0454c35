// The code page's row without a window: the table's number by key frame, its value or the item's
// own name on the text path (colon form and legacy models), a reply that is no item leaving the
// combo without a choice and the write then sending nothing, the window's flags, a silent printer.
#include <ostream>

#include "RowsFixture.h"
#include "parameters/core/CodePageRows.h"

namespace rowstest {
namespace {

// A table as the window fills it ("value=display", the displays in the colon form).
const QStringList kCodePages = {
    QStringLiteral("1=1 : U.S.A, Standard Europe : CP_437"), QStringLiteral("2=2 : Katakana : CP_KATAKANA"),
    QStringLiteral("9=9 : Multilingual : P_850"), QStringLiteral("12=12 : Turkish: CP_853")};
// A legacy model's items, which name the printer's code in parentheses.
const QStringList kLegacyItems = {QStringLiteral("CP_437(437)"), QStringLiteral("CP_850(850)"),
                                  QStringLiteral("USA(USA)"), QStringLiteral("German(GER)")};

QStringList Displays(const QStringList& table) {
  QStringList out;
  for (const QString& line : table) out << line.section(QLatin1Char('='), 1);
  return out;
}

class CodePageRowsTest : public RowsTest {
 protected:
  void SetUp() override {
    RowsTest::SetUp();
    // The caption is a read-only edit, as on the page.
    surface.Edit(QStringLiteral("edtlbl_Codepage"), QStringLiteral("Code page:"));
    combo = surface.Combo(QStringLiteral("cmbCodepage"), {});
  }
  TCodePageChoice Choice(bool legacy) {
    TCodePageChoice c;
    c.readable = c.writable = true;
    c.table = kCodePages;
    c.items = legacy ? kLegacyItems : Displays(kCodePages);
    combo->setProperty("items", c.items);
    return c;
  }
  void Choose(const QString& text) {
    ASSERT_TRUE(surface.SelectText(combo, text, false)) << text.toStdString();
  }
  std::vector<std::string> Written(const TParamSnapshot& x, const TCodePageChoice& c,
                                   QString* skips = nullptr) {
    TItemWriter w(surface, x);
    WriteCodePageRow(w, c);
    EXPECT_EQ(w.Failures().toStdString(), "");
    if (skips) *skips = w.Skips();
    Sent();
    const std::vector<std::string> out = Frames(vp, NoKeyText);
    vp.clearRecord();
    return out;
  }

  QObject* combo = nullptr;
};

// One model on one path: what the printer holds and the item the read chooses (empty: none).
struct CodePageRead {
  const char* name;
  const char* model;
  int generation;
  int permission;
  bool legacy;        // the combo holds the legacy items
  const char* store;  // "code_page" or "#322"
  const char* reply;
  const char* chosen;
};

void PrintTo(const CodePageRead& c, std::ostream* os) {
  *os << c.name;
}

class CodePageReadTable : public CodePageRowsTest, public ::testing::WithParamInterface<CodePageRead> {};

TEST_P(CodePageReadTable, TheReplyChoosesItsItemOrNone) {
  const CodePageRead& c = GetParam();
  const TCodePageChoice choice = Choice(c.legacy);
  vp.store().set(c.store, c.reply);
  // A choice from before the read: a reply that is no item takes it away.
  surface.SetIndex(combo, 1);
  gReadAllProgress = 0;
  TItemReader r(surface, Model(c.model, c.generation, c.permission), nullptr);
  EXPECT_TRUE(ReadCodePageRow(r, choice)) << gReadErrors.toStdString();
  EXPECT_EQ(gReadErrors.toStdString(), "");
  EXPECT_EQ(gReadAllProgress.load(), 1);
  EXPECT_EQ(surface.Shown(QStringLiteral("cmbCodepage")).toStdString(), std::string(c.chosen));
  if (!*c.chosen) {
    EXPECT_EQ(surface.Index(combo), -1);
  }
  gReadAllProgress = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CodePageReadTable,
    ::testing::Values(
        CodePageRead{"TextTable", "hB8B", 2, 0, false, "code_page", "2", "2 : Katakana : CP_KATAKANA"},
        // "1" is the table's value of the first item, not a prefix of "12".
        CodePageRead{"TextTableOneIsNotTwelve", "hB8B", 2, 0, false, "code_page", "1",
                     "1 : U.S.A, Standard Europe : CP_437"},
        CodePageRead{"TextTableNearMissReply", "hB8B", 2, 0, false, "code_page", "91", ""},
        // A table's value is matched as the printer spells it: a name of the items is none.
        CodePageRead{"TextTableNameIsNoValue", "hB8B", 2, 0, false, "code_page", "Katakana", ""},
        CodePageRead{"KeyGeneration1", "hB8B", 1, 0, false, "#322", "9", "9 : Multilingual : P_850"},
        CodePageRead{"KeyX137", "X137", 2, 0, false, "#322", "12", "12 : Turkish: CP_853"},
        CodePageRead{"KeyNearMissX137IsText", "X136", 2, 0, false, "code_page", "12", "12 : Turkish: CP_853"},
        CodePageRead{"KeyGrant", "hB8B", 2, 1, false, "#322", "2", "2 : Katakana : CP_KATAKANA"},
        CodePageRead{"KeyNumberNotInTable", "hB8B", 1, 0, false, "#322", "3", ""},
        // The colon form: the printer names the code page by the item's second field, in any case.
        CodePageRead{"Colon", "tQ1V", 2, 0, false, "code_page", "multilingual", "9 : Multilingual : P_850"},
        CodePageRead{"ColonTightRow", "tQ1V", 2, 0, false, "code_page", "Turkish", "12 : Turkish: CP_853"},
        CodePageRead{"ColonNearMissReply", "tQ1V", 2, 0, false, "code_page", "Multilingua", ""},
        CodePageRead{"ColonNearMissModel", "tQ1W", 2, 0, false, "code_page", "Multilingual", ""},
        // The colon models go by key on generation 1, through the table.
        CodePageRead{"ColonModelKey", "tQ1V", 1, 0, false, "#322", "9", "9 : Multilingual : P_850"},
        // The legacy models name the code in parentheses, in text even on generation 1.
        CodePageRead{"Legacy", "gG5X", 1, 0, true, "code_page", "ger", "German(GER)"},
        CodePageRead{"LegacyNumber", "qG550 Plus", 2, 0, true, "code_page", "850", "CP_850(850)"},
        CodePageRead{"LegacyNearMissReply", "qG550 Plus", 2, 0, true, "code_page", "85", ""},
        CodePageRead{"LegacyNearMissModel", "gG5Y", 2, 0, true, "code_page", "GER", ""}));

// One chosen item on one path: the bytes the printer receives (none: nothing is sent).
struct CodePageWrite {
  const char* name;
  const char* model;
  int generation;
  int permission;
  bool legacy;
  const char* chosen;
  std::vector<std::string> wire;
};

void PrintTo(const CodePageWrite& c, std::ostream* os) {
  *os << c.name;
}

class CodePageWriteTable : public CodePageRowsTest, public ::testing::WithParamInterface<CodePageWrite> {};

TEST_P(CodePageWriteTable, TheChosenItemGoesInItsForm) {
  const CodePageWrite& c = GetParam();
  const TCodePageChoice choice = Choice(c.legacy);
  Choose(QString::fromLatin1(c.chosen));
  QString skips;
  EXPECT_EQ(Written(Model(c.model, c.generation, c.permission), choice, &skips), c.wire);
  EXPECT_EQ(skips.toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CodePageWriteTable,
    ::testing::Values(
        CodePageWrite{"TextTable", "hB8B", 2, 0, false, "12 : Turkish: CP_853", {"code_page=12"}},
        // Two bytes, low first.
        CodePageWrite{"KeyGeneration1", "hB8B", 1, 0, false, "9 : Multilingual : P_850", {"#322:0900"}},
        CodePageWrite{"KeyX137", "X137", 2, 0, false, "12 : Turkish: CP_853", {"#322:0c00"}},
        CodePageWrite{"KeyGrant", "hB8B", 2, 1, false, "2 : Katakana : CP_KATAKANA", {"#322:0200"}},
        // The colon form sends the name as the item spells it, not lower-cased.
        CodePageWrite{"Colon", "tQ1V", 2, 0, false, "9 : Multilingual : P_850", {"code_page=Multilingual"}},
        CodePageWrite{"ColonNearMissModel", "tQ1W", 2, 0, false, "9 : Multilingual : P_850", {"code_page=9"}},
        CodePageWrite{"ColonModelKey", "tQ1V", 1, 0, false, "9 : Multilingual : P_850", {"#322:0900"}},
        CodePageWrite{"Legacy", "gG5X", 1, 0, true, "German(GER)", {"code_page=GER"}},
        CodePageWrite{"LegacyNumber", "VF828", 2, 0, true, "CP_437(437)", {"code_page=437"}},
        // Not a legacy model: the item is looked for in the table, where it is not.
        CodePageWrite{"LegacyNearMissModel", "VF829", 2, 0, true, "German(GER)", {}}));

// An item without a choice is left out and the end message names it; the window's flags keep the
// item out of a read (uncounted, nothing asked) and a write.
TEST_F(CodePageRowsTest, NoChoiceAndTheWindowsFlagsSendAndAskNothing) {
  TCodePageChoice choice = Choice(false);
  QString skips;
  EXPECT_EQ(Written(Model("hB8B", 2), choice, &skips), std::vector<std::string>{});
  EXPECT_EQ(skips.toStdString(), "Code page: not written\r\n");

  Choose(QStringLiteral("2 : Katakana : CP_KATAKANA"));
  choice.writable = false;
  EXPECT_EQ(Written(Model("hB8B", 2), choice, &skips), std::vector<std::string>{});
  EXPECT_EQ(skips.toStdString(), "");

  choice.readable = false;
  vp.store().set("code_page", "9");
  gReadAllProgress = 0;
  TItemReader r(surface, Model("hB8B", 2), nullptr);
  EXPECT_TRUE(ReadCodePageRow(r, choice));
  EXPECT_EQ(gReadAllProgress.load(), 0);
  EXPECT_TRUE(vp.commands().empty());
  EXPECT_EQ(surface.Shown(QStringLiteral("cmbCodepage")), QStringLiteral("2 : Katakana : CP_KATAKANA"));
}

// The key path sends only a number of the table: a value that is none goes nowhere, on the text
// path it goes as the table holds it, lower-cased.
TEST_F(CodePageRowsTest, AKeyPathValueThatIsNoNumberSendsNothing) {
  TCodePageChoice choice = Choice(false);
  choice.table << QStringLiteral("UTF8=UTF-8");
  choice.items << QStringLiteral("UTF-8");
  combo->setProperty("items", choice.items);
  Choose(QStringLiteral("UTF-8"));
  EXPECT_EQ(Written(Model("hB8B", 1), choice), std::vector<std::string>{});
  EXPECT_EQ(Written(Model("hB8B", 2), choice), std::vector<std::string>{"code_page=utf8"});
}

// A silent printer: the read fails with the caption's line and the combo shows no choice (the one
// shown before is no printer's now, and would be written back).
TEST_F(CodePageRowsTest, ASilentPrinterFailsTheReadWithTheCaption) {
  const TCodePageChoice choice = Choice(false);
  Choose(QStringLiteral("2 : Katakana : CP_KATAKANA"));
  vp.setFault(vprinter::Fault::Kind::Silence);
  for (const int generation : {1, 2}) {
    SCOPED_TRACE(generation);
    gReadErrors.clear();
    TItemReader r(surface, Model("hB8B", generation), nullptr);
    EXPECT_FALSE(ReadCodePageRow(r, choice));
    EXPECT_FALSE(r.Result());
    EXPECT_EQ(gReadErrors.toStdString(), "Code page: unread\r\n");
    EXPECT_EQ(surface.Shown(QStringLiteral("cmbCodepage")), QString());
    Choose(QStringLiteral("2 : Katakana : CP_KATAKANA"));
  }
}

}  // namespace
}  // namespace rowstest
