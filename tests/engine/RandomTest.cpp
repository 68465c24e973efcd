// The engine's generator gives the standard 64-bit Mersenne Twister's numbers from the same seed, so a seed
// deals the same game as before its state words were made lazily.
#include <gtest/gtest.h>

#include <random>

#include "engine/Random.h"

namespace {

TEST(LazyMersenneTwister64, GivesTheStandardTwistersNumbersAcrossBlocksAndCopies) {
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x5eed}, ~std::uint64_t{0}}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 standard(seed);
        engine::LazyMersenneTwister64 lazy(seed);
        for (int draw = 0; draw < 1000; ++draw) ASSERT_EQ(lazy(), standard()) << "draw " << draw;
        // A copy taken in the first block, before every word is seeded, goes on as the original would.
        engine::LazyMersenneTwister64 early(seed);
        for (int draw = 0; draw < 3; ++draw) early();
        engine::LazyMersenneTwister64 copy = early;
        std::mt19937_64 reference(seed);
        reference.discard(3);
        for (int draw = 0; draw < 700; ++draw) ASSERT_EQ(copy(), reference()) << "copy, draw " << draw;
    }
    // The distributions read it as they read the standard one.
    std::mt19937_64 standard(42);
    engine::LazyMersenneTwister64 lazy(42);
    std::uniform_int_distribution<long long> ints(0, 9);
    std::uniform_real_distribution<double> reals(0.0, 1.0);
    for (int draw = 0; draw < 500; ++draw) {
        ASSERT_EQ(ints(lazy), ints(standard));
        ASSERT_EQ(reals(lazy), reals(standard));
    }
}

}  // namespace
