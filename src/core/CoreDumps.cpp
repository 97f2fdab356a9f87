/*
 * Sets the core file size limit to zero and marks the process not dumpable, and reports success
 * only when both calls succeeded.
 */
#include "core/CoreDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace CoreDumps {

bool switchOff() {
    const rlimit none{0, 0};
    const bool noCore = setrlimit(RLIMIT_CORE, &none) == 0;
    // Runs even when setrlimit failed, so one failure still leaves the other protection in force.
    const bool notDumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return noCore && notDumpable;
}

} // namespace CoreDumps
