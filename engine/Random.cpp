// The global generator and the owned generators.
#include "engine/Random.h"

#include <algorithm>

namespace engine {

void LazyMersenneTwister64::SeedUpTo(std::size_t word) {
    for (; _seeded <= word; ++_seeded) {
        const result_type previous = _word[_seeded - 1];
        _word[_seeded] = 6364136223846793005u * (previous ^ (previous >> 62)) + _seeded;
    }
}

LazyMersenneTwister64::result_type LazyMersenneTwister64::operator()() {
    constexpr result_type upper = ~result_type{0} << 31, lower = ~upper;
    const std::size_t i = _next;
    // Twisting word i reads words i + 1 and i + 156 of the block before (i - 156 of this block past the middle):
    // in the first block those must be seeded by now.
    if (_seeded < kWords) SeedUpTo(std::min(i + kShift, kWords - 1));
    const result_type mixed = (_word[i] & upper) | (_word[(i + 1) % kWords] & lower);
    _word[i] = _word[(i + kShift) % kWords] ^ (mixed >> 1) ^ ((mixed & 1) ? 0xb5026f5aa96619e9u : 0);
    _next = i + 1 == kWords ? 0 : i + 1;

    result_type x = _word[i];
    x ^= (x >> 29) & 0x5555555555555555u;
    x ^= (x << 17) & 0x71d67fffeda60000u;
    x ^= (x << 37) & 0xfff7eee000000000u;
    return x ^ (x >> 43);
}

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
