#pragma once
// One patient's photo portrait, the root of the portrait template: it places the
// toy given on the portrait (where the portrait's placement table says, else at
// the centre of the toy anchor), and once the curtain has next risen it stages
// the shot (a sparkle, the toy faded in) and asks for the photo.
//
// Fields: "_toyAnchor", "_toyCanvas" (CanvasGroup, starts transparent), "_toyParticle"
// (ParticleSystem, its object starts inactive), "_verticalOffset" (the portrait moves down by it).

#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "game/shell/CurtainPanelView.h"

namespace Engine {
class CanvasGroup;
class FieldVisitor;
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class IToyAppearance;
class ToyAppearance;
}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI::Views {

class PatientPhotoPortraitView final : public Engine::Inject::View {
public:
    static constexpr float kParticleLead = 0.1f;
    static constexpr float kFadeTime = 0.25f;
    static constexpr float kShotDelay = 0.5f;

    // What the staging calls at its end: the toy step's photo capture. The toy step sets it
    // when it is made and clears it (with {}) when it goes.
    static void SetPhotoStarter(std::function<void()> starter);

    void Describe(Engine::FieldVisitor& v);
    // Places a copy of `toyAppearance` and arms the staging for the curtain's next rise.
    void SetToy(const ToyAppearance& toyAppearance);
    void Init(const ToyAppearance& toyAppearance) { SetToy(toyAppearance); }

    IToyAppearance* Toy() const;
    bool IsWaitingForCurtain() const { return _waiting; }

protected:
    void OnViewDestroy() override;

private:
    void OnCurtainStateChanged(CurtainPanelView::CurtainState state);
    void StopWaiting();
    Engine::Routine Stage();

    Engine::Ref<Engine::GameObject> _toyAnchor;
    Engine::Ref<Engine::CanvasGroup> _toyCanvas;
    Engine::Ref<Engine::ParticleSystem> _toyParticle;
    std::int32_t _verticalOffset = 0;
    Engine::Ref<Engine::GameObject> _toyAppearance;
    Engine::Ref<CurtainPanelView> _curtain;
    bool _waiting = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
