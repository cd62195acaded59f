/*
 * Runs a race in fixed steps: Launch builds the road, the vehicle and the obstacle queue, then
 * Tick updates the speed, scrolls the road objects, adds to the distance and decides what to
 * spawn. Button presses and collision reports act on the same flags: accelerate_ sets the speed of
 * the next Tick, canChangeTrack_ gates lane changes, and isFacedWithPit_ holds the vehicle until
 * PlateToPit. Launch comes first, since road_ and vehicle_ are null until then. Moves, jumps and
 * fades end in callbacks that restore the flags.
 */
#include "game/runner/model/RunnerModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/inject/Injector.h"
#include "engine/physics/Camera.h"
#include "framework/services/StaticState.h"
#include "game/runner/factories/FinishLineFactory.h"
#include "game/runner/factories/IGiftFactory.h"
#include "game/runner/factories/IObstacleFactory.h"
#include "game/runner/factories/IRoadFactory.h"
#include "game/runner/factories/IVehicleFactory.h"
#include "game/runner/factories/RunnerBaseConfig.h"
#include "game/runner/model/IObstacleProbe.h"
#include "game/runner/model/IRunnerAudio.h"
#include "game/runner/model/IRunnerModelListener.h"
#include "game/runner/model/IRunnerPitListener.h"
#include "game/runner/model/RandomDraws.h"
#include "game/runner/views/FinishLineView.h"
#include "game/runner/views/IGiftView.h"
#include "game/runner/views/IPitObstacleView.h"
#include "game/runner/views/IRoadView.h"
#include "game/runner/views/IVehicleView.h"
#include "game/state/IPatientModel.h"
#include "game/state/IRandomSource.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Runner::Models {

namespace {

using Brenk::StreamGroup;
using QuenbyKids::Molari::Core::Services::AnalyticsParam;

// The engine loop of a vehicle's sound family; empty for none.
const char* EngineSound(const std::string& soundKey) {
    if (soundKey == "Car" || soundKey == "Ambulance") return "603";
    if (soundKey == "Bicycle") return "606";
    if (soundKey == "Moped") return "630";
    return "";
}

// The race camera's width when no camera is there to ask (orthographic size 5 at 16:9).
constexpr float kDefaultScreenSize = 2.0f * 5.0f * 16.0f / 9.0f;

}  // namespace

RunnerModel::RunnerModel() {
    // The width is twice the orthographic size times the aspect. The default, about 17.8 units,
    // puts spawns at x 26.7 and the removal edge at -11.9.
    screenSize_ = kDefaultScreenSize;
    if (Brenk::StaticState::HasWorld())
        if (Engine::Camera* camera = Engine::Camera::Main(Brenk::StaticState::World()))
            screenSize_ = 2.0f * camera->OrthographicSize() * camera->Aspect();
}

RunnerModel::~RunnerModel() = default;

// The model copes with a null service: without a random source draws return their lower bound,
// without a probe lane changes go unchecked, and without audio the race is silent.
void RunnerModel::Inject(Engine::Inject::Injector& in) {
    in.Get(random_);
    in.Get(probe_);
    in.Get(audio_);
}

void RunnerModel::SetServices(std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random,
                              std::shared_ptr<IObstacleProbe> probe, std::shared_ptr<IRunnerAudio> audio) {
    random_ = std::move(random);
    probe_ = std::move(probe);
    audio_ = std::move(audio);
}

int RunnerModel::RandomInt(int from, int to) { return random_ ? RandomDraws::Int(*random_, from, to) : from; }

float RunnerModel::RandomFloat(float from, float to) { return random_ ? RandomDraws::Float(*random_, from, to) : from; }

