#pragma once
// What the port tests of this folder share: the version query an open sends first, and a bounded
// wait for an effect of another thread.
#include <QByteArray>
#include <functional>

#include "common/Wait.h"

inline const QByteArray kGetVersion("\x1b\x1c& V1 getval \"version\"\r\n");

inline bool Eventually(const std::function<bool()>& cond, int ms = 2000) {
  return testwait::WaitUntil(cond, ms);
}
