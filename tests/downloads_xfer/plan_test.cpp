// Block counts and offsets, the block size the printer reports, the names a file is announced
// under, which image downloads go to the label-language path, and the progress caption.
#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "app/LangRoutines.h"
#include "common/CaseNames.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/ProfileIni.h"
#include "platform/UserFolders.h"

namespace {

using gem_test::PrintTo;  // cases print as their names

// The expected walk of one transfer. The offset after the last tick is listed apart from the
// lengths because the two generations advance it differently.
struct BlockCase {
  const char* name;
  int generation;
  int32_t size;
  int32_t blockSize;
  int32_t count;
  std::vector<int32_t> lengths;  // data bytes of each tick, the first tick included for 0 blocks
  int32_t lastOffset;            // offset after the last tick
};

class BlockTable : public ::testing::TestWithParam<BlockCase> {};

// Walks the transfer state tick by tick, as the timer does, with every block accepted.
TEST_P(BlockTable, CountLengthsAndOffsets) {
  const BlockCase& c = GetParam();
  TXferRun run = BeginTransferRun(QByteArray(c.size, 'x'), c.blockSize);
  EXPECT_EQ(run.blockCount, c.count);
  std::vector<int32_t> lengths;
  // The body runs before the test, so a file of 0 blocks still sends one packet, with a data
  // length of 0.
  do {
    const TXferBlock block = BuildCurrentBlock(run, c.generation);
    lengths.push_back(block.length);
    // Every packet is a whole block; a frame is as long as its data.
    EXPECT_EQ(block.bytes.size(), c.generation == 1 ? 30 + block.length : c.blockSize + 12);
    // Generation 1 moves on by the data sent, generation 2 by a whole block. A file of 2049 bytes
    // in blocks of 1024 therefore ends at 3072 on generation 2, past the end of the file.
    run.offset = NextOffset(c.generation, run.offset, block.length, run.blockSize);
    ++run.blockIndex;
  } while (run.blockIndex < run.blockCount);
  EXPECT_EQ(lengths, c.lengths);
  EXPECT_EQ(run.offset, c.lastOffset);
}

// The block count rounds up: 3073 bytes in blocks of 1024 need 4 blocks, the last with 1 byte. The
// 1000-byte row shows that a block size need not be a multiple of 1024.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockTable,
    ::testing::Values(BlockCase{"gen1_exact_multiple", 1, 3072, 1024, 3, {1024, 1024, 1024}, 3072},
                      BlockCase{"gen1_one_byte_more", 1, 3073, 1024, 4, {1024, 1024, 1024, 1}, 3073},
                      BlockCase{"gen1_empty", 1, 0, 1024, 0, {0}, 0},
                      BlockCase{"gen1_size_not_multiple_of_1024", 1, 2500, 1000, 3, {1000, 1000, 500}, 2500},
                      BlockCase{"gen2_exact_multiple", 2, 2048, 1024, 2, {1024, 1024}, 2048},
                      BlockCase{"gen2_one_byte_more", 2, 2049, 1024, 3, {1024, 1024, 1}, 3072},
                      BlockCase{"gen2_empty", 2, 0, 1024, 0, {0}, 1024},
                      BlockCase{"gen2_large_packets", 2, 64513, 64512, 2, {64512, 1}, 129024}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockTable, LastPacketOfOneByteSaysSoInItsLength) {
  TXferRun run = BeginTransferRun(QByteArray(1025, 'y'), 1024);
  // Offset and index are set together, as the walk would leave them after packet 0. The offset
  // picks the data and the index gives the packet number, so changing one alone would make them
  // disagree.
  run.offset = 1024;
  run.blockIndex = 1;
  const TXferBlock block = BuildCurrentBlock(run, 2);
  // Four bytes of packet number and two of length, both low byte first.
  EXPECT_EQ(block.bytes.mid(4, 6).toHex(), "010000000100");  // packet 1, L = 1
  EXPECT_EQ(block.bytes.at(10), 'y');
  // The data area is filled up with zeros to the full 1024 bytes, so the length field alone tells
  // the data from the filling. The area ends at byte 1034 of the 1036, which leaves two bytes
  // after it.
  EXPECT_EQ(block.bytes.mid(11, 1023), QByteArray(1023, '\0'));
}

// The count stands for the result of the read, with -1 for a failed one, and is given apart from
// the bytes so that the two can disagree.
struct PackLengthCase {
  const char* name;
  const char* hex;
  int count;
  int32_t blockSize;
};

class PackLengthTable : public ::testing::TestWithParam<PackLengthCase> {};

TEST_P(PackLengthTable, BlockSize) {
  const PackLengthCase& c = GetParam();
  EXPECT_EQ(BlockSizeFromPackLength(QByteArray::fromHex(c.hex), c.count), c.blockSize);
}

// The value counts only if exactly four bytes were read and they make a positive signed number,
// low byte first: 00200000 is 0x2000, or 8192. Zero, a negative value or any other count falls
// back to 1024. There is no upper limit, as the largest signed value passes unchanged.
INSTANTIATE_TEST_SUITE_P(Table, PackLengthTable,
                         ::testing::Values(PackLengthCase{"four_bytes_taken_unchanged", "00200000", 4, 8192},
                                           PackLengthCase{"not_a_multiple_of_1024", "E8030000", 4, 1000},
                                           PackLengthCase{"largest_signed", "FFFFFF7F", 4, 0x7FFFFFFF},
                                           PackLengthCase{"three_bytes", "002000", 3, 1024},
                                           PackLengthCase{"five_bytes", "0020000000", 5, 1024},
                                           PackLengthCase{"nothing", "", 0, 1024},
                                           PackLengthCase{"read_failed", "00200000", -1, 1024},
                                           PackLengthCase{"zero", "00000000", 4, 1024},
                                           PackLengthCase{"negative_as_signed", "00000080", 4, 1024},
                                           PackLengthCase{"minus_one", "FFFFFFFF", 4, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PacketSize, LargeOnlyForTheListedModels) {
  EXPECT_EQ(PacketSizeForModel("rT2D"), 64512);
  EXPECT_EQ(PacketSizeForModel("HQ064"), 64512);
  // The whole model name has to match: "rT2" is only the start of a listed name and gets the small
  // packet.
  EXPECT_EQ(PacketSizeForModel("rT2"), 1024);
  EXPECT_EQ(PacketSizeForModel("hB8B"), 1024);
}

TEST(Names, PictureTemplateAndAnnouncement) {
  EXPECT_EQ(PictureAnnounceName("logo.png"), "logo.bmp");
  // The last three characters are replaced, not the extension as a whole, so "jpeg" keeps its j
  // and becomes "jbmp".
  EXPECT_EQ(PictureAnnounceName("logo.jpeg"), "logo.jbmp");
  EXPECT_EQ(PictureAnnounceName("logo.bmp"), "logo.bmp");
  // The language is put in lower case before the last extension.
  EXPECT_EQ(TemplateAnnounceName("label.prn", "ZPL"), "label.zpl.prn");
  EXPECT_EQ(TemplateAnnounceName("label.prn", "TSPL"), "label.tspl.prn");
  EXPECT_EQ(FileInfoValue(1234, kKindLabels, "label.prn"), "len:1234;type:labels;name:label.prn;");
  // An empty file is announced with length 0, and the letter case of its name is kept.
  EXPECT_EQ(FileInfoValue(0, kKindBitmaps, "Logo.BMP"), "len:0;type:bitmaps;name:Logo.BMP;");
  EXPECT_EQ(KindWord(kKindAutoform), "autoform");
}

TEST(Names, SendableNamesHoldNoQuoteNoSeparatorAndNoControlByte) {
  EXPECT_TRUE(IsFileNameSendable("label.prn"));
  EXPECT_TRUE(IsFileNameSendable("my label.prn"));  // a blank is byte 0x20
  // The accented letter is two bytes above 0x7F in UTF-8. A check that compared signed bytes with
  // 0x20 would take them for control bytes and refuse the name.
  EXPECT_TRUE(IsFileNameSendable(QString::fromUtf8("étiquette.prn")));
  EXPECT_FALSE(IsFileNameSendable("la\"bel.prn"));
  EXPECT_FALSE(IsFileNameSendable("label\x1f.prn"));
  EXPECT_FALSE(IsFileNameSendable("la\tbel.prn"));
  EXPECT_FALSE(IsFileNameSendable("label.prn\r"));
  // A semicolon ends the name in the "file_info" list, a comma in a screen file's "name,size,".
  EXPECT_FALSE(IsFileNameSendable("la;bel.prn"));
  EXPECT_FALSE(IsFileNameSendable("label.prn,"));
  // A colon is accepted although it stands between key and value in the announcement, because the
  // value runs on to the semicolon.
  EXPECT_TRUE(IsFileNameSendable("la:bel.prn"));
  EXPECT_TRUE(IsFileNameSendable("la.bel.v2.prn"));
}

TEST(Progress, CaptionFromTheTemplate) {
  EXPECT_EQ(ProgressCaption("Block {0} of {1}", 3, 10, 1), "Block 3 of 10");
  // The last argument is the KB per block and scales both numbers: 2 * 8 = 16 and 4 * 8 = 32. The
  // places are found by their number, so a language may put the total first.
  EXPECT_EQ(ProgressCaption("{1} / {0} KB", 2, 4, 8), "32 / 16 KB");
  EXPECT_EQ(ProgressCaption("{0} {0}", 1, 2, 1), "1 {0}");  // first occurrence only
}

// The progress of a firmware of 8 KiB blocks, in each language as it ships: the numbers are KiB,
// and the text says so (a 58-byte file in one block is "8 of 8 KB", not "Block 8 of 8").
TEST(Progress, EachLanguageSaysTheNumbersAreKilobytes) {
  // The texts are compared whole, so a changed translation has to be changed here too.
  const struct {
    const char* id;
    const char* shown;
  } rows[] = {
      {"1033", "8 of 8 KB"},          {"1049", "8 из 8 КБ"},           {"2052", "已发送 8 KB，共 8 KB"},
      {"1028", "已傳送 8 KB，共 8 KB"}, {"1036", "8 Ko sur 8 Ko"},        {"1034", "8 de 8 KB"},
      {"1046", "8 de 8 KB"},          {"1041", "送信済み 8 KB / 全 8 KB"}, {"1042", "전송 8 KB / 전체 8 KB"},
  };
  for (const auto& r : rows) {
    const QString id = QString::fromLatin1(r.id);
    const QString file = plat::ProgramDir() + PerLanguageFileName(id);
    // The language id chooses the file and also names the section inside it. The files are read
    // from the program's folder, so they must be there when the test runs.
    const QString templ = plat::ReadProfileString(file, id, QStringLiteral("ProgressInfo"));
    // One block of 8 KB gives 8 for both numbers. The file path is printed on failure to show
    // which translation is wrong.
    EXPECT_EQ(ProgressCaption(templ, 1, 1, 8).toStdString(), r.shown) << r.id << " from " << file.toStdString();
  }
}

// One decision: the kind of download, the chosen language and the model go in, and handsOff says
// whether the label-language path takes over.
struct HandOffCase {
  const char* name;
  const char* kind;
  const char* language;
  const char* model;
  bool handsOff;
};

class HandOffTable : public ::testing::TestWithParam<HandOffCase> {};

TEST_P(HandOffTable, Decision) {
  const HandOffCase& c = GetParam();
  EXPECT_EQ(HandsOffToLabelLanguage(c.kind, c.language, c.model), c.handsOff);
}

// All three inputs must agree: the kind is bitmaps, the language is written in lower case and the
// model is in that language's list. hB8B passes for zpl but not dpl, QS10 the other way round, and
// "hB8" shows that part of a model name is not enough. The last two rows pair a matching language
// and model with another kind, so only the kind can refuse them.
INSTANTIATE_TEST_SUITE_P(
    Table, HandOffTable,
    ::testing::Values(HandOffCase{"zpl_model_in_zpl", kKindBitmaps, "zpl", "hB8B", true},
                      HandOffCase{"zpl_model_in_dpl", kKindBitmaps, "dpl", "hB8B", false},
                      HandOffCase{"dpl_model_in_dpl", kKindBitmaps, "dpl", "QS10", true},
                      HandOffCase{"dpl_model_in_zpl", kKindBitmaps, "zpl", "QS10", false},
                      HandOffCase{"both_lists_in_dpl", kKindBitmaps, "dpl", "rT2D", true},
                      HandOffCase{"own_language", kKindBitmaps, "auto", "hB8B", false},
                      HandOffCase{"language_upper_case", kKindBitmaps, "ZPL", "hB8B", false},
                      HandOffCase{"model_one_off", kKindBitmaps, "zpl", "hB8", false},
                      HandOffCase{"tspl_list_holds_no_model", kKindBitmaps, "tspl", "hB8B", false},
                      HandOffCase{"epl_list_holds_no_model", kKindBitmaps, "epl", "QS10", false},
                      HandOffCase{"templates_never", kKindLabels, "zpl", "hB8B", false},
                      HandOffCase{"fonts_never", kKindFonts, "dpl", "QS10", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
