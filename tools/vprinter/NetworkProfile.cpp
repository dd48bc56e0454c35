#include "vprinter/NetworkProfile.h"

#include <string>
#include <utility>

#include "vprinter/Profile.h"

namespace vprinter {

namespace {

// Printers that speak the text dialect answer the network switches and modes with words.
bool speaksWords(const std::string& model) {
  for (const char* m : {"hB8B", "VK306R", "rT2D", "J10"})
    if (model == m) return true;
  return false;
}

}  // namespace

void applyNetworkSettings(const Profile& profile, std::vector<ParamDef>& defs) {
  // The DNS server travels by key only, always last octet first, whatever the profile does with
  // its other addresses: kept as the bytes on the wire (08 08 04 04 is 4.4.8.8).
  if (ParamDef* dns = findDef(defs, "#157")) {
    dns->kind = ValueKind::Raw;
    dns->value = std::string("\x08\x08\x04\x04", 4);
  }
  // The factory sets the Ethernet MAC; the Wi-Fi module's own MAC cannot be changed.
  if (ParamDef* mac = findDef(defs, "eth_mac")) mac->readOnly = false;
  if (ParamDef* mac = findDef(defs, "wlan_mac")) mac->readOnly = true;
  // The name's text answer ends with a zero byte, as the module hands it over.
  if (ParamDef* ssid = findDef(defs, "wlan_ssid")) ssid->kind = ValueKind::TextZ;
  // A station key of the length the module takes (8 to 20 characters).
  if (ParamDef* key = findDef(defs, "wlan_key")) key->value = "office-key-1";
  if (!speaksWords(profile.model)) return;
  const std::pair<const char*, const char*> words[] = {
      {"eth_dhcp", "off"},
      {"wlan_mod", "STA"},
      {"wlan_dhcp", "ON"},
  };
  for (const auto& [name, value] : words)
    if (ParamDef* d = findDef(defs, name)) d->value = value;  // a key read of a word still answers 0
  if (ParamDef* v6 = findDef(defs, "eth_ip_v6")) v6->value = "fe80::21b:82ff:fe00:1";
  if (ParamDef* v6 = findDef(defs, "eth_gateway_v6")) v6->value = "fe80::1";
}

void appendNetworkProfiles(std::vector<Profile>& profiles) {
  // A text-command printer whose IPv4 key values go first octet first and that has no Wi-Fi.
  profiles.push_back(
      {"J10", "J10 V10.1.2", 203, 2, true, std::string(5, '\xFF'), {{"serial_no", "J1024010001"}}});
}

}  // namespace vprinter
