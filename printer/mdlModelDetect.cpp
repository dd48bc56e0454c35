/*
 * Asks the printer for its version and resolution and turns the replies into a protocol generation
 * and a resolution number. A full detection drains old input, reads the version, stores the
 * generation, and only then asks the resolution, because the generation decides whether that goes
 * as a key read or a text query. Results travel back in a TDetection and are also recorded in
 * shared globals. DetectAndShow wraps this for the pages and settles the stored generation last.
 * The picture check uses the resolution query alone, with a generation its caller supplies.
 */
#include "printer/mdlModelDetect.h"

#include <QDateTime>

#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "printer/FTNClass.h"
#include "printer/PrinterAnswers.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

int32_t gModelInSecondList = 0;

QString CanonicalModelName(const QString& shownName, bool keepDs139) {
  if (shownName == QLatin1String("Rovosa") || (keepDs139 && shownName == QLatin1String("DS139")))
    return shownName;
  // Stays empty unless MapPrinterName fills it.
  QString canonical;
  MapPrinterName(shownName, 1, canonical);
  return canonical;
}

void UpdateModelInSecondList(const QString& canonicalName, const QString& secondList) {
  gModelInSecondList = IsModelInList(canonicalName, secondList) ? -1 : 0;
}

int GenerationFromVersionReply(const QString& canonicalName, const QString& reply) {
  if (!IsModelInList(canonicalName, DetectionModels)) return 2;
  int generation = 0;
  if (IsModelInList(canonicalName, AnyReplyGen1Models)) generation = 1;
  // V20 is tested first, so a reply holding both marks gives 1. A V10 reply overrides the 1 set
  // just above for AnyReplyGen1Models.
  if (reply.contains(QLatin1String("V20")))
    generation = 1;
  else if (reply.contains(QLatin1String("V10")))
    generation = 2;
  return generation;
}

TVersionQuery VersionQueryFor(const QString& canonicalName) {
  if (IsModelInList(canonicalName, FirstFamilyModels)) return {QByteArray(kCmd_version), true};
  return {QByteArray(kCmd_printer_version), false};
}

namespace {

QString QueryText(const QByteArray& name, bool twoReads, int& count) {
  count = 0;
  return twoReads ? GetValExTwoReads(name, count) : GetValEx(name, count);
}

}  // namespace

int DetectCmdGenerationOnPort(const QString& canonicalName, QString& reply) {
  QString scratch;
  // Bytes left over from an earlier exchange would otherwise be read as the start of the version
  // reply.
  DrainInput(scratch);
  const TVersionQuery query = VersionQueryFor(canonicalName);
  int count = 0;
  reply = QueryText(query.name, query.twoReads, count);
  // Leaves before anything is recorded. A reply without a known mark can also give 0, so callers
  // must test the reply, not the result, to learn whether the printer answered.
  if (reply.isEmpty()) return 0;
  RecordVersionText(reply);
  const int generation = GenerationFromVersionReply(canonicalName, reply);
  SetCmdGeneration(generation);
  return generation;
}

TDpiQuery AskPrinterDpi(int generation, const QString& canonicalName) {
  TDpiQuery q;
  if (generation == 1) {
    uint8_t ok = 0;
    uint16_t value = 0;
    const int got =
        GetKeyWordOpen(kKeyTypeWord, ok, false, static_cast<uint8_t>(gAccessLevel), kKeyId_dpi, value);
    // The value is a two-byte word; with fewer bytes it is incomplete and the text stays empty.
    q.answered = got >= 2;
    if (q.answered) q.text = QString::number(static_cast<int16_t>(value));
    return q;
  }
  q.text = QueryText(QByteArray(kCmd_dpi), IsModelInList(canonicalName, FirstFamilyModels), q.count);
  q.answered = true;
  return q;
}

void GetPrinterDpi(const QString& canonicalName, int& count, QString& text) {
  text.clear();
  count = 0;
  QString scratch;
  DrainInput(scratch);
  // Relies on gCmdGeneration being current, so a version detection has to come before it.
  const TDpiQuery q = AskPrinterDpi(gCmdGeneration, canonicalName);
  count = q.count;
  text = q.text;
}

bool ReadPictureDpi(int generation, const QString& model, int32_t& dpi) {
  const TDpiQuery q = AskPrinterDpi(generation, model);
  // On this path dpi and the recorded resolution keep their former values.
  if (!q.answered) return false;
  // A text answer that is no number reads as 0 here (the detection counts it as no answer).
  dpi = q.text.trimmed().toInt();
  RecordPictureDpi(dpi);
  return true;
}

// Both outputs are written only on success. "300" with CR LF gives "300" and 300, while "300dpi"
// fails and leaves them alone.
bool ParseDpiReply(const QString& text, QString& dpiText, int& dpi) {
  // Printers end the reply with CR LF; the number is what counts.
  const QString number = text.trimmed();
  bool ok = false;
  const int value = number.toInt(&ok, 10);
  if (!ok) return false;
  dpiText = number;
  dpi = value;
  return true;
}

TDetection DetectCmdGenerationAndDpiOnPort(const QString& canonicalName) {
  TDetection d;
  d.generation = DetectCmdGenerationOnPort(canonicalName, d.versionReply);
  if (d.versionReply.isEmpty()) return d;
  int count = 0;
  QString text;
  GetPrinterDpi(canonicalName, count, text);
  if (!ParseDpiReply(text, d.dpiText, d.dpi)) {
    // Only the result is zeroed here; gCmdGeneration still holds the version's generation until
    // the caller decides.
    d.generation = 0;
    return d;
  }
  d.dpiAnswered = true;
  RecordResolution(d.dpiText, d.dpi);
  WriteDebugLog(QStringLiteral("DPI(203dpi,300dpi):") + d.dpiText);
  return d;
}

int DetectAndShow(const QString& canonicalName, TDetectQueries queries, const TShowDetection& show,
                  TKeepGeneration keep) {
  TDetection found;
  if (queries == TDetectQueries::VersionAndDpi)
    found = DetectCmdGenerationAndDpiOnPort(canonicalName);
  else
    found.generation = DetectCmdGenerationOnPort(canonicalName, found.versionReply);
  // Runs before the final store, so a handler that reads gCmdGeneration after a failed resolution
  // sees the version's generation, while found.generation is 0.
  if (show) show(found);
  // Without an answer the generation becomes 0, unless the caller keeps the one it had.
  if (keep == TKeepGeneration::Always) SetCmdGeneration(found.generation);
  return found.generation;
}

// Local time on a 24-hour clock, with milliseconds padded to three digits, so the stamps have one
// length.
QString SettingsTimeText() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss-zzz"));
}
