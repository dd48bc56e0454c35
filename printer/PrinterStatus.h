#pragma once
// The "printer_status" reply: up to five raw status bytes, of which the first three carry condition
// bits. Bit n lies in byte n / 8 under the mask 1 << (n % 8); a condition is present when its bit is
// 0 (active low). Which bits count, and under which language key, depends on the protocol generation
// and, on generation 2, on the model: the extended column for the models with "FTNNo_ZdzccdType1"
// and the first family, the plain column for the others.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The reply is read into a buffer of this size.
inline constexpr int kStatusReplySize = 5;

enum class TStatusColumn {
  Generation1,
  Generation2Plain,
  Generation2Extended,
};

struct TStatusBit {
  int bit;          // condition bit n
  const char* key;  // language key of its text
};

// The column of a printer on a generation (any generation but 1 is a generation-2 column).
TStatusColumn StatusColumnFor(int generation, const QString& canonicalModel);

// The bits a column lists, in the order their texts are shown. Bit 20 ("PState20") belongs to
// generation 1 only for the model VG-MVZ-G55.
std::vector<TStatusBit> StatusBitsOf(TStatusColumn column, const QString& canonicalModel);

// The language keys of the conditions a reply reports, in the column's order. `count` is the number
// of bytes that came (the rest of `bytes` is not looked at): a byte that did not come reports nothing,
// as if it were 0xFF. A cut-off reply says nothing about the bytes it lacks, and as zeros they would
// list conditions the printer never reported.
QStringList StatusConditionKeys(TStatusColumn column, const QString& canonicalModel, const QByteArray& bytes,
                                int count);

// The text shown for a reply: one condition text per line (CR LF between them); the text of "PState0"
// when bytes came and no listed condition is present; empty when nothing came (count <= 0).
QString StatusText(TStatusColumn column, const QString& canonicalModel, const QByteArray& bytes, int count,
                   const std::function<QString(const QString& key)>& text);