template <class T>
void RunnerModel::Shuffle(std::vector<T>& values) {
    // Each value gets a uniform number and the values are sorted by it.
    shuffleKeys_.resize(values.size());
    // Keys 0.7, 0.2, 0.5 for a, b, c sort the indexes to 1, 2, 0 and give b, c, a. Equal keys keep
    // their order, so without a random source the list is unchanged.
    for (float& key : shuffleKeys_) key = RandomFloat(0.0f, 1.0f);
    shuffleOrder_.resize(values.size());
    std::iota(shuffleOrder_.begin(), shuffleOrder_.end(), std::size_t{0});
    std::stable_sort(shuffleOrder_.begin(), shuffleOrder_.end(),
                     [this](std::size_t a, std::size_t b) { return shuffleKeys_[a] < shuffleKeys_[b]; });
    std::vector<T> sorted;
    sorted.reserve(values.size());
    for (std::size_t i : shuffleOrder_) sorted.push_back(std::move(values[i]));
    values = std::move(sorted);
}

void RunnerModel::SendEvent(const char* name) {
    if (!analytics_) return;
    const AnalyticsParam params[] = {
        AnalyticsParam("transport_N", static_cast<std::int32_t>(currentVehicleConfig_ ? currentVehicleConfig_->Number : 0)),
        AnalyticsParam("pers", patient_ ? patient_->AssetKey() : std::string())};
    analytics_->LogEvent(name, params);
}

float RunnerModel::VehicleX() const { return vehicle_ != nullptr ? vehicle_->WorldPosition().x : 0.0f; }

void RunnerModel::Launch(std::shared_ptr<const Config::RunnerBaseConfig> config,
                         std::shared_ptr<QuenbyKids::Molari::Core::Models::IPatientModel> patient) {
    // The required factories and the record are checked before any state changes. Pit and finish
    // factories are not required: SpawnPit falls back to an obstacle, and GenerateFinishLine can
    // end without a line.
    if (!roadFactory_) throw std::runtime_error("Не задана фабрика дорог");
    if (!vehicleFactory_) throw std::runtime_error("Не задана фабрика транспорта");
    if (!simpleFactory_) throw std::runtime_error("Не задана фабрика препятсвий");
    if (!giftFactory_) throw std::runtime_error("Не задана фабрика подарков");
    if (!config) throw std::runtime_error("RunnerModel: no vehicle record to launch");
    // A race left during a tutorial hint would otherwise start paused.
    isPause = false;

    if (audio_) {
        audio_->Release(StreamGroup::VOICE);
        audio_->Play("2312", StreamGroup::VOICE, 1.0f, false);
    }
    patient_ = std::move(patient);
    currentVehicleConfig_ = config;
    SendEvent("race_transport_open");

    road_ = roadFactory_->Create("main");
    if (road_ == nullptr) throw std::runtime_error("RunnerModel: no road \"main\"");
    countTracks_ = road_->CountTracks();
    if (countTracks_ <= VEHICLE_TRACK) throw std::runtime_error("RunnerModel: the road needs at least two lanes");
    trackIndexes_.resize(static_cast<std::size_t>(countTracks_));
    std::iota(trackIndexes_.begin(), trackIndexes_.end(), 0);

    simpleObstaclesKeys_ = simpleFactory_->AllKeys();
    // Springboards stay in the key list, where SpawnObstacle can draw them, but not in the queue
    // that fills obstacle groups.
    simpleObstaclesQueue_.clear();
    for (const auto& key : simpleObstaclesKeys_)
        if (key != SPRINGBOARD_KEY) simpleObstaclesQueue_.push_back(key);
    Shuffle(simpleObstaclesQueue_);
    currentObstacleIndex_ = 0;

    currentTrack_ = VEHICLE_TRACK;
    prevTrack_ = VEHICLE_TRACK;
    vehicle_ = vehicleFactory_->Create(config->Key);
    if (vehicle_ == nullptr) throw std::runtime_error("RunnerModel: no vehicle \"" + config->Key + "\"");
    vehicle_->MoveImmediate(road_->PositionForTrack(currentTrack_));
    vehicle_->Subscribe(this);
    if (!config->SoundKey.empty()) StartEngineSound();

    // Room up front, so the steady ticks between spawns allocate nothing.
    onRoadObjects_.reserve(32);
    onRoadObjectsToDestroy_.reserve(32);
    maxGifts_ = RandomInt(MIN_GIFTS, MAX_GIFTS + 1);
    maxPits_ = MAX_PITS;
    isPlaying_ = true;
}

