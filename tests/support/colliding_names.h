// Value names built to collide in the low 22 bits of the plain FNV-1a hash
// (over lower-case bytes), as someone who wanted a settings file to stall its
// reader would write them; for the tests and the benchmark of the index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

inline constexpr std::uint64_t kFnvPrime = 1099511628211ull;
inline constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
inline constexpr std::uint64_t kCollidingBits = (1ull << 22) - 1;

inline std::uint64_t Fnv1a(std::uint64_t hash, const std::string& bytes) {
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    return hash;
}

// A start, then a row of blocks that each lead the low bits back to where
// they were: the low bits of FNV-1a depend only on the low bits before, so
// any choice of blocks keeps them. `count` distinct names.
inline std::vector<std::string> CollidingNames(std::size_t count) {
    const std::string start = "c";
    const std::uint64_t at = Fnv1a(kFnvBasis, start) & kCollidingBits;
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<std::string> blocks;
    std::string block = "aaaaa";
    for (std::uint64_t n = 0; blocks.size() < 2; ++n) {
        std::uint64_t rest = n;
        for (char& c : block) {
            c = alphabet[rest % alphabet.size()];
            rest /= alphabet.size();
        }
        if ((Fnv1a(at, block) & kCollidingBits) == at)
            blocks.push_back(block);
    }
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < count)
        ++bits;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = start;
        for (std::size_t b = 0; b < bits; ++b)
            name += blocks[(i >> b) & 1];
        names.push_back(name);
    }
    return names;
}

} // namespace test
