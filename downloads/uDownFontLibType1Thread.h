#pragma once
// The two workers of the font-library page:
//   TDownFontLibType1Thread                  sends a library itself over the device command channel:
//                                            do "font_download_quick", then 4,108-byte packets,
//                                            each acknowledged
//   TDownFontLibType2_font_download_PgThread  hands the command plug-in's communication events to
//                                            the page while the plug-in runs the download
// Neither touches a control: each reaches the page only through synchronised calls (TWorkerSync).
//
// Success of a type-1 run means every packet was acknowledged: a packet still refused after its
// three resends, or left without an acknowledgement, ends the run with failure. Every end after
// the open closes the channel's port again.
#include <QByteArray>
#include <QString>
#include <QThread>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "downloads/SyncedWorker.h"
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

class TDownFontLibType1Thread : public TSyncedWorker {
  Q_OBJECT
 public:
  explicit TDownFontLibType1Thread(TWorkerSync* sync, QObject* parent = nullptr);

  QString FileName;
  std::shared_ptr<TDownFontLibType1OpInfo> OpInfo;
  int32_t PacketWritePauseMs = 50;
  int32_t AckReadPasses = 5;

 protected:
  void run() override;

 private:
  void LoadTexts();
  void DebugSetProperty(const QString& name, const QString& value);
  void LogLine(const QString& text);
  // True when every packet was acknowledged; failureText set by a failed open.
  bool Execute(bool& portOpened, QString& failureText);
  // Reads the acknowledgement of one packet into ack; false when it did not come (or a stop).
  bool ReadAck(TDevPrt& dev, QByteArray& ack);
  bool Stop() const { return isInterruptionRequested(); }

  QString FOpenPortSucc, FOpenPortFail, FOpenPortFail1, FPrtIsNotAllowDFontLib, FPrtIsAllowDFontLib,
      FResponseOfPrtNotRecv;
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
