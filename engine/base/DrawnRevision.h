#pragma once
// A count of changes to what a frame shows: the setters of drawn state bump it
// (placement, looks, colours, texts, visibility, objects and components coming
// and going, draw order). A renderer keeps the value it last drew and skips a
// frame that would look the same. Bumping is O(1) and never walks the tree; a
// bump for a change that shows nothing only costs one redraw.

#include <cstdint>

namespace Engine {

class DrawnRevision {
public:
    void Bump() { ++value_; }
    // Starts above 0, so a renderer that has drawn nothing (0) always draws.
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 1;
};

}  // namespace Engine
