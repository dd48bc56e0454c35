#pragma once
// The exchange of a download after do "dfu", the same for the type-1 firmware and for the
// environment block: the head between two pauses, the printer's go-ahead byte, then (after the
// caller's body) the result byte, asked up to five times a second apart. The two callers differ in
// their trace lines' names, in the body and in what a result byte means; those stay theirs.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class TDevPrt;

struct TDfuExchange {
  TDevPrt* dev = nullptr;
  // The debug log's lines of the exchange.
  std::function<void(const QString&)> log;
  // The head's step in those lines ("下发Head").
  QString headStep;
  // The go-ahead's lines show the byte that came.
  bool traceGoAheadByte = false;
  // The number that marks a missing go-ahead in the log.
  QString goAheadErrno;
  // Asked before each result read: true ends the exchange there.
  std::function<bool()> stopped = [] { return false; };
};

// The head's pause, head() (nullopt: no head, nothing written), its write, the second pause and the
// one-byte go-ahead, whose value is not looked at. False when no head or no go-ahead came.
bool SendDfuHead(const TDfuExchange& x, const std::function<std::optional<QByteArray>()>& head);

// The result reads' own lines: before the read (tries count from 1), after a byte came, after none.
struct TDfuResultTrace {
  std::function<QString(int attempt)> before;
  std::function<QString(int32_t result, uint32_t count, uint8_t byte)> answered;
  std::function<QString(int32_t result, uint32_t count, uint8_t byte)> silent;
};

enum class TDfuResult { Answered, Silent, Stopped };

// Up to five one-byte reads, a second apart after each silent one; byte: the byte that came.
TDfuResult ReadDfuResult(const TDfuExchange& x, const TDfuResultTrace& trace, uint8_t& byte);
