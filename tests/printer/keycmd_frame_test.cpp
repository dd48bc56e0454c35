/*
 * Checks the frames that read and write printer keys, first as whole byte strings, then through
 * the packed head structure, and last the table of key ids. A frame is a fixed command line
 * followed by access, key id with the low byte first, and value size; a set frame then carries the
 * value.
 */
#include <gtest/gtest.h>

#include "CmdTestUtil.h"
#include "printer/mdlKeyCmdFrame.h"

namespace {

TEST(KeyCmdFrame, FramesByteForByte) {
  // The bytes spell ESC FS "& V1 getkey" and CR LF; the set form differs only in the verb's first
  // letter.
  const char* kGet = "1B 1C 26 20 56 31 20 67 65 74 6B 65 79 0D 0A ";
  const char* kSet = "1B 1C 26 20 56 31 20 73 65 74 6B 65 79 0D 0A ";
  // Ids and numbers go low byte first: id 501 is 01F5 and is sent as F5 01, and the value 300 is
  // sent as 2C 01 00 00. A text value is fitted to the stated size, filled with zeros or cut, and
  // size 0 leaves only the head.
  struct {
    const char* what;
    QByteArray frame;
    QByteArray hex;
  } cases[] = {
      {"getkey byte 202", BuildGetKeyFrame(1, kKeyId_speed, 1), QByteArray(kGet) + "01 CA 00 01"},
      {"getkey word, factory mode", BuildGetKeyFrame(0, kKeyId_dpi, 2), QByteArray(kGet) + "00 FD 00 02"},
      {"getkey id above 255", BuildGetKeyFrame(1, kKeyId_interface_switches, 4),
       QByteArray(kGet) + "01 F5 01 04"},
      {"getkey text 32", BuildGetKeyFrame(1, kKeyId_serial_no, 32), QByteArray(kGet) + "01 01 00 20"},
      {"setkey dword 300", BuildSetKeyFrame(1, kKeyId_eth_dhcp, 4, KeyValueDWord(300)),
       QByteArray(kSet) + "01 64 00 04 2C 01 00 00"},
      {"setkey dword all bytes", BuildSetKeyFrame(1, kKeyId_eth_dhcp, 4, KeyValueDWord(0x11223344u)),
       QByteArray(kSet) + "01 64 00 04 44 33 22 11"},
      {"setkey word", BuildSetKeyFrame(1, kKeyId_code_page, 2, KeyValueWord(0x04E4)),
       QByteArray(kSet) + "01 42 01 02 E4 04"},
      {"setkey text padded", BuildSetKeyFrame(1, kKeyId_bt_name, 4, "AB"),
       QByteArray(kSet) + "01 68 00 04 41 42 00 00"},
      {"setkey text cut", BuildSetKeyFrame(1, kKeyId_bt_name, 4, "ABCDEF"),
       QByteArray(kSet) + "01 68 00 04 41 42 43 44"},
      {"setkey size 0", BuildSetKeyFrame(1, kKeyId_bt_name, 0, "AB"), QByteArray(kSet) + "01 68 00 00"},
      {"setkey byte, factory mode", BuildSetKeyFrame(0, kKeyId_display_language, 1, QByteArray(1, '\x07')),
       QByteArray(kSet) + "00 D3 01 01 07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexOf(c.frame), HexOf(Hex(c.hex.constData()))) << c.what;
  }
}

TEST(KeyCmdFrame, HeadLayoutMatchesTheFrame) {
  TTyp_KeyFrame head;
  const QByteArray bytes = BuildGetKeyFrame(1, 0x1234, 9);
  // Stops the test before the copy below could read past the frame, and fails if padding enters
  // the structure.
  ASSERT_EQ(bytes.size(), static_cast<qsizetype>(sizeof head));
  memcpy(&head, bytes.constData(), sizeof head);
  EXPECT_EQ(head.access, 1);
  EXPECT_EQ(head.keyIdLo, 0x34);
  EXPECT_EQ(head.keyIdHi, 0x12);
  EXPECT_EQ(head.valueSize, 9);
  // The verb is compared by its length of 6, as no 0 byte follows it in the frame.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(head.verb), 6), QByteArray("getkey"));
}

TEST(KeyCmdFrame, KeyIdTableHoldsAllConstants) {
  const auto& t = KeyIdTable();
  EXPECT_EQ(t.size(), 84);
  // Id 434 is listed twice, so a container with unique keys would lose an entry.
  EXPECT_EQ(t.count(434), 2);
  for (uint16_t id : {1, 3, 4, 8, 11, 501, 258, 514, 157, 125, 161, 253, 467, 436}) {
    EXPECT_TRUE(t.contains(id)) << id;
  }
}

}  // namespace
