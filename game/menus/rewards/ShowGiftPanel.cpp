/*
 * Runs the reveal of a won item as a routine. Init places both boxes at the start point and starts
 * Reveal, which moves and scales the chosen box, fills it, waits and opens it. The box's opened
 * signal then leads back here, where it is forwarded as OnGiftOpened and, if so configured, starts
 * the delayed close. Toggle is the one place that shows or hides the panel and raises OnClose.
 */
#include "game/menus/rewards/ShowGiftPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/menus/rewards/GiftView.h"
#include "game/state/IItemModel.h"

namespace QuenbyKids::Molari::UI::Views {

namespace {

Engine::Vec2 WorldXY(const Engine::GameObject& object) {
    const Engine::Vec3 p = object.GetTransform().Position();
    return {p.x, p.y};
}

Engine::Vec2 Lerp(Engine::Vec2 a, Engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

void ShowGiftPanel::Describe(Engine::FieldVisitor& v) {
    v.Field("_leftGift", leftGift_)
        .Field("_rightGift", rightGift_)
        .Field("_playButton", playButton_)
        .Field("_endPosition", endPosition_)
        .Field("_isCloseAfterShow", isCloseAfterShow_);
}

void ShowGiftPanel::Toggle(bool show) {
    GetGameObject().SetActive(show);
    if (auto* play = playButton_.Get()) play->SetActive(!show);
    if (!show) OnClose.Dispatch();
}

void ShowGiftPanel::Init(std::shared_ptr<const Core::Models::IItemModel> item, Engine::GameObject* startPos,
                         bool isLeftGift) {
    const Engine::Vec2 end = endPosition_.Get() != nullptr ? WorldXY(*endPosition_.Get()) : WorldXY(GetGameObject());
    const Engine::Vec2 start = startPos != nullptr ? WorldXY(*startPos) : end;
    // Both boxes are reset, not just the chosen one, so nothing is left from a reveal on the other
    // side. Only x and y move; each box keeps its own depth.
    for (GiftView* box : {leftGift_.Get(), rightGift_.Get()}) {
        if (box == nullptr) continue;
        box->GetGameObject().SetActive(false);
        box->ClearOpenedListeners();
        const Engine::Vec3 p = box->GetGameObject().GetTransform().Position();
        box->GetGameObject().GetTransform().SetPosition({start.x, start.y, p.z});
    }
    GiftView* gift = isLeftGift ? leftGift_.Get() : rightGift_.Get();
    if (gift == nullptr || item == nullptr) return;
    // An earlier reveal is stopped so that two routines never move the boxes at once.
    StopRoutine(reveal_);
    reveal_ = StartRoutine(Reveal(*gift, std::move(item), end));
}

// The item is held by value, so it stays alive across the waits; the box is only a reference and
// must outlive the routine. The flight starts from the position that Init has just set.
Engine::Routine ShowGiftPanel::Reveal(GiftView& gift, std::shared_ptr<const Core::Models::IItemModel> item,
                                      Engine::Vec2 end) {
    Engine::Transform& transform = gift.GetGameObject().GetTransform();
    const Engine::Vec3 from3 = transform.Position();
    const Engine::Vec2 from{from3.x, from3.y};
    transform.SetLocalScale({START_SCALE, START_SCALE, 1.0f});
    float t = 0.0f;
    gift.GetGameObject().SetActive(true);
    auto distance = [&] {
        const Engine::Vec3 p = transform.Position();
        const float dx = p.x - end.x, dy = p.y - end.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    // Progress t reaches 1 after MOVING_TIME. With frames of 0.125 s it grows by 0.25, so the
    // scale runs 0.1, 0.515, 0.93, 1.345, 1.76. The clamp keeps a long frame from overshooting and
    // puts the box on the end point, which ends the loop.
    while (distance() > ARRIVED) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        const Engine::Vec2 p = Lerp(from, end, k);
        transform.SetPosition({p.x, p.y, from3.z});
        const float scale = START_SCALE + (END_SCALE - START_SCALE) * k;
        transform.SetLocalScale({scale, scale, 1.0f});
        t += GetWorld().GetTime().deltaTime / MOVING_TIME;
        co_await Engine::NextFrame{};
    }
    gift.Init(*item);
    // The listeners are added before Open, whose animation raises the signal, and after Init has
    // cleared the old ones. As closing waits CLOSE_DELAY, OnGiftOpened goes out while the panel is
    // still shown.
    if (isCloseAfterShow_) gift.OnOpenedSignal.AddListener(this, &ShowGiftPanel::CloseAfterShowGift);
    gift.OnOpenedSignal.AddListener(this, &ShowGiftPanel::ForwardOpened);
    co_await Engine::WaitSeconds{AWAIT_TIME};
    gift.Open();
}

void ShowGiftPanel::CloseAfterShowGift() {
    // The opened event can arrive when the panel is already hidden; no second close is started
    // then.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(CloseLater());
}

Engine::Routine ShowGiftPanel::CloseLater() {
    co_await Engine::WaitSeconds{CLOSE_DELAY};
    Toggle(false);
}

}  // namespace QuenbyKids::Molari::UI::Views
