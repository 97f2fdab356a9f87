/*
 * current() returns the installed clock when there is one, and otherwise a single static system
 * clock.
 */
#include "core/Clock.h"

namespace {
const SystemClock systemClock;
const Clock* installed = nullptr;
} // namespace

const Clock& Clock::current() {
    return installed ? *installed : systemClock;
}

// Only the pointer is stored, so the caller keeps ownership and the clock must outlive its
// installation, because current() hands out a reference to it.
void Clock::setCurrent(const Clock* clock) {
    installed = clock;
}
