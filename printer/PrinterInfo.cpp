/*
 * Decides what the information box asks a printer and how the answers read, without sending
 * anything itself. The version query comes first, because GenerationFromInfoVersion derives the
 * command generation from its reply, and PrinterInfoPlanFor needs that generation to pick the
 * serial, cutter and mileage queries. Replies then pass through FormatPrintedLength and
 * ShortNumberText to become shown text. KeepInfoVersionGeneration is the one function here that
 * changes shared state; the serial-number write is likewise returned as a list of steps for the
 * caller to carry out.
 */
#include "printer/ModelLists.h"
#include "printer/PrinterInfo.h"

#include <cmath>

#include "app/mdlFunction.h"
#include "printer/FTNClass.h"
#include "printer/PrinterAnswers.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

const QString kModelX137 = QStringLiteral("X137");
constexpr double kMmPerInch = 25.4;
constexpr double kShortNumberLimit = 1000;

// The call demands a list argument, but only its yes-or-no answer is used here.
bool Has(const QString& ftnName, const QString& model) {
  QString list;
  return IsFtnSupportedByModel(ftnName, model, list);
}

bool FirstFamily(const QString& model) {
  return IsModelInList(model, FirstFamilyModels);
}

TInfoQuery Query(const char* name, bool twoReads = false) {
  return {QByteArray(name), twoReads};
}

// The serial number goes by key frame on generation 1, for X137 and with the plug-in's permission.
bool SerialByKey(const QString& model, int generation, int permissionValue) {
  return generation == 1 || model == kModelX137 || permissionValue == 1;
}

bool ParseNumber(const QString& text, double& value) {
  bool ok = false;
  value = text.trimmed().toDouble(&ok);  // QString::toDouble reads the C locale, whatever the user's
  return ok && std::isfinite(value);
}

QString TwoDecimals(double value) {
  return QString::number(value, 'f', 2);
}

}  // namespace

TVersionQueries VersionQueriesFor(const QString& canonicalModel, int generation) {
  if (FirstFamily(canonicalModel)) return {Query(kCmd_version, true), {}};
  if (generation == 1) return {Query(kCmd_printer_version), Query(kCmd_version)};
  return {Query(kCmd_version), {}};
}

int GenerationFromInfoVersion(const QString& canonicalModel, const QString& text, int count, int current) {
  if (!IsModelInList(canonicalModel, DetectionModels)) return 2;
  int generation = current;
  if (IsModelInList(canonicalModel, AnyReplyGen1Models)) generation = (count > 0 || !text.isEmpty()) ? 1 : 0;
  // "V20" is tested first, so a text holding both marks gives 1. The marks also override the start
  // value: a model of AnyReplyGen1Models that answers "V10" starts at 1 and ends at 2.
  if (text.contains(QLatin1String("V20")))
    generation = 1;
  else if (text.contains(QLatin1String("V10")))
    generation = 2;
  return generation;
}

void KeepInfoVersionGeneration(const QString& canonicalModel, const QString& text, int count) {
  // An empty reply leaves the earlier recorded text in place, yet the generation below is still
  // worked out anew.
  if (!text.isEmpty()) RecordVersionText(text);
  SetCmdGeneration(GenerationFromInfoVersion(canonicalModel, text, count, gCmdGeneration));
}

TInfoPlan PrinterInfoPlanFor(const QString& canonicalModel, int generation, int permissionValue) {
  TInfoPlan plan;
  const bool firstFamily = FirstFamily(canonicalModel);
  // The key path is tested before the model, so a ZN115 PLUS on generation 1 or with permission
  // value 1 is read by key and not skipped. Outside the text path plan.serial keeps its empty
  // name.
  if (SerialByKey(canonicalModel, generation, permissionValue)) {
    plan.serialWay = TSerialRead::KeyText;
  } else if (canonicalModel == Zn115PlusModel) {
    plan.serialWay = TSerialRead::Skipped;
  } else {
    plan.serialWay = TSerialRead::Text;
    plan.serial = Query(kCmd_serial_no, firstFamily);
  }

  plan.readCutter = Has(FTNNo_CutTimes, canonicalModel) || IsModelInList(canonicalModel, CutterCountModels);
  if (plan.readCutter) {
    // Generation 1 goes before the model tests because it has its own counter names; a
    // first-family model on generation 1 therefore gets the single-read query.
    if (generation == 1) {
      plan.cutter = Query(kCmd_get_counter_cut);
    } else if (firstFamily) {
      plan.cutter = Query(kCmd_cutter_cnt, true);
    } else if (canonicalModel == Zn115PlusModel) {
      plan.cutter = Query(kCmd_mileage_reset);
      plan.cutterShortNumber = true;
    } else {
      plan.cutter = Query(kCmd_cutter_cnt);
    }
  }

  if (generation == 1)
    plan.mileage = Query(kCmd_get_counter_heat);
  else
    plan.mileage = Query(kCmd_mileage, firstFamily);
  return plan;
}

