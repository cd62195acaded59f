#pragma once
// Drives the shipped race for tests that play it: a fixed road seed, the lane buttons, the
// vehicle's lane and the lane of the nearest gift ahead.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/runner/RunnerContextView.h"
#include "game/runner/model/IObstacleProbe.h"
#include "game/runner/model/IRunnerAudio.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/views/GiftView.h"
#include "game/runner/views/RoadView.h"
#include "game/runner/views/UIButtonView.h"
#include "game/runner/views/VehicleView.h"
#include "game/state/SeededRandomSource.h"

namespace RunnerTests {

class RaceDriver {
protected:
    explicit RaceDriver(Engine::World& world) : world_(world) {}

    // The race then draws its road from a fixed seed, so every run meets the same pits and gifts.
    bool SeedTheRoad(std::uint32_t seed = 1) {
        auto* view = world_.FindObjectOfType<QuenbyKids::Runner::RunnerContextView>(true);
        auto* context = view != nullptr ? view->GetContext() : nullptr;
        if (context == nullptr) return false;
        auto& in = context->Injection();
        auto model = std::dynamic_pointer_cast<QuenbyKids::Runner::Models::RunnerModel>(in.Get<QuenbyKids::Runner::Models::IRunnerModel>());
        if (model == nullptr) return false;
        model->SetServices(std::make_shared<QuenbyKids::Molari::Core::Services::SeededRandomSource>(seed),
                           in.Get<QuenbyKids::Runner::Models::IObstacleProbe>(), in.Get<QuenbyKids::Runner::Models::IRunnerAudio>());
        return true;
    }
    // A tap on the scene's lane button of that action.
    void PressLane(QuenbyKids::Runner::Views::ButtonAction action) {
        std::vector<QuenbyKids::Runner::Views::UIButtonView*> buttons;
        world_.FindObjectsOfType(buttons);
        for (auto* button : buttons)
            if (button->GetButtonAction() == action) {
                button->Press();
                return;
            }
        ADD_FAILURE() << "no lane button";
    }
    // The lane the vehicle is nearest to, or -1 before the race.
    int Lane() {
        auto* road = world_.FindObjectOfType<QuenbyKids::Runner::Views::RoadView>(true);
        auto* vehicle = world_.FindObjectOfType<QuenbyKids::Runner::Views::VehicleView>(true);
        if (road == nullptr || vehicle == nullptr) return -1;
        const float y = vehicle->WorldPosition().y;
        int best = 0;
        for (int t = 1; t < road->CountTracks(); ++t)
            if (std::abs(road->PositionForTrack(t) - y) < std::abs(road->PositionForTrack(best) - y)) best = t;
        return best;
    }
    // The lane of the nearest gift ahead of the vehicle, or -1.
    int GiftLaneAhead() {
        auto* vehicle = world_.FindObjectOfType<QuenbyKids::Runner::Views::VehicleView>(true);
        if (vehicle == nullptr) return -1;
        std::vector<QuenbyKids::Runner::Views::GiftView*> gifts;
        world_.FindObjectsOfType(gifts);
        float nearest = 1e9f;
        int lane = -1;
        for (auto* gift : gifts) {
            const float dx = gift->GetGameObject().GetTransform().Position().x - vehicle->WorldPosition().x;
            if (dx > 0.5f && dx < nearest && gift->Track() >= 0) {
                nearest = dx;
                lane = gift->Track();
            }
        }
        return lane;
    }

private:
    Engine::World& world_;
};

}  // namespace RunnerTests