void RunnerModel::Tick() {
    if (!isPlaying_) return;
    if (accelerate_) {
        // From a standstill it takes about 195 ticks to reach 0.195, and the min keeps the last
        // step from overshooting. Losing accelerate_ drops the speed to zero in one tick. Both
        // happen during a pause too, which holds back the movement and the distance.
        if (speed_ < MaxSpeed) speed_ = std::min(speed_ + SpeedStep, MaxSpeed);
    } else {
        speed_ = 0.0f;
    }

    if (!isPause) {
        road_->Tick(speed_);
        vehicle_->Tick(speed_, MaxSpeed);
        const float behind = -(screenSize_ / SCREEN_SIZE_COEFF);
        for (Views::IOnRoadObject* object : onRoadObjects_) {
            object->Tick(speed_);
            // Only noted here, since erasing from onRoadObjects_ inside its own loop would
            // invalidate the iteration.
            if (object->Position() < behind) onRoadObjectsToDestroy_.push_back(object);
        }
    }
    for (Views::IOnRoadObject* object : onRoadObjectsToDestroy_) {
        onRoadObjects_.erase(std::find(onRoadObjects_.begin(), onRoadObjects_.end(), object));
        object->DestroyObject();
    }
    onRoadObjectsToDestroy_.clear();

    if (!isPause) {
        currentDistance_ += speed_;
        if (currentDistance_ > DistanceLength) StartFinish();
    }

    // At the default width spawning stops at a distance of about 198.3, because 250 - (198.3 +
    // 26.7) is 25 and an object placed ahead would land in the clear stretch before the finish.
    // From 225 on the finish line is made instead; between the two nothing new appears.
    if (currentDistance_ > showElementAfterDistance_ &&
        DistanceLength - (currentDistance_ + SCREEN_SIZE_COEFF * screenSize_) > CLEAR_DISTANCE) {
        SpawnDecision();
    } else if (!isFinishGenerated_ && DistanceLength - currentDistance_ <= CLEAR_DISTANCE) {
        GenerateFinishLine();
    }
}

void RunnerModel::SpawnDecision() {
    const int r1 = RandomInt(0, 100);
    // The threshold grows from its old value, not from the current distance: by 20 to 22 for a
    // single object, 30 to 32 for a pit, and another 20 to 22 for each extra obstacle in a group.
    showElementAfterDistance_ += DistanceBeetwenElements + RandomFloat(0.0f, 2.0f);
    // r1 is 0 to 99, so a pit has a 10% chance, and after five decisions without one the sixth
    // forces it. Either way a pit must be left and the distance past 5, which keeps pits away from
    // the start.
    if ((r1 < PIT_CHANCE || pitCoeff_ >= FORCED_PIT_AFTER) && maxPits_ > 0 && currentDistance_ > MIN_PIT_AND_GIFT_DISTANCE) {
        --maxPits_;
        SpawnPit(VEHICLE_TRACK);
        pitCoeff_ = 0;
        showElementAfterDistance_ += PIT_SPACING;
        return;
    }
    ++pitCoeff_;
    const int r2 = RandomInt(0, 100);
    const float fraction = currentDistance_ / DistanceLength;
    // Up to 165 of the 250 units a gift has a 20% chance, but past 82.5 it is due if none has
    // come. Beyond 165 it is due while the count is 0 or 1. maxGifts_ still limits the total, so a
    // limit of 1 rules out the second gift.
    const bool tryGift = (fraction > FIRST_GIFT_FRACTION && countGeneratedGifts_ == 0) ||
                         (fraction > SECOND_GIFT_FRACTION && (r2 < GIFT_CHANCE || countGeneratedGifts_ == 1)) ||
                         (fraction <= SECOND_GIFT_FRACTION && r2 < GIFT_CHANCE);
    if (tryGift && countGeneratedGifts_ < maxGifts_ && currentDistance_ > MIN_PIT_AND_GIFT_DISTANCE) {
        ++countGeneratedGifts_;
        SpawnGift(RandomInt(1, countTracks_));
        if (countGeneratedGifts_ == 1 && audio_) {
            audio_->Release(StreamGroup::VOICE);
            audio_->Play("638", StreamGroup::FX, 1.0f, false);
        }
        return;
    }
    SpawnObstacle(RandomInt(0, countTracks_));
}

