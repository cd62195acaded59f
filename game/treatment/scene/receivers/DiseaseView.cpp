/*
 * Runs a disease through its chain of stage configs. Init takes a stage and picks its look: the
 * replace image, an animated copy, or a flat sprite with the next stage's sprite waiting
 * invisibly. Tools then work through BeginInteraction, SetProgress and DecreaseInteractionTime,
 * which cross-fade the images and keep the time left, until EndInteraction moves config_ to the
 * next stage or finishes the disease. Most branches hang on config_ and on whether animator_ holds
 * a look.
 */
#include "game/treatment/scene/receivers/DiseaseView.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "framework/services/StaticState.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/AnimatedDisease.h"
#include "game/treatment/scene/receivers/ProgresssImage.h"

namespace QuenbyKids::Molari::UI::Views {

namespace {

void Show(Engine::Image* image, bool show) {
    if (image != nullptr) image->GetGameObject().SetActive(show);
}

void SetAlpha(Engine::Image* image, float alpha) {
    if (image == nullptr) return;
    Engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

// `target` takes the colour of `source` with the given alpha.
void SetColourOf(Engine::Image* target, const Engine::Image* source, float alpha) {
    // With no source the target keeps its own colour and only the alpha changes, the same result
    // as passing one image as both.
    if (target == nullptr) return;
    Engine::Color c = source != nullptr ? source->GetColor() : target->GetColor();
    c.a = alpha;
    target->SetColor(c);
}

void SetSprite(Engine::Image* image, const Core::Config::IDiseaseConfigModel& stage) {
    if (image != nullptr) image->SetSprite(stage.Sprite().asset);
}

void SetPlaceCollider(IInteractionRecieverPlace* place, bool enabled) {
    if (place == nullptr) return;
    if (Engine::Collider2D* collider = place->Collider()) collider->SetEnabled(enabled);
}

}  // namespace

void DiseaseView::Describe(Engine::FieldVisitor& v) {
    v.Field("_image", image_)
        .Field("_nextDiseaseImage", nextDiseaseImage_)
        .Field("_replaceImage", replaceImage_)
        .Field("_snapPoint", snapPoint_)
        .Field("_animationContainer", animationContainer_);
}

void DiseaseView::OnViewCreated() {
    if (auto* image = image_.Get()) image->SetPreserveAspect(true);
    // A view without a stage reads as having nothing left to cure; a stage that is already set
    // keeps its own flag.
    if (!config_) isInteractible_ = true;
}

Engine::Transform& DiseaseView::RectTransform() { return GetTransform(); }

InteractionTypes DiseaseView::GetInteractionType(const Core::Config::IDiseaseConfigModel& config) {
    const auto interaction = config.InteractionConfig();
    return interaction ? interaction->InteractionType() : InteractionTypes::NONE;
}

float DiseaseView::InteractionTime() const {
    if (!config_) return 0.0f;
    const auto interaction = config_->InteractionConfig();
    return interaction ? interaction->Time() : 0.0f;
}

// Only an animated look can refuse the highlight; the flat images accept it.
bool DiseaseView::CanBeHighlighted() const {
    const AnimatedDisease* look = animator_.Get();
    return look == nullptr || look->CanBeHighlighted();
}

// Needs a non-null config_ and has to run after config_ has moved to the new stage, since both
// values are read from it.
void DiseaseView::TakeStageTimes() {
    interactionType_ = GetInteractionType(*config_);
    timeLeft_ = InteractionTime();
}

void DiseaseView::ShowReplaceImage() {
    if (auto* replace = replaceImage_.Get()) {
        SetSprite(replace, *config_);
        Show(replace, true);
    }
    Show(image_.Get(), false);
    Show(nextDiseaseImage_.Get(), false);
}

void DiseaseView::PrepareNextImage(const Core::Config::IDiseaseConfigModel& config) {
    Engine::Image* next = nextDiseaseImage_.Get();
    if (next == nullptr) return;
    if (const auto following = config.NextDisease()) {
        SetSprite(next, *following);
        // Invisible but switched on: SetProgress raises only the alpha, so the object must already
        // be active for the cross-fade to show.
        SetAlpha(next, 0.0f);
        Show(next, true);
    } else {
        Show(next, false);
    }
}

void DiseaseView::Init(const Core::DiseaseConfigPtr& config, IInteractionRecieverPlace* parent, GameUIContext* context) {
    if (config) Engine::Log::Info("Init disease with config " + config->Name());
    parentPlace_ = parent;
    config_ = config;
    GetTransform().SetAnchoredPosition({0.0f, 0.0f});
    if (!config_) {
        GetGameObject().SetActive(false);
        return;
    }
    isResetable_ = config_->IsResetable();
    isToolSnapToReciever_ = config_->IsToolSnapToReciever();
    GetGameObject().SetActive(true);

    if (config_->IsForReplaced()) {
        ShowReplaceImage();
    } else {
        Show(replaceImage_.Get(), false);
        bool animated = false;
        if (const auto& look = config_->Animation(); look && animationContainer_.Get() != nullptr) {
            animated = MakeAnimatedLook(*look.asset, context);
        }
        // A stage whose look cannot be made falls back to its flat sprite, so it can still be seen
        // and cured.
        if (!animated) {
            SetSprite(image_.Get(), *config_);
            Show(image_.Get(), true);
        }
        PrepareNextImage(*config_);
    }
    TakeStageTimes();
    isInteractible_ = false;
}

bool DiseaseView::MakeAnimatedLook(const Engine::ObjectTemplate& look, GameUIContext* context) {
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (content == nullptr) {
        Engine::Log::Error("DiseaseView: no content to make the animated look of " + config_->Name());
        return false;
    }
    // The old look is unhooked before it goes, so a late end of its cure cannot count for the new
    // stage. The reference is emptied at once, so a failure further down leaves the view as not
    // animated.
    if (AnimatedDisease* previous = animator_.Get()) {
        previous->OnEndCureAnimation.RemoveListener(this, &DiseaseView::OnEndCureAnimation);
        GetWorld().Destroy(previous->GetGameObject());
        animator_ = {};
    }
    Engine::GameObject* copy = content->Instantiate(look);
    if (copy == nullptr) return false;
    auto* animated = copy->GetComponent<AnimatedDisease>();
    if (animated == nullptr) {
        Engine::Log::Error("DiseaseView: the animated look of " + config_->Name() + " has no AnimatedDisease");
        GetWorld().Destroy(*copy);
        return false;
    }
    // The flat images are hidden only now that the copy has proved to hold an AnimatedDisease;
    // every failure above returns false with them untouched.
    Show(image_.Get(), false);
    Show(replaceImage_.Get(), false);
    Show(nextDiseaseImage_.Get(), false);
    copy->SetParent(animationContainer_.Get(), true);
    copy->GetTransform().SetAnchoredPosition({0.0f, 0.0f});
    copy->GetTransform().SetLocalRotation(0.0f);
    // The reference and the listener are in place before the look's Init, so the view already
    // counts as animated and hears the look's end while Init runs.
    animator_ = animated->SelfRef<AnimatedDisease>();
    animated->OnEndCureAnimation.AddListener(this, &DiseaseView::OnEndCureAnimation);
    animated->Init(this, context);
    return true;
}

void DiseaseView::BeginInteraction() {
    // Only an image that is switched on takes the progress image; image_ is off during a replace
    // stage and under an animated look.
    if (Engine::Image* image = image_.Get(); image != nullptr && image->GetGameObject().ActiveSelf()) {
        ProgresssImage::SetParent(&image->GetGameObject());
    }
    if (AnimatedDisease* look = animator_.Get()) {
        look->OnToolEnter();
        // While the look runs, tools hit the look, not the place.
        SetPlaceCollider(parentPlace_, false);
    }
}

void DiseaseView::SetProgress(float timeProgress) {
    if (!config_) return;
    if (config_->IsDisappearsDuringHeal()) {
        if (Engine::Image* image = image_.Get()) {
            // The fade multiplies the alpha that is left, by a factor that grows with the time
            // spent. At 0.02 s a frame and 1.5 s spent the factor is 0.03, so alpha 1 becomes 0.97
            // and the next stage's image gets 0.03. The clamp keeps a long frame from making the
            // alpha negative.
            const float factor = std::clamp(GetWorld().GetTime().deltaTime * timeProgress, 0.0f, 1.0f);
            const float alpha = image->GetColor().a * (1.0f - factor);
            SetAlpha(image, alpha);
            if (config_->NextDisease()) SetColourOf(nextDiseaseImage_.Get(), image, 1.0f - alpha);
        }
    }
    // Set from the full time rather than lowered, so it replaces whatever DecreaseInteractionTime
    // left: 1.5 s spent of 2 leaves 0.5.
    timeLeft_ = InteractionTime() - timeProgress;
}

void DiseaseView::DecreaseInteractionTime(float time) { timeLeft_ = std::max(0.0f, timeLeft_ - time); }

void DiseaseView::EndInteraction() {
    if (!config_) {
        Engine::Log::Warning("DiseaseView: an interaction ended on " + GetGameObject().Name() + ", which holds no stage");
        return;
    }
    // The place decides its state while this view still holds the finished stage.
    if (parentPlace_ != nullptr && !IsAnimated()) parentPlace_->DispatchEndInteraction();

    if (const auto next = config_->NextDisease()) {
        // Moved on before OnCured is dispatched, so a listener that asks for Config() gets the new
        // stage, not the cured one.
        config_ = next;
        GetGameObject().SetActive(true);
        OnCured.Dispatch();
        if (config_->IsForReplaced()) {
            ShowReplaceImage();
        } else {
            Show(replaceImage_.Get(), false);
            Engine::Image* image = image_.Get();
            // The two images swap roles: this one takes the new stage's sprite at full alpha,
            // while the next-stage image drops back to 0 and is then given the stage after.
            SetSprite(image, *config_);
            SetAlpha(image, 1.0f);
            SetColourOf(nextDiseaseImage_.Get(), image, 0.0f);
            Show(image, true);
            PrepareNextImage(*config_);
        }
        TakeStageTimes();
        isInteractible_ = false;
    } else {
        // The view stays visible while the look ends its cure, because hiding it here would cut
        // the cure animation off. OnEndCureAnimation does the dispatch and the hiding later.
        if (AnimatedDisease* look = animator_.Get()) {
            look->OnEndCure();
        } else {
            OnCured.Dispatch();
            Toggle(false);
        }
        isInteractible_ = true;
    }
    // Asked after config_ has moved on, so curing a stage that leads to one marked for replacing
    // puts the place into its replacing state.
    if (config_->IsForReplaced() && parentPlace_ != nullptr) parentPlace_->StartReplacingState();
}

// Hides by alpha and leaves the images' active flags alone, so those still tell which look the
// stage uses; only the animated look's container is switched off. The next-stage image stays at 0
// either way, as it is SetProgress that brings it in.
void DiseaseView::Toggle(bool show) {
    Engine::Image* image = image_.Get();
    const float alpha = show ? 1.0f : 0.0f;
    SetColourOf(image, image, alpha);
    SetColourOf(replaceImage_.Get(), image, alpha);
    SetColourOf(nextDiseaseImage_.Get(), image, 0.0f);
    // The tooth's own image shows while its replacement is hidden.
    if (config_ && config_->IsForReplaced() && parentPlace_ != nullptr) parentPlace_->Toggle(!show);
    if (auto* container = animationContainer_.Get()) container->SetActive(show);
}

void DiseaseView::ResetView() {
    // Once the disease is finished there is nothing to restore, and a stage that is not resettable
    // keeps the progress made on it.
    if (isInteractible_ || !isResetable_ || !config_) return;
    timeLeft_ = InteractionTime();
    if (AnimatedDisease* look = animator_.Get()) {
        if (auto* animator = look->Animator()) animator->SetBool(CURED_ANIMATOR_VAR, false);
        look->OnToolExit();
        // Gives the hits back to the place, undoing what BeginInteraction switched off.
        SetPlaceCollider(parentPlace_, true);
    } else {
        SetAlpha(image_.Get(), 1.0f);
    }
    if (config_->NextDisease()) SetColourOf(nextDiseaseImage_.Get(), image_.Get(), 0.0f);
}

void DiseaseView::OnEndCureAnimation() {
    Engine::Log::Info("Animated disease was cured");
    OnCured.Dispatch();
    Toggle(false);
    // After this, a repeated end event from the same look goes unheard, so OnCured is not
    // dispatched twice for it.
    if (AnimatedDisease* look = animator_.Get()) look->OnEndCureAnimation.RemoveListener(this, &DiseaseView::OnEndCureAnimation);
}

}  // namespace QuenbyKids::Molari::UI::Views
