/*
 * Turns weights into a rising table of cumulative shares, then searches it for a uniform draw.
 * RandomW rebuilds the table on each call, while PrecalculatedRandomW lets a caller with fixed
 * weights build it once.
 */
#include "framework/services/WeightedRandom.h"

#include <algorithm>
#include <random>

#include "framework/services/Utils.h"

namespace Brenk {

std::vector<float> WeightedRandom::CalcLookups(const std::vector<float>& weights) {
    float sum = 0.0f;
    for (float w : weights) sum += w;
    std::vector<float> lookups(weights.size());
    float previous = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        lookups[i] = weights[i] / sum + previous;
        previous = lookups[i];
    }
    return lookups;
}

int WeightedRandom::binary_search(float needle, const std::vector<float>& lookups) {
    const int count = static_cast<int>(lookups.size());
    if (count < 2) return 0;
    int lo = 0, hi = count - 1, mid = 0;
    while (lo < hi) {
        mid = (lo + hi) / 2;
        if (lookups[mid] < needle) lo = mid + 1;
        else if (needle < lookups[mid]) hi = mid - 1;
        else return mid;
    }
    // The last candidate can sit one below the answer, hence lo + 1; the cap holds the index in
    // range when rounding leaves the final lookup under the needle.
    if (lo == hi) return std::min(lookups[lo] >= needle ? lo : lo + 1, count - 1);
    // Reached when needle < lookups[lo]: for lookups 0.25 and 1, needle 0.1 sets hi to -1 and
    // gives 0.
    return mid;
}

int WeightedRandom::RandomW(const std::vector<float>& weights) { return PrecalculatedRandomW(CalcLookups(weights)); }

int WeightedRandom::PrecalculatedRandomW(const std::vector<float>& lookups) {
    if (lookups.empty()) return -1;
    std::uniform_real_distribution<float> r(0.0f, 1.0f);
    return binary_search(r(Utils::Random()), lookups);
}

}  // namespace Brenk
