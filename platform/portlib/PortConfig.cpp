/*
 * Reads the time-outs and the device folder from the environment, and the serial mapping from
 * there or from SerialPorts.ini. Nothing is cached, so a lookup sees the current values. A
 * malformed value or line is skipped without an error, which leaves the default in force.
 */
#include "platform/portlib/PortConfig.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace portlib {
namespace {

// Falls back unless the whole text is a number from 0 to 600000: "500ms" stops strtol at the m and
// is rejected.
int EnvMs(const char* name, int fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  if (*end != '\0' || n < 0 || n > 600000) return fallback;
  return static_cast<int>(n);
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// "COMn=path" -> map[n] = path; anything else is ignored.
void AddMapping(const std::string& line, std::map<int, std::string>& out) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == '#' || t[0] == ';' || t[0] == '[') return;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return;
  std::string key = Trim(t.substr(0, eq));
  std::string path = Trim(t.substr(eq + 1));
  if (key.size() < 4 || path.empty()) return;
  if (std::toupper(static_cast<unsigned char>(key[0])) != 'C' ||
      std::toupper(static_cast<unsigned char>(key[1])) != 'O' ||
      std::toupper(static_cast<unsigned char>(key[2])) != 'M')
    return;
  int n = 0;
  for (size_t i = 3; i < key.size(); ++i) {
    // n is checked before the next digit goes in, so it ends at 99999 at most and cannot overflow.
    if (!std::isdigit(static_cast<unsigned char>(key[i])) || n > 9999) return;
    n = n * 10 + (key[i] - '0');
  }
  if (n < 1) return;
  out.emplace(n, path);  // the first mention of a port wins
}

// Read on every lookup so that an edit of the file is seen at the next open.
std::map<int, std::string> LoadMapping() {
  std::map<int, std::string> map;
  // A variable that is not empty replaces the file altogether, even when none of its items is
  // valid.
  if (const char* env = std::getenv("GEMESOK_COM_MAP"); env && *env) {
    std::stringstream ss(env);
    std::string item;
    while (std::getline(ss, item, ';')) AddMapping(item, map);
    return map;
  }
  std::ifstream file(ProgramDir() + "/SerialPorts.ini");
  std::string line;
  while (std::getline(file, line)) AddMapping(line, map);
  return map;
}

}  // namespace

Timeouts LoadTimeouts() {
  Timeouts t;
  t.connectMs = EnvMs("GEMESOK_PORT_CONNECT_MS", t.connectMs);
  t.readMs = EnvMs("GEMESOK_PORT_READ_MS", t.readMs);
  t.writeMs = EnvMs("GEMESOK_PORT_WRITE_MS", t.writeMs);
  t.quietGapMs = EnvMs("GEMESOK_PORT_QUIET_MS", t.quietGapMs);
  // EnvMs rejects negative numbers, so -1 comes only from the default.
  t.lineEndMs = EnvMs("GEMESOK_PORT_LINE_END_MS", t.lineEndMs);
  return t;
}

std::string ProgramDir() {
  char buf[4096];
  // readlink adds no terminating zero; the string is built from the length n.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  // /opt/app/run gives /opt/app, while a program directly under the root gives "/".
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string DevRoot() {
  const char* v = std::getenv("GEMESOK_DEV_ROOT");
  return v && *v ? std::string(v) : std::string("/dev");
}

std::string ComDevice(int n) {
  std::map<int, std::string> map = LoadMapping();
  if (auto it = map.find(n); it != map.end()) return it->second;
  // Linux counts these ports from 0, so COM1 is ttyS0.
  return DevRoot() + "/ttyS" + std::to_string(n - 1);
}

int FirstComPort() {
  std::map<int, std::string> map = LoadMapping();
  // The map is sorted by number, so with COM7 and COM3 mapped this gives 3.
  return map.empty() ? 1 : map.begin()->first;
}

}  // namespace portlib
