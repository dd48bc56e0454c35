/*
 * Holds one static record and exposes it through const references bound to its fields, so a store
 * by a writer shows at once under the global names. A resolution answer also sets dots per
 * millimetre and print width through the rule, while the other writers touch a single field. Only
 * the generation writer asks the port owner first.
 */
#include "printer/PrinterAnswers.h"

#include "printer/PortOwner.h"

namespace {

constexpr int32_t kDpi300 = 300;

// The record itself; the names of the header read it.
struct TAnswersStore {
  std::atomic<int32_t> generation{0};
  QString versionText;
  QString dpiText;
  int32_t dpi = 0;
  int32_t dotsPerMm = 8;
  int32_t maxPrintWidthDots = 864;
  std::atomic<int64_t> freeCapacity{0};
};
TAnswersStore gAnswers;

void ApplyRule(int32_t dpi) {
  const TResolutionRule rule = ResolutionRuleFor(dpi);
  gAnswers.dotsPerMm = rule.dotsPerMm;
  gAnswers.maxPrintWidthDots = rule.maxPrintWidthDots;
}

}  // namespace

const std::atomic<int32_t>& gCmdGeneration = gAnswers.generation;
const QString& gDpiText = gAnswers.dpiText;
const int32_t& gPrinterDpi = gAnswers.dpi;
const int32_t& gDotsPerMm = gAnswers.dotsPerMm;
const int32_t& gMaxPrintWidthDots = gAnswers.maxPrintWidthDots;
const std::atomic<int64_t>& gFreeCapacity = gAnswers.freeCapacity;

// The two atomics are loaded separately and the other fields are plain copies, so call this on the
// UI thread, where those change.
TPrinterAnswers PrinterAnswers() {
  TPrinterAnswers f;
  f.generation = gAnswers.generation.load();
  f.versionText = gAnswers.versionText;
  f.dpiText = gAnswers.dpiText;
  f.dpi = gAnswers.dpi;
  f.dotsPerMm = gAnswers.dotsPerMm;
  f.maxPrintWidthDots = gAnswers.maxPrintWidthDots;
  f.freeCapacity = gAnswers.freeCapacity.load();
  return f;
}

TResolutionRule ResolutionRuleFor(int32_t dpi) {
  if (dpi == kDpi300) return {12, 1248};
  return {8, 864};
}

void SetCmdGeneration(int32_t generation) {
  if (PortHeldByAnotherRun()) return;
  gAnswers.generation = generation;
}

void RecordVersionText(const QString& versionText) {
  gAnswers.versionText = versionText;
}

void RecordResolution(const QString& dpiText, int32_t dpi) {
  gAnswers.dpiText = dpiText;
  gAnswers.dpi = dpi;
  ApplyRule(dpi);
}

// Works from the text, since the number may have been replaced or zeroed since. Empty or
// non-numeric text converts to 0 and gives 8 and 864.
void ReapplyResolutionRule() {
  ApplyRule(gAnswers.dpiText.toInt());
}

// Dots and width stay: after a 300 answer, a picture read of 203 leaves 12 and 1248.
void RecordPictureDpi(int32_t dpi) {
  gAnswers.dpi = dpi;
}

void ForgetPrinterDpi() {
  gAnswers.dpi = 0;
}

void RecordFreeCapacity(int64_t bytes) {
  gAnswers.freeCapacity = bytes;
}

void SetPrinterAnswersForTest(const TPrinterAnswers& facts) {
  gAnswers.generation = facts.generation;
  gAnswers.versionText = facts.versionText;
  gAnswers.dpiText = facts.dpiText;
  gAnswers.dpi = facts.dpi;
  gAnswers.dotsPerMm = facts.dotsPerMm;
  gAnswers.maxPrintWidthDots = facts.maxPrintWidthDots;
  gAnswers.freeCapacity = facts.freeCapacity;
}
