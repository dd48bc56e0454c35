#pragma once
// The printer model as the user chose it, and what the program learns from the printer about it:
// the shown and canonical model names, the protocol generation from the version reply and the resolution
// from the resolution reply, with the globals that hold them.
//
// The exchanges below expect the shared port to be open (the model application opens it) and run on
// the UI thread; a worker must not run while they do.
#include <QString>
#include <cstdint>
#include <functional>

#include "printer/ModelLists.h"
#include "printer/PrinterAnswers.h"  // the facts the detection writes

// What the printer told us (generation, version, resolution) is the record of printer/PrinterAnswers.h;
// the detection below writes it.

// -1 when the canonical name is in the edition's second printer list, else 0.
extern int32_t gModelInSecondList;

// ---- Model names ----

// The canonical name of a shown name (MapPrinterName): "Rovosa" is kept as it is, and so is "DS139"
// when keepDs139 is set (the model application keeps it; the name query does not).
QString CanonicalModelName(const QString& shownName, bool keepDs139);

// gModelInSecondList := -1 when the canonical name is in secondList (the edition profile's own
// second list when it uses one, else the language file's), else 0.
void UpdateModelInSecondList(const QString& canonicalName, const QString& secondList);

// ---- Protocol generation ----

// The generation a non-empty version reply gives for a model: 2 outside DetectionModels; inside it,
// 1 for a model of AnyReplyGen1Models, then 1 when the reply holds "V20", else 2 when it holds "V10",
// else what it was (0 for the other models).
int GenerationFromVersionReply(const QString& canonicalName, const QString& reply);

struct TVersionQuery {
  QByteArray name;  // the vocabulary name, quotes included
  bool twoReads = false;
};
// "version" with two reads for FirstFamilyModels, else "printer_version" with one.
TVersionQuery VersionQueryFor(const QString& canonicalName);

// Drains pending input, asks the version and applies the rule. An empty reply gives 0 and leaves
// gCmdGeneration as it was; otherwise the reply is the recorded version text and gCmdGeneration :=
// the result. reply: the version text.
int DetectCmdGenerationOnPort(const QString& canonicalName, QString& reply);

// ---- Resolution ----

// The resolution query. Generation 1 reads key 253 (the port is opened first and left open): answered
// when 2 bytes came, text the signed 16-bit value in decimal. Otherwise getval "dpi" (two reads for
// FirstFamilyModels): always answered, text the reply as it came (empty when nothing did), count its
// byte count.
struct TDpiQuery {
  bool answered = false;
  QString text;
  int count = 0;
};
TDpiQuery AskPrinterDpi(int generation, const QString& canonicalName);

// Clears text and count, drains pending input and asks the resolution for gCmdGeneration: text and
// count as the query above gives them.
void GetPrinterDpi(const QString& canonicalName, int& count, QString& text);

// The resolution as a picture's width check needs it, without a drain: false when the key read got
// fewer than 2 bytes; otherwise the answer's number (0 when it is none), kept as gPrinterDpi.
bool ReadPictureDpi(int generation, const QString& model, int32_t& dpi);

// The resolution number of a reply: blanks and the line end (CR LF) around it are dropped. False
// when nothing is left or it is not a whole number.
bool ParseDpiReply(const QString& text, QString& dpiText, int& dpi);

struct TDetection {
  int generation = 0;    // the generation of the version reply; 0 when either query had no answer
  QString versionReply;  // empty when the version query had no answer
  bool dpiAnswered = false;
  QString dpiText;  // the resolution number as text, when answered
  int dpi = 0;
};
// The version query and rule, then (when the version answered) the resolution query. A usable
// resolution is recorded (RecordResolution: gDpiText, gPrinterDpi, gDotsPerMm, gMaxPrintWidthDots) and
// written to the debug log; the caller records it in the settings (RecordPrinterDpi). A resolution reply that
// is no whole number counts as no answer. gCmdGeneration holds the version's generation afterwards (unchanged
// when the version had no answer); the caller decides what to store for a failed resolution.
TDetection DetectCmdGenerationAndDpiOnPort(const QString& canonicalName);

// ---- Detect, then show ----

enum class TDetectQueries { Version, VersionAndDpi };
// What becomes of gCmdGeneration after the detection: Always the result (0 when the printer did not
// answer), or OnAnswer: the version's generation only when the version answered.
enum class TKeepGeneration { Always, OnAnswer };
using TShowDetection = std::function<void(const TDetection&)>;
// The detection every page runs: the queries, then show (the version and resolution on the window's
// controls), then the generation kept as asked. The result: the detection's generation.
int DetectAndShow(const QString& canonicalName, TDetectQueries queries, const TShowDetection& show,
                  TKeepGeneration keep = TKeepGeneration::Always);

// ---- Settings records ----

// The time stamp of the settings files: "yyyy-mm-dd hh:nn:ss-zzz" (milliseconds after a hyphen).
QString SettingsTimeText();
