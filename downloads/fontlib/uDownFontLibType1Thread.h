#pragma once
// The two sides of the font-library page's downloads:
//   TDownFontLibType1Thread                  the printer side of a library the page sends itself
//                                            over the device command channel: do
//                                            "font_download_quick", then 4,108-byte packets, each
//                                            acknowledged, sent by the page's packet run
//   TDownFontLibType2_font_download_PgThread  hands the command plug-in's communication events to
//                                            the page while the plug-in runs the download
// Neither touches a control.
//
// Success of a type-1 run means every packet was acknowledged: a packet still refused after its
// three resends, or left without an acknowledgement, ends the run with failure. Every end after
// the open closes the channel's port again.
#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "downloads/xfer/XferState.h"
#include "printer/mdlKotugiVar.h"  // TTypCEDMsg

class TWorkerSync;
class TDevPrt;

inline constexpr int kFontLibPacketData = 4096;
// How long the event worker waits for the plug-in's next event before it looks for a stop again.
inline constexpr int kFontLibEventWaitMs = 50;

// The property names and values of the type-1 worker's set-property calls.
class TDownFontLibType1OpInfo {
 public:
  const QString ProgressVisibleName = QStringLiteral("proA.Visible");
  const QString LogAddName = QStringLiteral("FFrmProgressInfo.fraPInfo.mmoA.Lines.Add");
  const QString LogAppendName = QStringLiteral("FFrmProgressInfo.fraPInfo.mmoA.Lines.Append");
  const QString TrueText = QStringLiteral("1");
  const QString FalseText = QStringLiteral("0");
};

// Packet `number` over `length` bytes of `data` from `from`: the packet download format with 4,096
// data bytes, the rest of the data area 0xFF, its sum over all that.
QByteArray BuildFontLibPacket(int32_t number, const QByteArray& data, qsizetype from, int length);
// Packet `number` of a run of `count` over data from `from`: the last one's acknowledgement is read
// into 256 bytes, so that what the printer sends after it is taken in as well.
TXferBlock BuildFontLibBlock(int32_t number, int32_t count, const QByteArray& data, qsizetype from);

// The printer side of a type-1 run. Its steps run on the worker of the page's packet run
// (TPacketRun), one at a time; none touches a control or the transfer state: what the page shows
// goes back to it through the callbacks, which the page makes post to its own thread.
class TDownFontLibType1Thread {
 public:
  TDownFontLibType1Thread();

  QString FileName;
  // Each called on the worker; the page's handlers hand the value over to its own thread.
  std::function<void(const QString& name, const QString& value)> OnSetProperty;
  std::function<void(const QString&)> OnPortError;  // a failed open or close of the channel's port
  std::shared_ptr<TDownFontLibType1OpInfo> OpInfo;
  int32_t PacketWritePauseMs = 50;
  int32_t AckReadPasses = 5;
  int32_t PacketCount = 0;  // of the run, for the debug log's lines

  // The announcement: the channel's port opened, then the handshake. False ends the run:
  // failureText holds the open's failure (empty when the printer gave no handshake answer).
  bool Announce(QString& failureText);
  // One packet: sent until the printer takes it, a few times at most. The acknowledgement taken
  // (or the last one refused) comes back whole; one that never came, short.
  TBlockIo Exchange(const TXferBlock& block);
  // Closes the channel's port once, when an announcement opened it; a failed close goes to
  // OnPortError.
  void CloseItsPort();
  bool PortOpened() const { return portOpened_.load(); }
  // The page's stop: every step looks for it before each write and read and gives up.
  void RequestStop() { stop_.store(true); }
  // A step ran into an error of the port layer: the run ends as a breakdown.
  bool Raised() const { return raised_.load(); }

  // The texts the steps log, read once by the constructor.
  QString FOpenPortSucc, FOpenPortFail, FOpenPortFail1, FPrtIsNotAllowDFontLib, FPrtIsAllowDFontLib,
      FResponseOfPrtNotRecv;

 private:
  void LoadTexts();
  void DebugSetProperty(const QString& name, const QString& value);
  void LogLine(const QString& text);
  // Reads the acknowledgement of one packet into ack; false when it did not come (or a stop).
  bool ReadAck(TDevPrt& dev, QByteArray& ack);
  bool Stop() const { return stop_.load(); }
  TDownFontLibType1OpInfo Info() const { return OpInfo ? *OpInfo : TDownFontLibType1OpInfo(); }

  std::atomic<bool> stop_{false};
  std::atomic<bool> portOpened_{false};
  std::atomic<bool> raised_{false};
};

class TDownFontLibType2_font_download_PgThread : public QThread {
  Q_OBJECT
 public:
  explicit TDownFontLibType2_font_download_PgThread(TWorkerSync* sync, QObject* parent = nullptr);

  // Runs on the UI thread for each event; an exception ends the thread (nothing is shown).
  std::function<void(const TTypCEDMsg&)> OnEvent;
  // The message of the error that ended the thread (empty while none did).
  QString Error() const;

 protected:
  void run() override;

 private:
  TWorkerSync* sync_;
  mutable std::mutex lock_;
  QString error_;
};
