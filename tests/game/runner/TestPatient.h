/*
 * Implements the patient and road-object interfaces with constant answers and mostly empty
 * setters, so what a test observes comes from the race code that is handed these objects.
 * RoadObject carries the shared road behaviour, and the gift and the pit each combine it with
 * their own view interface. The only state that changes is a road object's key and the pit's count
 * of closings, which is public for a test to read.
 */
#pragma once
// The patient of the day for a race started straight in its scene, and road objects the
// race mediator is handed directly: a collected gift and a pit that counts its closings.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/runner/views/IGiftView.h"
#include "game/runner/views/IPitObstacleView.h"
#include "game/state/IPatientModel.h"

namespace RunnerFlow {

// One key answers for name, sound and asset alike, and the lists of tools, diseases and steps are
// empty. The setters drop their argument, so a cooldown or tool set here doesn't read back.
class TestPatient final : public QuenbyKids::Molari::Core::Models::IPatientModel {
public:
    explicit TestPatient(std::string key) : key_(std::move(key)) {}
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return key_; }
    const std::string& SoundKey() const override { return key_; }
    TimeStamp::Date CooldownTime() const override { return {}; }
    void SetCooldownTime(TimeStamp::Date) override {}
    std::span<const QuenbyKids::Molari::Core::Models::ToolConfigPtr> Tools() const override { return {}; }
    std::span<const QuenbyKids::Molari::Core::DiseaseConfigPtr> Diseases() const override { return {}; }
    std::span<const QuenbyKids::Molari::StepTypes> Steps() const override { return {}; }
    const std::string& AssetKey() const override { return key_; }
    QuenbyKids::Molari::ContentType Type() const override { return QuenbyKids::Molari::ContentType::FREE; }
    bool NeedToReboot() const override { return false; }
    std::int32_t Order() const override { return 0; }
    void SetCooldown(float) override {}
    void SetTools(std::vector<QuenbyKids::Molari::Core::Models::ToolConfigPtr>) override {}

private:
    std::string key_;
    Engine::AssetRef<Engine::Sprite> sprite_;
};

// The virtual base gives a derived class a single IOnRoadObject when its view interface inherits
// that virtually too, so the overrides here serve both sides. The object stays at position 0 on
// track 1; SetTrack doesn't change it.
class RoadObject : public virtual QuenbyKids::Runner::Views::IOnRoadObject {
public:
    void MoveImmediate(Engine::Vec2) override {}
    void Tick(float) override {}
    float Position() const override { return 0.0f; }
    int Track() const override { return 1; }
    void SetTrack(int) override {}
    const std::string& Key() const override { return key_; }
    void SetKey(std::string key) override { key_ = std::move(key); }
    void DestroyObject() override {}

private:
    std::string key_;
};

class CollectedGift final : public RoadObject, public QuenbyKids::Runner::Views::IGiftView {
public:
    void Collect() override {}
    void SetCollectEndPoint(Engine::Vec2) override {}
};

class StandingPit final : public RoadObject, public QuenbyKids::Runner::Views::IPitObstacleView {
public:
    float Number() const override { return 0.0f; }
    void DestroyObstacle() override {}
    void HideAfterColision(std::function<void()>) override {}
    QuenbyKids::Runner::Views::RunnerPitType PitType() const override { return QuenbyKids::Runner::Views::RunnerPitType::STAR; }
    // Returns the pit itself so that OnCompleteMove can be chained, but that method drops its
    // action: nothing that waits for the pit's move to end will run.
    IPitObstacleView& ClosePit(Engine::Vec2) override {
        ++closes;
        return *this;
    }
    const std::string& SoundKey() const override { return soundKey_; }
    void OnCompleteMove(std::function<void()>) override {}
    int closes = 0;

private:
    std::string soundKey_ = "Star";
};

}  // namespace RunnerFlow
