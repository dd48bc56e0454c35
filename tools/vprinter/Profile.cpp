#include "vprinter/Profile.h"

#include "vprinter/Identity.h"
#include "vprinter/NetworkProfile.h"
#include "vprinter/LanguageSettings.h"
#include "vprinter/SerialBtProfile.h"

namespace vprinter {

namespace {

using K = ValueKind;

ParamDef num(std::vector<std::string> names, std::vector<uint16_t> keys, std::string v, bool ro = false) {
  return {std::move(names), std::move(keys), K::Number, std::move(v), ro};
}
ParamDef text(std::vector<std::string> names, std::vector<uint16_t> keys, std::string v, bool ro = false) {
  return {std::move(names), std::move(keys), K::Text, std::move(v), ro};
}
ParamDef ip(std::vector<std::string> names, std::vector<uint16_t> keys, std::string v) {
  return {std::move(names), std::move(keys), K::Ip, std::move(v), false};
}
ParamDef mac(std::vector<std::string> names, std::vector<uint16_t> keys, std::string v) {
  return {std::move(names), std::move(keys), K::Mac, std::move(v), true};
}

// Where a setting has a word on the text path and a number on the key path, the number is kept:
// a word written by setval reads back as the word, and as 0 on the key path. Printers that take
// the words (generation 2 outside the key-frame models) say so in their profile (TextWords).
std::vector<ParamDef> commonDefs() {
  return {
      // Identity and production line
      text({"serial_no"}, {1}, "SN0000000001"),
      text({"company"}, {3}, "gemesok"),
      text({"printer"}, {8}, ""),
      text({"lcd_model"}, {11}, ""),
      text({"printer_name"}, {}, ""),
      num({}, {501}, "1"),  // interface switches, bit 0 Ethernet
      num({"sw_ether"}, {}, "1"),
      num({"sw_com"}, {}, "1"),
      text({}, {258}, ""),
      text({}, {514}, ""),
      // Ethernet
      num({"eth_dhcp"}, {100}, "0"),
      ip({"eth_ip"}, {101}, "192.168.1.100"),
      ip({"eth_mask"}, {102}, "255.255.255.0"),
      ip({"eth_gateway"}, {103}, "192.168.1.1"),
      mac({"eth_mac"}, {113}, "00:1B:82:00:00:01"),
      ip({}, {157}, "192.168.1.1"),  // DNS server
      num({"eth_switch", "ethernet_switch"}, {131}, "1"),
      text({"eth_ip_v6"}, {}, "::"),
      num({"eth_subnet_length_v6"}, {}, "64"),
      text({"eth_gateway_v6"}, {}, "::"),
      num({}, {136}, "9100"),  // network port number
      // Bluetooth
      text({"bt_name"}, {104}, "Printer-BT"),
      text({"bt_pwd"}, {105}, "0000"),
      num({"bt_simple_pairing"}, {106}, "0"),
      mac({"bt_mac"}, {107}, "00:1B:82:00:00:02"),
      num({"bt_switch"}, {138}, "1"),
      num({"bt_multiconn"}, {}, "0"),
      num({"bt_randomaddr"}, {}, "0"),
      text({"bt_svcmask"}, {}, "0000001F"),
      text({"bt_get_version"}, {}, "BT5.0", true),
      // Serial port
      num({"com_baud"}, {108}, "115200"),
      num({"com_parity"}, {109}, "0"),
      num({"com_stopbits"}, {110}, "1"),
      num({"com_wordlength"}, {111}, "8"),
      num({"com_flow"}, {112}, "4"),
      // Wi-Fi; the AP and STA halves have their own key ids, the text names follow STA
      num({"wlan_mod"}, {120}, "2"),
      num({"wlan_key_require"}, {121}, "1"),
      text({}, {122}, "Printer-AP"),
      text({}, {123}, "12345678"),
      text({"wlan_ssid"}, {124}, "office"),
      text({"wlan_key"}, {125}, "secret"),
      ip({}, {128}, "192.168.4.1"),
      ip({"wlan_ip"}, {129}, "192.168.0.50"),
      num({"wlan_dhcp"}, {130}, "1"),
      num({"wlan_switch"}, {132}, "1"),
      ip({}, {155}, "255.255.255.0"),
      ip({"wlan_mask"}, {134}, "255.255.255.0"),
      ip({}, {154}, "192.168.4.1"),
      ip({"wlan_gateway"}, {133}, "192.168.0.1"),
      mac({"wlan_mac"}, {147}, "00:1B:82:00:00:03"),
      num({}, {159}, "0"),
      text({}, {160}, ""),
      text({}, {161}, ""),
      // Clock
      text({"timestamp"}, {}, "2024-01-01 00:00:00"),
      num({"year"}, {}, "2024"),
      num({"month"}, {}, "1"),
      num({"date"}, {}, "1"),
      num({"hour"}, {}, "0"),
      num({"minute"}, {}, "0"),
      num({"second"}, {}, "0"),
      num({"time_zone"}, {}, "8"),
      // Print settings
      num({"speed"}, {202}, "4"),
      num({"density"}, {203}, "8"),
      num({"label_width", "print_width"}, {204}, "832"),
      num({}, {205}, "0"),
      num({"media_sensor"}, {206}, "0"),
      num({"tear_off"}, {208}, "0"),
      num({"media_power_up"}, {209, 234}, "0"),
      num({"max_length"}, {210}, "2000"),
      num({}, {213}, "0"),
      num({"reprint_after_error"}, {236}, "1"),
      num({}, {240}, "0"),  // heat-time fine adjustment
      num({"head_close"}, {241}, "0"),
      num({"sensor_select"}, {434, 242}, "0"),
      num({}, {256}, "2"),  // tear off
      num({"cut_no_rewind"}, {259}, "0"),
      num({}, {262}, "0"),
      num({"ppl"}, {312}, "0"),
      num({"sw_ribbon"}, {313}, "0"),
      num({"row_offset"}, {315}, "0"),
      num({"column_offset"}, {316}, "0"),
      num({"control_prefix"}, {317}, "126"),
      num({"format_prefix"}, {318}, "94"),
      num({"delimiter_char"}, {319}, "44"),
      num({"code_page"}, {322}, "0"),
      num({"control_codes"}, {325}, "0"),
      num({"buzzer"}, {403}, "1"),
      num({}, {404}, "3"),  // buzzer volume
      num({}, {410}, "0"),
      num({"autoform_switch"}, {436}, "0"),
      text({}, {437}, ""),  // customer code, 32 bytes
      num({}, {444}, "0"),
      num({"soh_code"}, {461}, "1"),
      num({"stx_code"}, {462}, "2"),
      num({"cr_code"}, {463}, "13"),
      num({"cntby_code"}, {464}, "94"),
      num({}, {467}, "0"),  // display language
      num({"heat_adj"}, {}, "0"),
      num({"paper_height"}, {}, "480"),
      num({"print_height"}, {}, "480"),
      num({"print_mode"}, {}, "0"),
      num({"learned_paper_cnt"}, {}, "2"),  // paper detections to learn from, set by the user
      num({"mileage_surplus"}, {}, "0", true),
      // Counters: gen 1 names and gen 2 names; lengths in the units each path reports
      num({"get_counter cut"}, {}, "321", true),
      num({"get_counter heat"}, {}, "25400", true),
      num({"cutter_cnt"}, {}, "321", true),
      num({"mileage"}, {}, "12345", true),
      text({"mileage_reset"}, {}, "1234.5", true),
  };
}

// The basic settings of a text-command printer as it answers them: words where the key-frame
// printers answer numbers.
std::vector<std::pair<std::string, std::string>> TextWords(
    std::vector<std::pair<std::string, std::string>> own) {
  std::vector<std::pair<std::string, std::string>> words = {
      {"sw_ribbon", "on"},        {"print_mode", "tear"},        {"sensor_select", "auto"},
      {"media_power_up", "feed"}, {"head_close", "calibration"}, {"ppl", "ZPL"},
      {"media_sensor", "gap"},    {"reprint_after_error", "on"},
  };
  words.insert(words.end(), own.begin(), own.end());
  return words;
}

std::vector<Profile> makeProfiles() {
  std::vector<Profile> p;
  // Text-command printer (version marked V10), 300 dpi.
  p.push_back({"hB8B", "hB8B V10.2.0", 300, 2, false, std::string(5, '\xFF'),
               TextWords({{"serial_no", "HB8B24010001"}})});
  // Key-frame printer (version marked V20), 203 dpi.
  p.push_back({"tQ1V",
               "tQ1V V20.1.3",
               203,
               1,
               false,
               std::string(5, '\xFF'),
               {{"serial_no", "TQ1V24010001"}, {"get_counter cut", "87"}, {"get_counter heat", "12340"}}});
  // A compact model that counts any version answer as key frames.
  p.push_back(
      {"MXJ-76KX", "MXJ 3.1.0", 203, 1, false, std::string(5, '\xFF'), {{"serial_no", "MXJ24010001"}}});
  // First family: asked with "version", IPv4 first octet first; outside the detection list, so text.
  p.push_back({"qG550 Plus",
               "qG550 Plus 1.0.8",
               203,
               2,
               true,
               std::string(5, '\xFF'),
               {{"serial_no", "QG5524010001"}}});
  // 600 dpi text-command printer.
  p.push_back({"VK306R", "VK306R V10.0.4", 600, 2, false, std::string(5, '\xFF'), TextWords({})});
  // A model the program asks for its generation whose answer carries neither marker.
  p.push_back({"gM5Z", "gM5Z FW3.2", 203, 0, false, std::string(5, '\xFF'), {}});
  // Outside the detection list (text commands) but read by key for the serial number.
  p.push_back({"X137", "X137 2.0.1", 300, 2, false, std::string(5, '\xFF'), {{"serial_no", "X13724010001"}}});
  // Outside the detection list; its status bytes carry the extended generation-2 conditions.
  p.push_back({"hN9Z",
               "hN9Z 1.4.0",
               203,
               2,
               false,
               std::string(5, '\xFF'),
               {{"serial_no", "HN9Z24010001"}, {"cutter_cnt", "77"}, {"mileage", "1000"}}});
  // Reports no serial number; its cutter box shows the resettable length ("mileage_reset").
  p.push_back({"ZN115 PLUS",
               "ZN115 PLUS 3.0.2",
               203,
               2,
               false,
               std::string(5, '\xFF'),
               {{"mileage_reset", "123.45"}, {"mileage", "50000"}}});
  // Text-command printer of the large packets (64,512 data bytes each).
  p.push_back({"rT2D", "rT2D V10.3.1", 203, 2, false, std::string(5, '\xFF'), {}});
  // Auto-template printer: its switch and its deletes are confirmed.
  p.push_back({"NP-G537", "NP-G537 V1.0.2", 203, 2, false, std::string(5, '\xFF'), {}, true});
  // Takes its firmware in OTA frames and restarts into its OTA mode first.
  p.push_back({"kB8W", "kB8W V10.1.6", 203, 2, false, std::string(5, '\xFF'), {}});
  appendNetworkProfiles(p);
  return p;
}

}  // namespace

const std::vector<Profile>& profiles() {
  static const std::vector<Profile> all = makeProfiles();
  return all;
}

const Profile* findProfile(const std::string& model) {
  for (const auto& p : profiles())
    if (p.model == model) return &p;
  return nullptr;
}

const Profile& defaultProfile() {
  return profiles().front();
}

std::vector<ParamDef> paramDefs(const Profile& profile) {
  auto defs = commonDefs();
  defs.push_back(text({"version"}, {}, profile.firmwareVersion, true));
  defs.push_back(text({"printer_version"}, {}, profile.firmwareVersion, true));
  defs.push_back(num({"dpi"}, {253}, std::to_string(profile.dpi), true));
  defs.push_back({{"printer_status"}, {}, ValueKind::Raw, profile.status, true});
  defs.push_back(text({"model"}, {4}, profile.model));
  applyNetworkSettings(profile, defs);
  applyLanguageSettings(defs, profile);
  applyIdentitySettings(profile, defs);
  applySerialBtSettings(profile, defs);
  for (const auto& [id, v] : profile.values) {
    bool found = false;
    for (auto& d : defs) {
      const bool byKey = id.starts_with('#') && !d.keys.empty() && "#" + std::to_string(d.keys.front()) == id;
      const bool byName = !d.names.empty() && d.names.front() == id;
      if (byKey || byName) {
        d.value = v;
        found = true;
      }
    }
    if (!found) defs.push_back(text({id}, {}, v));
  }
  return defs;
}

}  // namespace vprinter
