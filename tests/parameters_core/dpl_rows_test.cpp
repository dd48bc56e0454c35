// The DPL rows without a window: the set and the lengths in dots on the text path, the set's number
// and the signed offsets on the key path, the row offset's unsigned form for the models that keep
// it so, a read that shows each item in the page's unit, and the control-code sets' characters.
#include <ostream>

#include "RowsFixture.h"
#include "parameters/core/DplRows.h"

namespace rowstest {
namespace {

const QStringList kSetItems = {QStringLiteral("Standard"), QStringLiteral("Alternate"),
                               QStringLiteral("Alternate 2")};

class DplRowsTest : public RowsTest {
 protected:
  void SetUp() override {
    RowsTest::SetUp();
    surface.Labels({"lblDLabelWidth", "lblDControlCodes", "lblDColumnOffse", "lblDRowOffset"});
    surface.Combo(QStringLiteral("cmbDControlCodes"), kSetItems, 2);
    surface.Edit(QStringLiteral("txtDLabelWidth"), QStringLiteral("25"));
    surface.Edit(QStringLiteral("txtDColumnOffse"), QStringLiteral("-2"));
    surface.Edit(QStringLiteral("txtDRowOffset"), QStringLiteral("-1"));
    for (const char* b : {"chkRwFlag_DplDLabelWidth", "chkRwFlag_DplDControlCodes",
                          "chkRwFlag_DplDColumnOffset", "chkRwFlag_DplDRowOffset"})
      surface.Box(QString::fromLatin1(b), true);
  }
  // The list as the session store fills it: set names on the text path, numbers on the key path.
  static void FillSets(bool numbered) {
    gKotugiVar->DplControlCodeList = {(numbered ? "0=" : "standard=") + kSetItems[0],
                                      (numbered ? "1=" : "alternate=") + kSetItems[1],
                                      (numbered ? "2=" : "alternate-2=") + kSetItems[2]};
  }
  std::vector<std::string> Written(const TParamSnapshot& x, bool second = false) {
    TItemWriter w(surface, x);
    WriteRows(w, DplRows(x, second), nullptr);
    EXPECT_EQ(w.Failures().toStdString(), "");
    Sent();
    const std::vector<std::string> out = Frames(vp, NoKeyText);
    vp.clearRecord();
    return out;
  }
};

// One model on one path: the items in their write order, with their bytes.
struct DplWrite {
  const char* name;
  const char* model;
  int generation;
  int permission;
  std::vector<std::string> wire;
};

void PrintTo(const DplWrite& c, std::ostream* os) {
  *os << c.name;
}

class DplWriteTable : public DplRowsTest, public ::testing::WithParamInterface<DplWrite> {};

TEST_P(DplWriteTable, EveryItemGoesInItsOrderWithItsBytes) {
  const DplWrite& c = GetParam();
  FillSets(c.generation == 1);
  EXPECT_EQ(Written(Model(c.model, c.generation, c.permission)), c.wire);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DplWriteTable,
    ::testing::Values(
        // 25 mm, -2 mm and -1 mm at 203 dpi: 200, -16 and -8 dots.
        DplWrite{"Text", "tQ1V", 2, 0,
                 {"control_codes=alternate-2", "label_width=200", "column_offset=-16", "row_offset=-8"}},
        // The models that keep the row offset unsigned take a negative one as its 16 bits (this one
        // takes no language width either).
        DplWrite{"TextRowOffsetUnsigned", "kB8W", 2, 0,
                 {"control_codes=alternate-2", "column_offset=-16", "row_offset=65528"}},
        // One letter off a model of that list: the offset goes signed.
        DplWrite{"TextNearMissModel", "kB8V", 2, 0,
                 {"control_codes=alternate-2", "label_width=200", "column_offset=-16", "row_offset=-8"}},
        // The key path: the set's number in a byte, the offsets signed in two bytes, no label width.
        DplWrite{"Key", "tQ1V", 1, 0, {"#325:02", "#316:f0ff", "#315:f8ff"}},
        // The key path of the unsigned-offset models stays signed.
        DplWrite{"KeyRowOffsetUnsigned", "kB8W", 1, 0, {"#325:02", "#316:f0ff", "#315:f8ff"}},
        // The model without the language width sends the others.
        DplWrite{"NoLanguageWidth", "rT2D", 2, 0,
                 {"control_codes=alternate-2", "column_offset=-16", "row_offset=-8"}}));

// An unticked box keeps back its own item; an empty edit sends nothing; the second list writes
// nothing at all.
TEST_F(DplRowsTest, TheBoxesAndTheSecondListKeepItemsBack) {
  FillSets(false);
  surface.Control(QStringLiteral("chkRwFlag_DplDControlCodes"))->setProperty("checked", false);
  surface.SetText(surface.Control(QStringLiteral("txtDColumnOffse")), QStringLiteral(" "));
  EXPECT_EQ(Written(Model("tQ1V", 2)), (std::vector<std::string>{"label_width=200", "row_offset=-8"}));
  EXPECT_EQ(Written(Model("tQ1V", 2), true), std::vector<std::string>{});
}

// A read shows the lengths in the page's unit and the set by its caption; the unsigned form comes
// back negative only for the models that keep it so.
TEST_F(DplRowsTest, AReadShowsEachItemInTheUnit) {
  FillSets(false);
  vp.store().set("label_width", "400");
  vp.store().set("control_codes", "alternate");
  vp.store().set("column_offset", "-24");
  vp.store().set("row_offset", "65528");
  // kB8W takes no language width: its edit keeps what it showed.
  const struct {
    const char* model;
    const char* labelWidth;
    const char* rowOffset;
  } cases[] = {{"kB8W", "25", "-1"}, {"kB8V", "50", "8191"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    gReadErrors.clear();
    surface.SetIndex(surface.Control(QStringLiteral("cmbDControlCodes")), 0);
    TItemReader r(surface, Model(c.model, 2), nullptr);
    EXPECT_TRUE(ReadDplRows(r, DplRows(r.Ctx(), false))) << gReadErrors.toStdString();
    EXPECT_EQ(surface.Shown(QStringLiteral("txtDLabelWidth")), QString::fromLatin1(c.labelWidth));
    EXPECT_EQ(surface.Shown(QStringLiteral("cmbDControlCodes")), QStringLiteral("Alternate"));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtDColumnOffse")), QStringLiteral("-3"));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtDRowOffset")), QString::fromLatin1(c.rowOffset));
  }
}

