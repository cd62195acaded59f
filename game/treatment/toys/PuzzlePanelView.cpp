/*
 * Runs one puzzle on the panel. Setup rebuilds the look copy and the parts from scratch; a
 * released part comes back through OnPartEndDrag, which either returns it to its start or hands it
 * to Place. Place retires the part and asks CheckCompletion whether an active one remains. When
 * none does, the Complete routine plays the ending, reports the toy and hides the panel. The part
 * lists, the look copy and the completion handle are shared by all these steps, so Setup resets
 * them before it builds anything new.
 */
#include "game/treatment/toys/PuzzlePanelView.h"

#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/services/StaticState.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/toys/PuzzleAnchor.h"
#include "game/treatment/toys/PuzzleElementView.h"
#include "game/treatment/toys/ToyAppearance.h"

namespace QuenbyKids::Molari::UI::Views {

void PuzzlePanelView::Describe(Engine::FieldVisitor& v) {
    v.Field("_toyAnchor", toyAnchor_).Field("_leftPuzzleContainer", leftPuzzleContainer_);
    v.Field("_rightPuzzleContainer", rightPuzzleContainer_).Field("_backButton", backButton_);
    v.Field("_raycaster", raycaster_).Field("_puzzlePartEffect", puzzlePartEffect_);
}

std::shared_ptr<Core::Services::IRandomSource> PuzzlePanelView::DefaultRandom() {
    return std::make_shared<Core::Services::SeededRandomSource>();
}

void PuzzlePanelView::Inject(Engine::Inject::Injector& in) {
    std::shared_ptr<Core::Services::IRandomSource> random;
    in.Get(random);
    SetRandomSource(std::move(random));
}

void PuzzlePanelView::OnViewCreated() {
    if (Engine::Button* button = backButton_.Get()) button->OnClick().Connect(this, &PuzzlePanelView::BackClicked);
    if (Engine::ParticleSystem* effect = puzzlePartEffect_.Get()) effect->Stop();
}

void PuzzlePanelView::OnViewDestroy() {
    if (Engine::Button* button = backButton_.Get()) button->OnClick().Disconnect(this, &PuzzlePanelView::BackClicked);
}

ToyAppearance* PuzzlePanelView::Appearance() const { return toyAppearance_.Get(); }

// The handle is not cleared when the routine ends, so the runner has to be asked as well; a valid
// handle alone may belong to a finished completion.
bool PuzzlePanelView::IsCompleting() const { return completion_.Valid() && GetWorld().Routines().IsRunning(completion_); }

void PuzzlePanelView::Toggle(bool show) { GetGameObject().SetActive(show); }

void PuzzlePanelView::Setup(Core::ToyConfigPtr config, const ToyLook& look, const std::vector<ToyLook>& parts) {
    // Maps the random value linearly onto the tilt range: 0 gives -45 degrees, 0.25 gives -22.5
    // and 0.5 gives 0.
    angle_ = -MAX_ANGLE + 2.0f * MAX_ANGLE * random_->Value();
    config_ = std::move(config);
    // A completion left over from the previous puzzle would otherwise report the new config and
    // hide the new puzzle.
    if (completion_.Valid()) StopRoutine(completion_);
    completion_ = {};

    if (ToyAppearance* old = toyAppearance_.Get()) old->Destroy();
    toyAppearance_ = {};
    ToyAppearance* copy = ToyAppearance::CopyCentred(look, toyAnchor_.Get(), angle_);
    if (copy != nullptr) toyAppearance_ = copy->SelfRef<ToyAppearance>();

    DestroyParts();
    Engine::Content* content = Brenk::StaticState::GetContent();
    const Engine::Vec3 scale = toyAnchor_ ? toyAnchor_.Get()->GetTransform().LocalScale() : Engine::Vec3{1.0f, 1.0f, 1.0f};
    bool placedWithoutAnchor = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Engine::GameObject* container = (i < 2 ? leftPuzzleContainer_ : rightPuzzleContainer_).Get();
        Engine::GameObject* made = (content != nullptr && parts[i]) ? content->Instantiate(*parts[i], container) : nullptr;
        auto* part = made != nullptr ? made->GetComponent<PuzzleElementView>() : nullptr;
        if (part == nullptr) {
            Engine::Log::Error("PuzzlePanel: part " + std::to_string(i) + " has no PuzzleElementView");
            // The failed copy is removed from its pile and gets no list entry, so list positions
            // can differ from part numbers: if part 1 fails, part 2 sits at position 1 but still
            // carries index 2. Match parts by Index(), not by position.
            if (made != nullptr) GetWorld().Destroy(*made);
            continue;
        }
        // The two lists grow and clear together. The Ref at a position tells whether the raw
        // pointer at the same position may still be used.
        partObjects_.push_back(part->SelfRef<Engine::Component>());
        puzzleParts_.push_back(part);
        if (Engine::Image* image = part->Image()) image->GetGameObject().GetTransform().SetLocalRotation(angle_);
        part->Init(static_cast<std::int32_t>(i));
        PuzzleAnchor* anchor = copy != nullptr ? copy->AnchorFor(static_cast<int>(i)) : nullptr;
        if (anchor == nullptr) {
            // Nothing to drop it on: counted as placed so the puzzle can still be finished.
            Engine::Log::Error("PuzzlePanel: no drop place for part " + std::to_string(i) + " of " +
                               (look ? look->Name() : std::string("a missing look")));
            part->SetInactive();
            placedWithoutAnchor = true;
            continue;
        }
        part->RectTransform().SetSizeDelta(anchor->RectTransform().Size());
        part->RectTransform().SetLocalScale(scale);
        part->OnEndDragSignal().AddListener(this, &PuzzlePanelView::OnPartEndDrag);
    }
    if (copy != nullptr) copy->SetState(ToyStates::PUZZLE);
    // Waits until the loop is over, because a check inside it would see just the parts made so far
    // and could finish the puzzle early.
    if (placedWithoutAnchor) CheckCompletion();
}

