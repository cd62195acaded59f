#pragma once
// Base of every behaviour attached to a game object. The engine drives the
// lifecycle; subclasses override the small hooks below and never call a base.
//
// Order (pinned by tests): Awake once, when the object is first active in the
// hierarchy; OnEnable after it and on each activation; Start once, in the update
// pass of the first frame after the component became active and enabled, before
// its first Update; FixedUpdate at each fixed step; Update; LateUpdate; OnDisable
// on deactivation and before destruction; OnDestroy once, at the end of the frame
// in which Destroy was asked (only for components that had their Awake).

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHost.h"

namespace Engine {

class GameObject;
class Transform;
class World;

class Component : public RoutineHost {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The owner; valid from the moment the component is added (not in the constructor).
    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    // A disabled component gets no Update (its routines go on), and keeps its state.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // A family of components marks its members, so walks that run every frame tell them apart
    // without a cast (which costs a string compare when it fails).
    enum class Family : std::uint8_t { None, Ui };
    Family GetFamily() const { return family_; }

    template <class T = Component>
    Ref<T> SelfRef() {
        return Ref<T>(static_cast<T*>(this), token_);
    }

    // ---- Routines hosted by this component; they die with it and stop when its object is
    // deactivated (disabling the component alone leaves them running).
    // Runs the routine at once up to its first wait. Refused (logged) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    // Tells renderers that what this component draws changed (nothing before it is added).
    void MarkDrawnChanged() const;
    // Sets a field of drawn state, marking the change when the value differs.
    template <class T, class V>
    void SetDrawn(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        MarkDrawnChanged();
    }
    explicit Component(Family family) : Component() { family_ = family; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults of the per-frame hooks note that the type has none, so the frame loop calls
    // each at most once for a component that does not override it.
    virtual void Update() { idleHooks_ |= kIdleUpdate; }
    virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    std::shared_ptr<LifeToken> token_;
    bool enabled_ = true;
    Family family_ = Family::None;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // in the world's live list (active and enabled)
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    std::uint64_t enabledFrame_ = 0;
    std::int32_t liveIndex_ = -1;
    std::int32_t pendingStartIndex_ = -1;
    static constexpr std::uint8_t kIdleUpdate = 1, kIdleLateUpdate = 2, kIdleFixedUpdate = 4;
    std::uint8_t idleHooks_ = 0;  // per-frame hooks the type leaves to the default
};

}  // namespace Engine
