// The pure parts of the printer-information box: the generation its version reply gives, the shown
// printed length with the short-number form of ZN115 PLUS, and which serial numbers may travel.
// What goes on the wire is tested end to end with the window (tests/mainwindow).
#include <gtest/gtest.h>

#include <QLocale>

#include "printer/PrinterInfo.h"

namespace {

TEST(InfoGeneration, FromTheVersionReply) {
  struct Case {
    const char* model;
    const char* text;
    int count;
    int current;  // what the detection before stored
    int expected;
  };
  const Case cases[] = {
      // In DetectionModels: the markers decide, else the generation stays as it was.
      {"tQ1V", "tQ1V V20.1.3", 12, 2, 1},
      {"tQ1V", "tQ1V V10.2.0", 12, 1, 2},
      {"tQ1V", "V10 then V20", 12, 0, 1},
      {"tQ1V", "tQ1V V21.0", 10, 2, 2},
      {"tQ1V", "tQ1V V21.0", 10, 1, 1},
      {"tQ1V", "tQ1V V2.1", 9, 0, 0},
      {"tQ1V", "tQ1V V1.9", 9, 1, 1},
      {"tQ1V", "tQ1V V100", 9, 1, 2},
      {"tQ1V", "tQ1V v20", 8, 2, 2},
      // Any answer means 1 for these, no answer 0; the markers still win.
      {"MXJ-76KX", "MXJ 3.1.0", 9, 2, 1},
      {"MXJ-76KX", "", 3, 2, 1},  // zero bytes only: a count without text is an answer
      {"MXJ-76KX", "", 0, 2, 0},
      {"MXJ-76KX", "MXJ V10.1", 9, 1, 2},
      {"MXJ-76KX", "MXJ V21", 7, 0, 1},
      {"pM0", "pM0 V1.9", 8, 2, 1},
      // Outside DetectionModels: 2 whatever came.
      {"X137", "X137 V20.0.1", 12, 1, 2},
      {"X137", "", 0, 0, 2},
      {"qG550 Plus", "qG550 Plus 1.0.8", 16, 1, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GenerationFromInfoVersion(c.model, c.text, c.count, c.current), c.expected)
        << c.model << " / \"" << c.text << "\" / count " << c.count << " / was " << c.current;
}

TEST(PrintedLength, Table) {
  // A point whatever the user's locale says.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    const char* reply;
    int generation;
    const char* unit;
    const char* model;
    const char* shown;  // nullptr: no number
  };
  const Case cases[] = {
      {"12340", 1, "mm", "tQ1V", "12.34"},
      {"12340\r\n", 1, "mm", "tQ1V", "12.34"},  // the line end of the reply
      {"25400", 1, "Inch", "tQ1V", "1.00"},     // 25400 / 25.4 = 1000, then / 1000
      {"117", 1, "Inch", "tQ1V", "0.01"},       // 4.6 rounds to 5 before the division
      {"254", 1, "Inch", "tQ1V", "0.01"},
      {"254", 1, "mm", "tQ1V", "0.25"},
      {"1000", 2, "mm", "hB8B", "25.40"},
      {"1000", 2, "Inch", "hB8B", "25.40"},  // the unit counts on generation 1 only
      {"12345", 2, "mm", "hB8B", "313.56"},
      {"12345", 0, "mm", "hB8B", "313.56"},
      {"12345", 2, "mm", "ZN115 PLUS", "313,56"},
      {"50000", 2, "mm", "ZN115 PLUS", "1270"},
      {"39368", 2, "mm", "ZN115 PLUS", "999,95"},   // just under 1000: stays a fraction
      {"39371", 2, "mm", "ZN115 PLUS", "1000"},     // 1000.02
      {"12345", 2, "mm", "ZN115 PLUS2", "313.56"},  // another model keeps the point
      {"12,5", 2, "mm", "hB8B", nullptr},
      {"abc", 1, "mm", "tQ1V", nullptr},
      {"", 2, "mm", "hB8B", nullptr},
  };
  for (const Case& c : cases) {
    QString shown = "before";
    const bool ok = FormatPrintedLength(c.reply, c.generation, c.unit, c.model, shown);
    EXPECT_EQ(ok, c.shown != nullptr) << c.reply << " / " << c.generation << " / " << c.model;
    if (c.shown) {
      EXPECT_EQ(shown, c.shown) << c.reply << " / " << c.generation << " / " << c.model;
    }
  }
  QLocale::setDefault(previous);
}

TEST(ShortNumber, Table) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"123.45", "123,45"}, {"1234.5", "1234"}, {"999.99", "999,99"}, {"1000", "1000"},
      {"1000.0", "1000"},   {"12", "12"},       {"0.5", "0,5"},       {"n/a", "n/a"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortNumberText(c.text), c.shown) << c.text;
}

TEST(SerialNo, WhatMayTravel) {
  const struct {
    QString text;
    bool sendable;
  } cases[] = {
      {"SN0001", true},    {"  SN 0001  ", true},
      {"SN'0001", true},  // a single quote is harmless inside the double-quoted value
      {"SN\"0001", false}, {"SN0001\r", false},
      {"SN\n0001", false}, {QString("SN") + QChar(0) + "1", false},
      {"SN\t0001", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSerialNoSendable(c.text), c.sendable) << c.text.toStdString();
}

}  // namespace
