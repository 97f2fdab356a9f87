#pragma once

#include <cstdint>
#include <optional>

// Whole-number arithmetic that says when the exact result does not fit,
// instead of wrapping around to a wrong (often negative) number.
namespace Checked {

inline std::optional<std::int64_t> add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

inline std::optional<std::int64_t> multiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return std::nullopt;
    return product;
}

} // namespace Checked
