/*
 * Turns the disc, slows it down and picks the winning sector. Control follows the state: a press
 * takes it from FREE to SELECTED, Spin makes it ROTATED, and OnUpdate returns it to FREE once a
 * slowdown has used up the speed. The pointer handlers only ask for a spin through OnTrySpin; it
 * starts when a listener calls Spin. Speed and slowdown share a sign convention, so one
 * subtraction per frame serves both directions.
 */
#include "game/menus/wheel/WheelView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "framework/services/StaticState.h"
#include "game/menus/wheel/WheelItem.h"

namespace QuenbyKids::Molari::UI {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void WheelView::Describe(Engine::FieldVisitor& v) { v.Field("_itemPrefab", _itemPrefab); }

float WheelView::Draw() { return Random ? std::clamp(Random->Value(), 0.0f, 1.0f) : 0.5f; }

Core::Models::CustomizationItemPtr WheelView::DrawItem() {
    if (_allPossibleItems.empty()) return nullptr;
    const int size = static_cast<int>(_allPossibleItems.size());
    // Scales the draw to an index: with 5 items, 0.5 gives 2. A draw of exactly 1.0 would give 5,
    // one past the end, so it is capped at 4.
    return _allPossibleItems[std::min(static_cast<int>(Draw() * static_cast<float>(size)), size - 1)];
}

void WheelView::Populate(std::shared_ptr<const Core::Config::IMolariGameConfig> config,
                         std::vector<Core::Models::CustomizationItemPtr> pool) {
    // Stored before the early returns, so the speeds follow the new config even when no sector is
    // made.
    _gameConfig = std::move(config);
    for (auto& sector : _itemsOnWheel)
        if (WheelItem* item = sector.Get()) GetWorld().Destroy(item->GetGameObject());
    _itemsOnWheel.clear();
    _allPossibleItems = std::move(pool);
    if (_allPossibleItems.empty()) {
        Engine::Log::Error("WheelView: no item can be won; the wheel has no sectors");
        return;
    }
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!_itemPrefab || content == nullptr) {
        Engine::Log::Error("WheelView: no sector template; the wheel has no sectors");
        return;
    }
    for (int i = 0; i < ITEMS_COUNT; ++i) {
        Engine::GameObject* copy = content->Instantiate(*_itemPrefab.asset, &GetGameObject());
        auto* sector = copy != nullptr ? copy->GetComponent<WheelItem>() : nullptr;
        if (sector == nullptr) {
            Engine::Log::Error("WheelView: the sector template has no WheelItem");
            return;
        }
        Engine::Transform& t = copy->GetTransform();
        // Sectors stand 45 degrees apart, from 0 for the first to 315 for the eighth, which closes
        // the circle.
        t.SetLocalRotation(static_cast<float>(i) * ANGLE);
        t.SetAnchoredPosition({0.0f, 0.0f});
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        // Each sector draws on its own and nothing leaves the pool, so the same item may appear on
        // several sectors.
        sector->Init(DrawItem());
        _itemsOnWheel.push_back(sector->SelfRef<WheelItem>());
    }
}

void WheelView::Spin(float power) {
    if (_state == State::ROTATED) return;
    const float base = _gameConfig ? _gameConfig->WheelRotationSpeed() : 270.0f;
    const float delta = _gameConfig ? _gameConfig->WheelRotationSpeedDelta() : 80.0f;
    // Spreads the draw evenly over base - delta to base + delta. With the fallback values that is
    // 190 to 350 degrees per second; a draw of 0.25 gives 270 - 80 + 40 = 230.
    const float speed = base - delta + 2.0f * delta * Draw();
    // Only the sign of the power counts: a swipe of 30 and one of 300 draw from the same range,
    // and zero counts as positive.
    _rotateSpeed = power < 0.0f ? -speed : speed;
    // With no slowdown the speed stays constant until StopSpin sets one.
    _slowdown = 0.0f;
    _state = State::ROTATED;
    OnSpin.Dispatch();
}

