#pragma once
// The state and the rules of one race: the vehicle's speed and the distance driven
// towards the track's end, the spawning of obstacle groups, springboards, pits and
// gifts ahead of the vehicle, lane changes with their collision window, collisions,
// jumps, pits closed by plates, gift collection and the finish. Speed is distance
// per fixed step; positions are the race view's local units (the view sits at the
// world origin with unit scale, so the vehicle's world x is a road x too).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/runner/model/IRunnerModel.h"
#include "game/runner/model/IRunnerModelPitObstacles.h"
#include "game/runner/views/IVehicleListener.h"

namespace Engine {
class GameObject;
}
namespace Engine::Inject {
class Injector;
}
namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}
namespace QuenbyKids::Runner::Views {
class IOnRoadObject;
class IRoadView;
class IVehicleView;
}  // namespace QuenbyKids::Runner::Views

namespace QuenbyKids::Runner::Models {

class IObstacleProbe;
class IRunnerAudio;
class IRunnerModelListener;
class IRunnerPitListener;

class RunnerModel : public IRunnerModel, public IRunnerModelPitObstacles, public Views::IVehicleListener {
public:
    static constexpr float DistanceBeetwenElements = 20.0f;
    static constexpr float SpeedStep = 0.001f;
    static constexpr float MaxSpeed = 0.195f;
    static constexpr float DistanceLength = 250.0f;
    static constexpr const char* SPRINGBOARD_KEY = "tramp";
    static constexpr float SPEED_EPSILON = 0.1f;
    static constexpr float CLEAR_DISTANCE = 25.0f;
    static constexpr float SCREEN_SIZE_COEFF = 1.5f;
    static constexpr float ALLOW_TO_LEAVE_MOVING_PROGRESS = 0.25f;
    static constexpr float ALLOW_TO_CHANGE_TRACK_PROGRESS = 0.8f;

    static constexpr int PIT_CHANCE = 10;
    static constexpr int FORCED_PIT_AFTER = 5;
    static constexpr int MAX_PITS = 3;
    static constexpr float PIT_SPACING = 10.0f;
    static constexpr int GIFT_CHANCE = 20;
    static constexpr float FIRST_GIFT_FRACTION = 0.33f;
    static constexpr float SECOND_GIFT_FRACTION = 0.66f;
    static constexpr float MIN_PIT_AND_GIFT_DISTANCE = 5.0f;
    static constexpr int MIN_GIFTS = 1;
    static constexpr int MAX_GIFTS = 4;
    static constexpr float FINISH_AHEAD = 35.0f;
    static constexpr float LANE_PROBE_LENGTH = 2.0f;
    static constexpr int VEHICLE_TRACK = 1;

    // Stops the race's motion while the tutorial shows a hint; cleared at every launch.
    static inline bool isPause = false;

    RunnerModel();
    ~RunnerModel() override;

    // The random source, the lane probe and the sound output.
    void Inject(Engine::Inject::Injector& in);
    void SetServices(std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random,
                     std::shared_ptr<IObstacleProbe> probe, std::shared_ptr<IRunnerAudio> audio);
    // The visible world width; taken from the main camera when the model is made.
    void SetScreenSize(float width) { screenSize_ = width; }
    float ScreenSize() const { return screenSize_; }

    // ---- IRunnerModel
    std::shared_ptr<Services::IRoadFactory> RoadFactory() const override { return roadFactory_; }
    void SetRoadFactory(std::shared_ptr<Services::IRoadFactory> factory) override { roadFactory_ = std::move(factory); }
    std::shared_ptr<Services::IVehicleFactory> VehicleFactory() const override { return vehicleFactory_; }
    void SetVehicleFactory(std::shared_ptr<Services::IVehicleFactory> factory) override { vehicleFactory_ = std::move(factory); }
    std::shared_ptr<Services::IObstacleFactory> SimpleObstacleFactory() const override { return simpleFactory_; }
    void SetSimpleObstacleFactory(std::shared_ptr<Services::IObstacleFactory> factory) override { simpleFactory_ = std::move(factory); }
    std::shared_ptr<Services::IGiftFactory> GiftFactory() const override { return giftFactory_; }
    void SetGiftFactory(std::shared_ptr<Services::IGiftFactory> factory) override { giftFactory_ = std::move(factory); }
    std::shared_ptr<QuenbyKids::Molari::Core::Services::IAnalyticsService> AnalyticsService() const override { return analytics_; }
    void SetAnalyticsService(std::shared_ptr<QuenbyKids::Molari::Core::Services::IAnalyticsService> service) override {
        analytics_ = std::move(service);
    }
    std::shared_ptr<Services::FinishLineFactory> FinishLineFactory() const override { return finishFactory_; }
    void SetFinishLineFactory(std::shared_ptr<Services::FinishLineFactory> factory) override { finishFactory_ = std::move(factory); }

