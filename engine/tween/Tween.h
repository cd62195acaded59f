#pragma once
// Handles to running tweens and sequences, made by a TweenSystem. A handle is
// generation-checked: once its tween completed or was killed (or the system is
// gone) it reads as inactive and every call on it is a no-op, never a crash.
// Options are set by chaining on the fresh handle, before the tween first runs:
//
//   Tween t = tweens.LocalMoveY(button, -25.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence s = tweens.CreateSequence();
//   s.Append(tweens.Scale(icon, 1.2f, 0.3f)).AppendInterval(0.5f).AppendCallback([] { ... });

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

namespace Engine {

class GameObject;
class TweenSystem;
struct TweenData;

enum class LoopType : std::uint8_t {
    Restart,  // each loop starts again from the start value
    Yoyo,     // loops go back and forth
};

class Tween {
public:
    Tween() = default;

    // ---- State
    // True until the tween completes or is killed.
    bool IsActive() const;
    // Active and neither paused by itself nor by PauseAll.
    bool IsPlaying() const;
    // One loop's length in seconds, without the delay (0 when inactive).
    float Duration() const;

    // ---- Options (before the tween first runs; a stale handle logs a warning)
    Tween& SetEase(Ease ease);
    // A curve from data; copied. An empty curve goes back to the named ease.
    Tween& SetEase(const EaseCurve& curve);
    // loops: total passes, -1 endless. 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Real time: runs on while the time scale is 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Ties the tween to an object: when it is destroyed the tween stops without a callback.
    Tween& SetLink(GameObject& object);
    // Called once when the tween ends by itself or is killed with completion.
    Tween& OnComplete(std::function<void()> fn);
    // Called after each step that changed the tween.
    Tween& OnUpdate(std::function<void()> fn);

    // ---- Control
    void Pause();
    // Plays a paused tween, whether it was paused by itself or by PauseAll.
    void Play();
    // Stops it; with `complete` it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool operator==(const Tween& o) const { return system_ == o.system_ && index_ == o.index_ && generation_ == o.generation_; }

protected:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::shared_ptr<LifeToken> life, std::uint32_t index, std::uint32_t generation)
        : system_(system), systemLife_(std::move(life)), index_(index), generation_(generation) {}
    // The tween's data while the handle is current, else nullptr.
    TweenData* Data() const;
    TweenData* DataForOption(const char* option) const;

    TweenSystem* system_ = nullptr;
    std::shared_ptr<LifeToken> systemLife_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks, itself a tween (loops, delay, ease-less).
// A tween added to a sequence is driven by it and must not have run yet; set
// its options before adding it (its place on the timeline is fixed then). Children
// run on the sequence's clock: its time scale setting, pauses and kills hold for them.
class Sequence : public Tween {
public:
    Sequence() = default;

    // ---- Building (before the sequence first runs; refused with a logged error after)
    // Adds at the end of the timeline.
    Sequence& Append(Tween tween);
    // Starts together with the tween added last.
    Sequence& Join(Tween tween);
    // Starts at `seconds` from the sequence's start; the timeline's end grows to fit.
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);
    Sequence& AppendInterval(float seconds);

    // Chaining the base options keeps the Sequence type.
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetUnscaledTime(bool unscaled = true) { Tween::SetUnscaledTime(unscaled); return *this; }
    Sequence& SetLink(GameObject& object) { Tween::SetLink(object); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
    Sequence& OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }

private:
    friend class TweenSystem;
    using Tween::Tween;
};

}  // namespace Engine