// The list holds bare pointers: an object leaves it when it falls behind in Tick or is taken in
// CollectGift. SetTrack gives the lane that FacedWithObstacles later compares.
void RunnerModel::Place(Views::IOnRoadObject& object, int track, float x) {
    object.MoveImmediate({x, road_->PositionForTrack(track)});
    object.SetTrack(track);
    onRoadObjects_.push_back(&object);
}

void RunnerModel::SpawnPit(int track) {
    if (!pitFactory_) {
        SpawnObstacle(track);
        return;
    }
    if (Views::IObstacleView* pit = pitFactory_->Create()) Place(*pit, track, SCREEN_SIZE_COEFF * screenSize_);
}

void RunnerModel::SpawnGift(int track) {
    if (Views::IGiftView* gift = giftFactory_->Create()) Place(*gift, track, SCREEN_SIZE_COEFF * screenSize_);
    SendEvent("race_present_see");
}

void RunnerModel::SpawnObstacle(int track) {
    if (simpleObstaclesKeys_.empty()) return;
    // The draw covers all keys but decides just between a springboard and an ordinary group, whose
    // keys come from the queue.
    const std::string& picked = simpleObstaclesKeys_[static_cast<std::size_t>(RandomInt(0, static_cast<int>(simpleObstaclesKeys_.size())))];
    const float x = SCREEN_SIZE_COEFF * screenSize_;
    if (picked == SPRINGBOARD_KEY) {
        if (track == countTracks_ - 1) --track;
        if (Views::IObstacleView* springboard = simpleFactory_->Create(SPRINGBOARD_KEY)) Place(*springboard, track, x);
        SendEvent("race_springboard_see");
        return;
    }
    if (simpleObstaclesQueue_.empty()) return;
    // A group does not use the given track: the shuffled lane indexes put each member in a lane of
    // its own.
    Shuffle(trackIndexes_);
    if (Views::IObstacleView* first = simpleFactory_->Create(NextSimpleObstacleKey())) Place(*first, trackIndexes_[0], x);
    // More obstacles than lanes would share a lane; the group stops at the lane count.
    const int perGroup = std::min(road_->SimpleObstaclesPerGeneration(), countTracks_);
    for (int i = 1; i < perGroup; ++i) {
        const float offset = RandomFloat(road_->MinObstaclesOffsetPerGeneration(), road_->MaxObstaclesOffsetPerGeneration());
        if (Views::IObstacleView* next = simpleFactory_->Create(NextSimpleObstacleKey()))
            Place(*next, trackIndexes_[static_cast<std::size_t>(i)], x + offset);
        showElementAfterDistance_ += DistanceBeetwenElements + RandomFloat(0.0f, 2.0f);
    }
}

std::string RunnerModel::NextSimpleObstacleKey() {
    if (simpleObstaclesQueue_.empty()) return {};
    std::string key = simpleObstaclesQueue_[currentObstacleIndex_];
    ++currentObstacleIndex_;
    if (currentObstacleIndex_ < simpleObstaclesQueue_.size()) return key;
    currentObstacleIndex_ = 0;
    // A new round gets a fresh order. If B closed the last round and the shuffle gives B, A, the
    // swap makes it A, B, so B does not come twice in a row. A lone key swaps with itself and
    // repeats.
    Shuffle(simpleObstaclesQueue_);
    if (simpleObstaclesQueue_.front() == key) std::swap(simpleObstaclesQueue_.front(), simpleObstaclesQueue_.back());
    return key;
}

