#pragma once
// Byte frames of the printer's key commands: a fixed 19-byte head that names one numbered parameter
// (a key id), followed by the value when writing. Pure functions; the senders are in mdlKeyCmd.h.
#include <QByteArray>
#include <QList>
#include <cstdint>

#pragma pack(push, 1)
struct TTyp_KeyFrame {
  uint8_t prefix[7];  // 1B 1C 26 20 56 31 20
  uint8_t verb[6];    // "getkey" or "setkey", no blank after it
  uint8_t crlf[2];    // 0D 0A
  uint8_t access;     // gAccessLevel: 1 normally, 0 in factory mode
  uint8_t keyIdLo;
  uint8_t keyIdHi;
  uint8_t valueSize;  // value bytes that follow (setkey) or are asked for (getkey)
};
#pragma pack(pop)
static_assert(sizeof(TTyp_KeyFrame) == 19, "the key frame head is 19 bytes on the wire");

inline constexpr int kKeyFrameHeadSize = 19;

// Value kinds; the caller passes the code and the operation checks it (a mismatch sends nothing).
inline constexpr int kKeyTypeByte = 1;
inline constexpr int kKeyTypeWord = 2;
inline constexpr int kKeyTypeDWord = 3;
inline constexpr int kKeyTypeText = 4;
inline constexpr int kKeyTypeBytes = 5;

// The 19-byte getkey head.
QByteArray BuildGetKeyFrame(uint8_t access, uint16_t keyId, uint8_t valueSize);
// The head with value size = size, then the value cut or zero-padded to size bytes.
QByteArray BuildSetKeyFrame(uint8_t access, uint16_t keyId, uint8_t size, const QByteArray& value);

// Little-endian value bytes of the numeric kinds.
QByteArray KeyValueWord(uint16_t value);
QByteArray KeyValueDWord(uint32_t value);

