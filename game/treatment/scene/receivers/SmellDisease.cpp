/*
 * The place's tool signals drive a loop: an entering tool that can cure starts RunAway, which
 * waits and starts Move, and Move on landing calls the enter handler again if the tool has not
 * left. isRunning_ is up from the start of the wait to the landing and keeps a second chain from
 * starting. Awake links the cloud and Init the place; OnDestroy undoes both. A cure takes another
 * path: OnEndCure passes it to the cloud, whose end signal comes back to EndCureAnimation and
 * finishes the look.
 */
#include "game/treatment/scene/receivers/SmellDisease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/scene/receivers/ProgresssImage.h"
#include "game/treatment/tools/ToolView.h"

namespace QuenbyKids::Molari::UI::Views {
namespace {
// Anchored units within which the cloud counts as landed; rounding in the interpolation may keep
// it from matching the destination exactly.
constexpr float kArrived = 0.01f;
}

void SmellDisease::Describe(Engine::FieldVisitor& v) {
    v.Field("_smell", smell_)
        .Field("_minAwaitTime", minAwaitTime_)
        .Field("_maxAwaitTime", maxAwaitTime_)
        .Field("_minDistanceToRun", minDistanceToRun_)
        .Field("_maxDistanceToRun", maxDistanceToRun_)
        .Field("_minSpeed", minSpeed_)
        .Field("_maxSpeed", maxSpeed_);
}

IInteractionRecieverPlace* SmellDisease::Place() const { return Container() != nullptr ? Container()->ParentPlace() : nullptr; }

float SmellDisease::Range(float min, float max) {
    // Made at the first draw, so a source set before then is used instead.
    if (!random_) random_ = std::make_shared<Core::Services::SeededRandomSource>();
    return min + (max - min) * random_->Value();
}

void SmellDisease::Init(IInteractionReciever* container, GameUIContext* context) {
    AnimatedDisease::Init(container, context);
    if (container == nullptr) return;
    const Engine::Vec3 at = container->RectTransform().Position();
    startPosition_ = {at.x, at.y};
    if (IInteractionRecieverPlace* place = Place()) {
        // Tools find the place through the look's own colliders.
        if (Engine::Collider2D* collider = place->Collider()) collider->SetEnabled(false);
        radius_ = place->Radius();
        place->OnToolEnter().AddListener(this, &SmellDisease::OnPlaceToolEnter);
        place->OnToolExit().AddListener(this, &SmellDisease::OnPlaceToolExit);
    }
    // Taken at rest: Move halves and restores from this value, not from the live scale, so
    // repeated jumps do not shrink the cloud further.
    if (AnimatedDisease* cloud = smell_.Get()) initialScale_ = cloud->RectTransform().LocalScale();
}

// Heard from creation, so the cloud's cure always finishes the look.
void SmellDisease::Awake() {
    AnimatedDisease::Awake();
    if (AnimatedDisease* cloud = smell_.Get()) cloud->OnEndCureAnimation.AddListener(this, &SmellDisease::EndCureAnimation);
}

bool SmellDisease::CurrentToolCanCure() const {
    GameUIContext* context = Context();
    IToolView* current = context != nullptr ? context->CurrentToolView() : nullptr;
    // The cast of a null pointer is null, so no context, no current tool and a tool that is not a
    // ToolView all answer false.
    auto* tool = dynamic_cast<ToolView*>(current);
    return tool != nullptr && Container() != nullptr && tool->CanInteract(*Container());
}

void SmellDisease::OnPlaceToolEnter(IInteractionReciever*) {
    AnimatedDisease* cloud = smell_.Get();
    if (cloud != nullptr) ProgresssImage::SetParent(&cloud->GetGameObject());
    // Set before the early return, so a tool that comes over during a jump is still noticed when
    // Move lands.
    isToolOverDisease_ = true;
    if (isRunning_ || cloud == nullptr || !CurrentToolCanCure()) return;
    if (runAwayCoroutine_ != Engine::RoutineHandle{}) StopRoutine(runAwayCoroutine_);
    if (IInteractionRecieverPlace* place = Place())
        if (HighlightView* highlight = place->Highlight()) highlight->GetGameObject().SetParent(&cloud->GetGameObject(), true);
    runAwayCoroutine_ = StartRoutine(RunAway());
}

void SmellDisease::OnPlaceToolExit(IInteractionReciever*) { isToolOverDisease_ = false; }

// Leaving the place during the wait does not cancel the jump; the exit only lowers
// isToolOverDisease_, which Move reads at the end.
Engine::Routine SmellDisease::RunAway() {
    isRunning_ = true;
    co_await Engine::WaitSeconds{Range(minAwaitTime_, maxAwaitTime_)};
    if (movingCoroutine_ != Engine::RoutineHandle{}) StopRoutine(movingCoroutine_);
    movingCoroutine_ = StartRoutine(Move());
}

Engine::Routine SmellDisease::Move() {
    AnimatedDisease* cloud = smell_.Get();
    if (cloud == nullptr) {
        isRunning_ = false;
        co_return;
    }
    Engine::Transform& rect = cloud->RectTransform();
    const float distance = Range(minDistanceToRun_, maxDistanceToRun_);
    const float speed = Range(minSpeed_, maxSpeed_);
    float t = 0.0f;

    // The start is a world position and P an anchored one, so most jumps turn back; kept as the room plays it.
    const Engine::Vec2 p = rect.AnchoredPosition();
    // The unit direction from the start to the cloud. With start (0, 0), cloud (3, 0), distance 2
    // and radius 4, going on would end at (5, 0), outside, so the angle is drawn from 135 to 225
    // degrees; 180 gives r = (-2, 0). With the cloud exactly at the start, u is zero and so is r,
    // whatever the angle.
    Engine::Vec2 u{p.x - startPosition_.x, p.y - startPosition_.y};
    const float length = std::hypot(u.x, u.y);
    u = length > 0.0f ? Engine::Vec2{u.x / length, u.y / length} : Engine::Vec2{0.0f, 0.0f};
    const Engine::Vec2 end{p.x + u.x * distance, p.y + u.y * distance};
    const bool outside = std::hypot(end.x - startPosition_.x, end.y - startPosition_.y) > radius_;
    const float angle = (outside ? Range(135.0f, 225.0f) : Range(0.0f, 360.0f)) * std::numbers::pi_v<float> / 180.0f;
    const Engine::Vec2 r{(u.x * std::cos(angle) - u.y * std::sin(angle)) * distance, (u.x * std::sin(angle) + u.y * std::cos(angle)) * distance};

    // The turned vector through the main camera, scaled to the look's own size.
    Engine::Vec2 q{r.x, r.y};
    if (Engine::Camera* camera = Engine::Camera::Main(GetWorld())) {
        const Engine::Vec3 viewport = camera->WorldToViewportPoint({r.x, r.y, 0.0f});
        q = {viewport.x, viewport.y};
    } else {
        Engine::Log::Warning("SmellDisease: no main camera; the cloud jumps by the turned vector itself");
    }
    const Engine::Vec2 size = RectTransform().Size();
    // An anchored position in its own right, not an offset from p: q = (0.5, 0.25) on a 400 by 200
    // look gives (200, 50).
    const Engine::Vec2 destination{q.x * size.x, q.y * size.y};

    rect.SetLocalScale({initialScale_.x * 0.5f, initialScale_.y * 0.5f, initialScale_.z * 0.5f});
    if (IInteractionRecieverPlace* place = Place())
        if (HighlightView* highlight = place->Highlight()) highlight->Toggle(false);

    while (true) {
        const Engine::Vec2 at = rect.AnchoredPosition();
        if (std::hypot(at.x - destination.x, at.y - destination.y) <= kArrived) break;
        // Capped at 1 so a long frame cannot overshoot. t grows by speed / distance per second, so
        // distance 3 at speed 1.5 takes 2 seconds, however far the destination really is from p.
        const float k = std::min(t, 1.0f);
        rect.SetAnchoredPosition({p.x + (destination.x - p.x) * k, p.y + (destination.y - p.y) * k});
        t += GetWorld().GetTime().deltaTime * speed / distance;
        co_await Engine::NextFrame{};
    }

    rect.SetLocalScale(initialScale_);
    // Asked afresh on landing, since the tool in hand may have changed during the jump.
    if (CurrentToolCanCure())
        if (IInteractionRecieverPlace* place = Place())
            if (HighlightView* highlight = place->Highlight()) highlight->Toggle(true);
    // Must come before the call below, which would otherwise return early and leave the cloud
    // sitting under the tool.
    isRunning_ = false;
    if (isToolOverDisease_) OnPlaceToolEnter(Container());
}

// Only the cloud is told; the base version is not called, and the look ends later, through
// EndCureAnimation.
void SmellDisease::OnEndCure() {
    if (AnimatedDisease* cloud = smell_.Get()) cloud->OnEndCure();
}

void SmellDisease::EndCureAnimation() {
    if (AnimatedDisease* cloud = smell_.Get()) cloud->GetGameObject().SetActive(false);
    AnimatedDisease::EndCureAnimation();
}

void SmellDisease::OnDestroy() {
    // The cloud and the place are objects apart from this look, so each must drop its listener
    // before the look goes.
    if (AnimatedDisease* cloud = smell_.Get()) cloud->OnEndCureAnimation.RemoveListener(this, &SmellDisease::EndCureAnimation);
    if (IInteractionRecieverPlace* place = Place()) {
        place->OnToolEnter().RemoveListener(this, &SmellDisease::OnPlaceToolEnter);
        place->OnToolExit().RemoveListener(this, &SmellDisease::OnPlaceToolExit);
    }
    AnimatedDisease::OnDestroy();
}

}  // namespace QuenbyKids::Molari::UI::Views
