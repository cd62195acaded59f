#pragma once
// The throat germs: three microbes wandering inside a circle. Touching a microbe with an
// inner-window tool that can cure the disease makes it the current microbe and runs that
// tool's cure on the disease; each cure that reaches the end of the stages removes the
// microbe touched last, and the disease ends once the last one is gone.
//
// Template fields: "_appearancesPrefabs" (MicrobeAppearance templates, one drawn per
// microbe), "_radius" (the wandering circle, in the look's anchored units).

#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "game/treatment/scene/receivers/AnimatedDisease.h"

namespace Engine {
class FieldVisitor;
class ObjectTemplate;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI {

namespace Views {
class IMovingDiseasePart;
}

class MicrobeDisease : public Views::AnimatedDisease {
public:
    static constexpr int BASE_AMOUNT = 3;

    void Describe(Engine::FieldVisitor& v);

    // The tools highlight no place for it: they find the microbes themselves.
    bool CanBeHighlighted() const override { return false; }
    void Init(Views::IInteractionReciever* container, GameUIContext* context) override;
    // The last stage is cured: the current microbe goes (the look's own cure animation is not played).
    void OnEndCure() override;

    // The microbes' signals.
    void OnToolEnter(Views::IMovingDiseasePart* part);
    void OnMicrobeDestroy(Views::IMovingDiseasePart* part);

    float Radius() const { return radius_; }
    const std::vector<Views::IMovingDiseasePart*>& Microbes() const { return microbes_; }
    Views::IMovingDiseasePart* CurrentPart() const { return currentPart_; }
    // The draws come from here when set before Init (else a seeded source of its own).
    void SetRandomSource(std::shared_ptr<Core::Services::IRandomSource> random) { random_ = std::move(random); }

private:
    void GenerateMicrobes(int amount);

    std::vector<Engine::AssetRef<Engine::ObjectTemplate>> appearancesPrefabs_;
    float radius_ = 0.0f;
    std::vector<Views::IMovingDiseasePart*> microbes_;
    Views::IMovingDiseasePart* currentPart_ = nullptr;
    std::shared_ptr<Core::Services::IRandomSource> random_;
};

}  // namespace QuenbyKids::Molari::UI
