#pragma once
// What the program knows of the connected printer: its protocol generation, version text, resolution
// (as answered and as a number), the dots per millimetre and print width the resolution gives, and its
// free storage. One record, written by the detection (mdlModelDetect.h, PrinterInfo.h) and the storage
// queries only, read everywhere else through the names below.
//
// The resolution facts and the version text change on the UI thread only; the generation and the free
// storage are read by the transfer and device-channel workers too: atomic.
#include <QString>
#include <atomic>
#include <cstdint>

// The protocol generation of the connected printer: 0 unknown, 1 parameters by key frames, 2 by text
// commands. 0 at start; it describes the printer last detected, not an open connection.
extern const std::atomic<int32_t>& gCmdGeneration;
// The resolution as the printer answered it ("203", "300", "600"); empty until a query answered.
extern const QString& gDpiText;
// The resolution number the printer gave last: by a detection, or by a picture download's own read
// (which may differ from the text above); 0 until one answered.
extern const int32_t& gPrinterDpi;
// 12 when the resolution is 300, else 8.
extern const int32_t& gDotsPerMm;
// 1248 when the resolution is 300, else 864.
extern const int32_t& gMaxPrintWidthDots;
// Free bytes of the printer's storage from the last space query; 0 until one answered.
extern const std::atomic<int64_t>& gFreeCapacity;

// A snapshot of the record.
struct TPrinterAnswers {
  int32_t generation = 0;
  QString versionText;  // the last version reply that came; empty until one did
  QString dpiText;
  int32_t dpi = 0;
  int32_t dotsPerMm = 8;
  int32_t maxPrintWidthDots = 864;
  int64_t freeCapacity = 0;
};
TPrinterAnswers PrinterAnswers();

// ---- The resolution rule ----

struct TResolutionRule {
  int32_t dotsPerMm = 8;
  int32_t maxPrintWidthDots = 864;
};
// 12 dots per millimetre and 1248 dots of print width for 300 dpi; 8 and 864 for any other number
// (203 and 600 among them).
TResolutionRule ResolutionRuleFor(int32_t dpi);

// ---- Writers: the detection and the storage queries ----

// The generation a detection found. Left alone while another operation's run holds the printer: a
// detection refused under that run found nothing, and the run's generation stays.
void SetCmdGeneration(int32_t generation);
// A version reply that came.
void RecordVersionText(const QString& versionText);
// A resolution query's answer: the text, its number, and the dots per millimetre and print width of
// the rule above.
void RecordResolution(const QString& dpiText, int32_t dpi);
// The rule above applied again to the resolution as answered (the parameter page does so after it
// reads the printer's language).
void ReapplyResolutionRule();
// A picture download's own resolution read: the number only.
void RecordPictureDpi(int32_t dpi);
// A new window starts without a resolution number: the number a printer gave belongs to the window
// that asked it.
void ForgetPrinterDpi();

// The free storage a query answered, or what a page assumes where it asks none.
void RecordFreeCapacity(int64_t bytes);
// The first model family's template page: its printers do not report their space, so no file is
// refused for it.
inline constexpr int64_t kUnreportedFreeCapacity = 2147483647;
// The firmware page assumes this much free storage once entered, whatever the space query said.
inline constexpr int64_t kFirmwarePageFreeCapacity = 30000000;

// Tests only: the record as a fixture needs it, bypassing the rules above.
void SetPrinterAnswersForTest(const TPrinterAnswers& facts);
