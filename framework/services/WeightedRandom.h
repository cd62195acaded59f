#pragma once
// A random index chosen by weight, through cumulative normalised lookups.

#include <vector>

namespace Brenk {

class WeightedRandom {
public:
    // lookups[i] = (w0 + ... + wi) / (w0 + ... + wn-1)
    static std::vector<float> CalcLookups(const std::vector<float>& weights);
    // The index whose lookup range holds `needle`; 0 for fewer than two lookups.
    static int binary_search(float needle, const std::vector<float>& lookups);
    static int RandomW(const std::vector<float>& weights);
    // -1 for no lookups.
    static int PrecalculatedRandomW(const std::vector<float>& lookups);
};

}  // namespace Brenk
