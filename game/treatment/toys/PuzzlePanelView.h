#pragma once
// The treatment scene's puzzle: the toy's silhouette with its drop places,
// tilted by one random angle in [-45, 45] that every part shares, parts 0 and 1
// in the left pile and the rest in the right one, each drawn at its drop place's
// size times the toy anchor's scale. A part dropped with the pointer over its
// own drop place (whatever lies above it) snaps there; any other drop sends it
// back to its pile. Once every part is placed: 0.5 s, the effect and the glow,
// 3 s more, then OnPuzzleCombined and the panel hides. Hiding the panel ends a
// completion still waiting. The scene object is named "PuzzlePanel" (the back key).
//
// Template fields: "_toyAnchor", "_leftPuzzleContainer", "_rightPuzzleContainer",
// "_backButton" (Button), "_raycaster" (the panel canvas's GraphicRaycaster),
// "_puzzlePartEffect" (ParticleSystem).

#include <memory>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "engine/ui/RaycastResult.h"
#include "game/shell/GameSignals.h"
#include "game/shell/IBackKeyTarget.h"
#include "game/treatment/toys/ToyLook.h"

namespace Engine {
class Button;
class FieldVisitor;
class GameObject;
class GraphicRaycaster;
class ParticleSystem;
struct PointerEventData;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI {
class ToyAppearance;
}

namespace QuenbyKids::Molari::UI::Views {

class IPuzzleElement;

class PuzzlePanelView final : public Engine::Inject::View, public IBackKeyTarget {
public:
    static constexpr float MAX_ANGLE = 45.0f;
    static constexpr float EFFECT_DELAY = 0.5f;
    static constexpr float GLOW_TIME = 3.0f;

    // The player wants to leave the puzzle.
    Engine::Owned<PuzzlePanelView, Engine::Inject::Signal<>> OnBackButtonClick;
    // The puzzle is assembled: the toy and the assembled look copy. The panel's own instance.
    Engine::Inject::SignalSink<Core::ToyConfigPtr, ToyAppearance*>& OnPuzzleCombined() { return onPuzzleCombined_; }

    void Inject(Engine::Inject::Injector& in) override;
    // For tests and scenes without an injected source.
    void SetRandomSource(std::shared_ptr<Core::Services::IRandomSource> random) {
        if (random) random_ = std::move(random);
    }

    void Setup(Core::ToyConfigPtr config, const ToyLook& look, const std::vector<ToyLook>& parts);
    void Toggle(bool show);
    void GoBack() override { OnBackButtonClick.Dispatch(); }
    Engine::Button* BackButton() const { return backButton_.Get(); }

    // The drop test of a released part.
    void OnPartEndDrag(IPuzzleElement* part, const Engine::PointerEventData* pointer);

    // ---- Read by tests
    ToyAppearance* Appearance() const;
    const std::vector<IPuzzleElement*>& Parts() const { return puzzleParts_; }
    float Angle() const { return angle_; }
    bool IsCompleting() const;

    void Describe(Engine::FieldVisitor& v);

private:
    static std::shared_ptr<Core::Services::IRandomSource> DefaultRandom();
    void OnViewCreated() override;
    void OnViewDestroy() override;
    void BackClicked() { GoBack(); }
    void Place(IPuzzleElement& part, Engine::GameObject& anchor);
    void CheckCompletion();
    Engine::Routine Complete();
    void PlayEffectAt(const Engine::GameObject& where);
    void DestroyParts();

    Engine::Ref<Engine::GameObject> toyAnchor_;
    Engine::Ref<Engine::GameObject> leftPuzzleContainer_;
    Engine::Ref<Engine::GameObject> rightPuzzleContainer_;
    Engine::Ref<Engine::Button> backButton_;
    Engine::Ref<Engine::GraphicRaycaster> raycaster_;
    Engine::Ref<Engine::ParticleSystem> puzzlePartEffect_;
    // Until injection (a menu view is injected at its first Start) a source of its own.
    std::shared_ptr<Core::Services::IRandomSource> random_ = DefaultRandom();

    Engine::Owned<PuzzlePanelView, Core::PuzzleCombinedSignal> onPuzzleCombined_;
    Core::ToyConfigPtr config_;
    Engine::Ref<ToyAppearance> toyAppearance_;
    std::vector<Engine::Ref<Engine::Component>> partObjects_;
    std::vector<IPuzzleElement*> puzzleParts_;
    std::vector<Engine::RaycastResult> hits_;
    float angle_ = 0.0f;
    Engine::RoutineHandle completion_;
};

}  // namespace QuenbyKids::Molari::UI::Views
