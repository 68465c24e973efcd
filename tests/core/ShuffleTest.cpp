// The three shuffles: their exact draws against a twin generator, what each can and cannot produce, and
// that each hands back the very list it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Shuffle.h"
#include "engine/Random.h"

namespace {

using Letters = std::vector<std::string>;

// The draws of each shuffle written out step by step on a twin generator, to compare against.
Letters FisherYatesByHand(Letters list, engine::RandomGenerator& random) {
    // The upper bound of Next is exclusive, so an element is swapped with a strictly earlier one
    // and never with itself. For three elements the calls are Next(0, 2) and then Next(0, 1),
    // which can only give 0.
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[random.Next(0, i)]);
    return list;
}

Letters KnuthByHand(Letters list, engine::RandomGenerator& random) {
    // The loop includes the last index although Next can only return that index there. The call
    // stays so that the twin makes the same calls as the shuffle under test.
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        std::string kept = list[i];
        // Here j may equal i, so an element can keep its place, unlike in the loop of
        // FisherYatesByHand.
        const int j = random.Next(i, static_cast<int>(list.size()));
        list[i] = list[j];
        list[j] = kept;
    }
    return list;
}

Letters AssignedValueByHand(Letters list, engine::RandomGenerator& random) {
    std::vector<std::pair<double, std::string>> keyed;
    std::set<double> keys;
    while (keys.size() < list.size()) {
        const double r = random.NextDouble();
        // A key drawn before is thrown away and another is drawn, so a repeat costs a draw but no
        // element. The size of keyed before the insertion is the index of the next element still
        // without a key.
        if (keys.insert(r).second) keyed.emplace_back(r, list[keyed.size()]);
    }
    // Pairs compare by key first, and as the keys are distinct the strings never decide the order.
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t k = 0; k < list.size(); ++k) list[k] = keyed[k].second;
    return list;
}

// Ties a shuffle's factory to the function that repeats its draws by hand, so that one loop can
// test them all.
struct Kind {
    const char* name;
    std::unique_ptr<IShuffleAlgorithm> (*make)(std::uint64_t seed);
    Letters (*byHand)(Letters, engine::RandomGenerator&);
};

// The order matters: a test below picks the second and third entries by index.
const Kind kKinds[] = {
    {"FisherYates",
     [](std::uint64_t s) -> std::unique_ptr<IShuffleAlgorithm> {
         return std::make_unique<FisherYatesShuffleAlgorithm>(s);
     },
     FisherYatesByHand},
    {"Knuth",
     [](std::uint64_t s) -> std::unique_ptr<IShuffleAlgorithm> { return std::make_unique<KnuthShuffleAlgorithm>(s); },
     KnuthByHand},
    {"AssignedValue",
     [](std::uint64_t s) -> std::unique_ptr<IShuffleAlgorithm> {
         return std::make_unique<AssignedValueShuffleAlgorithm>(s);
     },
     AssignedValueByHand},
};

// The letter tells the element's original index, which later tests get back by subtracting 'A'.
Letters Abc(std::size_t n) {
    Letters list;
    for (std::size_t i = 0; i < n; ++i) list.push_back(std::string(1, static_cast<char>('A' + i)));
    return list;
}

std::string Joined(const Letters& list) {
    std::string s;
    for (auto& x : list) s += x;
    return s;
}

TEST(Shuffle, EveryShuffleMakesExactlyItsDrawsAndReturnsTheListItWasGiven) {
    for (const Kind& kind : kKinds) {
        for (std::uint64_t seed : {1u, 2u, 99u, 12345u}) {
            auto shuffle = kind.make(seed);
            // The twin gets the same seed and is used up by the by-hand version in step with the
            // shuffle. One draw too many or too few at one length therefore shows up at the
            // lengths that follow.
            engine::RandomGenerator twin(seed);
            // Consecutive calls on one object, of several lengths: the generator state carries over.
            for (std::size_t n : {0u, 1u, 2u, 3u, 7u, 20u}) {
                Letters list = Abc(n);
                Letters& result = shuffle->Shuffle(list);
                EXPECT_EQ(&result, &list) << kind.name << ": the list itself, not a copy";
                EXPECT_EQ(list, kind.byHand(Abc(n), twin)) << kind.name << " seed " << seed << " n " << n;
            }
        }
    }
}

