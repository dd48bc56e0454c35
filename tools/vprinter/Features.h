#pragma once
// Optional modules of some printers, on the text path: the ten user variables V00 to V09 that label
// templates print, an RFID module with one tag in its field, and the real-time clock (the first
// generation keeps it as a seconds count "timestamp", the second as six fields and a time zone).
// These names are answered here before the parameter store sees them.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vprinter/Protocol.h"

namespace vprinter {

struct RfidTag {
  std::string epc;  // the EPC bank's bytes
  std::string tid;  // the TID bank's bytes
};

class PrinterFeatures {
 public:
  PrinterFeatures();
  // True when the command was one of these (its reply, if any, in reply).
  bool answer(Command& cmd, std::optional<std::string>& reply);

  // ---- User variables: at most 16 letters and digits each ----
  static constexpr int kUserVarCount = 10;
  static constexpr std::size_t kUserVarMax = 16;
  std::string userVar(int index) const { return userVars_.at(index); }
  void setUserVar(int index, std::string value) { userVars_.at(index) = std::move(value); }

  // ---- RFID ----
  // setval "rfid_wr" "r,h,B,S,N" reads N bytes (2 to 12, even) of the tag from bank B (2 EPC from
  // word S = 1, 0 TID from word S = 2) and answers their hexadecimal text at once; a malformed
  // request is refused ("bad value") and not answered.
  void setTag(RfidTag tag) { tag_ = std::move(tag); }
  // Bytes sent in place of the hexadecimal text (a module that answers raw bytes); nullopt: the text.
  void setTagReply(std::optional<std::string> bytes) { tagReply_ = std::move(bytes); }
  std::vector<std::string> tagReads() const { return tagReads_; }  // every rfid_wr value taken
  int calibrations() const { return calibrations_; }
  // "rfid_read_power", "rfid_write_power" (0 to 27), "rfid_pos_offset" (0 or more).
  std::string rfidValue(const std::string& name) const { return rfid_.at(name); }
  void setRfidValue(const std::string& name, std::string value) { rfid_[name] = std::move(value); }

  // ---- Clock ----
  // "timestamp" (decimal seconds since 1970-01-01 00:00), "year", "month", "date", "hour", "minute",
  // "second", "time_zone" (minutes, may be negative, write-only); a value outside its range is
  // refused. The clock stands still: what was set is what reads back.
  std::string clockValue(const std::string& name) const { return clock_.at(name); }
  void setClockValue(const std::string& name, std::string value) { clock_[name] = std::move(value); }
  // The clock names set, in the order they arrived.
  std::vector<std::string> clockSets() const { return clockSets_; }

  // The record (reads, calibrations, the order of clock sets); the values stay.
  void clear() {
    tagReads_.clear();
    clockSets_.clear();
    calibrations_ = 0;
  }

 private:
  bool userVarCommand(Command& cmd, std::optional<std::string>& reply);
  bool rfidCommand(Command& cmd, std::optional<std::string>& reply);
  bool clockCommand(Command& cmd, std::optional<std::string>& reply);
  std::optional<std::string> tagRead(const std::string& request) const;

  std::vector<std::string> userVars_;
  RfidTag tag_;
  std::optional<std::string> tagReply_;
  std::vector<std::string> tagReads_;
  int calibrations_ = 0;
  std::map<std::string, std::string> rfid_;
  std::map<std::string, std::string> clock_;
  std::vector<std::string> clockSets_;
};

}  // namespace vprinter
