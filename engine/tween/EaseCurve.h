#pragma once
// An easing curve drawn in data (an editor-set curve): keys of progress and
// value with tangents, cubic Hermite between keys, flat outside them. A curve
// need not end at 1: a pulse can go up and come back.

#include <vector>

namespace Engine {

struct EaseKey {
    float time = 0.0f;   // progress, usually 0..1
    float value = 0.0f;  // eased progress at that point
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

struct EaseCurve {
    std::vector<EaseKey> keys;  // in time order

    bool Empty() const { return keys.empty(); }
    // The value at progress t; t itself when there are no keys.
    float Evaluate(float t) const;
};

}  // namespace Engine