void RunnerModel::GenerateFinishLine() {
    // Set before the creation, so a failure is logged once and not retried on every tick.
    isFinishGenerated_ = true;
    Views::FinishLineView* finish = finishFactory_ ? finishFactory_->Create() : nullptr;
    if (finish == nullptr) {
        Engine::Log::Error("RunnerModel: no finish line; the race ends where the vehicle is");
        return;
    }
    Place(*finish, VEHICLE_TRACK, VehicleX() + FINISH_AHEAD);
    if (Engine::GameObject* point = finish->FinishPoint()) finishPoint_ = point->SelfRef();
}

void RunnerModel::StartFinish() {
    canChangeTrack_ = false;
    // Tick does nothing from here on, so the vehicle itself covers the way to the finish point, or
    // stays at its own x when there is none.
    isPlaying_ = false;
    Engine::GameObject* point = finishPoint_.Get();
    const float target = point != nullptr ? point->GetTransform().Position().x : VehicleX();
    // The callback takes a weak copy; capturing life_ itself would keep the token alive, and the
    // check would never fire.
    std::weak_ptr<int> alive = life_;
    vehicle_->MoveHorizontal(target).OnCompleteMove([this, alive] {
        if (alive.expired()) return;
        accelerate_ = false;
        if (listener_ != nullptr) listener_->Finish();
        StopVehicle();
    });
}

void RunnerModel::Action(Views::ButtonAction action) {
    if (!isPlaying_ || isFacedWithPit_) return;
    int target = currentTrack_;
    if (action == Views::ButtonAction::Up) {
        if (currentTrack_ >= countTracks_ - 1 || !canChangeTrack_) return;
        target = currentTrack_ + 1;
    } else if (action == Views::ButtonAction::Down) {
        if (currentTrack_ <= 0 || !canChangeTrack_) return;
        target = currentTrack_ - 1;
    } else {
        return;
    }
    if (probe_ && probe_->HasObstacle({VehicleX(), road_->PositionForTrack(target)}, {1.0f, 0.0f}, LANE_PROBE_LENGTH)) return;
    prevTrack_ = currentTrack_;
    currentTrack_ = target;
    MoveVehicleToCurrentTrack();
}

// Also restarts a stopped vehicle: it turns acceleration on and, after StopVehicle, the engine
// sound and road effect. Lane changes stay blocked until the move completes.
void RunnerModel::MoveVehicleToCurrentTrack() {
    canChangeTrack_ = false;
    accelerate_ = true;
    if (isPreviouslyStopped_ && !isFacedWithPit_ && currentVehicleConfig_) {
        StartEngineSound();
        vehicle_->ToggleRoadEffect(true);
        isPreviouslyStopped_ = false;
    }
    std::weak_ptr<int> alive = life_;
    vehicle_->Move(road_->PositionForTrack(currentTrack_)).OnCompleteMove([this, alive] {
        if (!alive.expired()) canChangeTrack_ = true;
    });
}

void RunnerModel::FacedWithObstacles(Views::IObstacleView& obstacle) {
    if (auto* pit = dynamic_cast<Views::IPitObstacleView*>(&obstacle)) {
        canChangeTrack_ = false;
        // This flag holds off lane changes until PlateToPit, even if a move still running
        // completes and sets canChangeTrack_ again.
        isFacedWithPit_ = true;
        accelerate_ = false;
        StopVehicle();
        if (pitListener_ != nullptr) pitListener_->OnFacedWithPit(*pit);
        return;
    }
    if (vehicle_->IsMoving()) {
        const float progress = vehicle_->MovingProgress();
        // The lane being left counts during the first quarter of the move: at 0.1 the vehicle goes
        // back and collides, at 0.5 it has got away.
        if (obstacle.Track() == prevTrack_) {
            if (progress < ALLOW_TO_LEAVE_MOVING_PROGRESS) {
                currentTrack_ = prevTrack_;
                // Must precede HandleCollision: the move turns acceleration on, and the stop in
                // the collision has to turn it off again.
                MoveVehicleToCurrentTrack();
                HandleCollision(obstacle);
            }
        } else if (obstacle.Track() == currentTrack_) {
            // The lane being entered counts past 0.8: at 0.9 the vehicle collides, at 0.5 it turns
            // back without a collision.
            if (progress > ALLOW_TO_CHANGE_TRACK_PROGRESS) {
                HandleCollision(obstacle);
            } else {
                currentTrack_ = prevTrack_;
                MoveVehicleToCurrentTrack();
            }
        }
        return;
    }
    if (obstacle.Track() == currentTrack_) HandleCollision(obstacle);
}

