// Linked into the programs of the ThreadSanitizer build (GEM_SANITIZE_THREAD) that can start a
// child: every test program and the utility (gem_child_process_program); never into another build.
// Qt 6.4's QProcess starts its child with clone(CLONE_VM | CLONE_VFORK): the child runs in the
// parent's memory until it execs. The clone interceptor of GCC 12's ThreadSanitizer then does its
// fork bookkeeping inside that child, on the parent's own sanitizer state, which the child shares:
// it marks the calling thread as "forked with threads running" (its reads, writes and locks are
// no longer tracked) and forgets what the file descriptors ordered. From then on the thread that
// started the child is blind: a hand-over of ours under a mutex is reported as a race, and a real
// race of that thread goes unseen. The sanitizer turns vfork() into fork() for the same reason;
// here such a clone likewise becomes a plain fork, so the bookkeeping lands in the child's own copy.
// The child still starts, runs and reports exactly as before; only its memory is no longer shared.
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
  // The three optional arguments, forwarded as they came (the callee reads only those its flags
  // name; CLONE_PIDFD, which QProcess uses, returns its descriptor through the first).
  va_list ap;
  va_start(ap, arg);
  pid_t* parentTid = va_arg(ap, pid_t*);
  void* tls = va_arg(ap, void*);
  pid_t* childTid = va_arg(ap, pid_t*);
  va_end(ap);
  using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
  // The next clone after this program: the sanitizer's interceptor, which calls the C library's.
  static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
  if ((flags & CLONE_VM) && (flags & CLONE_VFORK) && !(flags & CLONE_THREAD)) flags &= ~CLONE_VM;
  return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
