// The three shuffles that deal a level's faces, behind one interface; each owns its own random generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/Random.h"

// The board takes one shuffle from the level definition per deal and calls Shuffle at the first deal and at
// every refill. Shuffle reorders the list it is given in place and returns that same list.
class IShuffleAlgorithm {
public:
    virtual ~IShuffleAlgorithm() = default;

    template <class T>
    std::vector<T>& Shuffle(std::vector<T>& list) {
        const std::vector<std::size_t> order = DrawOrder(list.size());
        std::vector<T> before(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        for (std::size_t k = 0; k < order.size(); ++k) list[k] = std::move(before[order[k]]);
        return list;
    }

protected:
    // Runs the shuffle's draws on the positions 0 .. count-1 and returns, for every position k, the position
    // whose element ends at k. The draws are exactly those the shuffle makes on a list of `count` elements.
    virtual std::vector<std::size_t> DrawOrder(std::size_t count) = 0;
    static std::vector<std::size_t> Identity(std::size_t count);
};

// Swaps from the last position down with a partner strictly below: the result is always one single cycle,
// so no element keeps its place.
class FisherYatesShuffleAlgorithm : public IShuffleAlgorithm {
public:
    FisherYatesShuffleAlgorithm();  // seeded from the engine's global generator
    explicit FisherYatesShuffleAlgorithm(std::uint64_t seed);

protected:
    std::vector<std::size_t> DrawOrder(std::size_t count) override;

private:
    engine::RandomGenerator _random;
};

// Swaps from the first position up with a partner at or above: every order can result, the unchanged one too.
class KnuthShuffleAlgorithm : public IShuffleAlgorithm {
public:
    KnuthShuffleAlgorithm();  // seeded from the engine's global generator
    explicit KnuthShuffleAlgorithm(std::uint64_t seed);

protected:
    std::vector<std::size_t> DrawOrder(std::size_t count) override;

private:
    engine::RandomGenerator _random;
};

// Gives every element a distinct random key in [0, 1) and sorts by key.
class AssignedValueShuffleAlgorithm : public IShuffleAlgorithm {
public:
    AssignedValueShuffleAlgorithm();  // seeded from the engine's global generator
    explicit AssignedValueShuffleAlgorithm(std::uint64_t seed);

    // The keys of the latest call, one per element in its original order.
    const std::vector<double>& Randoms() const { return _randoms; }

protected:
    std::vector<std::size_t> DrawOrder(std::size_t count) override;

private:
    engine::RandomGenerator _random;
    std::vector<double> _randoms;  // emptied at the start of every call
};
