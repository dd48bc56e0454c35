// The two block formats byte for byte, and what each acknowledgement matrix accepts.
#include <gtest/gtest.h>

#include <QByteArray>

#include "downloads/xfer/XferCodec.h"
#include "common/CaseNames.h"
#include "common/HexBytes.h"

namespace {

// Builds blocks and packets with the codec and compares them as hex with written-out expectations,
// then feeds replies to the two acknowledgement checks. The building tests pass a source buffer
// with a start and a length, so they also pin which slice goes out. The acknowledgement tables
// hand over the buffer and the count of bytes read separately, which lets a full buffer stand for
// a short read. Packet acknowledgements are judged against one fixed packet, whose head the
// helper-built answers echo or miss on purpose.
TEST(BlockFrame, FileFormOverAbcCarriesOffsetLengthCrcAndData) {
  const QByteArray frame = BuildBlockFrame(TBlockForm::File, 0x01020304, QByteArray("xabcx"), 1, 3);
  EXPECT_EQ(frame.toHex(' '), Hex("1B1C26205631 20646F2022 66696C65 22 0D0A"
                                  "04030201 03000000 2F679A35 616263")
                                  .toHex(' '));
  EXPECT_EQ(frame.size(), 18 + 12 + 3);  // no padding
}

TEST(BlockFrame, OtaFormHasTheShorterCommandAndTheSameTail) {
  const QByteArray frame = BuildBlockFrame(TBlockForm::Ota, 1024, QByteArray("abc"), 0, 3);
  // The shorter word leaves 17 command bytes instead of 18. The offset 1024 = 0x400 goes out low
  // byte first, as 00 04 00 00.
  EXPECT_EQ(frame.toHex(' '),
            Hex("1B1C26205631 20646F2022 6F7461 22 0D0A 00040000 03000000 2F679A35 616263").toHex(' '));
}

TEST(BlockFrame, EmptyBlockCarriesTheCrcOfNothing) {
  const QByteArray frame = BuildBlockFrame(TBlockForm::File, 0, QByteArray(), 0, 0);
  // Skipping the 18 command bytes leaves just offset, length and CRC. The CRC field of an empty
  // block is FFFFFFFF, not zero.
  EXPECT_EQ(frame.mid(18).toHex(' '), Hex("00000000 00000000 FFFFFFFF").toHex(' '));
}

TEST(DownPacket, ShortBlockIsPaddedAndSummedOverTheCountedBytes) {
  const QByteArray packet = BuildDownPacket(0x0102, QByteArray("abc"), 0, 3, 8);
  // Marker, number in four bytes, count in two, data filled with zeros to the block size, then the
  // sum, low byte first. The marker adds up to 782, number and count to 3 each and "abc" to 294:
  // 1082 = 0x043A, sent as 3A 04.
  EXPECT_EQ(packet.toHex(' '), Hex("DDCCBBAA 02010000 0300 616263 0000000000 3A04").toHex(' '));
  EXPECT_EQ(packet.size(), 8 + 12);
}

TEST(DownPacket, SumWrapsAtSixteenBits) {
  const QByteArray data(300, '\xFF');
  const QByteArray packet = BuildDownPacket(0, data, 0, 300, 1024);
  ASSERT_EQ(packet.size(), 1024 + 12);
  EXPECT_EQ(packet.mid(8, 2).toHex(), "2c01");
  EXPECT_EQ(packet.right(2).toHex(), "0f2e");  // (782 + 45 + 300 x 255) mod 65536 = 0x2E0F
}

TEST(DownPacket, EmptyPacketIsStillAFullBlock) {
  const QByteArray packet = BuildDownPacket(7, QByteArray(), 0, 0, 16);
  ASSERT_EQ(packet.size(), 28);
  EXPECT_EQ(packet.left(10).toHex(' '), Hex("DDCCBBAA 07000000 0000").toHex(' '));
  EXPECT_EQ(packet.right(2).toHex(), "1503");  // 0x0315 = 782 + 7
}

using gem_test::PrintTo;  // cases print as their names

struct BlockAckCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  const char* hex;
  int count;
  int32_t readResult;
  TAckVerdict verdict;
};

class BlockAckMatrix : public ::testing::TestWithParam<BlockAckCase> {};

TEST_P(BlockAckMatrix, Verdict) {
  const BlockAckCase& c = GetParam();
  EXPECT_EQ(CheckBlockAck(Hex(c.hex), c.count, c.readResult), c.verdict);
}

