// The draws of the three shuffles, run on positions so that one implementation serves lists of any element.
#include "core/Shuffle.h"

#include <algorithm>
#include <numeric>
#include <utility>

// Draws an order of positions in one of three ways, which the base class's Shuffle then applies to
// the real elements. Two algorithms swap within the identity order; the third sorts positions by
// random keys. Each call moves the object's generator on, so a seed repeats its results only when
// the calls and their counts repeat as well.
std::vector<std::size_t> IShuffleAlgorithm::Identity(std::size_t count) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    return order;
}

FisherYatesShuffleAlgorithm::FisherYatesShuffleAlgorithm() : _random(engine::Random::NextSeed()) {}
FisherYatesShuffleAlgorithm::FisherYatesShuffleAlgorithm(std::uint64_t seed) : _random(seed) {}

std::vector<std::size_t> FisherYatesShuffleAlgorithm::DrawOrder(std::size_t count) {
    std::vector<std::size_t> order = Identity(count);
    // The signed index lets an empty list start at -1 and skip the loop; a single element stays
    // where it is.
    for (int i = static_cast<int>(count) - 1; i > 0; --i) {
        // The upper bound is excluded, so i never draws itself. For three positions, draws of 0
        // and 0 turn 0 1 2 into 2 1 0, then 1 2 0.
        const int j = _random.Next(0, i);
        std::swap(order[i], order[j]);
    }
    return order;
}

KnuthShuffleAlgorithm::KnuthShuffleAlgorithm() : _random(engine::Random::NextSeed()) {}
KnuthShuffleAlgorithm::KnuthShuffleAlgorithm(std::uint64_t seed) : _random(seed) {}

std::vector<std::size_t> KnuthShuffleAlgorithm::DrawOrder(std::size_t count) {
    std::vector<std::size_t> order = Identity(count);
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        const std::size_t kept = order[i];
        // Starting the range at i allows a position to keep its element and leaves the settled
        // ones before it alone.
        const int j = _random.Next(i, static_cast<int>(order.size()));
        order[i] = order[j];
        order[j] = kept;
    }
    return order;
}

AssignedValueShuffleAlgorithm::AssignedValueShuffleAlgorithm() : _random(engine::Random::NextSeed()) {}
AssignedValueShuffleAlgorithm::AssignedValueShuffleAlgorithm(std::uint64_t seed) : _random(seed) {}

std::vector<std::size_t> AssignedValueShuffleAlgorithm::DrawOrder(std::size_t count) {
    _randoms.clear();
    _randoms.reserve(count);
    // (key, original position) sorted by key; a key drawn a second time is discarded, so the keys are distinct.
    std::vector<std::pair<double, std::size_t>> byKey;
    byKey.reserve(count);
    // Counts accepted keys, so a discarded duplicate is drawn again.
    while (_randoms.size() < count) {
        const double r = _random.NextDouble();
        const auto at =
            std::lower_bound(byKey.begin(), byKey.end(), r,
                             [](const std::pair<double, std::size_t>& e, double key) { return e.first < key; });
        if (at != byKey.end() && at->first == r) continue;
        // Inserting at the lower bound keeps byKey sorted for the next search. The size of
        // _randoms is this key's original position only until the push below.
        byKey.insert(at, {r, _randoms.size()});
        _randoms.push_back(r);
    }
    std::vector<std::size_t> order;
    order.reserve(count);
    // Keys 0.7, 0.2, 0.5 for positions 0, 1, 2 give the order 1, 2, 0.
    for (const auto& [key, position] : byKey) order.push_back(position);
    return order;
}
