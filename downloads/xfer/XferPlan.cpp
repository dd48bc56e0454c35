/*
 * Works out how a download is cut into blocks, and the names and captions that go with it, without
 * touching the port. A transfer takes its block size from BlockSizeFromPackLength or
 * PacketSizeForModel, then steps through the file with BlockLength and NextOffset until no bytes
 * are left. Names should pass IsFileNameSendable before they are put into a command, because
 * FileInfoValue inserts them unchanged.
 */
#include "downloads/xfer/XferPlan.h"

#include "app/LangSeam.h"
#include "app/mdlFunction.h"

// Removes at most one quote from each end; a word without quotes comes back as it is.
QString KindWord(const QString& quotedKind) {
  QString word = quotedKind;
  if (word.startsWith(QLatin1Char('"'))) word.remove(0, 1);
  if (word.endsWith(QLatin1Char('"'))) word.chop(1);
  return word;
}

// Rounds up, so 2500 bytes in blocks of 1024 make 3. Sizes of 0 or less give 0, which also keeps
// the division from dividing by zero.
int32_t BlockCount(int32_t fileSize, int32_t blockSize) {
  if (fileSize <= 0 || blockSize <= 0) return 0;
  return fileSize / blockSize + (fileSize % blockSize != 0 ? 1 : 0);
}

// For 2500 bytes in blocks of 1024, offset 2048 gives the remaining 452, and an offset at or past
// the end gives 0.
int32_t BlockLength(int32_t fileSize, int32_t offset, int32_t blockSize) {
  const int32_t left = fileSize - offset;
  if (left <= 0) return 0;
  return left < blockSize ? left : blockSize;
}

// After that last block of 452 bytes, generation 1 stands at 2500 and the others at 3072.
// BlockLength answers 0 for both, so either way the transfer ends.
int32_t NextOffset(int generation, int32_t offset, int32_t length, int32_t blockSize) {
  return offset + (generation == 1 ? length : blockSize);
}

int32_t BlockSizeFromPackLength(const QByteArray& reply, int count) {
  // Only a full 4-byte answer counts: 00 10 00 00 gives 4096.
  if (count != 4 || reply.size() < 4) return kDefaultBlockSize;
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(reply[i]);
  // Read as signed, a size of 0 or less would divide by zero or count blocks backwards.
  const auto size = static_cast<int32_t>(value);
  return size > 0 ? size : kDefaultBlockSize;
}

int32_t PacketSizeForModel(const QString& model) {
  return IsModelInList(model, LargePacketModels) ? kLargePacketSize : kDefaultBlockSize;
}

// Swaps the last three characters, so the extension must have exactly three: "logo.png" becomes
// "logo.bmp".
QString PictureAnnounceName(const QString& fileName) {
  return fileName.left(fileName.size() - 3) + QStringLiteral("bmp");
}

// Keeps the dot: "label.abc" with "ZPL" becomes "label.zpl.prn".
QString TemplateAnnounceName(const QString& fileName, const QString& languageText) {
  return fileName.left(fileName.size() - 3) + languageText.toLower() + QStringLiteral(".prn");
}

// These characters delimit the fields a name travels in: quotes in commands, semicolons in
// FileInfoValue, commas in SendScreenNameAndSize. An empty name passes.
bool IsFileNameSendable(const QString& name) {
  for (const QChar c : name)
    if (c == QLatin1Char('"') || c == QLatin1Char(';') || c == QLatin1Char(',') || c.unicode() < 0x20)
      return false;
  return true;
}

// An empty result means the name can be sent.
QString UnsendableFileNameText(const QString& fileName) {
  if (IsFileNameSendable(fileName)) return QString();
  return LangText(QStringLiteral("Lang_Xfer_BadFileName")).replace(QStringLiteral("{0}"), fileName);
}

QString FileInfoValue(int32_t fileSize, const QString& quotedKind, const QString& name) {
  return QStringLiteral("len:") + QString::number(fileSize) + QStringLiteral(";type:") +
         KindWord(quotedKind) + QStringLiteral(";name:") + name + QStringLiteral(";");
}

QString ProgressCaption(const QString& templ, int32_t index, int32_t count, int32_t step) {
  QString text = templ;
  auto replaceFirst = [&](const QString& what, qint64 value) {
    const qsizetype at = text.indexOf(what);
    if (at >= 0) text.replace(at, what.size(), QString::number(value));
  };
  // Widened before multiplying, so a large index times step cannot overflow 32 bits. Index 3 with
  // step 4 shows 12.
  replaceFirst(QStringLiteral("{0}"), static_cast<qint64>(index) * step);
  replaceFirst(QStringLiteral("{1}"), static_cast<qint64>(count) * step);
  return text;
}

bool HandsOffToLabelLanguage(const QString& quotedKind, const QString& printerLanguage,
                             const QString& model) {
  // Compared as passed in, without stripping quotes. Other kinds never hand off, whatever the
  // language or model; language names must match in lower case.
  if (quotedKind != QLatin1String(kKindBitmaps)) return false;
  if (printerLanguage == QLatin1String("zpl")) return IsModelInList(model, ZplImageModels);
  if (printerLanguage == QLatin1String("tspl")) return IsModelInList(model, TsplImageModels);
  if (printerLanguage == QLatin1String("dpl")) return IsModelInList(model, DplImageModels);
  if (printerLanguage == QLatin1String("epl")) return IsModelInList(model, EplImageModels);
  return false;
}
