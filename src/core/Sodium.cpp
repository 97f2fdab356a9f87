#include "core/Sodium.h"

#include <QLibrary>
#include <new>

namespace {

template <class F> void resolve(QLibrary& library, F& function, const char* name, bool& ok) {
    function = reinterpret_cast<F>(library.resolve(name));
    ok = ok && function != nullptr;
}

} // namespace

const Sodium& Sodium::get() {
    // Thread-safe once: both the login's worker and the command line get here.
    static const Sodium* const loaded = []() -> const Sodium* {
        // Never unloaded: the functions are kept for the rest of the run.
        QLibrary library(QStringLiteral("sodium"), 23);
        static Sodium s;
        bool ok = true;
        decltype(&::sodium_init) init = nullptr;
        resolve(library, init, "sodium_init", ok);
        resolve(library, s.allocate, "sodium_malloc", ok);
        resolve(library, s.release, "sodium_free", ok);
        resolve(library, s.zero, "sodium_memzero", ok);
        resolve(library, s.compare, "sodium_memcmp", ok);
        resolve(library, s.hash, "crypto_pwhash_str_alg", ok);
        resolve(library, s.verify, "crypto_pwhash_str_verify", ok);
        return ok && init() >= 0 ? &s : nullptr;
    }();
    if (!loaded)
        throw std::bad_alloc();
    return *loaded;
}
