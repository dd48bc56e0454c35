#pragma once
// Root writes into any file whatever its mode bits say, so a read-only file stops only ordinary
// users. While this object lives, the calling thread is bound by the mode bits as the file's owner
// is (its DAC override is set aside, kept in its permitted set and restored at the end); for any
// other user it changes nothing. Capabilities belong to each thread: keep it on the thread that
// touches the file (the UI thread, for a window's file).
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class ModeBitsBind {
 public:
  ModeBitsBind() {
    if (::geteuid() != 0 || !Call(SYS_capget, saved_)) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    lowered_ = Call(SYS_capset, lowered);
  }
  ~ModeBitsBind() {
    if (lowered_) Call(SYS_capset, saved_);
  }
  ModeBitsBind(const ModeBitsBind&) = delete;
  ModeBitsBind& operator=(const ModeBitsBind&) = delete;
  // False only when root could not set its override aside (the thread still writes everything).
  bool bound() const { return ::geteuid() != 0 || lowered_; }

 private:
  static bool Call(long call, __user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(call, &header, data) == 0;
  }
  __user_cap_data_struct saved_[2] = {};
  bool lowered_ = false;
};
