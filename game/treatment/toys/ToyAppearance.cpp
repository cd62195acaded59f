/*
 * Makes copies of toy looks and switches their images and anchors between states. CopyOf builds
 * the copy and ties it to its template; CopyCentred adds the placement a puzzle needs. SetState
 * then sets which of the toy, glow and shade images show, and for the slow glow hands over to the
 * FadeGlow routine. The images and anchors are held by Refs that may be empty, so each use tests
 * them first.
 */
#include "game/treatment/toys/ToyAppearance.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/ui/Image.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/StaticState.h"

namespace QuenbyKids::Molari::UI {

namespace {

// Accepts null, so a look without one of the images can still go through the states.
void Show(Engine::Image* image, bool show) {
    if (image != nullptr) image->GetGameObject().SetActive(show);
}

}  // namespace

void ToyAppearance::Describe(Engine::FieldVisitor& v) {
    v.Field("_toyImage", toyImage_).Field("_glowImage", glowImage_).Field("_shadeImage", shadeImage_);
    v.Field("_puzzleAnchors", puzzleAnchors_).Field("_verticalOffset", verticalOffset_);
}

ToyAppearance* ToyAppearance::CopyOf(const ToyLook& look, Engine::GameObject* parent) {
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!look || content == nullptr) {
        Engine::Log::Error("ToyAppearance: no look to copy");
        return nullptr;
    }
    Engine::GameObject* copy = content->Instantiate(*look, parent);
    if (copy == nullptr) return nullptr;
    auto* appearance = copy->GetComponent<ToyAppearance>();
    if (appearance == nullptr) {
        Engine::Log::Error("ToyAppearance: " + look->Name() + " has no ToyAppearance");
        // The copy already hangs under the parent by now, so it has to be destroyed and not just
        // dropped.
        copy->GetWorld().Destroy(*copy);
        return nullptr;
    }
    appearance->template_ = look;
    return appearance;
}

ToyAppearance* ToyAppearance::CopyCentred(const ToyLook& look, Engine::GameObject* anchor, float angle) {
    ToyAppearance* copy = CopyOf(look, anchor);
    if (copy == nullptr) return nullptr;
    Engine::Transform& placed = copy->RectTransform();
    // Clears the offset the copy brought from its template, so that the look turns on the anchor's
    // own position.
    if (placed.IsRect()) placed.SetAnchoredPosition({0.0f, 0.0f});
    placed.SetLocalPosition({0.0f, 0.0f, 0.0f});
    placed.SetLocalRotation(angle);
    return copy;
}

// Returns a member list that is refilled on each call: a reference kept from an earlier call
// changes with the next one, and the pointers in it are only as good as the anchors were at that
// moment.
const std::vector<PuzzleAnchor*>& ToyAppearance::PuzzleAnchors() {
    liveAnchors_.clear();
    for (const auto& anchor : puzzleAnchors_)
        if (PuzzleAnchor* live = anchor.Get()) liveAnchors_.push_back(live);
    return liveAnchors_;
}

// Compares the anchor's own part number, not its place in the list, so the list order matters just
// when two anchors share a number.
PuzzleAnchor* ToyAppearance::AnchorFor(int partIndex) {
    for (const auto& anchor : puzzleAnchors_)
        if (PuzzleAnchor* live = anchor.Get(); live != nullptr && live->PuzzlePartIndex() == partIndex) return live;
    return nullptr;
}

Engine::Transform& ToyAppearance::RectTransform() { return GetGameObject().GetTransform(); }

void ToyAppearance::SetState(ToyStates state) {
    state_ = Brenk::BrenkSettings::isUnlockedProgress ? ToyStates::NORMAL : state;

    // From here on the requested state is used, not state_, which may have been recorded as
    // NORMAL.
    const bool puzzle = state == ToyStates::PUZZLE;
    for (const auto& anchor : puzzleAnchors_)
        if (PuzzleAnchor* live = anchor.Get()) live->GetGameObject().SetActive(puzzle);

    switch (state) {
        case ToyStates::NORMAL:
            Show(ToyImage(), true), Show(GlowImage(), true), Show(ShadeImage(), false);
            break;
        case ToyStates::SHADED:
            Show(ToyImage(), true), Show(GlowImage(), true), Show(ShadeImage(), true);
            break;
        case ToyStates::NO_GLOW:
            Show(ToyImage(), true), Show(GlowImage(), false), Show(ShadeImage(), false);
            break;
        // Shows the same images as ONLY_SHADE; the difference is that the anchors were switched on
        // above.
        case ToyStates::PUZZLE:
            Show(ToyImage(), false), Show(GlowImage(), false), Show(ShadeImage(), true);
            break;
        case ToyStates::SLOWLY_GLOW:
            Show(ToyImage(), true);
            // Two fades running together would both write the glow's colour, so the earlier one
            // ends first.
            if (fade_.Valid()) StopRoutine(fade_);
            fade_ = {};
            // A look copied inactive cannot run the fade: it then shows the glow at once.
            if (GetGameObject().ActiveInHierarchy()) {
                fade_ = StartRoutine(FadeGlow());
            } else {
                Show(GlowImage(), true), Show(ShadeImage(), false);
                if (Engine::Image* glow = GlowImage()) glow->SetColor(Engine::Color::White());
            }
            break;
        case ToyStates::ONLY_SHADE:
            Show(ToyImage(), false), Show(GlowImage(), false), Show(ShadeImage(), true);
            break;
    }
}

// A finished fade leaves its handle set, hence the question to the runner.
bool ToyAppearance::IsFading() const { return fade_.Valid() && GetWorld().Routines().IsRunning(fade_); }

// Raises the glow's alpha in proportion to the time passed: 0.75 s of 1.5 s gives 0.5. The last
// frame can overshoot, say to 1.52 s, and the clamp holds that at 1.
Engine::Routine ToyAppearance::FadeGlow() {
    Show(ToyImage(), true), Show(GlowImage(), true), Show(ShadeImage(), false);
    Engine::Image* glow = GlowImage();
    if (glow != nullptr) glow->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    float elapsed = 0.0f;
    while (elapsed < FADE_IN_TIME) {
        elapsed += GetWorld().GetTime().deltaTime;
        // Fetched again on each pass, because the image may have been destroyed while the routine
        // was waiting for the next frame.
        if ((glow = GlowImage()) != nullptr)
            glow->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, std::clamp(elapsed / FADE_IN_TIME, 0.0f, 1.0f)});
        co_await Engine::NextFrame{};
    }
    if ((glow = GlowImage()) != nullptr) glow->SetColor(Engine::Color::White());
}

void ToyAppearance::Destroy() {
    for (const auto& anchor : puzzleAnchors_)
        if (PuzzleAnchor* live = anchor.Get()) live->RemoveAllListeners();
    GetWorld().Destroy(GetGameObject());
}

}  // namespace QuenbyKids::Molari::UI
