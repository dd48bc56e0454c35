/*
 * Builds the byte frames of the key commands and the little-endian values they carry, without
 * touching the port. Both frame builders take their head from one helper, which extends an
 * ordinary text frame by four binary fields; the setkey builder then adds exactly as many value
 * bytes as the head announces. Numeric values are turned into bytes first and passed in as arrays.
 * The table of key ids stands apart from this and is not consulted when a frame is built.
 */
#include "printer/mdlKeyCmdFrame.h"

#include <algorithm>

#include "printer/mdlTextCmdFrame.h"

namespace {
// The verbs go without a blank: the fields follow the frame's CR LF at once.
constexpr char kGetKeyVerb[] = "getkey";
// Both verbs must have six letters: 7 prefix bytes + 6 + 2 for CR LF put the first field at offset
// 15. A longer verb would let the fields overwrite the line end.
constexpr char kSetKeyVerb[] = "setkey";

QByteArray Head(const char* verb, uint8_t access, uint16_t keyId, uint8_t valueSize) {
  // The text frame of the verb (prefix, verb, CR LF: 15 bytes) and four zero bytes, then the four
  // fields over the zeros.
  QByteArray head = BuildTextFrame(verb);
  // The array has to grow to 19 bytes before offsets 15 to 18 are assigned. Those offsets follow
  // the order of the fields in TTyp_KeyFrame.
  head.append(4, '\0');
  head[15] = static_cast<char>(access);
  // The low byte goes first: key id 501 is 0x01F5 and is sent as F5 01.
  head[16] = static_cast<char>(keyId & 0xFF);
  head[17] = static_cast<char>(keyId >> 8);
  head[18] = static_cast<char>(valueSize);
  return head;
}

}  // namespace

QByteArray BuildGetKeyFrame(uint8_t access, uint16_t keyId, uint8_t valueSize) {
  return Head(kGetKeyVerb, access, keyId, valueSize);
}

QByteArray BuildSetKeyFrame(uint8_t access, uint16_t keyId, uint8_t size, const QByteArray& value) {
  QByteArray frame = Head(kSetKeyVerb, access, keyId, size);
  frame.append(value.left(size));
  // With size 5 and a 3-byte value, two zeros are added; with size 4 and a 10-byte value, left
  // keeps four and the minimum makes the padding 0 rather than negative.
  frame.append(size - std::min<qsizetype>(size, value.size()), '\0');
  return frame;
}

QByteArray KeyValueWord(uint16_t value) {
  QByteArray b(2, '\0');
  // Shifting makes the order independent of the host's own byte order: 300 becomes 2C 01.
  b[0] = static_cast<char>(value & 0xFF);
  b[1] = static_cast<char>(value >> 8);
  return b;
}

QByteArray KeyValueDWord(uint32_t value) {
  QByteArray b(4, '\0');
  // Byte i takes bits 8*i to 8*i+7, so 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return b;
}

const QList<uint16_t>& KeyIdTable() {
  // Built once on the first call and kept until the program ends, so the returned reference stays
  // valid. A new id constant must be added here by hand. As 434 stands for both
  // kKeyId_sensor_select and kKeyId_print_mode_434, a search by number finds the former first.
  static const QList<uint16_t> table = {
      kKeyId_serial_no,
      kKeyId_company,
      kKeyId_model,
      kKeyId_printer,
      kKeyId_lcd_model,
      kKeyId_interface_switches,
      kKeyId_production_text_258,
      kKeyId_production_text_514,
      kKeyId_eth_dhcp,
      kKeyId_eth_ip,
      kKeyId_eth_mask,
      kKeyId_eth_gateway,
      kKeyId_eth_mac,
      kKeyId_eth_dns,
      kKeyId_bt_name,
      kKeyId_bt_pwd,
      kKeyId_bt_mac,
      kKeyId_bt_simple_pairing,
      kKeyId_bt_switch,
      kKeyId_eth_switch,
      kKeyId_wlan_switch,
      kKeyId_wlan_key_require,
      kKeyId_com_baud,
      kKeyId_com_parity,
      kKeyId_com_stopbits,
      kKeyId_com_wordlength,
      kKeyId_com_flow,
      kKeyId_wlan_mod,
      kKeyId_wlan_dhcp,
      kKeyId_wlan_mac,
      kKeyId_wlan_ssid_ap,
      kKeyId_wlan_ssid_sta,
      kKeyId_wlan_key_ap,
      kKeyId_wlan_key_sta,
      kKeyId_wlan_ip_ap,
      kKeyId_wlan_ip_sta,
      kKeyId_wlan_mask_ap,
      kKeyId_wlan_mask_sta,
      kKeyId_wlan_gateway_ap,
      kKeyId_wlan_gateway_sta,
      kKeyId_wlan_ent_option,
      kKeyId_wlan_ent_user,
      kKeyId_wlan_ent_domain,
      kKeyId_speed,
      kKeyId_density,
      kKeyId_media_sensor,
      kKeyId_tear_off,
      kKeyId_media_power_up,
      kKeyId_max_length,
      kKeyId_reprint_after_error,
      kKeyId_head_close,
      kKeyId_ppl,
      kKeyId_sw_ribbon,
      kKeyId_buzzer,
      kKeyId_sensor_select,
      kKeyId_media_power_up2,
      kKeyId_sensor_select2,
      kKeyId_print_mode_205,
      kKeyId_print_mode_213,
      kKeyId_print_mode_256,
      kKeyId_print_mode_262,
      kKeyId_print_mode_410,
      kKeyId_print_mode_434,
      kKeyId_cut_no_rewind,
      kKeyId_page_width,
      kKeyId_buzzer_volume,
      kKeyId_customer_code,
      kKeyId_ribbon_page2,
      kKeyId_heat_time_adjust,
      kKeyId_net_port,
      kKeyId_row_offset,
      kKeyId_column_offset,
      kKeyId_control_codes,
      kKeyId_control_prefix,
      kKeyId_format_prefix,
      kKeyId_delimiter_char,
      kKeyId_soh_code,
      kKeyId_stx_code,
      kKeyId_cr_code,
      kKeyId_cntby_code,
      kKeyId_code_page,
      kKeyId_dpi,
      kKeyId_display_language,
      kKeyId_autoform_switch,
  };
  return table;
}
