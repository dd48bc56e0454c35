#pragma once
// The device command channel: a second, object-shaped path to the printer over the same printer
// object and the same library port as the port layer. It sends text commands, raw writes and reads
// for the transfer workers, named printer actions, and the switch settings that some printers take as
// key commands. It also carries the CRC-32 of the firmware transfer.
//
// It keeps no port state of its own: the printer object (gPrinterHandle), the descriptor
// (gCurrentPortText), the open flag and the last result are the port owner's (PortOwner.h), so its
// opens and closes are the owner's guarded ones (with the channel's own texts) and a running
// operation's claim refuses its calls as it refuses every other. Frames come from the text-command
// builders, pieces are checked and replies mapped as the text senders do; the pause after a write,
// the reply read and the drain are the port layer's; the CRC-32 is the program's one (mdlFunction.h).
//
// Results of the switch settings: getters 1 (a reply came) or -1; setters 1 (sent), 0 (blank text,
// nothing sent) or -1 (the write failed, or a key-path text that is not a number: nothing sent).
// A getter or setter called with the open flag holds a port session of its own for the exchange.
#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "printer/PrinterAnswers.h"  // gCmdGeneration, which the printer link reads
#include "printer/ReplyEnd.h"
#include "printer/mdlTextCmdFrame.h"
#include "printer/mdlTextCmdVocab.h"

// The rule that puts a setting on the key path: generation 1, one of a few named models (the empty
// model among them, as the list holds ",,"), or the command plug-in's grant of key commands.
bool IsKeyPathRule(int32_t generation, const QString& model, int32_t permission);

class TDevPrt {
 public:
  using ModelSource = std::function<QString()>;
  using LogSink = std::function<void(const QString& line)>;
  // model: the current canonical model (the session store's); log: the debug log.
  explicit TDevPrt(ModelSource model = {}, LogSink log = {});
  virtual ~TDevPrt() = default;
  TDevPrt(const TDevPrt&) = delete;
  TDevPrt& operator=(const TDevPrt&) = delete;

  // ---- Fields ----
  const std::array<uint32_t, 256>& CrcTable;  // the program's one table (Crc32Table)
  uint8_t Created = 0;  // 1 once the printer object was created
  int32_t NoPrinterCode = -6;
  int32_t PortKind = 0;  // 1 USB, 2 COM, 3 LPT, 4 ETH; not read here

  // Command pieces, ANSI, names with their double quotes. The frame pieces are the text senders'
  // own, held here by name; the frames themselves come from the builders.
  const QByteArray CmdV1Prefix{kCmd_V1Prefix};
  const QByteArray CmdCrLf{kCmd_CRLF};
  const QByteArray CmdGetval{kCmd_GetvalVerb};
  const QByteArray CmdDo{kCmd_DoVerb};
  const QByteArray Cmd_dfu{"\"dfu\""};
  const QByteArray Cmd_ota{"\"ota\""};
  const QByteArray Cmd_reset_printer{"\"reset_printer\""};
  const QByteArray Cmd_fs_fatfs_format_disk{"\"fs_fatfs_format_disk\""};
  const QByteArray Cmd_bt_enter_ota{"\"bt_enter_ota\""};
  const QByteArray Cmd_bt_para_reset{"\"bt_para_reset\""};
  const QByteArray Cmd_font_download_quick{"\"font_download_quick\""};
  const QByteArray Cmd_rfid_calibrate{"\"rfid_calibrate\""};
  const QByteArray Cmd_bt_switch{"\"bt_switch\""};
  const QByteArray Cmd_bt_svcmask{"\"bt_svcmask\""};
  const QByteArray Cmd_bt_get_version{"\"bt_get_version\""};
  const QByteArray Cmd_printer{"\"printer\""};  // held, not sent from here
  const QByteArray Cmd_model{"\"model\""};      // held, not sent from here
  const QByteArray Cmd_pack_length{"\"pack_length\""};
  const QByteArray Cmd_paper_width{"\"paper_width\""};
  const QByteArray Cmd_ethernet_switch{"\"ethernet_switch\""};
  const QByteArray Cmd_eth_switch{"\"eth_switch\""};
  const QByteArray Cmd_wlan_switch{"\"wlan_switch\""};
  const QByteArray Cmd_wlan_key_require{"\"wlan_key_require\""};
  const QByteArray Cmd_use_capacity{"\"use_capacity\""};  // held, not sent from here
  const QByteArray Cmd_V00{"\"V00\""};
  const QByteArray Cmd_V01{"\"V01\""};
  const QByteArray Cmd_V02{"\"V02\""};  // V02 to V04 held, not sent from here
  const QByteArray Cmd_V03{"\"V03\""};
  const QByteArray Cmd_V04{"\"V04\""};
  const QByteArray Cmd_display_language{"\"display_language\""};
  const QByteArray Cmd_rfid_wr{"\"rfid_wr\""};
  const QByteArray Cmd_rfid_read_power{"\"rfid_read_power\""};
  const QByteArray Cmd_rfid_write_power{"\"rfid_write_power\""};
  const QByteArray Cmd_rfid_pos_offset{"\"rfid_pos_offset\""};