    void Launch(std::shared_ptr<const Config::RunnerBaseConfig> config,
                std::shared_ptr<QuenbyKids::Molari::Core::Models::IPatientModel> patient) override;
    void Tick() override;
    void Action(Views::ButtonAction action) override;
    float CurrentDistance() const override { return currentDistance_; }
    float MaxDistance() const override { return DistanceLength; }
    void Subscribe(IRunnerModelListener* listener) override { listener_ = listener; }

    // ---- IRunnerModelPitObstacles
    std::shared_ptr<Services::IObstacleFactory> PitObstacleFactory() const override { return pitFactory_; }
    void SetPitObstacleFactory(std::shared_ptr<Services::IObstacleFactory> factory) override { pitFactory_ = std::move(factory); }
    void SubscribePit(IRunnerPitListener* listener) override { pitListener_ = listener; }
    void PlateToPit() override;

    // ---- IVehicleListener
    void FacedWithObstacles(Views::IObstacleView& obstacle) override;
    void CollectGift(Views::IGiftView& gift) override;

    // ---- State the race view and the tests read
    bool IsPlaying() const { return isPlaying_; }
    float Speed() const { return speed_; }
    int CurrentTrack() const { return currentTrack_; }
    bool CanChangeTrack() const { return canChangeTrack_; }
    bool IsFacedWithPit() const { return isFacedWithPit_; }
    bool IsFinishGenerated() const { return isFinishGenerated_; }
    int GeneratedGifts() const { return countGeneratedGifts_; }
    int MaxGifts() const { return maxGifts_; }
    int PitsLeft() const { return maxPits_; }
    const std::vector<Views::IOnRoadObject*>& OnRoadObjects() const { return onRoadObjects_; }
    // The next key of the obstacle queue (advances it).
    std::string NextSimpleObstacleKey();

private:
    int RandomInt(int from, int to);
    float RandomFloat(float from, float to);
    template <class T>
    void Shuffle(std::vector<T>& values);

    void SpawnDecision();
    void SpawnPit(int track);
    void SpawnGift(int track);
    void SpawnObstacle(int track);
    void Place(Views::IOnRoadObject& object, int track, float x);
    void GenerateFinishLine();
    void StartFinish();
    void MoveVehicleToCurrentTrack();
    void HandleCollision(Views::IObstacleView& obstacle);
    void Jump();
    void StopVehicle();
    void StartEngineSound();
    void SendEvent(const char* name);
    float VehicleX() const;

    std::shared_ptr<Services::IRoadFactory> roadFactory_;
    std::shared_ptr<Services::IVehicleFactory> vehicleFactory_;
    std::shared_ptr<Services::IObstacleFactory> simpleFactory_;
    std::shared_ptr<Services::IObstacleFactory> pitFactory_;
    std::shared_ptr<Services::IGiftFactory> giftFactory_;
    std::shared_ptr<Services::FinishLineFactory> finishFactory_;
    std::shared_ptr<QuenbyKids::Molari::Core::Services::IAnalyticsService> analytics_;
    std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random_;
    std::shared_ptr<IObstacleProbe> probe_;
    std::shared_ptr<IRunnerAudio> audio_;

    IRunnerPitListener* pitListener_ = nullptr;
    IRunnerModelListener* listener_ = nullptr;
    Views::IRoadView* road_ = nullptr;
    Views::IVehicleView* vehicle_ = nullptr;
    std::vector<Views::IOnRoadObject*> onRoadObjects_;
    std::vector<Views::IOnRoadObject*> onRoadObjectsToDestroy_;
    float screenSize_ = 0.0f;
    int countTracks_ = 0;
    bool canChangeTrack_ = true;
    bool isFacedWithPit_ = false;
    int prevTrack_ = 0;
    int currentTrack_ = 0;
    float speed_ = 0.0f;
    bool accelerate_ = true;
    bool isPlaying_ = false;
    int countGeneratedGifts_ = 0;
    int maxGifts_ = 0;
    int maxPits_ = 0;
    float showElementAfterDistance_ = 0.0f;
    float currentDistance_ = 0.0f;
    int pitCoeff_ = 0;
    std::shared_ptr<const Config::RunnerBaseConfig> currentVehicleConfig_;
    std::shared_ptr<QuenbyKids::Molari::Core::Models::IPatientModel> patient_;
    bool isPreviouslyStopped_ = false;
    bool isFinishGenerated_ = false;
    Engine::Ref<Engine::GameObject> finishPoint_;
    std::vector<int> trackIndexes_;
    std::vector<std::string> simpleObstaclesQueue_;
    std::size_t currentObstacleIndex_ = 0;
    std::vector<std::string> simpleObstaclesKeys_;
    std::vector<float> shuffleKeys_;      // reused by every shuffle
    std::vector<std::size_t> shuffleOrder_;
    // Callbacks left with views (move, jump, fade) find the model gone and do nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace QuenbyKids::Runner::Models
