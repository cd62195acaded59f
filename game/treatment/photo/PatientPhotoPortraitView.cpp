/*
 * Puts a copy of the chosen toy on the portrait and runs the timed lead-up to the photo. SetToy
 * places the copy and then subscribes to the curtain; the open state ends that subscription and
 * starts Stage, which plays the particles, fades the canvas in and calls the starter. All
 * portraits share that one starter function, so it has to be set by the time Stage gets there.
 */
#include "game/treatment/photo/PatientPhotoPortraitView.h"

#include <exception>
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/services/StaticState.h"
#include "game/treatment/toys/ToyAppearance.h"
#include "game/treatment/toys/ToysData.h"

namespace QuenbyKids::Molari::UI::Views {

namespace {
// The one toy step view's capture; set and cleared by that view.
std::function<void()>& PhotoStarter() {
    static std::function<void()> starter;
    return starter;
}
}  // namespace

void PatientPhotoPortraitView::SetPhotoStarter(std::function<void()> starter) { PhotoStarter() = std::move(starter); }

void PatientPhotoPortraitView::Describe(Engine::FieldVisitor& v) {
    v.Field("_toyAnchor", _toyAnchor)
        .Field("_toyCanvas", _toyCanvas)
        .Field("_toyParticle", _toyParticle)
        .Field("_verticalOffset", _verticalOffset);
}

IToyAppearance* PatientPhotoPortraitView::Toy() const {
    // The reference is to the toy's game object, so the component is looked up on each call. Null
    // until a toy has been placed.
    Engine::GameObject* toy = _toyAppearance.Get();
    return toy != nullptr ? toy->GetComponent<IToyAppearance>() : nullptr;
}

void PatientPhotoPortraitView::SetToy(const ToyAppearance& toyAppearance) {
    // The position is set, not added to, so repeated calls do not move the portrait further: an
    // offset of 40 gives y = -40 each time.
    GetGameObject().GetTransform().SetAnchoredPosition({0.0f, -static_cast<float>(_verticalOffset)});
    ToyAppearance* copy = ToyAppearance::CopyOf(toyAppearance.Template(), _toyAnchor.Get());
    // Leaving here touches neither the toy reference nor the wait, so what an earlier toy armed
    // stays armed.
    if (copy == nullptr) {
        Engine::Log::Error("PatientPhotoPortraitView: the toy could not be copied onto the portrait");
        return;
    }
    _toyAppearance = copy->GetGameObject().SelfRef();
    Engine::Transform& placed = copy->GetGameObject().GetTransform();
    try {
        // The placement table is chosen by the portrait object's own name, the entry in it by the
        // toy's name.
        const std::string path = ToysData::ResourcePathFor(GetGameObject().Name());
        Engine::Content* content = Brenk::StaticState::GetContent();
        std::shared_ptr<const ToysData> table = content != nullptr ? content->Load<ToysData>(path) : nullptr;
        // The look handed over is searched by its own name, copy suffix included.
        const ToysData::Toy* entry = table != nullptr ? table->GetToy(toyAppearance.GetGameObject().Name()) : nullptr;
        // Thrown so that a missing table, a missing entry and an exception while loading all end
        // in the same centred fallback.
        if (entry == nullptr) throw std::runtime_error("no placement for " + toyAppearance.GetGameObject().Name() + " in " + path);
        placed.SetAnchoredPosition(entry->RectPosition);
        // Only a UniqueToy entry brings its own size and sprite; other entries set just the
        // position.
        if (const auto* unique = dynamic_cast<const ToysData::UniqueToy*>(entry)) {
            placed.SetSizeDelta(unique->Size);
            if (auto* image = copy->ToyImage()) image->SetSprite(unique->Sprite.asset);
        }
    } catch (const std::exception& e) {
        // Not an error: the toy sits at the centre and the photo goes on.
        Engine::Log::Info(std::string("PatientPhotoPortraitView: ") + e.what() + "; the toy sits at the centre");
        placed.SetAnchoredPosition({0.0f, 0.0f});
    }
    placed.SetLocalRotation(0.0f);
    copy->SetState(ToyStates::NO_GLOW);

    // Once per toy: a second toy re-arms the one wait.
    StopWaiting();
    if (auto* curtain = CurtainPanelView::Instance(GetWorld())) {
        _curtain = curtain->SelfRef<CurtainPanelView>();
        curtain->OnCurtainPanelStateChange().AddListener(this, &PatientPhotoPortraitView::OnCurtainStateChanged);
        _waiting = true;
    } else {
        Engine::Log::Error("PatientPhotoPortraitView: no transition curtain to wait for; the photo is not staged");
    }
}

void PatientPhotoPortraitView::StopWaiting() {
    // The stored curtain is used, not a new lookup, so the listener comes off the same object it
    // was added to. When nothing is waiting this changes nothing.
    if (auto* curtain = _curtain.Get()) curtain->OnCurtainPanelStateChange().RemoveListener(this, &PatientPhotoPortraitView::OnCurtainStateChanged);
    _curtain = nullptr;
    _waiting = false;
}

void PatientPhotoPortraitView::OnViewDestroy() { StopWaiting(); }

void PatientPhotoPortraitView::OnCurtainStateChanged(CurtainPanelView::CurtainState state) {
    if (state != CurtainPanelView::CurtainState::open) return;
    // Dropped before the hidden check, so a later rise cannot stage this toy again; only another
    // SetToy arms a new wait.
    StopWaiting();
    if (!GetGameObject().ActiveInHierarchy()) {
        Engine::Log::Error("PatientPhotoPortraitView: the portrait is hidden when the curtain rises; the photo is not staged");
        return;
    }
    StartRoutine(Stage());
}

Engine::Routine PatientPhotoPortraitView::Stage() {
    if (auto* particle = _toyParticle.Get()) {
        particle->GetGameObject().SetActive(true);
        particle->Play();
    }
    co_await Engine::WaitRealSeconds{kParticleLead};
    Engine::CanvasGroup* canvas = _toyCanvas.Get();
    // The fade starts from the current alpha: from 0, after 0.1 s of 0.25 s, it reaches 0.4; from
    // 0.5 it would be at 0.7. The min stops a long last frame from going past 1. Without a canvas
    // the loop still takes its time, so the shot's timing is unchanged.
    const float from = canvas != nullptr ? canvas->Alpha() : 1.0f;
    for (float elapsed = 0.0f; elapsed < kFadeTime;) {
        co_await Engine::NextFrame{};
        // Unscaled time matches the real-second waits around the loop, so a time scale of 0 does
        // not stall the staging.
        elapsed += GetWorld().GetTime().unscaledDeltaTime;
        if (canvas != nullptr) canvas->SetAlpha(from + (1.0f - from) * std::min(elapsed / kFadeTime, 1.0f));
    }
    co_await Engine::WaitRealSeconds{kShotDelay};
    if (PhotoStarter())
        PhotoStarter()();
    else
        Engine::Log::Error("PatientPhotoPortraitView: no toy step to take the photo");
}

}  // namespace QuenbyKids::Molari::UI::Views
