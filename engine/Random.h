// Random numbers: one global generator for the engine (seedable for reproducible runs), and generators that
// shuffles and other objects own for themselves.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A generator an object owns. Integer draws are uniform over [low, high); a draw with high <= low returns low.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed) : _engine(seed) {}
    int Next(int low, int high);
    double NextDouble();  // uniform over [0, 1)
    std::uint64_t NextSeed() { return _engine(); }

private:
    std::mt19937_64 _engine;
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
