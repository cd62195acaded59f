#pragma once
// Draws the desktop ads stand-in: a full-screen "Ad" panel with its seconds
// left while a simulated interstitial or rewarded video is on screen (a click
// closes it, handled by the stand-in), and a bar where the banner would be.
// Objects are made on first need and kept across scenes; they change only
// when what is shown changes, so an idle frame draws nothing new.

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {
class AdsStandIn;
class GameObject;
class Text;
}  // namespace Engine

namespace App {

class SimulatedAdsView {
public:
    SimulatedAdsView(Engine::World& world, Engine::AdsStandIn& ads);
    ~SimulatedAdsView();
    SimulatedAdsView(const SimulatedAdsView&) = delete;
    SimulatedAdsView& operator=(const SimulatedAdsView&) = delete;

    static constexpr int kSortingOrder = 32000;

private:
    void Update();
    void Build();
    void PlaceBanner();

    Engine::World& world_;
    Engine::AdsStandIn& ads_;
    Engine::HookToken hook_ = 0;
    Engine::Ref<Engine::GameObject> root_;
    Engine::Ref<Engine::GameObject> panel_;
    Engine::Ref<Engine::GameObject> banner_;
    Engine::Ref<Engine::Text> countdown_;
    int shownSeconds_ = -1;
    int bannerPosition_ = -1;
};

}  // namespace App
