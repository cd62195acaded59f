#pragma once
// The toy shelf's puzzle screen: the toy's silhouette under the puzzle anchor,
// tilted by one random angle, and its parts started from random free place
// points. A part counts when a ray through its released picture meets its own
// drop place's box (drop places carry 3D boxes in the canvas's screen space);
// otherwise it stays where it was let go. With every part placed the kept
// signal carries the toy and its look copy and the screen hides at once.
// Every setup frees all place points again; with fewer points than parts the
// points are reused (logged). Its back button hides it; the shelf mediator
// listens to OnBack.
//
// Template fields: the screen's, "_puzzleAnchor", "_placePoints" (objects).

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/physics/Ray.h"
#include "game/shell/BaseScreenView.h"
#include "game/shell/GameSignals.h"
#include "game/treatment/toys/ToyLook.h"

namespace Engine {
class GameObject;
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

class PuzzleScreenView final : public BaseScreenView {
public:
    static constexpr float MAX_ANGLE = 45.0f;

    void Inject(Engine::Inject::Injector& in) override;
    void SetRandomSource(std::shared_ptr<Core::Services::IRandomSource> random) {
        if (random) random_ = std::move(random);
    }

    void Init(std::shared_ptr<Core::PuzzleCombinedSignal> signal) { onPuzzleCombined_ = std::move(signal); }
    void Setup(Core::ToyConfigPtr config, const ToyLook& look, const std::vector<ToyLook>& parts);
    void OnPartEndDrag(IPuzzleElement* part, const Engine::PointerEventData* pointer);

    // ---- Read by tests
    ToyAppearance* Appearance() const;
    const std::vector<IPuzzleElement*>& Parts() const { return puzzleParts_; }
    float Angle() const { return angle_; }

    void Describe(Engine::FieldVisitor& v);

private:
    static std::shared_ptr<Core::Services::IRandomSource> DefaultRandom();
    Engine::GameObject* TakePlacePoint();
    void CheckCompletion();
    void DestroyParts();

    Engine::Ref<Engine::GameObject> puzzleAnchor_;
    std::vector<Engine::Ref<Engine::GameObject>> placePoints_;
    // Until injection (a menu view is injected at its first Start) a source of its own.
    std::shared_ptr<Core::Services::IRandomSource> random_ = DefaultRandom();
    std::shared_ptr<Core::PuzzleCombinedSignal> onPuzzleCombined_;
    Core::ToyConfigPtr config_;
    Engine::Ref<ToyAppearance> toyAppearance_;
    std::vector<Engine::Ref<Engine::Component>> partObjects_;
    std::vector<IPuzzleElement*> puzzleParts_;
    std::vector<Engine::RaycastHit> hits_;
    std::vector<Engine::GameObject*> free_;
    float angle_ = 0.0f;
};

}  // namespace QuenbyKids::Molari::UI::Views
