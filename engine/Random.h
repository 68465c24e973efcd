// Random numbers: one global generator for the engine (seedable for reproducible runs), and generators that
// shuffles and other objects own for themselves.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <random>

namespace engine {

// The 64-bit Mersenne Twister: the same numbers as std::mt19937_64 from the same seed, but each state word is
// made when it is first needed instead of all 312 at once, at seeding and at every 312th draw. A generator
// seeded for a handful of draws (a deal's shuffle, the seed drawn for it) then costs a few hundred steps
// instead of over a thousand.
class LazyMersenneTwister64 {
public:
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    explicit LazyMersenneTwister64(result_type seed) {
        _word[0] = seed;
        _seeded = 1;
    }
    result_type operator()();

private:
    static constexpr std::size_t kWords = 312, kShift = 156;
    void SeedUpTo(std::size_t word);  // words [0, word] hold their seeded values

    std::array<result_type, kWords> _word;  // only seeded words are read
    std::size_t _seeded = 0;                // words seeded so far (all of them after the first block)
    std::size_t _next = 0;                  // the word the next draw twists and returns
};

// splitmix64: a small, fast generator whose draws are plain integer arithmetic, so a seed gives the same
// numbers on every build (the standard distributions RandomGenerator uses differ between standard libraries).
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    // Uniform over [0, count), count > 0 (multiply and shift: the bias is below 2^-32 for any count a game uses).
    std::uint64_t Below(std::uint64_t count) { return (Next() >> 32) * count >> 32; }
    double NextDouble() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // uniform over [0, 1)

private:
    std::uint64_t _state;
};

// A generator an object owns. Integer draws are uniform over [low, high); a draw with high <= low returns low.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed) : _engine(seed) {}
    int Next(int low, int high);
    double NextDouble();  // uniform over [0, 1)
    std::uint64_t NextSeed() { return _engine(); }

private:
    LazyMersenneTwister64 _engine;
};

// The engine's global generator. The app seeds it once (from --seed or the system's entropy).
class Random {
public:
    static void Seed(std::uint64_t seed);
    static int Range(int low, int high);
    static double Value();
    // A seed for a generator of its own, drawn from the global one: with a fixed --seed, a whole game repeats.
    static std::uint64_t NextSeed();
};

}  // namespace engine
