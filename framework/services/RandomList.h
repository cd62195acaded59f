#pragma once
// A list that hands out its elements in shuffled order, cycling through one
// shuffle until its size changes by two or more (or ForceShuffle).

#include <cstdlib>
#include <vector>

#include "framework/services/Utils.h"

namespace Brenk::Utility {

template <class T>
class RandomList : public std::vector<T> {
public:
    explicit RandomList(std::size_t capacity = 0) { this->reserve(capacity); }
    explicit RandomList(const std::vector<T>& source) : std::vector<T>(source) {}

    // The next element; T{} for an empty list. The first after a shuffle is the one at position 1.
    T Get() {
        const int count = static_cast<int>(this->size());
        if (count == 0) return T{};
        if (std::abs(lastShuffled_ - count) >= 2) {
            Utils::ShuffleThis<T>(*this);
            lastShuffled_ = count;
            index_ = 0;
        }
        index_ = (index_ + 1) % count;
        return (*this)[static_cast<std::size_t>(index_)];
    }
    // The next Get shuffles again.
    void ForceShuffle() { lastShuffled_ = -3; }
    int Index() const { return index_; }

private:
    int lastShuffled_ = -3;
    int index_ = 0;
};

}  // namespace Brenk::Utility
