/*
 * Builds a running game context around popups so a test can press their buttons and read back what
 * they caused. The constructor starts the game, waits until it is ready and then rebinds the
 * analytics and save services to recorders, so popups made afterwards are injected with those.
 * MakePopup creates the view and steps it into life; MakeGate and Answer work the parental gate
 * that guards some actions. Results are read from `analytics`, `saves`, `opener` and the playing
 * sounds.
 */
#pragma once
// The game-wide context as the game starts it, with the menus' bindings, a
// recorder of analytics events and of save writes in place of the real ones,
// a recording URL opener, and menu popups made from their templates.

#include "../shell/ShellFixture.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/content/AudioClip.h"
#include "engine/core/GameObject.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/ISoundLibrary.h"
#include "framework/audio/PlayingSound.h"
#include "framework/audio/StreamGroup.h"
#include "engine/core/World.h"
#include "engine/web/DesktopUrlOpener.h"
#include "framework/services/FrameworkPlatform.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/parental/ParentalControlNumber.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "services/analytics/IAnalyticsService.h"
#include "tests/game/shell/NamedSounds.h"

namespace MenuTest {

using namespace QuenbyKids::Molari;

class RecordingAnalytics final : public Core::Services::IAnalyticsService {
public:
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    // The parameters are dropped here, so Count treats an event the same with or without them.
    void LogEvent(std::string_view name, std::span<const Core::Services::AnalyticsParam>) override { events.emplace_back(name); }
    int Count(std::string_view name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
    std::vector<std::string> events;
};

// The game's save manager, counting its writes.
class CountingSaveManager final : public Saving::ISaveManager {
public:
    // Wraps the manager that was bound before. Reads, signals and Load pass through to it, so a
    // change made to the save data is still seen by the game.
    explicit CountingSaveManager(std::shared_ptr<Saving::ISaveManager> real) : real_(std::move(real)) {}
    std::shared_ptr<Saving::IPlayerSave> SaveData() override { return real_->SaveData(); }
    Saving::GameDaySignal& OnGameDayChange() override { return real_->OnGameDayChange(); }
    Saving::ChangeSignal& OnBackgroundChange() override { return real_->OnBackgroundChange(); }
    Saving::ChangeSignal& OnMoneyChange() override { return real_->OnMoneyChange(); }
    // Counted but not forwarded: a test sees that a write was asked for, while the wrapped manager
    // writes nothing.
    void Save() override { ++saves; }
    void Load() override { real_->Load(); }
    int saves = 0;

private:
    std::shared_ptr<Saving::ISaveManager> real_;
};

class MenuPopupFixture : public ShellFixture {
protected:
    MenuPopupFixture() {
        // The audio device, the sound library and the menu registrations come before StartRunner,
        // so they are in place when the context comes up and the first frames run.
        Engine::AudioDevice::Install(harness.GetWorld());
        Brenk::Audio::AudioControllerBase::SetSoundLibrary(&sounds);
        UI::RegisterMenuComponents(components);
        UI::RegisterMenuBindings();
        runner = StartRunner();
        EXPECT_TRUE(StepUntilReady());
        auto& injection = Injection();
        analytics = std::make_shared<RecordingAnalytics>();
        // Cast to the interface type for the binding, while `analytics` keeps the concrete type so
        // tests can count events on the same object.
        injection.Bind<Core::Services::IAnalyticsService>().ToValue(std::shared_ptr<Core::Services::IAnalyticsService>(analytics)).CrossContext();
        // The real manager has to be fetched before the next statement rebinds the same interface;
        // fetched later, the lookup would give the wrapper itself.
        saves = std::make_shared<CountingSaveManager>(injection.Get<Saving::ISaveManager>());
        injection.Bind<Saving::ISaveManager>().ToValue(std::shared_ptr<Saving::ISaveManager>(saves)).CrossContext();
        Brenk::FrameworkPlatform::SetNative(nullptr, &opener);
    }

    // The library pointer is static and `sounds` is a member of this fixture, so it is cleared
    // here, before the member is destroyed.
    ~MenuPopupFixture() override { Brenk::Audio::AudioControllerBase::SetSoundLibrary(nullptr); }

    // How many streams of the group play `name`.
    static int Playing(const std::string& name, Brenk::StreamGroup group) {
        // Counts streams, not distinct clips: the same clip playing twice in the group gives 2. A
        // sound without a clip is passed over.
        int count = 0;
        for (const auto& sound : Brenk::AudioController::GetGroup(group).GetAllPlaying())
            if (sound.Clip() != nullptr && sound.Clip()->name == name) ++count;
        return count;
    }

    Engine::Inject::InjectionBinder& Injection() { return runner->GetMainContext()->Injection(); }
    std::shared_ptr<Saving::IPlayerSave> Save() { return saves->SaveData(); }

    // The popup from its template, shown, then registered with its mediator at its first start.
    template <class TView>
    TView& MakePopup(const char* path) {
        auto tmpl = content->Load<Engine::ObjectTemplate>(path);
        EXPECT_NE(tmpl, nullptr) << path;
        Engine::GameObject* copy = content->Instantiate(*tmpl);
        harness.Step(2);
        return *copy->GetComponent<TView>();
    }

    // The parental gate, hidden as the menu keeps it; a request shows it.
    UI::Views::ParentalControlScreenView& MakeGate() {
        // Hidden only after MakePopup has stepped the world, because the mediator is registered at
        // the first start of a shown popup.
        auto& gate = MakePopup<UI::Views::ParentalControlScreenView>("Popups/ParentalControlScreen");
        gate.Toggle(false);
        return gate;
    }
    static void Answer(UI::Views::ParentalControlScreenView& gate, bool right) {
        // The wrong digit is the one after the answer, wrapped to stay on the pad: an answer of 5
        // presses 6, and 9 would press 0.
        const int digit = right ? gate.Answer() : (gate.Answer() + 1) % 10;
        for (auto* number : gate.Numbers())
            if (number->Value() == digit) number->ButtonPressed();
    }

    Core::Runner* runner = nullptr;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<CountingSaveManager> saves;
    // Handed to the platform by address, so it has to live as long as popups may open links.
    Engine::DesktopUrlOpener opener;
    // Long enough to outlast a test.
    ShellTests::NamedSounds sounds{60.0f, {"302", "2293", "2294", "600", "605", "609", "638", "46", "577", "33", "30003"}};
};

}  // namespace MenuTest
