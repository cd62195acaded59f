#pragma once
// The clean room: the mouth is hidden, a few dirt patches and pieces of garbage
// are drawn from the room's container, and the step ends one second after
// nothing is left (or after the skip button, which slides in after a while).
// Mop strokes below the floor line clean every patch a little; the scrub handler
// cleans the patch under the mop. Stars fly from the mop to the dirt bar. With
// "_isDisableMop" set (the default) the dirt does not count for the end.

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Tween.h"
#include "game/treatment/scene/BaseStepView.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class ObjectTemplate;
class ParticleSystem;
class Slider;
class Text;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI {
class BubbleGenerator;
class GameUIContext;
class StarPoolManager;
}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI::Views {

class CleanCabinetTool;
class DirtView;
class GarbageView;
class IInteractionReciever;
class IInteractionRecieverPlace;
class ToolView;

class CleanCabinetStepView : public BaseStepView {
public:
    static constexpr float MACRO_SWIPE_MULTIPLIER = 1.5f;
    static constexpr float AWAIT_TIP_TIME = 3.0f;
    static constexpr float AWAIT_PARTICLES_TIME = 1.0f;
    static constexpr float STAR_FINAL_SCALE = 0.25f;
    static constexpr float SKIP_WAITING_Y = 25.0f;
    static constexpr float SKIP_SHOWN_Y = -25.0f;

    void Describe(Engine::FieldVisitor& v);
    void Inject(Engine::Inject::Injector& in) override;

    StepTypes StepType() const override { return StepTypes::CLEAN_ROOM; }
    void Init(std::shared_ptr<Saving::ISaveManager> saveManager) override { saveManager_ = std::move(saveManager); }
    void StepStart() override;
    void StepEnd() override;
    void CheckProgress() override;
    void Click_SkipButton();

    Engine::Inject::Signal<>& OnAllGarbageCollected() { return onAllGarbageCollected_; }
    Engine::Inject::Signal<>& OnDirtCleaned() { return onDirtCleaned_; }
    Engine::Inject::Signal<>& OnOneGarbageCollected() { return onOneGarbageCollected_; }

    // ---- Readers
    const std::vector<DirtView*>& DirtyPlaces() const { return dirtyPlaces_; }
    const std::vector<GarbageView*>& Garbage() const { return garbage_; }
    int GarbageCollected() const { return garbageCollected_; }
    float CurrentTime() const { return currentTime_; }
    float TotalTime() const { return totalTime_; }
    bool IsDirtActive() const { return isDirtActive_; }
    bool IsGarbageActive() const { return isGarbageActive_; }
    CleanCabinetTool* CleanTool() const;
    // The room's bubble fountain, on the same object; the step never starts it.
    BubbleGenerator* Bubbles() const { return bubbleGenerator_.Get(); }
    void SetDisableMop(bool disable) { isDisableMop_ = disable; }
    // Outside a treatment context (no injection) the draws come from here.
    void SetRandomSource(std::shared_ptr<Core::Services::IRandomSource> random) { random_ = std::move(random); }

protected:
    void OnViewAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void ShowTip();
    void GenerateStar(Engine::Vec3 start);
    void PlayCleanEffect(Engine::Vec3 at);
    void StartEnd();
    Engine::Routine EndRoutine();
    Engine::Routine ShowSkipButton();
    // A uniform pick of `keep` items; the others' objects are hidden.
    template <class T>
    void Choose(std::vector<T*>& items, int min, int max);
    float Random();

    void OnToolSelect(ToolView* tool);
    void OnToolDeselect(ToolView* tool);
    void OnCleanToolEnter(IInteractionReciever* receiver);
    void OnCleanToolExit(IInteractionReciever* receiver);
    void OnProgressChanged(IInteractionRecieverPlace* place, float time);
    void OnNeedParticles(Engine::Vec2 position);
    void OnGarbageDeactivate(GarbageView* piece);
    void OnGarbageBeginDrag(GarbageView* piece);
    void OnGarbageEndDrag(GarbageView* piece);
    void UpdateCounter();

    std::shared_ptr<GameUIContext> context_;
    std::shared_ptr<Core::Services::IRandomSource> random_;

    bool isDisableMop_ = true;
    Engine::Ref<CleanCabinetTool> cleanTool_;
    Engine::Ref<Engine::Slider> dirtSlider_;
    Engine::Ref<Engine::GameObject> elementsContainer_;
    int minDirtyPlaces_ = 3, maxDirtyPlaces_ = 4;
    int minGarbages_ = 3, maxGarbages_ = 5;
    Engine::Ref<Engine::Text> counterText_;
    Engine::Ref<Engine::ParticleSystem> cleanEffect_;
    Engine::Ref<Engine::GameObject> floorAnchor_;
    Engine::AssetRef<Engine::ObjectTemplate> starPrefab_;
    Engine::Ref<StarPoolManager> starPoolManager_;
    Engine::Ref<Engine::GameObject> starParent_;
    Engine::Ref<Engine::GameObject> starDestinationAnchor_;
    float starFloatingTime_ = 1.5f;
    float minDirtMacroSwipeDistance_ = 20.0f;
    Engine::Ref<Engine::GameObject> help_;
    Engine::Ref<Engine::GameObject> skipButton_;
    float timeToOut_ = 60.0f;
    Engine::EaseCurve outBack_;
    Engine::EaseCurve pulse_;

    Engine::Vec2 lastPoint_{};
    bool isCleanToolSelected_ = false;
    bool isGarbageDragged_ = false;
    bool isDirtActive_ = false;
    bool isGarbageActive_ = false;
    std::vector<DirtView*> dirtyPlaces_;
    std::vector<GarbageView*> garbage_;
    float currentTime_ = 0.0f;
    float totalTime_ = 0.0f;
    int garbageCollected_ = 0;
    float currentTipAwaitTime_ = 0.0f;
    Engine::Tween skipButtonDelay_;
    Engine::Ref<BubbleGenerator> bubbleGenerator_;

    Engine::Inject::Signal<> onAllGarbageCollected_;
    Engine::Inject::Signal<> onDirtCleaned_;
    Engine::Inject::Signal<> onOneGarbageCollected_;
};

}  // namespace QuenbyKids::Molari::UI::Views
