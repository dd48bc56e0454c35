#pragma once
// What the printer-information box asks the printer and how it shows the answers: the wire names of
// the version, serial-number, cutter-counter and printed-length queries per model class and
// generation, the generation the version reply gives, the printed length and the short-number form
// of model ZN115 PLUS, and the steps of the serial-number write. Pure functions of the model, the
// generation and the replies; the window does the talking.
#include <QByteArray>
#include <QString>
#include <vector>

// One text query: the vocabulary name (quotes included) and whether it takes two reads.
struct TInfoQuery {
  QByteArray name;
  bool twoReads = false;
  friend bool operator==(const TInfoQuery&, const TInfoQuery&) = default;
};

// ---- Version ----

struct TVersionQueries {
  TInfoQuery first;
  // Asked when the first brought a count of 0 or an empty text (generation 1 only); when this one
  // too brings nothing the reading stops. Empty name: no second query, and no stop.
  TInfoQuery fallback;
};
// The first family: "version" with two reads; generation 1: "printer_version", then "version";
// otherwise "version".
TVersionQueries VersionQueriesFor(const QString& canonicalModel, int generation);

// The generation the information box derives from its version reply: 2 outside DetectionModels;
// inside it a model of AnyReplyGen1Models starts from 1 when anything came (count above 0 or a
// non-empty text), else 0, every other model from `current`; then a text holding "V20" gives 1,
// else one holding "V10" gives 2.
int GenerationFromInfoVersion(const QString& canonicalModel, const QString& text, int count, int current);
// The information box's own detection: gCmdGeneration := the generation above (from the current one),
// and a version text that came is the recorded one.
void KeepInfoVersionGeneration(const QString& canonicalModel, const QString& text, int count);

// ---- Serial number, counters ----

enum class TSerialRead {
  KeyText,  // key id 1, a 32-byte text
  Text,     // the text query of TInfoPlan::serial
  Skipped,  // model ZN115 PLUS shows no serial number
};

struct TInfoPlan {
  TSerialRead serialWay = TSerialRead::Text;
  TInfoQuery serial;
  bool readCutter = false;  // models with "FTNNo_CutTimes" and CutterCountModels
  TInfoQuery cutter;
  bool cutterShortNumber = false;  // ZN115 PLUS: its "mileage_reset" reply in the short-number form
  TInfoQuery mileage;
};
// The queries after the version, for the generation the version reply gave.
TInfoPlan PrinterInfoPlanFor(const QString& canonicalModel, int generation, int permissionValue);

// ---- Printed length ----

// The printed-length reply v as it is shown, with two decimals after a point whatever the user's
// locale. Generation 1: v / 1000, where for a length unit other than "mm" v is first replaced by
// round(v / 25.4). Other generations: v x 2.54 / 100, for ZN115 PLUS in the short-number form.
// False when the reply (blanks and line end around it dropped) is no decimal number.
bool FormatPrintedLength(const QString& reply, int generation, const QString& lengthUnit,
                         const QString& canonicalModel, QString& shown);

// The short-number form of ZN115 PLUS: a value of 1000 or more as its whole number (truncated), a
// smaller one as the text with every "." made ",". A text that is no number stays as it is.
QString ShortNumberText(const QString& text);

// ---- Serial-number write ----

// A serial number that can travel: no double quote (it would end the quoted value on the text path),
// no CR, LF or NUL (they would end the command).
bool IsSerialNoSendable(const QString& text);

enum class TSerialStep {
  UnlockParams,  // key-layer do "unlock_para"
  KeyText,       // key id 1, the trimmed text, 32 bytes, case kept
  TextSetVal,    // setval "serial_no" with the text as typed
  SaveParams,    // key-layer do "save_param_zone"
  Reset,         // do "reset_printer", which also closes the port
};
// The steps in order after the detection, for a non-zero generation. factoryMode: gAccessLevel 0.
std::vector<TSerialStep> SerialWriteStepsFor(const QString& canonicalModel, int generation, bool factoryMode,
                                             int permissionValue);
// The wire name of a step, as an error box names it ("unlock_para", "serial_no", ...).
QString SerialStepName(TSerialStep step);
