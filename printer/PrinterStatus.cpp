/*
 * Turns the raw status bytes of a printer into the condition texts shown to the user.
 * StatusColumnFor picks a column from generation and model, StatusBitsOf reduces the shared table
 * to the bits that column lists, StatusConditionKeys tests those bits in the reply, and StatusText
 * translates the resulting keys through the caller's function. No state is kept between calls.
 */
#include "printer/PrinterStatus.h"

#include "app/mdlFunction.h"
#include "printer/FTNClass.h"
#include "printer/mdlModelDetect.h"

namespace {

// One row per listed bit, in the order of the texts; a column's key is null when it ignores the bit.
struct TStatusRow {
  int bit;
  const char* generation1;
  const char* plain;
  const char* extended;
};

// Row order is display order. Bit 14 has a different meaning in two columns, so a bit number alone
// does not name a condition. The highest bit, 21, lies in byte 2.
constexpr TStatusRow kStatusRows[] = {
    {1, "PState1", "PState1", "PState1"},
    {3, "PState3", "PState3", "PState3"},
    {4, "Lang_PState_Printing", nullptr, nullptr},
    {5, "PState5", "PState5", "PState5"},
    {6, "PState6", "PState6", "PState6"},
    {7, "PState7", "PState7", "PState7"},
    {8, "Lang_PState_LabelCalibrating", nullptr, nullptr},
    {9, "PState9", "PState9", "PState9"},
    {11, "Lang_PState_MemoryWriteError", nullptr, nullptr},
    {12, "Lang_PState_LabelSeizing", nullptr, nullptr},
    {13, "PState13", "PState13", "PState13"},
    {14, "Lang_PState_RibbonNearEnd", nullptr, "Lang_PState_WifiUnLink"},
    {15, "Lang_PState_PaperNearEnd", nullptr, nullptr},
    {16, "PState16", "PState16", "PState16"},
    {20, "PState20", nullptr, nullptr},
    {21, "Lang_PState_MotorWrong", nullptr, nullptr},
};

constexpr int kPState20Bit = 20;
const QString kPState20Model = QStringLiteral("VG-MVZ-G55");
constexpr const char* kNoConditionKey = "PState0";

const char* KeyOf(const TStatusRow& row, TStatusColumn column) {
  switch (column) {
    case TStatusColumn::Generation1:
      return row.generation1;
    case TStatusColumn::Generation2Plain:
      return row.plain;
    case TStatusColumn::Generation2Extended:
      return row.extended;
  }
  // Reached only by a value outside the enum; the null key makes the caller skip the row.
  return nullptr;
}

}  // namespace

TStatusColumn StatusColumnFor(int generation, const QString& canonicalModel) {
  if (generation == 1) return TStatusColumn::Generation1;
  QString list;
  if (IsFtnSupportedByModel(FTNNo_ZdzccdType1, canonicalModel, list) ||
      IsModelInList(canonicalModel, FirstFamilyModels))
    return TStatusColumn::Generation2Extended;
  return TStatusColumn::Generation2Plain;
}

std::vector<TStatusBit> StatusBitsOf(TStatusColumn column, const QString& canonicalModel) {
  std::vector<TStatusBit> bits;
  for (const TStatusRow& row : kStatusRows) {
    const char* key = KeyOf(row, column);
    if (!key) continue;
    // The other two columns have already dropped bit 20 through their null key, so this model test
    // matters only on generation 1.
    if (row.bit == kPState20Bit && canonicalModel != kPState20Model) continue;
    bits.push_back({row.bit, key});
  }
  return bits;
}

QStringList StatusConditionKeys(TStatusColumn column, const QString& canonicalModel, const QByteArray& bytes,
                                int count) {
  QStringList keys;
  // Taking the smaller number keeps the index inside the buffer when count exceeds its size; a
  // count of zero or less leaves nothing to test.
  const int received = std::min<int>(count, static_cast<int>(bytes.size()));
  for (const TStatusBit& b : StatusBitsOf(column, canonicalModel)) {
    const int byte = b.bit / 8;
    if (byte >= received) continue;
    // Bit 13 lies in byte 1 under mask 0x20: a byte of 0xDF has it clear and reports "PState13",
    // while 0xFF reports nothing.
    const auto mask = static_cast<uint8_t>(1u << (b.bit % 8));
    if ((static_cast<uint8_t>(bytes[byte]) & mask) == 0) keys << QString::fromLatin1(b.key);
  }
  return keys;
}

QString StatusText(TStatusColumn column, const QString& canonicalModel, const QByteArray& bytes, int count,
                   const std::function<QString(const QString& key)>& text) {
  if (count <= 0) return QString();
  QStringList lines;
  for (const QString& key : StatusConditionKeys(column, canonicalModel, bytes, count)) lines << text(key);
  // Bytes came but no listed condition was found, for example a one-byte reply of 0xFF. This
  // differs from no reply at all, which returned an empty text above.
  if (lines.isEmpty()) return text(QString::fromLatin1(kNoConditionKey));
  return lines.join(QStringLiteral("\r\n"));
}
