#pragma once
// A mini-game on the treatment scene's context: every clip asked for is remembered in order,
// the banner is a quiet one whose wanted visibility the test reads, the analytics are
// recorded, and the mini-game's animation records are copied from the shipped ones.

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/content/AudioClip.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/ISoundLibrary.h"
#include "services/adsfacade/AdsManager.h"
#include "services/analytics/IAnalyticsService.h"
#include "tests/game/treatment/TreatmentFixture.h"
#include "tests/game/treatment/VisitWorld.h"
#include "tests/services/adsfacade/QuietBanner.h"

namespace TreatmentTests {

// Every request remembered in order; each clip as long as `length` says for its name.
class RecordingSounds final : public Brenk::Audio::ISoundLibrary {
public:
    using Length = float (*)(const std::string& name);
    explicit RecordingSounds(Length length) : length_(length) {}
    Brenk::Audio::SoundClip GetSound(std::string_view name) override {
        asked.emplace_back(name);
        auto clip = std::make_shared<Engine::AudioClip>();
        clip->name = std::string(name);
        clip->length = length_(clip->name);
        return clip;
    }
    std::vector<std::string> asked;

private:
    Length length_;
};

}  // namespace TreatmentTests

class MinigameFixture : public TreatmentFixture {
protected:
    MinigameFixture(TreatmentTests::RecordingSounds::Length length, std::initializer_list<const char*> records)
        : sounds(length) {
        Engine::AudioDevice::Install(world());
        Brenk::Audio::AudioControllerBase::SetSoundLibrary(&sounds);
        banner = &Brenk::AdsManager::InstallLifecycle<AdsTests::QuietBanner>();
        game.Injection()
            .Bind<QuenbyKids::Molari::Core::Services::IAnalyticsService>()
            .ToValue(std::static_pointer_cast<QuenbyKids::Molari::Core::Services::IAnalyticsService>(analytics))
            .CrossContext();
        const auto resources = harness.GetPaths().resources;
        std::filesystem::create_directories(resources / "Animations");
        for (const char* record : records)
            std::filesystem::copy_file(std::filesystem::path(GAME_RESOURCES) / record, resources / record);
    }
    ~MinigameFixture() override { Brenk::Audio::AudioControllerBase::SetSoundLibrary(nullptr); }

    int Asked(const std::string& name) const {
        return static_cast<int>(std::count(sounds.asked.begin(), sounds.asked.end(), name));
    }

    TreatmentTests::RecordingSounds sounds;
    AdsTests::QuietBanner* banner = nullptr;
    std::shared_ptr<VisitTesting::RecordingAnalytics> analytics = std::make_shared<VisitTesting::RecordingAnalytics>();
};