void WheelView::StopSpin() {
    if (_state != State::ROTATED) return;
    const float base = _gameConfig ? _gameConfig->WheelSlowdownSpeed() : 90.0f;
    const float delta = _gameConfig ? _gameConfig->WheelSlowdownSpeedDelta() : 20.0f;
    const float slowdown = base - delta + 2.0f * delta * Draw();
    // Takes the sign of the speed so that subtracting it leads towards zero. At the fallback
    // middle values, 270 slowed by 90 per second comes to rest in about 3 s.
    _slowdown = _rotateSpeed < 0.0f ? -slowdown : slowdown;
}

void WheelView::OnUpdate(const Quenby::Core::GameTime& time) {
    if (_state != State::ROTATED) return;
    const float dt = static_cast<float>(time.UnscaledDeltaTime);
    Engine::Transform& t = GetGameObject().GetTransform();
    t.SetLocalRotation(t.LocalRotation() + _rotateSpeed * dt);
    _rotateSpeed -= _slowdown * dt;
    // The sign of the slowdown is part of the test, so a wheel turning without one never counts as
    // stopped. One step may carry the speed past zero, hence the comparison by side rather than
    // with zero itself.
    if ((_rotateSpeed <= 0.0f && _slowdown > 0.0f) || (_rotateSpeed >= 0.0f && _slowdown < 0.0f)) {
        // Freed before the prize is announced, so a listener of OnFinished can start another spin
        // at once.
        _state = State::FREE;
        OnStopped();
    }
}

void WheelView::OnStopped() {
    // The pointer sits on the wheel's left: the sector whose up points furthest left wins, ties to the earlier.
    float best = -1.0f;
    WheelItem* winner = nullptr;
    for (auto& sector : _itemsOnWheel) {
        WheelItem* item = sector.Get();
        if (item == nullptr) continue;
        const float radians = item->GetGameObject().GetTransform().Rotation() * kPi / 180.0f;
        // left (-1, 0) . up (-sin, cos)
        const float dot = std::sin(radians);
        if (dot > best) {
            best = dot;
            winner = item;
        }
    }
    // A winning sector without an item raises nothing, so no prize is reported for that spin.
    if (winner != nullptr && winner->Item() != nullptr) OnFinished.Dispatch(winner->Item());
}

void WheelView::OnItemUnlocked(const std::string& unlockId) {
    // Only the pool shrinks; sectors already showing the item keep it until the next reshuffle or
    // Populate.
    std::erase_if(_allPossibleItems, [&](const auto& item) { return item != nullptr && item->UnlockId() == unlockId; });
}

void WheelView::ReshuffleItems() {
    // Sectors keep their objects and angles and only draw new items. An emptied pool gives them
    // null.
    for (auto& sector : _itemsOnWheel)
        if (WheelItem* item = sector.Get()) item->Init(DrawItem());
}

void WheelView::OnPointerDown(const Engine::PointerEventData& data) {
    if (_state != State::FREE) return;
    _state = State::SELECTED;
    _mouseDownPos = data.position;
    const float height = static_cast<float>(GetWorld().GetScreen().Height());
    // Without a height the tap zones cannot be computed; the press stays SELECTED and can still
    // become a swipe on release.
    if (height <= 0.0f) return;
    const float y = data.position.y / height;
    // On a height of 1000, a press at 200 asks for a negative spin and one at 800 for a positive
    // one; between 250 and 750 the release decides.
    if (y < UP_TAP_SPIN_THRESHOLD)
        OnTrySpin.Dispatch(-1.0f);
    else if (y > DOWN_TAP_SPIN_THRESHOLD)
        OnTrySpin.Dispatch(1.0f);
}

void WheelView::OnPointerUp(const Engine::PointerEventData& data) {
    // If the press itself started a spin, the state is already ROTATED and the release is ignored,
    // so one gesture does not ask twice.
    if (_state != State::SELECTED) return;
    _mouseUpPos = data.position;
    _deltaPos = _mouseUpPos - _mouseDownPos;
    _state = State::FREE;
    if (std::abs(_deltaPos.y) >= MIN_DELTA_Y) OnTrySpin.Dispatch(_deltaPos.y);
}

}  // namespace QuenbyKids::Molari::UI