TEST(Shuffle, WorksOnAnyElementTypeWithoutCopyingIt) {
    // A unique_ptr cannot be copied, so a shuffle that copied elements would not even compile
    // here.
    std::vector<std::unique_ptr<int>> owned;
    owned.reserve(6);
    for (int i = 0; i < 6; ++i) owned.push_back(std::make_unique<int>(i));
    for (const Kind& kind : kKinds) {
        kind.make(7)->Shuffle(owned);
        std::set<int> values;
        for (auto& p : owned) values.insert(*p);
        // Six distinct values mean that no element was lost or doubled. The list is not refilled,
        // so each shuffle starts from the order the previous one left.
        EXPECT_EQ(values.size(), 6u) << kind.name;
    }
}

TEST(Shuffle, FisherYatesNeverLeavesAnElementInPlace) {
    std::set<std::string> threes;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        FisherYatesShuffleAlgorithm shuffle(seed);
        Letters two = Abc(2);
        EXPECT_EQ(Joined(shuffle.Shuffle(two)), "BA");
        Letters three = Abc(3);
        threes.insert(Joined(shuffle.Shuffle(three)));
        // One single cycle through all positions: following where each element went visits all eight.
        Letters eight = Abc(8);
        shuffle.Shuffle(eight);
        // The walk starts at position 0 and jumps to the original index of the letter found there.
        // For "BCA" it goes 0, 1, 2 and back to 0, which is three steps; a shorter cycle would
        // return too early.
        std::size_t at = 0, steps = 0;
        do {
            at = static_cast<std::size_t>(eight[at][0] - 'A');
            ++steps;
        } while (at != 0);
        EXPECT_EQ(steps, 8u) << "seed " << seed << ": " << Joined(eight);
    }
    // From "ABC" the first swap gives "CBA" or "ACB", and the forced second swap turns these into
    // "BCA" and "CAB". No other result is possible.
    EXPECT_EQ(threes, (std::set<std::string>{"BCA", "CAB"}));
}

TEST(Shuffle, KnuthAndAssignedValueCanProduceEveryOrderIncludingTheUnchangedOne) {
    for (const Kind& kind : {kKinds[1], kKinds[2]}) {
        // One object serves all 600 calls, because a new one with the same seed would repeat a
        // single order.
        auto shuffle = kind.make(5);
        std::set<std::string> orders;
        for (int i = 0; i < 600; ++i) {
            Letters three = Abc(3);
            orders.insert(Joined(shuffle->Shuffle(three)));
        }
        EXPECT_EQ(orders.size(), 6u) << kind.name;
        EXPECT_TRUE(orders.count("ABC")) << kind.name;
    }
}

TEST(Shuffle, AssignedValueKeepsOneDistinctKeyPerElementOfTheLatestCall) {
    AssignedValueShuffleAlgorithm shuffle(3);
    Letters ten = Abc(10);
    shuffle.Shuffle(ten);
    ASSERT_EQ(shuffle.Randoms().size(), 10u);
    EXPECT_EQ(std::set<double>(shuffle.Randoms().begin(), shuffle.Randoms().end()).size(), 10u);
    // Each element ends at the rank of its key.
    for (std::size_t k = 0; k < 10; ++k) {
        // The keys are kept in the order of the original elements, not sorted. The element now at
        // place k must therefore have exactly k keys smaller than its own.
        const std::size_t original = static_cast<std::size_t>(ten[k][0] - 'A');
        const double key = shuffle.Randoms()[original];
        EXPECT_EQ(std::count_if(shuffle.Randoms().begin(), shuffle.Randoms().end(),
                                [&](double other) { return other < key; }),
                  static_cast<long>(k));
    }
    Letters none;
    shuffle.Shuffle(none);
    EXPECT_TRUE(shuffle.Randoms().empty()) << "emptied at the start of every call";
}

TEST(Shuffle, EachShuffleObjectTakesItsOwnSeedFromTheGlobalGenerator) {
    auto orderOf = [](IShuffleAlgorithm& shuffle) {
        Letters list = Abc(12);
        return Joined(shuffle.Shuffle(list));
    };
    engine::Random::Seed(42);
    // The constructors run in the order of declaration, so first takes the earlier seed. That is
    // why again, built right after the same reseeding, must match first and not second.
    FisherYatesShuffleAlgorithm first, second;
    const std::string a = orderOf(first), b = orderOf(second);
    EXPECT_NE(a, b) << "two shuffle objects draw different sequences";
    engine::Random::Seed(42);
    FisherYatesShuffleAlgorithm again;
    EXPECT_EQ(orderOf(again), a) << "the same global seed repeats the game";
}

}  // namespace
