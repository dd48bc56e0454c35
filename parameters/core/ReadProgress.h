#pragma once
#include <atomic>
#include <cstdint>

// Progress of the parameter page's read-all: the items done (0 while none runs) and the items it
// counts (45 until a read-all sets its own number).
extern std::atomic<int32_t> gReadAllProgress;
extern std::atomic<int32_t> gReadAllProgressMax;
