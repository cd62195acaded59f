#pragma once
// The microbe mini-game: a few microbes wander in a circle and the child taps each
// one away. When the last has vanished the panel asks for the heal effect at the
// circle's centre, waits a second and ends. A new run first clears what an earlier
// one left, silently.
//
// Template fields: "_minMicrobes", "_maxMicrobes" (both inclusive; raised to 1 when
// lower, or the game could never end), "_microbePrefabs" (MicrobeView templates),
// "_microbeAnchor" (the circle's centre), "_microbeParent", "_maxRadius".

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
namespace Inject {
class Injector;
}
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI::Views {

class IMicrobeView;

class MicrobeMinigamePanelView final : public MinigamePanelView {
public:
    static constexpr float WAIT_FOR_PARTICLES_TIME = 1.0f;

    // The world position of the circle's centre, for the heal effect.
    Engine::Owned<MicrobeMinigamePanelView, Engine::Inject::Signal<Engine::Vec2>> NeedParticlesSignal;

    void Describe(Engine::FieldVisitor& v);
    void Inject(Engine::Inject::Injector& in) override;

    void StartMinigame(std::function<void()> finishCallback) override;
    void CheckProgress() override;

    const std::vector<IMicrobeView*>& Microbes() const { return microbes_; }

protected:
    void OnViewAwake() override;

private:
    void OnMicrobeDestroy(IMicrobeView* microbe);
    Engine::Routine EndRoutine();

    int minMicrobes_ = 1;
    int maxMicrobes_ = 1;
    std::vector<Engine::AssetRef<Engine::ObjectTemplate>> microbePrefabs_;
    Engine::Ref<Engine::GameObject> microbeAnchor_;
    Engine::Ref<Engine::GameObject> microbeParent_;
    float maxRadius_ = 0.0f;
    std::vector<IMicrobeView*> microbes_;
    std::vector<Engine::Ref<Engine::GameObject>> microbeObjects_;
    std::shared_ptr<Core::Services::IRandomSource> random_;
};

}  // namespace QuenbyKids::Molari::UI::Views
