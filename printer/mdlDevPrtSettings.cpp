// The switch settings of the device channel, by text command or key frame as the path rule says.
#include <optional>

#include "app/mdlGlobalVar.h"
#include "printer/FTNClass.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"

namespace {

// Only a to z are shifted, so digits and non-ASCII letters stay as they were and the length never
// changes: "a1f" becomes "A1F".
QString UpperAscii(QString text) {
  for (QChar& c : text)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  return text;
}

// A key-path value: a whole decimal number (blanks around it allowed); its low byte goes out.
bool ParseKeyNumber(const QString& text, uint8_t& value) {
  bool ok = false;
  // Empty text, "1.5", "0x10" and numbers beyond 64 bits clear ok and leave value untouched. The
  // mask then keeps the low eight bits: 300 goes out as 44 and -1 as 255.
  const qlonglong n = text.trimmed().toLongLong(&ok, 10);
  if (!ok) return false;
  value = static_cast<uint8_t>(n & 0xFF);
  return true;
}

}  // namespace

// ---- Switch settings ----

QByteArray TDevPrt::EthSwitchName() const {
  QString list;
  // Calling an empty std::function throws, so a channel built without a model source asks with an
  // empty model instead.
  const QString model = Model_ ? Model_() : QString();
  return IsFtnSupportedByModel(FTNNo_eth_Switch_CmdType2, model, list) ? Cmd_eth_switch : Cmd_ethernet_switch;
}

int32_t TDevPrt::GetSetting(bool open, const Setting& setting, bool keyPathAllowed, QString& text) {
  text.clear();
  // The port a call with the open flag opened is closed again, whether a reply came or not.
  std::optional<TPortSession> port;
  if (open) port.emplace(PortBox::Show, PortRoute::Channel);
  if (port && port->refused()) return -1;
  int32_t result = -1;
  if (keyPathAllowed && UsesKeyPath()) {
    uint8_t ok = 0;
    uint8_t value = 0;
    // The open flag is false because the port must be open by now, through the session above or
    // the caller. True would make the key layer open it again and destroy the printer object at
    // its end. ok decides, not the value, so a 0 from the printer becomes "0" with result 1.
    GetKeyByte(kKeyTypeByte, ok, false, static_cast<uint8_t>(gAccessLevel), setting.keyId, value);
    if (ok) {
      text = QString::number(value);
      result = 1;
    }
  } else if (setting.textName.isEmpty()) {
    result = 1;  // nothing to ask on the text path
  } else {
    int count = 0;
    QString reply;
    GetVal(setting.textName, count, reply);
    // Either sign counts as a reply, so a count without text still gives 1 and leaves text empty.
    if (!reply.isEmpty() || count != 0) {
      text = setting.upper ? UpperAscii(reply) : reply;
      result = 1;
    }
  }
  return result;
}

int32_t TDevPrt::SetSetting(bool open, const Setting& setting, bool keyPathAllowed, const QString& text) {
  std::optional<TPortSession> port;
  if (open) port.emplace(PortBox::Show, PortRoute::Channel);
  // The session comes before the blank check, so a refused port gives -1 even for blank text.
  if (port && port->refused()) return -1;
  int32_t result = 0;
  if (!text.trimmed().isEmpty()) {
    if (keyPathAllowed && UsesKeyPath()) {
      uint8_t value = 0;
      if (!ParseKeyNumber(text, value)) {
        result = -1;  // not a number: refused, nothing sent
      } else {
        uint8_t ok = 0;
        SetKeyByte(kKeyTypeByte, ok, false, static_cast<uint8_t>(gAccessLevel), setting.keyId, value);
        // No answer is read after the write, so 1 doesn't show that the printer accepted the
        // value.
        result = ok ? 1 : -1;
      }
    } else if (!setting.textName.isEmpty()) {
      // The text goes out untrimmed here, while the key path trims it before parsing. Without a
      // text name the result stays 0.
      result = SetVal(setting.textName, text) == 0 ? 1 : -1;
    }
  }
  return result;
}

int32_t TDevPrt::GetEthSwitch(bool open, QString& text) {
  return GetSetting(open, {EthSwitchName(), kKeyId_eth_switch}, true, text);
}
int32_t TDevPrt::SetEthSwitch(bool open, const QString& text) {
  return SetSetting(open, {EthSwitchName(), kKeyId_eth_switch}, true, text);
}
int32_t TDevPrt::GetWlanSwitch(bool open, QString& text) {
  return GetSetting(open, {Cmd_wlan_switch, kKeyId_wlan_switch}, true, text);
}
int32_t TDevPrt::SetWlanSwitch(bool open, const QString& text) {
  return SetSetting(open, {Cmd_wlan_switch, kKeyId_wlan_switch}, true, text);
}
int32_t TDevPrt::GetWlanKeyRequire(bool open, QString& text) {
  return GetSetting(open, {Cmd_wlan_key_require, kKeyId_wlan_key_require}, true, text);
}
int32_t TDevPrt::SetWlanKeyRequire(bool open, const QString& text) {
  return SetSetting(open, {Cmd_wlan_key_require, kKeyId_wlan_key_require}, true, text);
}
int32_t TDevPrt::GetBtSwitch(bool open, QString& text) {
  return GetSetting(open, {Cmd_bt_switch, kKeyId_bt_switch}, true, text);
}
int32_t TDevPrt::SetBtSwitch(bool open, const QString& text) {
  return SetSetting(open, {Cmd_bt_switch, kKeyId_bt_switch}, true, text);
}
int32_t TDevPrt::GetBtSimplePairing(bool open, QString& text) {
  // Without a text name this setting exists on the key path alone: otherwise the getter gives 1
  // with empty text and the setter gives 0.
  return GetSetting(open, {QByteArray(), kKeyId_bt_simple_pairing}, true, text);
}
int32_t TDevPrt::SetBtSimplePairing(bool open, const QString& text) {
  return SetSetting(open, {QByteArray(), kKeyId_bt_simple_pairing}, true, text);
}
int32_t TDevPrt::GetBtSvcMask(bool open, QString& text) {
  // The false argument keeps this off the key path whatever the rule says, so key id 0 is never
  // sent.
  return GetSetting(open, {Cmd_bt_svcmask, 0, true}, false, text);
}
int32_t TDevPrt::SetBtSvcMask(bool open, const QString& text) {
  return SetSetting(open, {Cmd_bt_svcmask}, false, text);
}
int32_t TDevPrt::GetBtVersion(bool open, QString& text) {
  return GetSetting(open, {Cmd_bt_get_version, 0, true}, false, text);
}
int32_t TDevPrt::GetPaperWidth(bool open, QString& text) {
  return GetSetting(open, {Cmd_paper_width}, false, text);
}
int32_t TDevPrt::SetDisplayLanguage(bool open, const QString& text) {
  return SetSetting(open, {Cmd_display_language}, false, text);
}
