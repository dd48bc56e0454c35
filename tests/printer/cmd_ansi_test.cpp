// Values travel in the system's ANSI code page; lower-casing touches only the ASCII capitals of the
// text, so the trail bytes of a double-byte code page (which may lie in 41..5A) survive it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CmdTestUtil.h"
#include "PortState.h"
#include "ScriptedPort.h"
#include "common/ScopedEnv.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlTextCmd.h"

namespace {

TEST(CmdAnsi, LoweredValuesKeepDoubleByteCharactersWhole) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "932");
  PortStateGuard port("USB", true);
  ScriptedPort dev;
  // U+30A2 (katakana A) is 83 41 in Shift_JIS; its trail byte is the code of "A".
  const QString value = QString::fromUtf16(u"\u30A2BC");
  EXPECT_EQ(SetValLower(kCmd_bt_name, value), kCmdWritten);
  uint8_t ok = 0;
  EXPECT_EQ(SetKeyText(kKeyTypeText, ok, false, 1, kKeyId_bt_name, value, true, 4), 0);
  ASSERT_EQ(dev.writes.size(), 2);
  EXPECT_TRUE(dev.writes[0].endsWith(Hex("22 20 22 83 41 62 63 22 0D 0A"))) << HexOf(dev.writes[0]);
  EXPECT_EQ(HexOf(dev.writes[1].mid(19)), "83 41 62 63");
}

TEST(CmdAnsi, ValuesAreSentInTheSystemCodePage) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "1252");
  PortStateGuard port("USB", true);
  ScriptedPort dev;
  EXPECT_EQ(SetVal(kCmd_bt_name, QString::fromUtf16(u"\u00C4\u20AC")), kCmdWritten);  // Ä and the euro sign
  EXPECT_EQ(SendDoArgs(kCmd_print, kCmd_labels, QString::fromUtf16(u"\u00E9.prn")), kCmdWritten);
  uint8_t ok = 0;
  EXPECT_EQ(SetKeyText(kKeyTypeText, ok, false, 1, kKeyId_bt_name, QString::fromUtf16(u"\u00C4"), true, 2),
            0);
  ASSERT_EQ(dev.writes.size(), 3);
  EXPECT_TRUE(dev.writes[0].endsWith(Hex("22 C4 80 22 0D 0A")));
  EXPECT_TRUE(dev.writes[1].endsWith(Hex("22 E9 2E 70 72 6E 22 0D 0A")));
  EXPECT_EQ(HexOf(dev.writes[2].mid(19)), "C4 00");  // not lowered: only ASCII capitals are
}

}  // namespace
