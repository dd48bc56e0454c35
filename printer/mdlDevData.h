#pragma once
// The main window's device-data record: a status, a text, a number and a version.
#include <QString>
#include <cstdint>

class TDevData {
 public:
  TDevData() { Reset(); }
  // Status 0, text empty, number 0, version "1.0.0.0".
  void Reset();

  int32_t Status = 0;
  QString Text;
  int32_t Number = 0;
  QString Version;
};
