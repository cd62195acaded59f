#pragma once
// The turning disc of the prize wheel: eight sectors drawn from a pool of items.
// A spin turns it at a random speed in the power's direction; a stop sets a random
// slowdown against the speed, and when the speed crosses zero the sector whose up
// points furthest to the world's left (the pointer) is won. It turns on real time,
// so a paused game does not hold it. A tap in the top or bottom quarter of the
// screen, or a vertical swipe of 20 px, asks for a spin while it rests.
//
// Template fields: "_itemPrefab" (a WheelItem template).

#include <memory>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/base/Math.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/inject/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "game/state/GameTime.h"
#include "game/state/ICustomizationItemModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IRandomSource.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI {

class WheelItem;

class WheelView final : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    enum class State { FREE = 0, SELECTED = 1, ROTATED = 2 };

    static constexpr int ITEMS_COUNT = 8;
    static constexpr float ANGLE = 45.0f;
    static constexpr float MIN_DELTA_Y = 20.0f;
    static constexpr float UP_TAP_SPIN_THRESHOLD = 0.25f;
    static constexpr float DOWN_TAP_SPIN_THRESHOLD = 0.75f;

    Engine::Owned<WheelView, Engine::Inject::Signal<float>> OnTrySpin;
    Engine::Owned<WheelView, Engine::Inject::Signal<>> OnSpin;
    Engine::Owned<WheelView, Engine::Inject::Signal<>> OnStopSpin;
    Engine::Owned<WheelView, Engine::Inject::Signal<Core::Models::CustomizationItemPtr>> OnFinished;

    // Draws of the speeds and the sectors' items; without one every draw is the middle.
    std::shared_ptr<Core::Services::IRandomSource> Random;

    void Describe(Engine::FieldVisitor& v);

    // Makes the eight sectors anew from the pool; an empty pool makes none.
    void Populate(std::shared_ptr<const Core::Config::IMolariGameConfig> config, std::vector<Core::Models::CustomizationItemPtr> pool);
    void Spin(float power);
    // Ignored unless turning: a slowdown set at rest would be cleared by the next spin.
    void StopSpin();
    void OnUpdate(const Quenby::Core::GameTime& time);
    void OnItemUnlocked(const std::string& unlockId);
    void ReshuffleItems();

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

    State GetState() const { return _state; }
    bool IsSpinning() const { return _state != State::FREE; }
    bool IsStopping() const { return std::abs(_slowdown) > 0.01f; }
    float RotateSpeed() const { return _rotateSpeed; }
    float Slowdown() const { return _slowdown; }
    const std::vector<Engine::Ref<WheelItem>>& Items() const { return _itemsOnWheel; }
    std::size_t PoolSize() const { return _allPossibleItems.size(); }

private:
    float Draw();  // in [0, 1]
    Core::Models::CustomizationItemPtr DrawItem();
    void OnStopped();

    Engine::AssetRef<Engine::ObjectTemplate> _itemPrefab;
    State _state = State::FREE;
    float _rotateSpeed = 180.0f;
    float _slowdown = 80.0f;
    Engine::Vec2 _mouseDownPos{};
    Engine::Vec2 _mouseUpPos{};
    Engine::Vec2 _deltaPos{};
    std::shared_ptr<const Core::Config::IMolariGameConfig> _gameConfig;
    std::vector<Core::Models::CustomizationItemPtr> _allPossibleItems;
    std::vector<Engine::Ref<WheelItem>> _itemsOnWheel;
};

}  // namespace QuenbyKids::Molari::UI
