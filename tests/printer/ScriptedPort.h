#pragma once
// A scripted device behind the senders' port seam: each read answers with the next scripted
// (result, bytes), writes are recorded and answer with a scripted result. It plays what the real
// port library never gives (bytes together with a read error), so that every sender's handling of a
// failed read shows. The port counts as open (gPortOpenFlag set), so the guarded open does nothing.
#include <QByteArray>
#include <QList>
#include <cstring>
#include <deque>

#include "printer/CmdPort.h"

struct ScriptedRead {
  int32_t result = 0;
  QByteArray bytes;
};

class ScriptedPort {
 public:
  ScriptedPort() {
    previous_ =
        SetCmdPortIo({[this](const QByteArray& b) { return onWrite(b); },
                      [this](char* buf, int wanted, int& count) { return onRead(buf, wanted, count, false); },
                      [this](char* buf, int limit, int& count) { return onRead(buf, limit, count, true); }});
  }
  ~ScriptedPort() { SetCmdPortIo(previous_); }
  ScriptedPort(const ScriptedPort&) = delete;
  ScriptedPort& operator=(const ScriptedPort&) = delete;

  void read(int32_t result, const QByteArray& bytes) { reads_.push_back({result, bytes}); }
  void failWrites(int n) { failingWrites_ = n; }

  QList<QByteArray> writes;
  QList<int> wants;      // the wanted count or reply limit of each read, in order
  QList<bool> eofReads;  // whether each read was a read-until-end
  int readsLeft() const { return static_cast<int>(reads_.size()); }

 private:
  int32_t onWrite(const QByteArray& b) {
    writes.append(b);
    if (failingWrites_ > 0) {
      --failingWrites_;
      return 1014;
    }
    return 0;
  }
  int32_t onRead(char* buf, int wanted, int& count, bool eof) {
    wants.append(wanted);
    eofReads.append(eof);
    count = 0;
    if (reads_.empty()) return 0;  // silence
    ScriptedRead r = reads_.front();
    reads_.pop_front();
    count = std::min<int>(wanted, static_cast<int>(r.bytes.size()));
    std::memcpy(buf, r.bytes.constData(), static_cast<size_t>(count));
    return r.result;
  }

  std::deque<ScriptedRead> reads_;
  int failingWrites_ = 0;
  CmdPortIo previous_;
};