void PuzzlePanelView::DestroyParts() {
    // Parts may already have gone with their containers, so the Ref is tested before the raw
    // pointer is touched.
    for (std::size_t i = 0; i < partObjects_.size(); ++i)
        if (partObjects_[i]) puzzleParts_[i]->Destroy();
    partObjects_.clear();
    puzzleParts_.clear();
}

void PuzzlePanelView::OnPartEndDrag(IPuzzleElement* part, const Engine::PointerEventData* pointer) {
    if (part == nullptr || pointer == nullptr) return;
    Engine::GameObject* target = nullptr;
    if (Engine::GraphicRaycaster* raycaster = raycaster_.Get()) {
        raycaster->Raycast(pointer->position, hits_);
        // Hits that are no drop place, or belong to another part, are passed over rather than
        // ending the search, so the dragged picture or an overlapping anchor does not block the
        // drop.
        for (const Engine::RaycastResult& hit : hits_) {
            Engine::GameObject* object = hit.gameObject.Get();
            auto* anchor = object != nullptr ? object->GetComponent<IPuzzleAnchor>() : nullptr;
            if (anchor != nullptr && anchor->PuzzlePartIndex() == part->Index()) {
                target = object;
                break;
            }
        }
    }
    if (target == nullptr) {
        part->ResetPosition();
        return;
    }
    Place(*part, *target);
}

void PuzzlePanelView::Place(IPuzzleElement& part, Engine::GameObject& anchor) {
    const Engine::Vec3 at = anchor.GetTransform().Position();
    // Moves the picture, not the part's own object, onto the drop place.
    if (Engine::Image* image = part.Image()) image->GetGameObject().GetTransform().SetPosition(at);
    part.RemoveEndDragListeners();
    // Must come before CheckCompletion, which would otherwise still count this part as open.
    part.SetInactive();
    PlayEffectAt(anchor);
    CheckCompletion();
}

void PuzzlePanelView::PlayEffectAt(const Engine::GameObject& where) {
    Engine::ParticleSystem* effect = puzzlePartEffect_.Get();
    if (effect == nullptr) return;
    // Stopped and moved before playing, so one shared effect serves a part placed shortly after
    // another and the final burst too.
    effect->Stop();
    effect->GetGameObject().GetTransform().SetPosition(where.GetTransform().Position());
    effect->Play();
}

// A part whose object is gone counts as placed. The ending is not started twice, nor while the
// panel is hidden in the hierarchy.
void PuzzlePanelView::CheckCompletion() {
    for (std::size_t i = 0; i < partObjects_.size(); ++i)
        if (partObjects_[i] && puzzleParts_[i]->IsActive()) return;
    if (IsCompleting() || !GetGameObject().ActiveInHierarchy()) return;
    completion_ = StartRoutine(Complete());
}

// Reports 3.5 s after the last part: 0.5 s, then the glow, then 3 s. The look's 1.5 s fade fits
// inside that, leaving about 1.5 s at full glow. The signal goes out before the panel hides, so
// listeners get the look while it is still on show.
Engine::Routine PuzzlePanelView::Complete() {
    co_await Engine::WaitSeconds{EFFECT_DELAY};
    PlayEffectAt(GetGameObject());
    if (ToyAppearance* look = Appearance()) look->SetState(ToyStates::SLOWLY_GLOW);
    co_await Engine::WaitSeconds{GLOW_TIME};
    onPuzzleCombined_.Dispatch(config_, Appearance());
    Toggle(false);
}

}  // namespace QuenbyKids::Molari::UI::Views
