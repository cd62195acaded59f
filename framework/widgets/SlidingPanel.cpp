/*
 * Slides a language list in and out and turns a second object along with it. Awake fills in
 * missing references, and Init collects the toggles and sets the starting state. ShowMenu flips
 * `sliderShown`, scrolls to the current language when opening and starts one routine for the turn
 * and one for the slide. The index passed to ScrollTo is a position in `children`, so that list
 * has to reflect the toggles as Init found them.
 */
#include "framework/widgets/SlidingPanel.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/DoSmoothInstruction.h"
#include "framework/services/NextFrameCall.h"
#include "framework/widgets/LangToggle.h"

namespace Brenk::Localization {

void SlidingPanel::Describe(Engine::FieldVisitor& v) {
    v.Field("default_hidden", default_hidden)
        .Field("Slider", Slider)
        .Field("Rotator", Rotator)
        .Field("scroller", scroller)
        .Field("slide_direction", slide_direction)
        .Field("sliderDeuration", sliderDeuration);
}

void SlidingPanel::Awake() {
    // With no slider assigned, the panel moves its own object.
    if (!Slider) Slider = GetGameObject().SelfRef();
    if (!scroller) {
        Engine::ScrollRect* found = GetGameObject().GetComponent<Engine::ScrollRect>();
        if (found == nullptr) found = GetGameObject().GetComponentInChildren<Engine::ScrollRect>(true);
        if (found != nullptr) scroller = found->SelfRef<Engine::ScrollRect>();
    }
}

void SlidingPanel::Start() { Init(); }

void SlidingPanel::Init() {
    // Emptied first, so a repeated Init does not list toggles twice.
    children.clear();
    Engine::ScrollRect* list = scroller.Get();
    Engine::GameObject* content = list != nullptr ? list->Content() : nullptr;
    if (content != nullptr) {
        std::vector<LangToggle*> found;
        content->GetComponentsInChildren<LangToggle>(found, false);
        for (LangToggle* toggle : found) children.push_back(toggle->SelfRef<LangToggle>());
    } else {
        Engine::Log::Warning("Scroller is null, not language panel");
    }
    if (Engine::GameObject* rotator = Rotator.Get()) rotator->GetTransform().SetLocalRotation(0.0f);
    isMoving = false;
    sliderShown = !default_hidden;
    // A panel that starts shown keeps the position it already has.
    if (default_hidden) {
        if (Engine::GameObject* slider = Slider.Get()) slider->GetTransform().SetLocalPosition(HiddenPosition());
    }
}

Engine::Vec3 SlidingPanel::ShownPosition() const {
    // A 300 by 200 panel with direction (0, -1) gives (0, -200, 0).
    const Engine::Vec2 size = GetTransform().Size();
    return {size.x * slide_direction.x, size.y * slide_direction.y, 0.0f};
}

void SlidingPanel::ShowMenu() {
    // Both running animations end here, so a call in mid-slide does not leave two routines moving
    // the same object. The new ones start from the angle and position reached so far.
    StopRoutine(rotate_);
    StopRoutine(move_);
    sliderShown = !sliderShown;
    if (sliderShown && !children.empty()) {
        const Language current = LocalizationManager::GetLanguage();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const LangToggle* toggle = children[i].Get();
            // A toggle that no longer exists is passed over but keeps its place in the count.
            if (toggle == nullptr || toggle->lang != current) continue;
            ScrollTo(static_cast<int>(i));
            break;
        }
    }
    isMoving = true;
    // Both animations share this callback, so the first to finish clears the flag.
    auto stopped = Action::From([this] { isMoving = false; });
    if (Engine::GameObject* rotator = Rotator.Get()) {
        Engine::Ref<Engine::GameObject> target = rotator->SelfRef();
        // The full duration applies from any starting angle: reopened at 90, it takes
        // `sliderDeuration` to reach 180.
        DoSmoothInstruction turn(rotator->GetTransform().LocalRotation(), sliderShown ? 180.0f : 0.0f, sliderDeuration,
                                 Delegate<float>::From([target](float angle) {
                                     if (Engine::GameObject* o = target.Get()) o->GetTransform().SetLocalRotation(angle);
                                 }));
        rotate_ = StartRoutine(turn.OnComplete(stopped).Run());
    }
    if (Engine::GameObject* slider = Slider.Get()) {
        Engine::Ref<Engine::GameObject> target = slider->SelfRef();
        DoSmoothInstruction slide(slider->GetTransform().LocalPosition(), sliderShown ? ShownPosition() : HiddenPosition(),
                                  sliderDeuration, Delegate<Engine::Vec3>::From([target](Engine::Vec3 p) {
                                      if (Engine::GameObject* o = target.Get()) o->GetTransform().SetLocalPosition(p);
                                  }));
        move_ = StartRoutine(slide.OnComplete(stopped).Run());
    }
}

// On the next frame, once the list has laid out its toggles.
void SlidingPanel::ScrollTo(int index) {
    const auto count = static_cast<int>(children.size());
    // With five toggles, index 1 gives 0.25. Fewer than two would divide by zero, so they get a
    // fixed 1.
    const float pos = count < 2 ? 1.0f : static_cast<float>(index) / static_cast<float>(count - 1);
    // The deferred call captures this copy and the number, not the panel, which may be gone by the
    // next frame.
    Engine::Ref<Engine::ScrollRect> list = scroller;
    NextFrameCall::Add(Action::From([list, pos] {
        Engine::ScrollRect* view = list.Get();
        if (view == nullptr) return;
        // The vertical position counts from the bottom, so it is reversed: index 0 gives 1 and
        // index 1 of five gives 0.75.
        if (view->Vertical())
            view->SetVerticalNormalizedPosition(1.0f - pos);
        else
            view->SetHorizontalNormalizedPosition(pos);
    }));
}

}  // namespace Brenk::Localization