// The count is judged whatever the read result is, and a non-zero read result leaves marker and
// status unexamined. With a result of 0 the first three bytes and the last one decide.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockAckMatrix,
    ::testing::Values(
        BlockAckCase{"accepted", "1B1C26 00000000 00", 8, 0, TAckVerdict::Accepted},
        BlockAckCase{"middle_bytes_not_looked_at", "1B1C26 DEADBEEF 00", 8, 0, TAckVerdict::Accepted},
        BlockAckCase{"status_one", "1B1C26 00000000 01", 8, 0, TAckVerdict::Refused},
        BlockAckCase{"marker_one_off", "1B1C27 00000000 00", 8, 0, TAckVerdict::Refused},
        BlockAckCase{"marker_first_byte_off", "1A1C26 00000000 00", 8, 0, TAckVerdict::Refused},
        BlockAckCase{"seven_bytes", "1B1C26 00000000 00", 7, 0, TAckVerdict::WrongLength},
        BlockAckCase{"nothing", "0000000000000000", 0, 0, TAckVerdict::WrongLength},
        BlockAckCase{"status_unchecked_after_read_error", "1B1C26 00000000 01", 8, 3, TAckVerdict::Accepted},
        BlockAckCase{"marker_unchecked_after_read_error", "000000 00000000 00", 8, 3, TAckVerdict::Accepted},
        BlockAckCase{"length_checked_after_read_error", "1B1C26 00000000 00", 6, 3,
                     TAckVerdict::WrongLength}),
    [](const auto& info) { return std::string(info.param.name); });

// The packet the acknowledgements below answer: number 5.
QByteArray Packet5() {
  return BuildDownPacket(5, QByteArray("abc"), 0, 3, 8);
}

// An acknowledgement of packet 5: its first 8 bytes, status, and the sum of bytes 0..9 unless given.
QByteArray Ack(const char* head, const char* status, const char* sum = nullptr) {
  QByteArray ack = Hex(head) + Hex(status);
  // A sum given by the caller is appended as it stands, so a case can carry a wrong one.
  if (sum) return ack + Hex(sum);
  uint16_t s = 0;
  // Through uint8_t first, because a signed char would add 0xDD as -35 and spoil the high byte of
  // the sum.
  for (char c : ack) s = static_cast<uint16_t>(s + static_cast<uint8_t>(c));
  // Low byte first: for packet 5 with status 0 the sum is 782 + 5 = 787 = 0x0313, appended as 13
  // 03.
  ack.append(static_cast<char>(s & 0xFF));
  ack.append(static_cast<char>(s >> 8));
  return ack;
}

struct PacketAckCase {
  const char* name;
  QByteArray ack;
  int count;
  int32_t readResult;
  TAckVerdict verdict;
};

class PacketAckMatrix : public ::testing::TestWithParam<PacketAckCase> {};

TEST_P(PacketAckMatrix, Verdict) {
  const PacketAckCase& c = GetParam();
  EXPECT_EQ(CheckDownPacketAck(Packet5(), c.ack, c.count, c.readResult), c.verdict);
}

// Cases with a wrong head or status still carry a matching sum, so their refusal cannot come from
// the checksum. A non-zero read result skips status and sum, but the echoed packet number is
// compared even then.
INSTANTIATE_TEST_SUITE_P(
    Table, PacketAckMatrix,
    ::testing::Values(
        PacketAckCase{"accepted", Ack("DDCCBBAA05000000", "0000"), 12, 0, TAckVerdict::Accepted},
        PacketAckCase{"sum_is_of_bytes_0_to_9", Ack("DDCCBBAA05000000", "0000", "1303"), 12, 0,
                      TAckVerdict::Accepted},
        PacketAckCase{"other_packet_number", Ack("DDCCBBAA06000000", "0000"), 12, 0, TAckVerdict::Refused},
        PacketAckCase{"other_number_after_read_error", Ack("DDCCBBAA04000000", "0000"), 12, 3,
                      TAckVerdict::Refused},
        PacketAckCase{"marker_one_off", Ack("DDCCBBAB05000000", "0000"), 12, 0, TAckVerdict::Refused},
        PacketAckCase{"high_number_byte_off", Ack("DDCCBBAA05000001", "0000"), 12, 0, TAckVerdict::Refused},
        PacketAckCase{"status_low", Ack("DDCCBBAA05000000", "0100"), 12, 0, TAckVerdict::Refused},
        PacketAckCase{"status_high", Ack("DDCCBBAA05000000", "0001"), 12, 0, TAckVerdict::Refused},
        PacketAckCase{"status_unchecked_after_read_error", Ack("DDCCBBAA05000000", "0100"), 12, 3,
                      TAckVerdict::Accepted},
        PacketAckCase{"sum_one_off", Ack("DDCCBBAA05000000", "0000", "1403"), 12, 0,
                      TAckVerdict::BadChecksum},
        PacketAckCase{"sum_bytes_swapped", Ack("DDCCBBAA05000000", "0000", "0313"), 12, 0,
                      TAckVerdict::BadChecksum},
        PacketAckCase{"sum_unchecked_after_read_error", Ack("DDCCBBAA05000000", "0000", "0000"), 12, 3,
                      TAckVerdict::Accepted},
        PacketAckCase{"eleven_bytes", Ack("DDCCBBAA05000000", "0000"), 11, 0, TAckVerdict::WrongLength},
        PacketAckCase{"nothing", QByteArray(12, '\0'), 0, 0, TAckVerdict::WrongLength}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