// Key ids: the low 16 bits are what goes on the wire.
inline constexpr uint16_t kKeyId_serial_no = 1;
inline constexpr uint16_t kKeyId_company = 3;
inline constexpr uint16_t kKeyId_model = 4;
inline constexpr uint16_t kKeyId_printer = 8;
inline constexpr uint16_t kKeyId_lcd_model = 11;
inline constexpr uint16_t kKeyId_interface_switches = 501;   // 32-bit bit set, bit 0 = Ethernet
inline constexpr uint16_t kKeyId_production_text_258 = 258;  // text, size 32, key path only
inline constexpr uint16_t kKeyId_production_text_514 = 514;  // text, size 32, key path only
inline constexpr uint16_t kKeyId_eth_dhcp = 100;
inline constexpr uint16_t kKeyId_eth_ip = 101;
inline constexpr uint16_t kKeyId_eth_mask = 102;
inline constexpr uint16_t kKeyId_eth_gateway = 103;
inline constexpr uint16_t kKeyId_eth_mac = 113;
inline constexpr uint16_t kKeyId_eth_dns = 157;  // 4 bytes, key path only
inline constexpr uint16_t kKeyId_bt_name = 104;
inline constexpr uint16_t kKeyId_bt_pwd = 105;
inline constexpr uint16_t kKeyId_bt_mac = 107;
inline constexpr uint16_t kKeyId_bt_simple_pairing = 106;
inline constexpr uint16_t kKeyId_bt_switch = 138;
inline constexpr uint16_t kKeyId_eth_switch = 131;
inline constexpr uint16_t kKeyId_wlan_switch = 132;
inline constexpr uint16_t kKeyId_wlan_key_require = 121;
inline constexpr uint16_t kKeyId_com_baud = 108;
inline constexpr uint16_t kKeyId_com_parity = 109;
inline constexpr uint16_t kKeyId_com_stopbits = 110;
inline constexpr uint16_t kKeyId_com_wordlength = 111;
inline constexpr uint16_t kKeyId_com_flow = 112;
inline constexpr uint16_t kKeyId_wlan_mod = 120;
inline constexpr uint16_t kKeyId_wlan_dhcp = 130;
inline constexpr uint16_t kKeyId_wlan_mac = 147;
inline constexpr uint16_t kKeyId_wlan_ssid_ap = 122;
inline constexpr uint16_t kKeyId_wlan_ssid_sta = 124;
inline constexpr uint16_t kKeyId_wlan_key_ap = 123;
inline constexpr uint16_t kKeyId_wlan_key_sta = 125;  // also the enterprise password, text size 32
inline constexpr uint16_t kKeyId_wlan_ip_ap = 128;
inline constexpr uint16_t kKeyId_wlan_ip_sta = 129;
inline constexpr uint16_t kKeyId_wlan_mask_ap = 155;
inline constexpr uint16_t kKeyId_wlan_mask_sta = 134;
inline constexpr uint16_t kKeyId_wlan_gateway_ap = 154;
inline constexpr uint16_t kKeyId_wlan_gateway_sta = 133;
inline constexpr uint16_t kKeyId_wlan_ent_option = 159;  // one byte
inline constexpr uint16_t kKeyId_wlan_ent_user = 160;    // text, size 32
inline constexpr uint16_t kKeyId_wlan_ent_domain = 161;  // text, size 32
inline constexpr uint16_t kKeyId_speed = 202;
inline constexpr uint16_t kKeyId_density = 203;
inline constexpr uint16_t kKeyId_media_sensor = 206;
inline constexpr uint16_t kKeyId_tear_off = 208;
inline constexpr uint16_t kKeyId_media_power_up = 209;  // 234 for FirstFamilyModels
inline constexpr uint16_t kKeyId_max_length = 210;
inline constexpr uint16_t kKeyId_reprint_after_error = 236;
inline constexpr uint16_t kKeyId_head_close = 241;
inline constexpr uint16_t kKeyId_ppl = 312;
inline constexpr uint16_t kKeyId_sw_ribbon = 313;
inline constexpr uint16_t kKeyId_buzzer = 403;
inline constexpr uint16_t kKeyId_sensor_select = 434;  // 242 for FirstFamilyModels
inline constexpr uint16_t kKeyId_media_power_up2 = 234;
inline constexpr uint16_t kKeyId_sensor_select2 = 242;
inline constexpr uint16_t kKeyId_print_mode_205 = 205;  // the parts of "print_mode", combined by model
inline constexpr uint16_t kKeyId_print_mode_213 = 213;
inline constexpr uint16_t kKeyId_print_mode_256 = 256;
inline constexpr uint16_t kKeyId_print_mode_262 = 262;
inline constexpr uint16_t kKeyId_print_mode_410 = 410;
inline constexpr uint16_t kKeyId_print_mode_434 = 434;
inline constexpr uint16_t kKeyId_cut_no_rewind = 259;
inline constexpr uint16_t kKeyId_page_width = 204;  // "label_width" or "print_width" on the text path
inline constexpr uint16_t kKeyId_buzzer_volume = 404;
inline constexpr uint16_t kKeyId_customer_code = 437;
inline constexpr uint16_t kKeyId_ribbon_page2 = 444;
inline constexpr uint16_t kKeyId_heat_time_adjust = 240;
inline constexpr uint16_t kKeyId_net_port = 136;
inline constexpr uint16_t kKeyId_row_offset = 315;
inline constexpr uint16_t kKeyId_column_offset = 316;
inline constexpr uint16_t kKeyId_control_codes = 325;
inline constexpr uint16_t kKeyId_control_prefix = 317;
inline constexpr uint16_t kKeyId_format_prefix = 318;
inline constexpr uint16_t kKeyId_delimiter_char = 319;
inline constexpr uint16_t kKeyId_soh_code = 461;
inline constexpr uint16_t kKeyId_stx_code = 462;
inline constexpr uint16_t kKeyId_cr_code = 463;
inline constexpr uint16_t kKeyId_cntby_code = 464;
inline constexpr uint16_t kKeyId_code_page = 322;
inline constexpr uint16_t kKeyId_dpi = 253;
inline constexpr uint16_t kKeyId_display_language = 467;
inline constexpr uint16_t kKeyId_autoform_switch = 436;

// Every key-id constant above, in table order (84 entries; 434 appears twice).
const QList<uint16_t>& KeyIdTable();
