// A name, value or argument holding CR, LF or NUL would end the command early and make its rest a
// command of its own on the printer: the senders refuse it with one error box and send nothing.
#include <gtest/gtest.h>

#include <functional>

#include "CmdTestUtil.h"
#include "PortState.h"
#include "ScriptedPort.h"
#include "app/LangSeam.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlTextCmd.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"

namespace {

TEST(CmdInput, LineEndsAndZerosAreRefusedBeforeAnythingIsSent) {
  PortStateGuard port("USB", true);
  plat::RecordingClock clock;
  const QString injected = QString("1\r\n") + "\x1B\x1C& V1 do \"factory_default\"";
  const QString zero = QString::fromUtf16(u"ab\u0000cd", 5);
  struct {
    const char* what;
    std::function<int()> call;
  } rows[] = {
      {"SetVal CR LF", [&] { return SetVal(kCmd_speed, injected); }},
      {"SetVal LF only", [&] { return SetVal(kCmd_bt_name, "a\nb"); }},
      {"SetVal NUL", [&] { return SetVal(kCmd_bt_name, zero); }},
      {"SetValLower", [&] { return SetValLower(kCmd_speed, injected); }},
      {"SetValTraced", [&] { return SetValTraced(kCmd_serial_no, "X\r"); }},
      {"SetValAndRead",
       [&] {
         QByteArray b;
         return SetValAndRead(kCmd_file_info, injected, b, 3);
       }},
      {"SendDoArg", [&] { return SendDoArg(kCmd_download, injected); }},
      {"SendDoArgs", [&] { return SendDoArgs(kCmd_print, kCmd_labels, injected); }},
      {"SendDo with a made-up name", [&] { return SendDo("\"x\"\r\n"); }},
      {"GetValArg",
       [&] {
         QByteArray b;
         return GetValArg(kCmd_lcd_logo_capacity, "1\r", b, 4);
       }},
      {"GetValBytes with a made-up name",
       [&] {
         QByteArray b;
         return GetValBytes("\"V01\"\n", b, 4);
       }},
      {"KeyDo with a made-up name",
       [&] {
         uint8_t ok = 0;
         return KeyDo(kKeyTypeWord, ok, false, "\"save_param_zone\"\r\n");
       }},
  };
  for (const auto& row : rows) {
    ScriptedPort dev;
    RecordingBoxSink boxes;
    EXPECT_EQ(row.call(), kCmdInvalidInput) << row.what;
    EXPECT_TRUE(dev.writes.isEmpty()) << row.what;
    EXPECT_TRUE(dev.wants.isEmpty()) << row.what;
    ASSERT_EQ(boxes.boxes().size(), 1) << row.what;
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error) << row.what;
  }
  EXPECT_TRUE(clock.sleeps().empty());  // no pause for a command that was never sent

  // The text queries give the empty text of a reply that never came.
  ScriptedPort dev;
  RecordingBoxSink boxes;
  int count = 5;
  EXPECT_EQ(GetVal("\"a\"\r\n"), "");
  EXPECT_EQ(GetValEx("\"a\"\r\n", count), "");
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(dev.writes.isEmpty());
  EXPECT_EQ(boxes.boxes().size(), 2);
}

TEST(CmdInput, ADoubleQuoteInAQuotedValueIsRefusedOnceAndOtherBytesGoOut) {
  // The quote would close the value's quotes early and break the frame.
  const struct {
    const char* what;
    std::function<int()> send;
    bool refused;
  } rows[] = {
      {"setval", [] { return SetVal(kCmd_bt_name, "my \"dev\""); }, true},
      {"traced", [] { return SetValTraced(kCmd_wlan_ssid, "Lab\"1"); }, true},
      {"lower", [] { return SetValLower(kCmd_bt_name, "\""); }, true},
      {"do arg", [] { return SendDoArg(kCmd_print, "a\"b.prn"); }, true},
      {"do args", [] { return SendDoArgs(kCmd_delete, kCmd_labels, "L\"1"); }, true},
      {"single quote", [] { return SetVal(kCmd_bt_name, "my 'dev'"); }, false},
      {"tab", [] { return SetVal(kCmd_delimiter_char, "\t"); }, false},
      {"do args plain", [] { return SendDoArgs(kCmd_delete, kCmd_labels, "L1"); }, false},
  };
  SetLangTextSource([](const QString& key) {
    if (key == "_Err_CmdValueQuote") return QString("{0} holds a double quote");
    if (key == "_Err_CmdValueBadChar") return QString("{0} holds a line break");
    return QString();
  });
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    PortStateGuard port("USB", true);
    ScriptedPort dev;
    RecordingBoxSink boxes;
    EXPECT_EQ(r.send(), r.refused ? kCmdInvalidInput : kCmdWritten);
    EXPECT_EQ(dev.writes.size(), r.refused ? 0 : 1);
    ASSERT_EQ(boxes.boxes().size(), r.refused ? 1 : 0);
    if (r.refused) {
      EXPECT_TRUE(boxes.boxes()[0].text.endsWith(" holds a double quote")) << boxes.boxes()[0].text.toStdString();
    }
  }
  PortStateGuard port("USB", true);
  ScriptedPort dev;
  RecordingBoxSink boxes;
  EXPECT_EQ(SetVal(kCmd_bt_name, "my \"dev\""), kCmdInvalidInput);
  // A value with both: the line break is named first.
  EXPECT_EQ(SetVal(kCmd_bt_name, "my \"dev\"\n"), kCmdInvalidInput);
  SetLangTextSource({});
  ASSERT_EQ(boxes.boxes().size(), 2);
  EXPECT_EQ(boxes.boxes()[0].text, "bt_name holds a double quote");
  EXPECT_EQ(boxes.boxes()[1].text, "bt_name holds a line break");
  EXPECT_TRUE(dev.writes.isEmpty());
}

TEST(CmdInput, KeyTextsMayHoldAnyByte) {
  // A key frame carries its value with a size, so a line end inside it ends nothing.
  PortStateGuard port("USB", true);
  ScriptedPort dev;
  uint8_t ok = 0;
  EXPECT_EQ(SetKeyText(kKeyTypeText, ok, false, 1, kKeyId_bt_name, "a\r\nb", false, 6), 0);
  ASSERT_EQ(dev.writes.size(), 1);
  EXPECT_EQ(HexOf(dev.writes[0].mid(15)), HexOf(Hex("01 68 00 06 61 0D 0A 62 00 00")));
}

TEST(CmdInput, TheBoxNamesTheSetting) {
  PortStateGuard port("USB", true);
  ScriptedPort dev;
  RecordingBoxSink boxes;
  SetLangTextSource([](const QString& key) {
    if (key == "_MSG_Title_Error") return QString("Error");
    if (key == "_Err_CmdValueBadChar") return QString("{0}: not sent ({0})");
    return QString();
  });
  EXPECT_EQ(SetVal(kCmd_wlan_ssid, "a\nb"), kCmdInvalidInput);
  SetLangTextSource({});
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].title, "Error");
  EXPECT_EQ(boxes.boxes()[0].text, "wlan_ssid: not sent ({0})");
}

}  // namespace
