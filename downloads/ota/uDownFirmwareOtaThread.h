#pragma once
// The OTA firmware worker: the image in acknowledged "ota" block frames over the device command
// channel. In the upgrade mode the printer is first told to restart into its OTA mode; the worker
// waits for the restart, opens the port again and then sends the image.
//
// Success means every frame was acknowledged: a frame refused after its three resends, or left
// without a complete acknowledgement, ends the run with failure. Every end after the first open
// closes the channel's port again. The worker reports only through its five synchronised calls;
// the frame owns it, creates it suspended, stops it cooperatively and frees it.
#include <QByteArray>
#include <QString>
#include <QThread>
#include <cstdint>
#include <functional>
#include <memory>

#include "downloads/firmware/UpgradeWorker.h"

class TWorkerSync;
class TDevPrt;

// The property names and values of the visibility calls.
class TDownFirmwareOtaOpInfo {
 public:
  const QString ProgressVisibleName = QStringLiteral("proDFU.Visible");
  const QString LabelVisibleName = QStringLiteral("lblProgressInfo.Visible");
  const QString TrueText = QStringLiteral("1");
  const QString FalseText = QStringLiteral("0");
};

inline constexpr int32_t kOtaModeDownload = 1;
inline constexpr int32_t kOtaModeUpgrade = 2;
inline constexpr int32_t kOtaDefaultWaitMs = 6000;
inline constexpr int32_t kOtaDefaultPacket = 1024;

// The packet size from the "pack_length" reply: the 4 bytes little-endian (missing ones 0) with the
// low 10 bits cleared; 0 when that leaves nothing (the caller then takes 1024).
int32_t OtaPacketSizeFromReply(const uint8_t reply[4]);
// The waiting time of the restart from the value kept in the debug settings: a whole number of 0 or
// more; anything else (missing, not a number, negative) keeps 6000.
int32_t OtaWaitFromSetting(const QString& value);

class TDownFirmwareOtaThread : public TUpgradeWorker {
  Q_OBJECT
 public:
  explicit TDownFirmwareOtaThread(TWorkerSync* sync, QObject* parent = nullptr);

  QString FileName;
  int32_t Mode = kOtaModeUpgrade;
  std::shared_ptr<TDownFirmwareOtaOpInfo> OpInfo;

 protected:
  void run() override;

 private:
  void Execute();
  // The status of a failed run: the failure words, then the error text when there is one.
  static QString FailureStatus(const QString& errorText);
  // 1 = every frame acknowledged; errorText: what to add to the failure status.
  int Transfer(int32_t mode, QString& errorText);
  // The packet size the printer asks for, or 0 (false: no reply).
  bool GetPackLength(TDevPrt& dev, int32_t& size);
  // The 8-byte acknowledgement of one frame, assembled over read passes; false when incomplete.
  bool ReadAck(TDevPrt& dev, bool last, QByteArray& ack);
  bool Stop() const { return isInterruptionRequested(); }
  void Log(const QString& line) const;
};
