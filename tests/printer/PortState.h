#pragma once
// Sets the port layer's descriptor and open flag for a test and puts them back afterwards.
#include <QString>

#include "printer/PortOwner.h"
#include "printer/mdlPort.h"

class PortStateGuard {
 public:
  PortStateGuard(const QString& descriptor, bool open) : oldText_(gCurrentPortText), oldFlag_(gPortOpenFlag) {
    gCurrentPortText = descriptor;
    SetPortOpenFlagForTest(open ? -1 : 0);
  }
  ~PortStateGuard() {
    gCurrentPortText = oldText_;
    SetPortOpenFlagForTest(oldFlag_);
  }
  PortStateGuard(const PortStateGuard&) = delete;
  PortStateGuard& operator=(const PortStateGuard&) = delete;

 private:
  QString oldText_;
  int32_t oldFlag_;
};
