// Force-included into every C++ file of the ThreadSanitizer build (GEM_SANITIZE_THREAD).
// libstdc++ takes the timed locks of std::timed_mutex, std::recursive_timed_mutex and
// std::shared_timed_mutex with pthread_mutex_clocklock / pthread_rwlock_clock*lock, which the
// ThreadSanitizer of GCC 12 does not intercept: such a lock looks like none to it, its unlock like
// an error, and what it guards like a race. Without these two settings libstdc++ takes the same
// locks through the pthread calls the sanitizer does see.
#include <bits/c++config.h>
#undef _GLIBCXX_USE_PTHREAD_MUTEX_CLOCKLOCK
#undef _GLIBCXX_USE_PTHREAD_RWLOCK_CLOCKLOCK
