#pragma once
// A drop place of one puzzle part on a toy look.

#include <cstdint>

#include "engine/inject/Signal.h"

namespace Engine {
class Transform;
}

namespace QuenbyKids::Molari::UI {

class IPuzzleAnchor {
public:
    using AnchorSignal = Engine::Inject::SignalSink<IPuzzleAnchor*>;

    virtual AnchorSignal& OnPuzzleAnchorEnter() = 0;
    virtual AnchorSignal& OnPuzzleAnchorExit() = 0;
    virtual std::int32_t PuzzlePartIndex() const = 0;
    virtual Engine::Transform& RectTransform() = 0;

protected:
    ~IPuzzleAnchor() = default;
};

}  // namespace QuenbyKids::Molari::UI
