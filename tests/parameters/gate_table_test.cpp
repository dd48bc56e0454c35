// Which groups and items a model class reads and writes, in order, as the printer's record shows
// them: text printers, key printers, the compact family, the legacy models, X137, the ZN115 PLUS
// second tab and a long-read model.
#include "ParamPageFixture.h"
#include "common/CaseNames.h"

namespace ptest {
namespace {

using Names = std::vector<std::string>;

using gem_test::PrintTo;  // cases print as their names

struct GateCase {
  const char* name;
  const char* model;
  const char* version;  // the profile's answer; empty: the ready profile of the model
  const char* edition;  // the OemCo whose model list holds the model; empty: the maker's own
  int generation;       // what the model application finds
  std::vector<std::pair<std::string, std::string>> preset;
  Names reads;   // text names and "#key" in order
  Names writes;  // the same, with "do <name>" for the zone actions; empty: not checked
};

vprinter::Profile ProfileOf(const GateCase& c) {
  if (const vprinter::Profile* ready = vprinter::findProfile(c.model); ready && !*c.version) return *ready;
  vprinter::Profile p = vprinter::defaultProfile();  // a text printer, answering words
  p.model = c.model;
  p.firmwareVersion = c.version;
  return p;
}

Names NamesOnly(const Names& writes) {
  Names out;
  for (const std::string& w : writes) out.push_back(w.substr(0, w.find('=')));
  return out;
}

const Names kTextTab1 = {
    "sw_ribbon", "print_mode", "max_length", "tear_off", "sensor_select", "media_power_up",     "head_close",
    "ppl",       "buzzer",     "speed",      "density",  "media_sensor",  "reprint_after_error"};

Names Plus(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The language groups by text: DPL (label width, code set, the four user-code rows, offsets), ZPL
// (print width, the three prefixes), then the code page.
const Names kTextDplRead = {"label_width", "control_codes", "soh_code",      "stx_code",
                            "cr_code",     "cntby_code",    "column_offset", "row_offset"};
const Names kTextZpl = {"print_width", "control_prefix", "format_prefix", "delimiter_char"};
// Generation 1 reads neither width; the rows and offsets come by key.
const Names kKeyDplRead = {"#325", "#461", "#462", "#463", "#464", "#316", "#315"};
const Names kKeyZpl = {"#317", "#318", "#319"};

const GateCase kCases[] = {
    {"TextPrinterWithTheSecondTabsCutterRetreat",
     "hB8B",
     "",
     "",
     2,
     {},
     Plus(Plus(Plus(kTextTab1, {"cut_no_rewind"}), kTextDplRead), Plus(kTextZpl, {"code_page"})),
     Plus(Plus({"sw_ribbon", "print_mode", "max_length", "tear_off", "media_power_up", "head_close", "ppl",
                "speed", "density", "reprint_after_error", "media_sensor", "sensor_select", "buzzer",
                "cut_no_rewind"},
               kTextZpl),
          {"control_codes", "soh_code", "stx_code", "cr_code", "cntby_code", "label_width", "column_offset",
           "row_offset", "code_page", "do reset_printer"})},
    // Paper type 0 (continuous): the power-up and head-close actions stay unwritten on the key path.
    {"KeyPrinterGeneration1",
     "tQ1V",
     "",
     "",
     1,
     {{"#256", "2"}, {"#206", "0"}},
     Plus(Plus({"#313", "#256", "#210", "#208", "#434", "#209", "#241", "#312", "#404", "#202", "#203",
                "#206", "#236", "#259", "#136", "#204", "#240"},
               kKeyDplRead),
          Plus(kKeyZpl, {"#322"})),
     {"#313",
      "#256",
      "#262",
      "#205",
      "#210",
      "#208",
      "#312",
      "#202",
      "#203",
      "#236",
      "#206",
      "#434",
      "#403",
      "#404",
      "#259",
      "#136",
      "#204",
      "#240",
      "#317",
      "#318",
      "#319",
      "#325",
      "#461",
      "#462",
      "#463",
      "#464",
      "#316",
      "#315",
      "#322",
      "do save_param_zone",
      "do reset_printer"}},
    {"CompactFamilyReadsOnlyItsSecondTab",
     "MXJ-76KX",
     "",
     "gemesok_FEDODOL",
     1,
     {{"#313", "1"}},
     {"#313", "#444", "#242", "#259", "#203", "#404", "#316", "#315", "#136", "#204"},
     {"#313", "#444", "#242", "#259", "#203", "#404", "#316", "#315", "#136", "#204", "do save_param_zone",
      "do reset_printer"}},
    {"LegacyModelTakesKeysOnGeneration2",
     "qG550 Plus",
     "",
     "",
     2,
     {},
     // The model application reads the language first; the code page goes by its name.
     {"#312", "#313", "#213", "#410", "#210", "#208", "#242", "#234", "#241", "#312", "#403", "#404", "#202",
      "#203", "#206", "code_page"},
     {"#313", "#213", "#410", "#434", "#210", "#208", "#312", "#202", "#203", "#206", "#242", "#403", "#404",
      "code_page", "do save_param_zone", "do reset_printer"}},
    {"X137TakesKeysWithoutTheSecondTab",
     "X137",
     "",
     "gemesok_FEBILE",
     2,
     {},
     {"#313", "#256", "#210", "#208", "#434", "#209", "#241", "#312", "#404", "#202", "#203", "#206", "#322"},
     {}},
    {"Zn115PlusSecondTabByText",
     "ZN115 PLUS",
     "ZN115 PLUS 2.0.4",
     "gemesok_ZN115",
     2,
     {},
     // No user-code rows, no language widths, no code page for this model.
     Plus(Plus(kTextTab1,
               {"paper_height", "column_offset", "reprint_after_error", "row_offset", "print_width"}),
          {"control_codes", "column_offset", "row_offset", "control_prefix", "format_prefix",
           "delimiter_char"}),
     {}},
    {"LongReadModelWithItsNetworkPortKey",
     "kB8W",
     "kB8W 3.0.1",
     "",
     2,
     {},
     Plus(Plus(kTextTab1, {"learned_paper_cnt", "#136", "print_width"}),
          {"control_codes", "column_offset", "row_offset", "control_prefix", "format_prefix",
           "delimiter_char"}),
     {}},
};

class GateTable : public ParamPageTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTable, GroupsAndItemsInTheirOrder) {
  const GateCase& c = GetParam();
  vprinter::VirtualPrinter printer(ProfileOf(c));
  for (const auto& [k, v] : c.preset) printer.store().set(k, v);
  TfrmSetTool* form =
      StartOn(c.model, QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)), "4", c.edition);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(gCmdGeneration, c.generation);

  printer.clearRecord();
  ASSERT_TRUE(ReadAll());
  EXPECT_EQ(Basic(Reads(printer)), c.reads);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  // The bar's maximum is the model's item count.
  const bool longRead = std::string(c.model) == "kB8W" || std::string(c.model) == "ZN115 PLUS";
  EXPECT_EQ(W<QProgressBar>("pgbReading")->maximum(), longRead ? 60 : 45);

  if (c.writes.empty()) return;
  printer.clearRecord();
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_EQ(Basic(NamesOnly(Writes(printer))), c.writes);
  EXPECT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, GateTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GateCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace ptest
