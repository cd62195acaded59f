#pragma once
// A phone-like World with the scripted ads stand-in, the access code "4821"
// in the project settings, and a scene "menu" whose title object carries
// HiddenInformation; the banner lifecycle notes every scene it is asked about.

#include <string>
#include <vector>

#include "../adsfacade/AdsTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/SceneManager.h"
#include "framework/services/BrenkSettings.h"
#include "services/adsfacade/BaseBannerLifecycle.h"
#include "services/devtools/AccessCode.h"
#include "services/devtools/HiddenInformation.h"

namespace DevtoolsTest {

// Visible everywhere; remembers the scenes each refresh asked about.
class NotingLifecycle final : public Brenk::ADS::Core::BaseBannerLifecycle {
public:
    explicit NotingLifecycle(std::vector<std::string>& asked) : asked_(asked) {}
    std::string_view Name() const override { return "NotingLifecycle"; }
    void InternalShow() override {}
    void InternalHide() override {}
    bool IsInternalEnabled() override { return true; }
    bool IsVisibleOnScene(const std::string& scene) override {
        asked_.push_back(scene);
        return true;
    }

private:
    std::vector<std::string>& asked_;
};

struct DevtoolsWorld : AdsTest::AdsWorld {
    DevtoolsWorld() {
        Brenk::BrenkSettings::settings().hidden_info_code_salt = "test-salt";
        Brenk::BrenkSettings::settings().hidden_info_code_hash = Brenk::AccessCode::HashOf("test-salt", "4821");
        Brenk::AdsManager::InstallLifecycle<NotingLifecycle>(asked);
        Engine::World& w = h.GetWorld();
        w.Scenes().RegisterScene("menu", [](Engine::World& world, Engine::Scene&) {
            world.CreateObject("Title").AddComponent<Brenk::HiddenInformation>();
        });
        w.Scenes().LoadScene("menu");
        h.Step();
    }
    Engine::World& World() { return h.GetWorld(); }
    Brenk::HiddenInformation* Title() { return World().FindObjectOfType<Brenk::HiddenInformation>(); }
    std::string ActiveScene() {
        Engine::Scene* s = World().Scenes().GetActiveScene();
        return s != nullptr ? s->Name() : std::string();
    }
    // Taps the title `count` times, `gap` seconds of game time apart, then lets the frame end.
    void Tap(int count, float gap = 0.1f) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) h.StepSeconds(gap);
            if (auto* title = Title()) title->Tap();
        }
        h.Step();
    }
    std::vector<std::string> asked;
};

}  // namespace DevtoolsTest
