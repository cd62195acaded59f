#pragma once
// The component on a toy look's root that draws it in one of its states.
// Anchors show only while assembling; the glow of a just-assembled toy fades
// in from transparent white over FADE_IN_TIME seconds of game time. With the
// developer's "Unlock progress" switch on, every state is recorded as NORMAL
// (so a shaded icon leads to the photo) while the images follow the state asked.
//
// Template fields: "_toyImage", "_glowImage", "_shadeImage" (Image),
// "_puzzleAnchors" (PuzzleAnchor list), "_verticalOffset".

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "game/treatment/toys/IToyAppearance.h"
#include "game/treatment/toys/PuzzleAnchor.h"
#include "game/treatment/toys/ToyLook.h"

namespace Engine {
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class ToyAppearance final : public Engine::Component, public IToyAppearance {
public:
    static constexpr float FADE_IN_TIME = 1.5f;

    // Copies the look under `parent` with its local placement; null (logged) when the template
    // does not copy or carries no ToyAppearance. The copy remembers its template.
    static ToyAppearance* CopyOf(const ToyLook& look, Engine::GameObject* parent);
    // A copy centred on `anchor` and turned by `angle` degrees, as a puzzle lays its toy out.
    static ToyAppearance* CopyCentred(const ToyLook& look, Engine::GameObject* anchor, float angle);

    Engine::Image* ToyImage() const override { return toyImage_.Get(); }
    Engine::Image* GlowImage() const override { return glowImage_.Get(); }
    Engine::Image* ShadeImage() const override { return shadeImage_.Get(); }
    ToyStates State() const override { return state_; }
    const std::vector<PuzzleAnchor*>& PuzzleAnchors() override;
    Engine::Transform& RectTransform() override;
    void SetState(ToyStates state) override;
    // Takes every listener off the anchors, then destroys the look's object.
    void Destroy() override;

    float VerticalOffset() const { return verticalOffset_; }
    // The first anchor for the part number, or null.
    PuzzleAnchor* AnchorFor(int partIndex);
    // What this copy was made from; empty for a look not made by CopyOf.
    const ToyLook& Template() const { return template_; }
    bool IsFading() const;

    void Describe(Engine::FieldVisitor& v);

private:
    Engine::Routine FadeGlow();

    Engine::Ref<Engine::Image> toyImage_;
    Engine::Ref<Engine::Image> glowImage_;
    Engine::Ref<Engine::Image> shadeImage_;
    std::vector<Engine::Ref<PuzzleAnchor>> puzzleAnchors_;
    std::vector<PuzzleAnchor*> liveAnchors_;
    float verticalOffset_ = 0.0f;
    ToyStates state_ = ToyStates::NORMAL;
    Engine::RoutineHandle fade_;
    ToyLook template_;
};

}  // namespace QuenbyKids::Molari::UI
