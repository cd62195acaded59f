#pragma once
// A phone-like World with the scripted ads stand-in behind the facade, and a
// recorder of the facade's events in the order they were raised.

#include <string>
#include <vector>

#include "engine/ads/AdsStandIn.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "framework/services/StaticState.h"
#include "services/ads/AdsInterop.h"
#include "services/adsfacade/AdsManager.h"

namespace AdsTest {

// A base class is constructed before the members, which puts this reset ahead of the harness.
struct Fresh {
    Fresh() { Brenk::StaticState::ResetAll(); }
};

inline Engine::Testing::HarnessOptions Phone(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) {
    Engine::Testing::HarnessOptions o;
    o.platform.platform = platform;
    return o;
}

// The order of the members matters: sdk takes a pointer to the world inside h, so h must be built
// first and destroyed last.
struct AdsWorld : private Fresh {
    explicit AdsWorld(Engine::AdsStandInDef def = {}, Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android)
        : h(Phone(platform)), sdk(WithWorld(def, h.GetWorld())) {
        sdk.Settings().debugMode = true;
        Brenk::AdsManager::SetSdk(&sdk);
        Record();
    }
    // Runs while sdk and events still exist, so the static facade lets go of them before they are
    // destroyed.
    ~AdsWorld() { Brenk::StaticState::ResetAll(); }

    static Engine::AdsStandInDef WithWorld(Engine::AdsStandInDef def, Engine::World& world) {
        def.world = &world;
        return def;
    }

    void Record() {
        using Brenk::AdsManager;
        auto add = [this](Brenk::SafeEventSink<>& sink, std::string name, bool withFlag) {
            // The flag is read when the event is raised, not at subscription, so the record shows
            // whether an ad was still up at that moment.
            sink.Add(Brenk::Action::From([this, name, withFlag] {
                events.push_back(withFlag && Brenk::ADS::Core::AdsInterop::isFullscreenAdVisible() ? name + "(on screen)" : name);
            }));
        };
        add(AdsManager::OnInterstitialShown(), "InterstitialShown", false);
        add(AdsManager::OnInterstitialClosed(), "InterstitialClosed", true);
        add(AdsManager::OnRewardedShown(), "RewardedShown", false);
        add(AdsManager::OnRewardedComplete(), "RewardedComplete", false);
        add(AdsManager::OnRewardedClosed(), "RewardedClosed", true);
        add(AdsManager::OnBannerShown(), "BannerShown", false);
        add(AdsManager::OnBannerHidden(), "BannerHidden", false);
    }
    // The action keeps a pointer to this world, so it must not run after the world is gone.
    Brenk::Action Note(std::string name) {
        return Brenk::Action::From([this, name] { events.push_back(name); });
    }
    Engine::AdsStandInManager& Manager() { return sdk.Manager(0); }

    Engine::Testing::Harness h;
    Engine::AdsStandIn sdk;
    std::vector<std::string> events;
};

}  // namespace AdsTest
