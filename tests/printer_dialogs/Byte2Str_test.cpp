// The byte-text developer window and the device-data record.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/mdlFunction.h"
#include "printer/dialogs/frm_Byte2Str.h"
#include "printer/mdlDevData.h"
#include "support/RecordingBoxSink.h"

namespace {

TEST(HexTextToChars, Pairs) {
  struct Case {
    QString text;
    QString chars;
  };
  const Case cases[] = {
      {"21 20 55", QString("! U")},
      {"414", "A"},  // an odd last digit is dropped
      {"4142", "AB"},
      {"4 1 4 2", "AB"},  // blanks between the digits of a pair too
      {"  ", ""},
      {"", ""},
      {"6a7A", "jz"},
      {"C0FF", QString(QChar(0xC0)) + QChar(0xFF)},  // the code itself, not a code page
  };
  for (const Case& c : cases)
    EXPECT_EQ(TfrmByte2Str::HexTextToChars(c.text), c.chars) << c.text.toStdString();
}

TEST(HexTextToChars, NotHexRaisesTheConversionError) {
  for (const char* text : {"4G", "41 zz", "41\r\n42", "4-"})
    EXPECT_THROW(TfrmByte2Str::HexTextToChars(text), EConvertError) << text;
}

TEST(frmByte2Str, ConvertsTheSourceMemo) {
  TfrmByte2Str form;
  EXPECT_EQ(form.windowTitle(), "QZ");
  EXPECT_EQ(form.size(), QSize(554, 290));
  auto* source = form.findChild<QPlainTextEdit*>("mmoS1");
  auto* result = form.findChild<QPlainTextEdit*>("mmoD1");
  auto* button = form.findChild<QPushButton*>("S2D");
  ASSERT_TRUE(source && result && button);
  QTest::mouseClick(button, Qt::LeftButton);
  // The memo shows each CR LF as one line break.
  EXPECT_EQ(result->toPlainText(), "! UTILITIES\nR-REST_BT\nPRINT\n");

  // Blanks and line breaks around the text are trimmed away first.
  source->setPlainText("\n 48 49 \n");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(result->toPlainText(), "HI");
}

TEST(frmByte2Str, BadPairShowsAnErrorAndKeepsTheResult) {
  RecordingBoxSink boxes;
  TfrmByte2Str form;
  form.mmoS1->setPlainText("48 49");
  QTest::mouseClick(form.S2D, Qt::LeftButton);
  form.mmoS1->setPlainText("41\n42");  // a line break inside counts as a digit
  QTest::mouseClick(form.S2D, Qt::LeftButton);
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
  EXPECT_TRUE(boxes.boxes()[0].text.contains("frmByte2Str.S2DClick")) << boxes.boxes()[0].text.toStdString();
  EXPECT_EQ(form.mmoD1->toPlainText(), "HI");
}

TEST(TDevData, ResetGivesTheInitialValues) {
  TDevData data;
  EXPECT_EQ(data.Version, "1.0.0.0");
  data.Status = 3;
  data.Text = "x";
  data.Number = 9;
  data.Version = "2";
  data.Reset();
  EXPECT_EQ(data.Status, 0);
  EXPECT_EQ(data.Text, "");
  EXPECT_EQ(data.Number, 0);
  EXPECT_EQ(data.Version, "1.0.0.0");
}

}  // namespace
