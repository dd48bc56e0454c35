// The "printer_status" reply: which column a printer reads, and which conditions a reply reports in
// each column, as one table of reply bytes.
#include <gtest/gtest.h>

#include <string>

#include "printer/PrinterStatus.h"

namespace {

using C = TStatusColumn;

// What a generation 1 reply reports when each listed bit is cleared, for a model without bit 20.
// The entries stand in ascending bit order, from bit 1 up to bit 21, and the table compares whole
// lists, so moving an entry here fails the rows that use it.
const QStringList kGeneration1AllButBit20{"PState1",
                                          "PState3",
                                          "Lang_PState_Printing",
                                          "PState5",
                                          "PState6",
                                          "PState7",
                                          "Lang_PState_LabelCalibrating",
                                          "PState9",
                                          "Lang_PState_MemoryWriteError",
                                          "Lang_PState_LabelSeizing",
                                          "PState13",
                                          "Lang_PState_RibbonNearEnd",
                                          "Lang_PState_PaperNearEnd",
                                          "PState16",
                                          "Lang_PState_MotorWrong"};

// Takes ints because a value such as 0xFF does not fit a signed char, and a braced list of chars
// would reject it as narrowing; the cast keeps the bit pattern.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

// One reply and the conditions it must give. The logic is inverted: a cleared bit reports its
// condition, a set bit reports nothing. Bits are numbered through the reply from the lowest bit of
// byte 0, so bit n sits in byte n / 8 at position n % 8. In FF BF FF the BF clears position 6 of
// byte 1, which is bit 8 + 6 = 14.
struct DecodeCase {
  const char* what;
  TStatusColumn column;
  const char* model;
  QByteArray bytes;
  int count;  // bytes that came; the rest of `bytes` is what the zero-filled buffer holds
  // Expected keys in the order they must be reported; an empty list means no condition.
  QStringList keys;
};

// The same bit can mean different things by column: bit 14 is the ribbon on generation 1, the
// Wi-Fi link on the extended column and nothing on the plain one.
TEST(StatusDecode, Table) {
  QStringList withBit20 = kGeneration1AllButBit20;
  // Bit 20 belongs between bit 16 and bit 21. PState16 has index 13, and insert places the new key
  // before the given index, so 13 + 1 = 14 puts it just ahead of the motor key.
  withBit20.insert(withBit20.indexOf("PState16") + 1, "PState20");
  // Five zero bytes clear every bit. The count passed with them decides the outcome: 5 reports all
  // the conditions of the column, 0 or -1 reports none.
  const QByteArray allZero(5, '\0');
  // In the row of unlisted bits, FA clears bits 0 and 2, FB clears bit 10, and 31 clears 17, 18,
  // 19, 22 and 23 while leaving 16, 20 and 21 set. It uses the model that knows bit 20, so a shift
  // by one position would show up as a key.
  const DecodeCase cases[] = {
      {"nothing present", C::Generation1, "tQ1V", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 5, {}},
      {"three bytes, nothing present", C::Generation2Plain, "hB8B", Bytes({0xFF, 0xFF, 0xFF}), 3, {}},
      {"one cleared bit", C::Generation1, "tQ1V", Bytes({0xFD, 0xFF, 0xFF, 0xFF, 0xFF}), 5, {"PState1"}},
      {"its neighbour", C::Generation1, "tQ1V", Bytes({0xFB, 0xFF, 0xFF, 0xFF, 0xFF}), 5, {}},
      {"bit 3", C::Generation2Plain, "hB8B", Bytes({0xF7, 0xFF, 0xFF}), 3, {"PState3"}},
      {"bit 16", C::Generation2Extended, "hN9Z", Bytes({0xFF, 0xFF, 0xFE}), 3, {"PState16"}},
      {"all cleared, generation 1", C::Generation1, "tQ1V", allZero, 5, kGeneration1AllButBit20},
      {"all cleared, the model with bit 20", C::Generation1, "VG-MVZ-G55", allZero, 5, withBit20},
      {"all cleared, a name one letter short", C::Generation1, "VG-MVZ-G5", allZero, 5,
       kGeneration1AllButBit20},
      {"bit 20 on generation 2", C::Generation2Extended, "VG-MVZ-G55", Bytes({0xFF, 0xFF, 0xEF}), 3, {}},
      {"all cleared, plain",
       C::Generation2Plain,
       "hB8B",
       allZero,
       5,
       {"PState1", "PState3", "PState5", "PState6", "PState7", "PState9", "PState13", "PState16"}},
      {"all cleared, extended",
       C::Generation2Extended,
       "hN9Z",
       allZero,
       5,
       {"PState1", "PState3", "PState5", "PState6", "PState7", "PState9", "PState13",
        "Lang_PState_WifiUnLink", "PState16"}},
      {"bit 14, generation 1",
       C::Generation1,
       "tQ1V",
       Bytes({0xFF, 0xBF, 0xFF}),
       3,
       {"Lang_PState_RibbonNearEnd"}},
      {"bit 14, plain", C::Generation2Plain, "hB8B", Bytes({0xFF, 0xBF, 0xFF}), 3, {}},
      {"bit 14, extended",
       C::Generation2Extended,
       "hN9Z",
       Bytes({0xFF, 0xBF, 0xFF}),
       3,
       {"Lang_PState_WifiUnLink"}},
      {"bit 15 next to it",
       C::Generation1,
       "tQ1V",
       Bytes({0xFF, 0x7F, 0xFF}),
       3,
       {"Lang_PState_PaperNearEnd"}},
      {"bit 21, generation 1",
       C::Generation1,
       "tQ1V",
       Bytes({0xFF, 0xFF, 0xDF}),
       3,
       {"Lang_PState_MotorWrong"}},
      {"bit 21, plain", C::Generation2Plain, "hB8B", Bytes({0xFF, 0xFF, 0xDF}), 3, {}},
      // Bits 0, 2, 10, 17 to 19, 22, 23 and the bytes 3 and 4 carry nothing.
      {"only unlisted bits cleared",
       C::Generation1,
       "VG-MVZ-G55",
       Bytes({0xFA, 0xFB, 0x31, 0x00, 0x00}),
       5,
       {}},
      // A cut-off reply reports only over the bytes that came; the buffer's zeros behind it do not count.
      {"one byte came", C::Generation1, "tQ1V", Bytes({0xFD, 0x00, 0x00, 0x00, 0x00}), 1, {"PState1"}},
      {"two bytes came",
       C::Generation1,
       "tQ1V",
       Bytes({0xFF, 0xBF, 0x00, 0x00, 0x00}),
       2,
       {"Lang_PState_RibbonNearEnd"}},
      {"nothing came", C::Generation1, "tQ1V", allZero, 0, {}},
      {"the read failed", C::Generation2Plain, "hB8B", allZero, -1, {}},
  };
  // Equality of the lists catches a missing key, an extra key and a wrong order alike.
  for (const DecodeCase& c : cases)
    EXPECT_EQ(StatusConditionKeys(c.column, c.model, c.bytes, c.count), c.keys) << c.what;
}

TEST(StatusDecode, TextIsOneLinePerConditionOrTheNoConditionText) {
  // Stands in for the translation lookup. The brackets show that each key went through it exactly
  // once and where one text ends.
  auto text = [](const QString& key) { return "<" + key + ">"; };
  // F5 clears bits 1 and 3. The line break goes between the conditions only, with none after the
  // last.
  EXPECT_EQ(StatusText(C::Generation1, "tQ1V", Bytes({0xF5, 0xFF, 0xFF}), 3, text), "<PState1>\r\n<PState3>");
  EXPECT_EQ(StatusText(C::Generation1, "tQ1V", Bytes({0xFF, 0xFF, 0xFF}), 3, text), "<PState0>");
  EXPECT_EQ(StatusText(C::Generation2Plain, "hB8B", Bytes({0xFF, 0xBF, 0xFF}), 3, text), "<PState0>")
      << "an ignored bit is no condition";
  // An empty text keeps a failed or empty read apart from a printer that answered with no
  // condition, which gives the PState0 text.
  for (TStatusColumn column : {C::Generation1, C::Generation2Plain, C::Generation2Extended}) {
    EXPECT_EQ(StatusText(column, "tQ1V", QByteArray(5, '\0'), 0, text), "") << "nothing read, nothing shown";
    EXPECT_EQ(StatusText(column, "tQ1V", QByteArray(5, '\0'), -1, text), "");
  }
}

// The order of the checks matters: generation 1 settles the column first, and only then can the
// feature or the family choose the extended one. Names are matched whole, as the shortened names
// fall back to the plain column.
TEST(StatusColumn, ByGenerationFeatureAndFamily) {
  struct Case {
    int generation;
    const char* model;
    TStatusColumn column;
  };
  const Case cases[] = {
      {1, "hN9Z", C::Generation1},                // generation 1 wins over the feature
      {1, "qG550 Plus", C::Generation1},          // and over the family
      {2, "hN9Z", C::Generation2Extended},        // "FTNNo_ZdzccdType1"
      {2, "kW0Q-H", C::Generation2Extended},      // "FTNNo_ZdzccdType1"
      {2, "kW0Q-", C::Generation2Plain},          // one letter short of it
      {2, "qG550 Plus", C::Generation2Extended},  // the first family
      {2, "gG5X", C::Generation2Extended},        // the first family
      {2, "qG550", C::Generation2Plain},          // a prefix of a family name
      {2, "hB8B", C::Generation2Plain},           // neither
      {0, "hB8B", C::Generation2Plain},           // any generation but 1 reads a generation-2 column
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatusColumnFor(c.generation, c.model), c.column) << c.generation << " " << c.model;
}

}  // namespace
