// The bytes and the arithmetic of the firmware upgrade and the environment block: the
// announcement and the verdict on its answer, the block size, the type-1 counts and head, and the
// environment block from "env.txt" and the value.
#include <gtest/gtest.h>

#include <QByteArray>

#include "app/mdlFunction.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "common/CaseNames.h"

namespace {

// Checks the pure functions behind a firmware upgrade and the environment block, with no port
// involved. Inputs and expectations are raw bytes, many with zeros inside, so the two small
// helpers build byte arrays of a stated length and read numbers back low byte first. The tables
// pair a reply buffer with the count actually received, and the functions must go by that count.
// The environment tests run in two steps: file text is turned into zero-separated lines, then the
// value is appended and the block is completed with its CRC.
QByteArray B(const char* s, int n) {
  return QByteArray(s, n);
}

uint32_t Le32(const QByteArray& b, int at) {
  uint32_t v = 0;
  // Runs from the highest byte down, so 44 33 22 11 gives 0x11223344. The cast keeps bytes from
  // 0x80 up from being sign-extended over the rest, and four bytes must exist from the given
  // position.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

TEST(UpdateFirmwareAnnouncement, CommandNameAndSizeWithNothingAfterTheLastComma) {
  const QByteArray a = UpdateFirmwareAnnouncement(QStringLiteral("fw_2.bin"), 1048576);
  EXPECT_EQ(a, QByteArray("\x1B\x1C& V1 do \"update_firmware\"\r\nfw_2.bin,1048576,"));
  // The command and its line end take 29 bytes, which is why the next check on the name starts
  // there.
  EXPECT_EQ(a.indexOf("fw_2"), 29);
  EXPECT_EQ(UpdateFirmwareAnnouncement(QStringLiteral("e.img"), 0).right(8), QByteArray("e.img,0,"));
  // One byte per character: the low byte of each.
  EXPECT_EQ(UpdateFirmwareAnnouncement(QString::fromUtf8("\xC3\xA9.bin"), 1).mid(29), B("\xE9.bin,1,", 8));
}

using gem_test::PrintTo;  // cases print as their names

struct AnswerCase {
  const char* name;
  QByteArray answer;
  int count;
  // The expected error text; an empty one means the announcement was accepted.
  const char* error;
};

class AnnounceAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnnounceAnswer, Verdict) {
  EXPECT_EQ(AnnounceAnswerError(GetParam().answer, GetParam().count), QString::fromLatin1(GetParam().error));
}

// OK must open the answer, and only line-end characters or zeros may follow within the count:
// "OK\r\n" passes, "OKK" and " OK" do not. No bytes and a single byte have errors of their own,
// and the other refusals add the count in brackets.
INSTANTIATE_TEST_SUITE_P(Table, AnnounceAnswer,
                         ::testing::Values(AnswerCase{"ok", B("OK\0\0\0", 5), 2, ""},
                                           AnswerCase{"ok_crlf", B("OK\r\n\0", 5), 4, ""},
                                           AnswerCase{"ok_nul", B("OK\0\0\0", 5), 3, ""},
                                           AnswerCase{"nothing", B("\0\0\0\0\0", 5), 0, "(ERRNO:01)"},
                                           AnswerCase{"one_byte_O", B("O\0\0\0\0", 5), 1, "(ERRNO:03)"},
                                           AnswerCase{"two_other", B("NO\0\0\0", 5), 2, "(ERRNO:02)(2)"},
                                           AnswerCase{"ok_lower", B("ok\0\0\0", 5), 2, "(ERRNO:02)(2)"},
                                           AnswerCase{"okk", B("OKK\0\0", 5), 3, "(ERRNO:02)(3)"},
                                           AnswerCase{"blank_ok", B(" OK\0\0", 5), 3, "(ERRNO:02)(3)"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* name;
  QByteArray reply;
  int count;
  int32_t size;
};

class PackLength : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PackLength, BlockSize) {
  EXPECT_EQ(FirmwareBlockSize(GetParam().reply, GetParam().count), GetParam().size);
}

// The reply is a number sent low byte first and taken as it is: 01 10 00 00 is 0x1001 = 4097, with
// no rounding to a block multiple. Fewer than four bytes, zero or a negative value fall back to
// 8192.
INSTANTIATE_TEST_SUITE_P(Table, PackLength,
                         ::testing::Values(SizeCase{"k1", B("\x00\x04\x00\x00", 4), 4, 1024},
                                           SizeCase{"unrounded", B("\x01\x10\x00\x00", 4), 4, 4097},
                                           SizeCase{"three_bytes", B("\x00\x04\x00\x00", 4), 3, 8192},
                                           SizeCase{"none", QByteArray(), -1, 8192},
                                           SizeCase{"zero", B("\x00\x00\x00\x00", 4), 4, 8192},
                                           SizeCase{"negative", B("\x00\x00\x00\x80", 4), 4, 8192},
                                           SizeCase{"one", B("\x01\x00\x00\x00", 4), 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DfuType1Plan, BodyCountsAndTheProgressMaximum) {
  const TDfuType1Plan exact = PlanDfuType1(76);
  EXPECT_EQ(exact.body, 0);
  EXPECT_EQ(exact.progressMax, 0);
  // The first 76 bytes are not part of the body. The remaining 1025 make one full block of 1024
  // and a rest of 1, and that rest adds a progress step.
  const TDfuType1Plan one = PlanDfuType1(76 + 1025);
  EXPECT_EQ(one.fullBlocks, 1);
  EXPECT_EQ(one.rest, 1);
  EXPECT_EQ(one.progressMax, 2);
  const TDfuType1Plan whole = PlanDfuType1(76 + 2048);
  EXPECT_EQ(whole.fullBlocks, 2);
  EXPECT_EQ(whole.rest, 0);
  EXPECT_EQ(whole.progressMax, 2);
}

TEST(DfuHead, CrcLengthTypeAndZeros) {
  const QByteArray h = BuildDfuHead(0x11223344u, 65536, 5);
  ASSERT_EQ(h.size(), 76);
  // CRC and length are stored low byte first, 65536 as 00 00 01 00, and the type follows in byte
  // 8.
  EXPECT_EQ(h.left(9), B("\x44\x33\x22\x11\x00\x00\x01\x00\x05", 9));
  EXPECT_EQ(h.mid(9), QByteArray(67, '\0'));
}

struct EnvTextCase {
  const char* name;
  QByteArray file;
  QByteArray text;
};

class EnvText : public ::testing::TestWithParam<EnvTextCase> {};

TEST_P(EnvText, LinesJoinedByNul) {
  EXPECT_EQ(EnvTextFromFile(GetParam().file), GetParam().text);
}

// "\n", "\r\n" and a lone "\r" each count as one break. Only one break at the end is dropped, so
// "a=1\n\n" still ends in a zero.
INSTANTIATE_TEST_SUITE_P(Table, EnvText,
                         ::testing::Values(EnvTextCase{"lf", "a=1\nb=\n", B("a=1\0b=", 6)},
                                           EnvTextCase{"crlf", "a=1\r\nb=\r\n", B("a=1\0b=", 6)},
                                           EnvTextCase{"no_last_break", "a=1\nb=", B("a=1\0b=", 6)},
                                           EnvTextCase{"cr_only", "a=1\rb=2", B("a=1\0b=2", 7)},
                                           EnvTextCase{"empty_line_kept", "a=1\n\nb=2\n", B("a=1\0\0b=2", 8)},
                                           EnvTextCase{"blank_last_line", "a=1\n\n", B("a=1\0", 4)},
                                           EnvTextCase{"empty", "", QByteArray()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnvBlock, TextAndValueAtFourZerosAfterAndTheCrcOverTheRest) {
  const auto block = ComposeEnvBlock(EnvTextFromFile("a=1\nb=\n"), "7");
  ASSERT_TRUE(block);
  ASSERT_EQ(block->size(), 65536);
  // The text ends in "b=" and the value is appended directly, so the last line of the file must be
  // the open name that the value completes.
  EXPECT_EQ(block->mid(4, 8), B("a=1\0b=7\0", 8));
  // Four CRC bytes and seven of text put the first zero at 11.
  EXPECT_EQ(block->mid(11), QByteArray(65536 - 11, '\0'));
  // The CRC covers the zero padding up to the last byte: one bit there changes it.
  const uint32_t crc = Crc32Update(0, reinterpret_cast<const uint8_t*>(block->constData()) + 4, 65532);
  EXPECT_EQ(Le32(*block, 0), crc);
  QByteArray flipped = *block;
  flipped[65535] = 1;
  EXPECT_NE(Crc32Update(0, reinterpret_cast<const uint8_t*>(flipped.constData()) + 4, 65532), crc);
}

TEST(EnvBlock, EmptyFileGivesTheValueAlone) {
  const auto block = ComposeEnvBlock(EnvTextFromFile(""), "hn9kw0");
  ASSERT_TRUE(block);
  EXPECT_EQ(block->mid(4, 7), B("hn9kw0\0", 7));
}

TEST(EnvBlock, RoomIsExactly65532Bytes) {
  // 65536 bytes less the four for the CRC leave 65532: 65531 + 1 just fits, and one more is
  // refused with an empty result.
  EXPECT_TRUE(ComposeEnvBlock(QByteArray(65531, 'a'), "b"));
  EXPECT_FALSE(ComposeEnvBlock(QByteArray(65532, 'a'), "b"));
  EXPECT_FALSE(ComposeEnvBlock(QByteArray(), QByteArray(65533, 'v')));
  const auto full = ComposeEnvBlock(QByteArray(65532, 'a'), QByteArray());
  ASSERT_TRUE(full);
  // A completely filled block has no zero after its text; the last byte is still data.
  EXPECT_EQ(full->back(), 'a');
}

}  // namespace
