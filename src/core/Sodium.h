#pragma once

#include <sodium.h>

// The libsodium functions this program uses, from the library loaded when a
// password is first handled. Most starts show the login window and wait for
// the clerk, and linking the library cost every start about 2% of the time
// to that window's first frame. Loaded once, kept for the rest of the run.
struct Sodium {
    decltype(&::sodium_malloc) allocate = nullptr;
    decltype(&::sodium_free) release = nullptr;
    decltype(&::sodium_memzero) zero = nullptr;
    decltype(&::sodium_memcmp) compare = nullptr;
    decltype(&::crypto_pwhash_str_alg) hash = nullptr;
    decltype(&::crypto_pwhash_str_verify) verify = nullptr;

    // The library, loaded and initialised; throws std::bad_alloc when it
    // cannot be (the package depends on it, so only a broken system).
    static const Sodium& get();
};
