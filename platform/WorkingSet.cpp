/*
 * Trims the glibc heap, keeping no spare space at its top.
 */
#include "platform/WorkingSet.h"

#include <malloc.h>

namespace plat {
void TrimWorkingSet() {
  malloc_trim(0);
}
}  // namespace plat
