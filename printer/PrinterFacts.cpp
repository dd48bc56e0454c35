/*
 * Keeps the printer's facts in one static object that readers see through const references and
 * writers change by function. The number and the text of the resolution can drift apart, because
 * two writers change the number alone; dots and width follow whatever last went through the rule.
 */
#include "printer/PrinterFacts.h"

#include "printer/PortOwner.h"

namespace {

constexpr int32_t kDpi300 = 300;

// The record itself; the names of the header read it.
struct TFactsStore {
  std::atomic<int32_t> generation{0};
  QString versionText;
  QString dpiText;
  int32_t dpi = 0;
  // These two defaults equal what the rule gives for a dpi of 0.
  int32_t dotsPerMm = 8;
  int32_t maxPrintWidthDots = 864;
  std::atomic<int64_t> freeCapacity{0};
};
TFactsStore gFacts;

void ApplyRule(int32_t dpi) {
  const TResolutionRule rule = ResolutionRuleFor(dpi);
  gFacts.dotsPerMm = rule.dotsPerMm;
  gFacts.maxPrintWidthDots = rule.maxPrintWidthDots;
}

}  // namespace

const std::atomic<int32_t>& gCmdGeneration = gFacts.generation;
const QString& gDpiText = gFacts.dpiText;
const int32_t& gPrinterDpi = gFacts.dpi;
const int32_t& gDotsPerMm = gFacts.dotsPerMm;
const int32_t& gMaxPrintWidthDots = gFacts.maxPrintWidthDots;
const std::atomic<int64_t>& gFreeCapacity = gFacts.freeCapacity;

TPrinterFacts PrinterFacts() {
  TPrinterFacts f;
  f.generation = gFacts.generation.load();
  f.versionText = gFacts.versionText;
  f.dpiText = gFacts.dpiText;
  f.dpi = gFacts.dpi;
  f.dotsPerMm = gFacts.dotsPerMm;
  f.maxPrintWidthDots = gFacts.maxPrintWidthDots;
  f.freeCapacity = gFacts.freeCapacity.load();
  return f;
}

// Only an exact 300 takes the first branch, so 0 for an unknown resolution falls to the second.
TResolutionRule ResolutionRuleFor(int32_t dpi) {
  if (dpi == kDpi300) return {12, 1248};
  return {8, 864};
}

// The test is about the calling thread: the run's own worker or step passes and stores, a stranger
// to the run is dropped silently.
void SetCmdGeneration(int32_t generation) {
  if (PortHeldByAnotherRun()) return;
  gFacts.generation = generation;
}

void RecordVersionText(const QString& versionText) {
  gFacts.versionText = versionText;
}

void RecordResolution(const QString& dpiText, int32_t dpi) {
  gFacts.dpiText = dpiText;
  gFacts.dpi = dpi;
  ApplyRule(dpi);
}

void ReapplyResolutionRule() {
  ApplyRule(gFacts.dpiText.toInt());
}

void RecordPictureDpi(int32_t dpi) {
  gFacts.dpi = dpi;
}

// The text stays, so the rule can still be reapplied from it.
void ForgetPrinterDpi() {
  gFacts.dpi = 0;
}

void RecordFreeCapacity(int64_t bytes) {
  gFacts.freeCapacity = bytes;
}

// Nothing is derived here: a 300 dpi fixture must set 12 and 1248 itself.
void SetPrinterFactsForTest(const TPrinterFacts& facts) {
  gFacts.generation = facts.generation;
  gFacts.versionText = facts.versionText;
  gFacts.dpiText = facts.dpiText;
  gFacts.dpi = facts.dpi;
  gFacts.dotsPerMm = facts.dotsPerMm;
  gFacts.maxPrintWidthDots = facts.maxPrintWidthDots;
  gFacts.freeCapacity = facts.freeCapacity;
}
