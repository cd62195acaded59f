#pragma once
// The ulcer mini-game: ulcers on shuffled spots of a cheek close-up, healed one by one
// with the laser. While some remain, an even number left earns a praise line; when the
// last is gone the panel announces the count, stops the hold handler, asks for the final
// particles half a second later and ends 3.5 seconds after that.
//
// Template fields: "_ulcerParent" (holds the UclerSnapPoint spots; the ulcers go under it),
// "_ulcerPrefabs" (UlcerView templates), "_ulcerMin", "_ulcerMax" (both inclusive),
// "_toolPanel" (the laser's slot), "_finalParticlePositionTransform".

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "game/treatment/minigames/MinigamePanelView.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class ObjectTemplate;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI::Views {

class IInteractionReciever;
class UlcerToolPanelView;
class UlcerView;

class UlcersMinigamePanel final : public MinigamePanelView {
public:
    static constexpr float WAIT_FOR_FINAL_PARTICLE_TIME = 0.5f;
    static constexpr float WAIT_FOR_PHRASE_TIME = 3.5f;
    static constexpr const char* NO_SNAP_POINTS = "There is no ulcer snap points on view!";

    // All healed, with the number healed in this run.
    Engine::Owned<UlcersMinigamePanel, Engine::Inject::Signal<int>> OnHealUlcer;
    // A world position for the heal effect.
    Engine::Owned<UlcersMinigamePanel, Engine::Inject::Signal<Engine::Vec2>> NeedParticleSignal;

    void Describe(Engine::FieldVisitor& v);
    void Inject(Engine::Inject::Injector& in) override;

    void StartMinigame(std::function<void()> finishCallback) override;
    void CheckProgress() override;
    // Hiding puts back a laser still held, so it is not left in hand (and the context's
    // current tool) while the panel is away.
    void Toggle(bool show) override;

    const std::vector<UlcerView*>& Ulcers() const { return ulcers_; }
    int HealCount() const { return healCount_; }
    UlcerToolPanelView* ToolPanel() const { return toolPanel_.Get(); }

private:
    // False when the panel has no active spot.
    bool GenerateUlcers();
    void OnToolEnter(IInteractionReciever* receiver);
    void OnToolExit(IInteractionReciever* receiver);
    void OnUlcerDestroy(UlcerView* ulcer);
    Engine::Routine EndRoutine();

    Engine::Ref<Engine::GameObject> ulcerParent_;
    std::vector<Engine::AssetRef<Engine::ObjectTemplate>> ulcerPrefabs_;
    int ulcerMin_ = 1;
    int ulcerMax_ = 9;
    Engine::Ref<UlcerToolPanelView> toolPanel_;
    Engine::Ref<Engine::GameObject> finalParticlePositionTransform_;
    std::vector<UlcerView*> ulcers_;
    // Every ulcer made by the run, healed ones too, so a new run clears them all.
    std::vector<Engine::Ref<Engine::GameObject>> ulcerObjects_;
    int healCount_ = 0;
    bool ending_ = false;
    std::shared_ptr<Core::Services::IRandomSource> random_;
};

}  // namespace QuenbyKids::Molari::UI::Views