bool FormatPrintedLength(const QString& reply, int generation, const QString& lengthUnit,
                         const QString& canonicalModel, QString& shown) {
  double v = 0;
  if (!ParseNumber(reply, v)) return false;
  if (generation == 1) {
    // With a unit other than "mm", a reply of 254000 becomes 10000 and shows as "10.00"; with "mm"
    // it shows as "254.00".
    if (lengthUnit != QLatin1String("mm")) v = std::round(v / kMmPerInch);
    shown = TwoDecimals(v / 1000);
    return true;
  }
  // A reply of 5000 gives "127.00", or "127,00" on ZN115 PLUS. The short form works on the already
  // rounded text: 39370 gives 999.998, rounds to "1000.00" and ends as "1000".
  shown = TwoDecimals(v * 2.54 / 100);
  if (canonicalModel == Zn115PlusModel) shown = ShortNumberText(shown);
  return true;
}

QString ShortNumberText(const QString& text) {
  double v = 0;
  if (!ParseNumber(text, v)) return text;
  // The limit is compared with the truncated value: "999.9" stays below it and becomes "999,9",
  // while "1234.9" becomes "1234".
  const double whole = std::trunc(v);
  if (whole >= kShortNumberLimit) return QString::number(static_cast<qlonglong>(whole));
  QString out = text;
  out.replace(QLatin1Char('.'), QLatin1Char(','));
  return out;
}

bool IsSerialNoSendable(const QString& text) {
  // An empty text passes, since there is no character to object to.
  for (const QChar c : text)
    if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
      return false;
  return true;
}

std::vector<TSerialStep> SerialWriteStepsFor(const QString& canonicalModel, int generation, bool factoryMode,
                                             int permissionValue) {
  std::vector<TSerialStep> steps;
  if ((generation == 1 || Has(FTNNo_DO_unlock_para__01_IsY, canonicalModel)) && factoryMode)
    steps.push_back(TSerialStep::UnlockParams);
  // This differs from SerialByKey on purpose of the path: the first family writes by key frame
  // although its serial number is read by text query, so the two conditions cannot be merged.
  const bool byKey =
      generation == 1 || FirstFamily(canonicalModel) || canonicalModel == kModelX137 || permissionValue == 1;
  steps.push_back(byKey ? TSerialStep::KeyText : TSerialStep::TextSetVal);
  if (generation == 1 || Has(FTNNo_DO_DO_save_param_zone__01_IsY, canonicalModel))
    steps.push_back(TSerialStep::SaveParams);
  // Reset comes last because it closes the port, and no later step could be sent. A generation 2
  // model with neither feature, outside the first family and not X137, with permission value 0,
  // gets just TextSetVal and Reset.
  steps.push_back(TSerialStep::Reset);
  return steps;
}

QString SerialStepName(TSerialStep step) {
  // The vocabulary names carry their own double quotes, which are removed for display.
  auto bare = [](const char* quoted) { return QString::fromLatin1(quoted).remove(QLatin1Char('"')); };
  switch (step) {
    case TSerialStep::UnlockParams:
      return bare(kKeyDo_unlock_para);
    case TSerialStep::KeyText:
    case TSerialStep::TextSetVal:
      return bare(kCmd_serial_no);
    case TSerialStep::SaveParams:
      return bare(kKeyDo_save_param_zone);
    case TSerialStep::Reset:
      return bare(kCmd_reset_printer);
  }
  return QString();
}