  // ---- Port operations ----
  int32_t SdkOpen(const QString& descriptor);  // NoPrinterCode without a printer object
  int32_t SdkClose();
  // The owner's guarded open and close with the channel's texts (the plain open-port text; its own
  // close text). Below widget code only: pages hold a TPortSession of the channel route instead.
  bool OpenPort(bool showBox);
  bool OpenPortErrText(QString& errText, bool showBox);
  void ClosePort(bool showBox);
  void ClosePortErrText(QString& errText, bool showBox);
  // The port is open (the owner's flag).
  bool PortIsOpen() const;
  int32_t WriteData(const QByteArray& bytes, bool log);
  int32_t WriteData(const uint8_t* bytes, uint32_t length, bool log);
  int32_t ReadData(uint8_t* buffer, uint32_t length, uint32_t& count);
  // limit is kept within bufferSize, so the library never writes past the buffer. `end`: how the
  // reply is known to be over.
  int32_t ReadDataEOF(uint8_t* buffer, int32_t arg2, int32_t limit, uint8_t arg4, uint32_t bufferSize,
                      uint32_t& count, ReplyEnd end = ReplyEnd::QuietGap);
  // The pause after a command write, by the port's descriptor.
  void WaitAfterWrite(const QString& tag);
  static uint32_t WaitAfterWriteMs(const QString& portText, const QString& tag);
  // Reads one byte at a time until a read fails or brings nothing; pauseMs has no effect.
  void DrainInput(int pauseMs);

  // ---- Text commands ----
  void GetVal(const QByteArray& name, int& count, QString& text);
  // 0 written, -1 when the write failed or the value holds CR, LF or NUL (nothing is sent then: such
  // a byte would end the command and run the rest as a command of its own). hexTrace: not used.
  int32_t SetVal(const QByteArray& name, const QString& value, bool hexTrace = false);
  bool SendDo(const QByteArray& name, bool log);
  QString GetDoOtaCmd() const;
  QString GetPackLengthCmd() const;
  QString GetUserVarKey(int n) const;

  // ---- Named actions (0 whatever happened) ----
  int32_t DoBtEnterOta(bool open);
  int32_t DoBtResetParams(bool open);
  int32_t DoFormatDisk(bool open);
  int32_t DoResetPrinter(bool open);
  bool DoDfu(bool log);

  // ---- Switch settings ----
  bool UsesKeyPath() const;  // the rule with the current generation, model and permission
  int32_t GetEthSwitch(bool open, QString& text);
  int32_t SetEthSwitch(bool open, const QString& text);
  int32_t GetWlanSwitch(bool open, QString& text);
  int32_t SetWlanSwitch(bool open, const QString& text);
  int32_t GetWlanKeyRequire(bool open, QString& text);
  int32_t SetWlanKeyRequire(bool open, const QString& text);
  int32_t GetBtSwitch(bool open, QString& text);
  int32_t SetBtSwitch(bool open, const QString& text);
  int32_t GetBtSimplePairing(bool open, QString& text);
  int32_t SetBtSimplePairing(bool open, const QString& text);
  int32_t GetBtSvcMask(bool open, QString& text);
  int32_t SetBtSvcMask(bool open, const QString& text);
  int32_t GetBtVersion(bool open, QString& text);
  int32_t GetPaperWidth(bool open, QString& text);
  int32_t SetDisplayLanguage(bool open, const QString& text);

  // ---- CRC-32 ----
  uint32_t Crc32Update(uint32_t crc, const uint8_t* bytes, uint32_t length) const;
  uint32_t Crc32Update(uint32_t crc, const QByteArray& bytes) const;

 private:
  // A switch setting: its text name (empty: nothing on the text path), its key id (0: none), and
  // whether the reply is upper-cased.
  struct Setting {
    QByteArray textName;
    uint16_t keyId = 0;
    bool upper = false;
  };
  int32_t GetSetting(bool open, const Setting& setting, bool keyPathAllowed, QString& text);
  int32_t SetSetting(bool open, const Setting& setting, bool keyPathAllowed, const QString& text);
  QByteArray EthSwitchName() const;
  int32_t NamedAction(bool open, const QByteArray& name);

  ModelSource Model_;
  LogSink Log_;
};
