#pragma once
// The tweens of one World: made here, stepped in the World's Update phase
// (after components' Update), and forgotten when they complete or are killed.
// One system per World, held by the World's system table and destroyed with it.
//
//   TweenSystem& tweens = TweenSystem::For(world);
//   tweens.Move(tool, {300, 200}, 0.25f).SetEase(Ease::OutQuad);
//   tweens.Fade(image, 0.0f, 0.5f).OnComplete([&] { image.GetGameObject().SetActive(false); });
//   tweens.DelayedCall(5.0f, ShowHand).SetUnscaledTime();
//
// Start values are read when a tween first runs (after its delay), so tweens
// appended in a sequence continue from where the previous one left the target.
// A tween of a destroyed object stops without touching it and without callbacks.
// Default ease: OutQuad. Steady frames allocate nothing.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemTable.h"
#include "engine/core/World.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenData.h"

namespace Engine {

class TweenSystem {
public:
    static constexpr std::size_t kDefaultCapacity = 256;

    // The system of the world, made on first use with the default capacity and hooked
    // into the world's Update phase.
    static TweenSystem& For(World& world);
    // Makes the world's system with `capacity` slots up front (more are made as needed).
    // One made already is kept (an error says so) and returned.
    static TweenSystem& Install(World& world, std::size_t capacity);
    // The system of that world, or nullptr when none was made (or it is gone).
    static TweenSystem* Find(const World& world);

    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // ---- Transform tweens (targets: the object's transform; world or local placement)
    Tween Move(GameObject& object, Vec3 to, float duration);
    Tween MoveX(GameObject& object, float to, float duration);
    Tween MoveY(GameObject& object, float to, float duration);
    Tween LocalMove(GameObject& object, Vec3 to, float duration);
    Tween LocalMoveX(GameObject& object, float to, float duration);
    Tween LocalMoveY(GameObject& object, float to, float duration);
    // Rect objects: the anchored position.
    Tween AnchoredMove(GameObject& object, Vec2 to, float duration);
    Tween AnchoredMoveX(GameObject& object, float to, float duration);
    Tween AnchoredMoveY(GameObject& object, float to, float duration);
    // Local scale.
    Tween Scale(GameObject& object, Vec3 to, float duration);
    Tween Scale(GameObject& object, float to, float duration) { return Scale(object, Vec3{to, to, to}, duration); }
    // Rotation about z in degrees, world or local; no wrapping (0 -> 720 turns twice).
    Tween Rotate(GameObject& object, float degrees, float duration);
    Tween LocalRotate(GameObject& object, float degrees, float duration);

    // ---- Other targets
    // A component with an alpha (image, text, canvas group).
    template <class T>
        requires std::derived_from<T, Component> && std::derived_from<T, IAlphaTarget>
    Tween Fade(T& target, float to, float duration) {
        return FadeTarget(static_cast<Component&>(target), static_cast<IAlphaTarget&>(target), to, duration);
    }
    // `owner` is the component whose life the fade follows (often the target itself).
    Tween FadeTarget(Component& owner, IAlphaTarget& target, float to, float duration);
    // Calls `setter` with a value going from `from` to `to`. Link it to an object to stop it with that object.
    Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    // A float of `owner` through a getter and a setter: the start is read when the tween starts,
    // it stops with `owner`, and KillTweensOf(owner) reaches it (a fade of a widget, a volume).
    Tween To(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    // Calls `fn` once after `seconds` (game time unless SetUnscaledTime).
    Tween DelayedCall(float seconds, std::function<void()> fn);
    Sequence CreateSequence();

    // ---- Control of many
    // Every tween of the target (object or component), sequences that contain one included.
    // With `complete` each jumps to its end and calls its completion. Returns how many.
    int KillTweensOf(const GameObject& target, bool complete = false);
    int KillTweensOf(const Component& target, bool complete = false);
    int KillAll(bool complete = false);
    // True when a running tween drives the target.
    bool IsTweening(const GameObject& target) const;
    bool IsTweening(const Component& target) const;

    // PauseAll pauses every playing tween; PlayAll plays again exactly those it paused.
    // A tween paused by itself before PauseAll stays paused through PlayAll; Play on a
    // handle plays it whichever way it was paused. Tweens made after PauseAll run.
    void PauseAll();
    void PlayAll();
    // Appends every paused top-level tween (paused either way); returns how many were added.
    int PausedTweens(std::vector<Tween>& out) const;

    // ---- Counts
    // Top-level tweens and sequences alive (children of a sequence not counted).
    std::size_t ActiveCount() const;
    std::size_t PlayingCount() const;

    // Steps every playing tween by the world's frame delta (scaled or real). Called by the Update hook.
    void Update();

private:
    friend class SystemTable;

    TweenSystem(World& world, std::size_t capacity);
    friend class Tween;
    friend class Sequence;

    std::uint32_t NewSlot(TweenKind kind);
    Tween MakeTransformTween(TweenKind kind, GameObject& object, Vec3 to, std::uint8_t axes, float duration);
    Tween HandleFor(std::uint32_t index);
    TweenData* Resolve(std::uint32_t index, std::uint32_t generation) const;

    // Steps a top-level tween; returns the seconds left over after it completed (0 while it runs).
    float Step(std::uint32_t index, float dt);
    // Moves a tween to `position` (seconds after its delay), applying its target.
    void Goto(std::uint32_t index, double position, bool callbacks);
    void GotoSequence(std::uint32_t index, double from, double to, bool callbacks);
    // Moves a sequence's playhead inside one pass, from `a` to `b` (forward or back).
    void MoveSequenceHead(std::uint32_t index, double a, double b, bool callbacks, bool inclusive);
    void GotoChild(std::uint32_t child, double local, bool callbacks, bool forward);
    bool StartTween(TweenData& d);
    bool Apply(TweenData& d, float t);
    bool TargetGone(const TweenData& d) const;
    void Finish(std::uint32_t index, bool callComplete);
    void CompleteNow(std::uint32_t index);
    // Marks dead at once (handles read inactive); the slot is reused after the current pass.
    void KillSlot(std::uint32_t index);
    void MaybeCompact();
    bool Contains(std::uint32_t index, const void* key) const;
    int KillByKey(const void* key, bool complete);
    bool TweeningKey(const void* key) const;
    void Compact();
    void Call(const std::function<void()>& fn, const char* what);
    double SpanOf(const TweenData& d) const;
    bool AddToSequence(std::uint32_t sequence, double at, Tween tween, bool join);

    World& world_;
    HookToken hook_ = 0;
    std::shared_ptr<LifeToken> life_;
    std::vector<std::unique_ptr<TweenData>> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // top-level tweens in creation order
    std::vector<std::uint32_t> dead_;    // killed, waiting for the end of the pass
    bool updating_ = false;
    int callDepth_ = 0;
    bool dirty_ = false;
};

}  // namespace Engine
