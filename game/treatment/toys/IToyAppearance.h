#pragma once
// A toy's look: its picture, glow and shade, the drop places of its parts, and
// the state it is drawn in.

#include <vector>

#include "game/treatment/toys/ToyStates.h"

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class PuzzleAnchor;

class IToyAppearance {
public:
    virtual Engine::Image* ToyImage() const = 0;
    virtual Engine::Image* GlowImage() const = 0;
    virtual Engine::Image* ShadeImage() const = 0;
    virtual ToyStates State() const = 0;
    // The anchors still alive, in authored order.
    virtual const std::vector<PuzzleAnchor*>& PuzzleAnchors() = 0;
    virtual Engine::Transform& RectTransform() = 0;
    virtual void SetState(ToyStates state) = 0;
    virtual void Destroy() = 0;

protected:
    ~IToyAppearance() = default;
};

}  // namespace QuenbyKids::Molari::UI