void RunnerModel::HandleCollision(Views::IObstacleView& obstacle) {
    // Full speed is taken loosely: 0.15 is 0.045 off and jumps, while 0.05 is 0.145 off and
    // collides as with an ordinary obstacle.
    if (obstacle.Key() == SPRINGBOARD_KEY && std::fabs(speed_ - MaxSpeed) < SPEED_EPSILON) {
        Jump();
        return;
    }
    if (analytics_) {
        const AnalyticsParam params[] = {
            AnalyticsParam("transport_N", static_cast<std::int32_t>(currentVehicleConfig_ ? currentVehicleConfig_->Number : 0)),
            AnalyticsParam("pers", patient_ ? patient_->AssetKey() : std::string()), AnalyticsParam("let_N", obstacle.Number())};
        analytics_->LogEvent("race_let", params);
    }
    StopVehicle();
    std::weak_ptr<int> alive = life_;
    obstacle.HideAfterColision([this, alive] {
        if (alive.expired()) return;
        // The move blocks lane changes, so the flag is raised after it; in the other order the
        // player would have to wait for the move to end.
        MoveVehicleToCurrentTrack();
        canChangeTrack_ = true;
    });
}

void RunnerModel::Jump() {
    canChangeTrack_ = false;
    SendEvent("race_springboard_take");
    std::weak_ptr<int> alive = life_;
    vehicle_->JumpAnimation().OnCompleteJump([this, alive] {
        if (!alive.expired()) canChangeTrack_ = true;
    });
}

void RunnerModel::StopVehicle() {
    accelerate_ = false;
    // This releases the whole FX group, which the gift sounds share with the engine loop.
    if (currentVehicleConfig_ && audio_) audio_->Release(StreamGroup::FX);
    isPreviouslyStopped_ = true;
    vehicle_->StopAnimation();
}

void RunnerModel::StartEngineSound() {
    const char* sound = currentVehicleConfig_ ? EngineSound(currentVehicleConfig_->SoundKey) : "";
    if (*sound == '\0' || !audio_) return;
    audio_->Play(sound, StreamGroup::FX, audio_->GroupVolume(StreamGroup::FX), true);
}

void RunnerModel::PlateToPit() {
    // Undoes the pit branch of FacedWithObstacles and the stop it made, without a lane move; the
    // next ticks build the speed up again.
    canChangeTrack_ = true;
    isFacedWithPit_ = false;
    accelerate_ = true;
    if (vehicle_ != nullptr) vehicle_->ToggleRoadEffect(true);
    if (currentVehicleConfig_) {
        StartEngineSound();
        isPreviouslyStopped_ = false;
    }
}

void RunnerModel::CollectGift(Views::IGiftView& gift) {
    auto found = std::find(onRoadObjects_.begin(), onRoadObjects_.end(), static_cast<Views::IOnRoadObject*>(&gift));
    // Dropped from the list first, so that Tick neither moves nor destroys a collected gift.
    if (found != onRoadObjects_.end()) onRoadObjects_.erase(found);
    if (audio_) audio_->Play("20007", StreamGroup::FX, 1.0f, false);
    gift.Collect();
    if (listener_ != nullptr) listener_->CollectGift(gift);
}

}  // namespace QuenbyKids::Runner::Models
