// The production line's rules without its dialog: the carrier of each identity row, the
// interface-switch word, the matching of a read value and the pick-list files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "common/ScopedEnv.h"
#include "parameters/core/ProductionLineRules.h"

namespace {

using K = TProdCarrier::Kind;

struct CarrierCase {
  const char* label;
  TProdRow row;
  int generation;
  const char* model;
  bool permission;
  // read, then write: the key id or the text name ("" with key 0: nothing)
  uint16_t readKey;
  const char* readName;
  uint16_t writeKey;
  const char* writeName;
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const CarrierCase& c, std::ostream* os) { *os << c.label; }

std::string Describe(const TProdCarrier& c) {
  if (c.kind == K::Key) return "#" + std::to_string(c.keyId);
  if (c.kind == K::Text) return c.name.toStdString() + (c.twoReads ? " x2" : "");
  return "none";
}

std::string Expected(uint16_t key, const char* name) {
  if (key) return "#" + std::to_string(key);
  if (*name) return name;
  return "none";
}

class Carriers : public ::testing::TestWithParam<CarrierCase> {};

TEST_P(Carriers, ReadAndWrite) {
  const CarrierCase& c = GetParam();
  const TProdContext x{c.generation, QString::fromUtf8(c.model), c.permission};
  EXPECT_EQ(Describe(prodline::ReadCarrier(c.row, x)), Expected(c.readKey, c.readName));
  EXPECT_EQ(Describe(prodline::WriteCarrier(c.row, x)), Expected(c.writeKey, c.writeName));
}

const CarrierCase kCarriers[] = {
    // Model row: key on generation 1; read by key also on the key-only model and with the permission.
    {"ModelGen1", TProdRow::Model, 1, "tQ1V", false, 8, "", 8, ""},
    {"ModelGen2ListA1", TProdRow::Model, 2, "hB8B", false, 0, "\"printer\"", 0, "\"printer\""},
    {"ModelGen2ListB1", TProdRow::Model, 2, "hN9Z", false, 0, "\"printer\"", 0, "\"printer\""},
    {"ModelGen2Other", TProdRow::Model, 2, "qG550 Plus", false, 0, "\"model\"", 0, "\"model\""},
    {"ModelKeyOnlyModel", TProdRow::Model, 2, "X137", false, 8, "", 0, "\"model\""},
    {"ModelNearKeyOnlyName", TProdRow::Model, 2, "X13", false, 0, "\"model\"", 0, "\"model\""},
    {"ModelPermission", TProdRow::Model, 2, "hB8B", true, 8, "", 0, "\"printer\""},
    // Manufacturer: the first family writes by key but reads the text in two parts.
    {"CompanyGen1", TProdRow::Company, 1, "tQ1V", false, 3, "", 3, ""},
    {"CompanyFirstFamily", TProdRow::Company, 2, "qG550 Plus", false, 0, "\"company\" x2", 3, ""},
    {"CompanyNearFirstFamily", TProdRow::Company, 2, "qG550 Plu", false, 0, "\"company\"", 0, "\"company\""},
    {"CompanyKeyOnly", TProdRow::Company, 2, "X137", false, 3, "", 3, ""},
    {"CompanyPermission", TProdRow::Company, 2, "hB8B", true, 3, "", 3, ""},
    {"CompanyText", TProdRow::Company, 2, "hB8B", false, 0, "\"company\"", 0, "\"company\""},
    // Printer name: "model" for the second and fourth lists, "printer_name" for the last, else "printer".
    {"NameGen1", TProdRow::PrinterName, 1, "tQ1V", false, 4, "", 4, ""},
    {"NameListA2", TProdRow::PrinterName, 2, "hB8B", false, 0, "\"model\"", 0, "\"model\""},
    {"NameListD", TProdRow::PrinterName, 2, "hN9Z", false, 0, "\"model\"", 0, "\"model\""},
    {"NameListX", TProdRow::PrinterName, 2, "rT2D", false, 0, "\"printer_name\"", 0, "\"printer_name\""},
    {"NameOther", TProdRow::PrinterName, 2, "KM172", false, 0, "\"printer\"", 0, "\"printer\""},
    {"NameFirstFamily", TProdRow::PrinterName, 2, "VF828", false, 0, "\"printer\"", 4, ""},
    {"NameCaseIsAnotherModel", TProdRow::PrinterName, 2, "hn9z", false, 0, "\"printer\"", 0, "\"printer\""},
    // Head film and logo: generation 1 only, whatever the lists or the permission say.
    {"HeadFilmGen1", TProdRow::HeadFilm, 1, "tQ1V", false, 258, "", 258, ""},
    {"HeadFilmGen2", TProdRow::HeadFilm, 2, "X137", true, 0, "", 0, ""},
    {"LogoGen1", TProdRow::Logo, 1, "tQ1V", false, 514, "", 514, ""},
    {"LogoGen2", TProdRow::Logo, 2, "hB8B", true, 0, "", 0, ""},
    // Screen: "lcd_model" for its list on any generation; else key 11 on generation 1 only.
    {"ScreenListS", TProdRow::Screen, 2, "rT2D", false, 0, "\"lcd_model\" x2", 0, "\"lcd_model\" x2"},
    {"ScreenListSGen1", TProdRow::Screen, 1, "KM172", false, 0, "\"lcd_model\" x2", 0, "\"lcd_model\" x2"},
    {"ScreenGen1", TProdRow::Screen, 1, "tQ1V", false, 11, "", 11, ""},
    {"ScreenGen2", TProdRow::Screen, 2, "hB8B", true, 0, "", 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, Carriers, ::testing::ValuesIn(kCarriers),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ProductionLineRules, SwitchWordEncodingAndDecoding) {
  struct Case {
    std::optional<uint32_t> base;
    std::optional<bool> eth, com;
    const char* bytes;
  } cases[] = {
      {std::nullopt, true, false, "01000000"},  // Ethernet only
      {std::nullopt, true, true, "03000000"},   // both
      {std::nullopt, false, true, "02000000"},
      {std::nullopt, false, false, "00000000"},
      // Bits the dialog does not show stay as read; a switch not written keeps its read bit.
      {0x80000003u, false, std::nullopt, "02000080"},
      {0x00010100u, true, true, "03010100"},
      {0x00000002u, std::nullopt, false, "00000000"},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = prodline::SwitchWordBytes(prodline::SwitchWordToWrite(c.base, c.eth, c.com));
    EXPECT_EQ(bytes.toHex().toStdString(), c.bytes);
    EXPECT_EQ(prodline::SwitchWordFromBytes(bytes), prodline::SwitchWordToWrite(c.base, c.eth, c.com));
  }
  EXPECT_EQ(prodline::SwitchWordFromBytes(QByteArray::fromHex("0300")), 3u);  // a short reply
  EXPECT_EQ(prodline::SwitchWordFromBytes(QByteArray::fromHex("02000001")), 0x01000002u);
}

TEST(ProductionLineRules, SwitchRepliesAndNames) {
  EXPECT_EQ(prodline::EthSwitchSetting("hN9Z"), QByteArray("\"eth_switch\""));
  EXPECT_EQ(prodline::EthSwitchSetting("hN9"), QByteArray("\"sw_ether\""));
  EXPECT_TRUE(prodline::SwitchReplyOn("hN9Z", true, "ON"));  // eth_switch answers in any case
  EXPECT_FALSE(prodline::SwitchReplyOn("hB8B", true, "ON"));
  EXPECT_TRUE(prodline::SwitchReplyOn("hB8B", true, "on"));
  EXPECT_FALSE(prodline::SwitchReplyOn("hN9Z", false, "ON"));  // sw_com is exact on every model
  EXPECT_FALSE(prodline::SwitchReplyOn("hB8B", false, "on "));
}

TEST(ProductionLineRules, ReadMatching) {
  const QStringList items = {"Desk 2T", "desk 2t", "Ship"};
  EXPECT_EQ(prodline::MatchIndex(items, "DESK 2T", true), 0);
  EXPECT_EQ(prodline::MatchIndex(items, "desk 2t", false), 1);
  EXPECT_EQ(prodline::MatchIndex(items, "DESK 2T", false), -1);
  EXPECT_EQ(prodline::MatchIndex(items, "Ship ", true), -1);
  // The fourth list's printers add four characters after the name; others are taken as they come.
  EXPECT_EQ(prodline::PrinterNameFromReply("hN9Z", "Ship 4X0203"), "Ship 4X");
  EXPECT_EQ(prodline::PrinterNameFromReply("hN9Z", "abc"), "");
  EXPECT_EQ(prodline::PrinterNameFromReply("hB8B", "Ship 4X0203"), "Ship 4X0203");
}

class PickFiles : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir.filePath(name); }
  QByteArray Bytes(const char* name) const {
    QFile f(Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void Write(const char* name, const QByteArray& bytes) const {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir;
  ScopedEnv cp{"GEMESOK_ANSI_CP", "936"};
};

TEST_F(PickFiles, SavedSortedWithCrLfInTheAnsiCodePage) {
  prodline::SavePickList(Path("m.txt"), {"zeta", "Alpha", "斑马", "beta"});
  EXPECT_EQ(Bytes("m.txt"), QByteArray("Alpha\r\nbeta\r\nzeta\r\n\xB0\xDF\xC2\xED\r\n"));
  EXPECT_EQ(prodline::ReadPickList(Path("m.txt"), prodline::TPickRead::EveryLine),
            QStringList({"Alpha", "beta", "zeta", "斑马"}));
  // An emptied list is one empty line, which reads back as no item where the rule drops it.
  prodline::SavePickList(Path("m.txt"), {});
  EXPECT_EQ(Bytes("m.txt"), QByteArray("\r\n"));
  EXPECT_EQ(prodline::ReadPickList(Path("m.txt"), prodline::TPickRead::SkipBlankFirst), QStringList());
  EXPECT_EQ(prodline::ReadPickList(Path("m.txt"), prodline::TPickRead::NonEmptyLines), QStringList());
  EXPECT_EQ(prodline::ReadPickList(Path("m.txt"), prodline::TPickRead::EveryLine), QStringList({""}));
  EXPECT_EQ(prodline::ReadPickList(Path("none.txt"), prodline::TPickRead::EveryLine), QStringList());
}

TEST_F(PickFiles, EachReaderHasItsEmptyLineRule) {
  Write("l.txt", " \r\nA\r\n\r\nB\r\n");
  EXPECT_EQ(prodline::ReadPickList(Path("l.txt"), prodline::TPickRead::EveryLine),
            QStringList({" ", "A", "", "B"}));
  EXPECT_EQ(prodline::ReadPickList(Path("l.txt"), prodline::TPickRead::NonEmptyLines),
            QStringList({" ", "A", "B"}));
  EXPECT_EQ(prodline::ReadPickList(Path("l.txt"), prodline::TPickRead::SkipBlankFirst),
            QStringList({"A", "", "B"}));
}

TEST_F(PickFiles, PrinterNamesPerManufacturer) {
  Write("PrinterList.ini", "[Acme]\r\nPL=Desk 2T,Ship 4X\r\n[Other]\r\nPL=One\r\n");
  EXPECT_EQ(prodline::ReadPrinterNames(Path("PrinterList.ini"), "Acme"), QStringList({"Desk 2T", "Ship 4X"}));
  EXPECT_EQ(prodline::ReadPrinterNames(Path("PrinterList.ini"), "Acm"), QStringList());
  prodline::SavePrinterNames(Path("PrinterList.ini"), "Acme", {"A", "B"});
  EXPECT_EQ(prodline::ReadPrinterNames(Path("PrinterList.ini"), "Acme"), QStringList({"A", "B"}));
  EXPECT_EQ(prodline::ReadPrinterNames(Path("PrinterList.ini"), "Other"), QStringList({"One"}));
}

}  // namespace
