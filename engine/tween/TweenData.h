#pragma once
// The state of one tween slot, shared by TweenSystem and the handles. Not for
// game code: use Tween, Sequence and TweenSystem.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Tween.h"

namespace Engine {

class GameObject;
class IAlphaTarget;

enum class TweenKind : std::uint8_t { Move, LocalMove, AnchoredMove, Scale, Rotate, LocalRotate, Fade, Value, Delay, Sequence };

constexpr std::uint32_t kNoTween = std::numeric_limits<std::uint32_t>::max();

// One entry of a sequence's timeline: a child tween or a callback.
struct SequenceItem {
    double at = 0.0;  // start within one pass of the sequence, seconds
    std::uint32_t child = kNoTween;
    std::uint32_t generation = 0;
    std::function<void()> callback;
};

struct TweenData {
    // ---- Slot
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint32_t parent = kNoTween;  // the sequence driving it, if any

    // ---- What it drives
    TweenKind kind = TweenKind::Delay;
    GameObject* object = nullptr;             // transform tweens
    IAlphaTarget* alpha = nullptr;            // fades
    std::shared_ptr<LifeToken> life;          // the target's life; empty: no target
    std::shared_ptr<LifeToken> link;          // an object the tween dies with (SetLink)
    const void* key = nullptr;                // what KillTweensOf matches
    std::uint8_t axes = 0b111;                // vector components it moves (x, y, z)
    Vec3 from{};
    Vec3 to{};
    std::function<void(float)> setter;        // value tweens
    std::function<float()> getter;            // value tweens that read their start when they start

    // ---- Timing
    float duration = 0.0f;  // one loop; for a sequence the timeline's length
    float delay = 0.0f;
    int loops = 1;          // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseCurve curve;  // used instead of `ease` when it has keys
    bool unscaled = false;

    // ---- Progress
    double position = 0.0;  // seconds played after the delay, all loops
    float delayLeft = 0.0f;
    bool started = false;
    bool completed = false;  // inside a sequence: reached its end in the current pass
    bool pausedSelf = false;
    bool pausedByAll = false;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // ---- Sequences
    std::vector<SequenceItem> items;
    double cursor = 0.0;      // where Append puts the next item
    bool startFired = false;  // what sits at time 0 already fired for the head's stay at 0
    double lastStart = 0.0;   // where Join puts the next item

    bool Endless() const { return loops < 0; }
    // Every loop, without the delay; infinity when endless.
    double FullDuration() const {
        return Endless() ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
};

}  // namespace Engine
