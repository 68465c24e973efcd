// The global generator and the owned generators.
#include "engine/Random.h"

namespace engine {

int RandomGenerator::Next(int low, int high) {
    if (high <= low) return low;
    // The distribution includes both ends, so Next(0, 3) draws 0, 1 or 2. The wider type holds the
    // whole int range.
    std::uniform_int_distribution<long long> dist(low, static_cast<long long>(high) - 1);
    return static_cast<int>(dist(_engine));
}

double RandomGenerator::NextDouble() {
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    double value = dist(_engine);
    // Rounding in the library may yield exactly 1.0, which is folded to 0 to keep the range
    // half-open.
    return value < 1.0 ? value : 0.0;
}

namespace {
RandomGenerator& Global() {
    // Until Seed is called, every run draws the same sequence.
    static RandomGenerator generator(0x5eed);
    return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Global() = RandomGenerator(seed); }
int Random::Range(int low, int high) { return Global().Next(low, high); }
double Random::Value() { return Global().NextDouble(); }
std::uint64_t Random::NextSeed() { return Global().NextSeed(); }

}  // namespace engine
