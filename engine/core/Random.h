#pragma once
// The game's random source: deterministic for a seed, replaceable by tests.
//
// The game draws through Random::Main() (the current Runtime's). `orvo --seed` seeds it; a test that needs
// particular draws installs a subclass with Runtime::SetRandom.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 20240601);
    virtual ~Random() = default;

    void Seed(std::uint64_t seed);

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1].
    virtual float Value();

    // The current Runtime's random source.
    static Random& Main();

protected:
    // 64 fresh random bits (splitmix64: fast, and the same sequence on every machine).
    std::uint64_t NextBits();

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
