#pragma once
// A 2D skeleton's animations as data: names and lengths. The stand-in for
// skeletal animation keeps time on them; drawing poses is the desktop's.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SkeletonClip {
    std::string name;
    float length = 1.0f;  // seconds
};

struct SkeletonData {
    std::string name;
    std::vector<SkeletonClip> animations;

    const SkeletonClip* Find(std::string_view animation) const {
        for (const SkeletonClip& c : animations)
            if (c.name == animation) return &c;
        return nullptr;
    }
};

}  // namespace Engine
