/*
 * Every draw starts from NextBits, which advances a single 64-bit state, so the results depend on
 * the seed and the order of calls.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) { state_ = seed; }

std::uint64_t Random::NextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the distance between two ints can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // The high half of the product scales the bits to 0..span-1: for Range(1, 7), bits of 2^63
    // give offset 3, hence 4.
    const auto offset = static_cast<std::uint64_t>((static_cast<unsigned __int128>(NextBits()) * span) >> 64);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(offset));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Value is virtual, so a subclass overriding it steers this too.
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

Random& Random::Main() { return Runtime::Current().random(); }

}  // namespace engine