// The key path reads back what it wrote and empties the label width, which it does not keep.
TEST_F(DplRowsTest, TheKeyPathReadsBackItsOwnWrite) {
  FillSets(true);
  Written(Model("tQ1V", 1));
  for (const char* edit : {"txtDColumnOffse", "txtDRowOffset"})
    surface.SetText(surface.Control(QString::fromLatin1(edit)), {});
  surface.SetIndex(surface.Control(QStringLiteral("cmbDControlCodes")), 0);
  TItemReader r(surface, Model("tQ1V", 1), nullptr);
  EXPECT_TRUE(ReadDplRows(r, DplRows(r.Ctx(), false))) << gReadErrors.toStdString();
  EXPECT_EQ(surface.Shown(QStringLiteral("txtDLabelWidth")), QString());
  EXPECT_EQ(surface.Shown(QStringLiteral("cmbDControlCodes")), QStringLiteral("Alternate 2"));
  EXPECT_EQ(surface.Shown(QStringLiteral("txtDColumnOffse")), QStringLiteral("-2"));
  EXPECT_EQ(surface.Shown(QStringLiteral("txtDRowOffset")), QStringLiteral("-1"));
}

// A silent printer: each item's failure line outside debug mode; in debug mode no line; either way
// the edits empty, the set's combo shows no choice and the read fails with the last item's detail.
// The second list counts the four items and asks none.
TEST_F(DplRowsTest, ASilentPrinterFailsEveryItemAndTheSecondListAsksNothing) {
  FillSets(false);
  vp.setFault(vprinter::Fault::Kind::Silence);
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    surface.SetText(surface.Control(QStringLiteral("txtDRowOffset")), QStringLiteral("7"));
    surface.SelectText(surface.Control(QStringLiteral("cmbDControlCodes")), QStringLiteral("Alternate 2"), false);
    TParamSnapshot x = Model("tQ1V", 2);
    x.debug = debug;
    gReadErrors.clear();
    TItemReader r(surface, x, nullptr);
    EXPECT_FALSE(ReadDplRows(r, DplRows(x, false)));
    EXPECT_EQ(gReadErrors.isEmpty(), debug) << gReadErrors.toStdString();
    for (const char* label : {"lblDLabelWidth", "lblDControlCodes", "lblDColumnOffse", "lblDRowOffset"})
      EXPECT_EQ(gReadErrors.contains(QString::fromLatin1(label) + QStringLiteral(": unread")), !debug)
          << label;
    EXPECT_EQ(surface.Shown(QStringLiteral("txtDRowOffset")), QString());
    EXPECT_EQ(surface.Shown(QStringLiteral("cmbDControlCodes")), QString());
    EXPECT_EQ(r.Detail(), QStringLiteral("[行偏移量]读取失败！"));
  }

  vp.setFault(vprinter::Fault::Kind::None);
  vp.clearRecord();
  gReadAllProgress = 0;
  TItemReader second(surface, Model("tQ1V", 2), nullptr);
  EXPECT_TRUE(ReadDplRows(second, DplRows(second.Ctx(), true)));
  EXPECT_EQ(gReadAllProgress.load(), 4);
  EXPECT_TRUE(vp.commands().empty());
  gReadAllProgress = 0;
}

// The sets by their printer names and numbers; a name one character off is none of them.
TEST(DplCodeSets, EachSetHasItsCharactersAndANearMissNameHasNone) {
  const struct {
    const char* name;
    int number;
    char16_t soh, stx, cr, esc, countBy;
  } sets[] = {{"standard", 0, 0x01, 0x02, 0x0D, 0x1B, u'^'},
              {"alternate", 1, u'^', u'~', 0x0D, 0x1B, u'@'},
              {"alternate-2", 2, u'^', u'~', u'|', 0x1B, u'@'}};
  for (const auto& s : sets) {
    SCOPED_TRACE(s.name);
    const TDplCodeSet* set = FindDplCodeSet(QString::fromLatin1(s.name));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(DplCodeSetOfNumber(s.number), set);
    EXPECT_EQ(set->soh, s.soh);
    EXPECT_EQ(set->stx, s.stx);
    EXPECT_EQ(set->cr, s.cr);
    EXPECT_EQ(set->esc, s.esc);
    EXPECT_EQ(set->countBy, s.countBy);
  }
  for (const char* name : {"Standard", "alternate2", "alternate-3", "alternate ", ""})
    EXPECT_EQ(FindDplCodeSet(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(DplCodeSetOfNumber(3), nullptr);
  EXPECT_EQ(DplCodeSetOfNumber(-1), nullptr);
}

}  // namespace
}  // namespace rowstest
