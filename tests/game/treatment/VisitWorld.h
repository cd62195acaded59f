#pragma once
// The game started as the app starts it, with the treatment's and the menus' types and
// bindings, on the headless harness, up to the shipped main menu: the visit's screens
// (start screen, patient choice, conveyor) are driven from there. After the boot the
// game-wide analytics is a recorder and the random source a script (0 unless queued),
// so every screen registered later logs and draws through them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/PointerEventData.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/views/ServiceFade.h"
#include "game/menus/MenuComponents.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/MolariRunner.h"
#include "game/state/IRandomSource.h"
#include "game/state/ISaveManager.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/conveyor/ConveyorScreenView.h"
#include "game/treatment/conveyor/LineItem.h"
#include "game/treatment/conveyor/LineView.h"
#include "game/treatment/patients/PatientPortraitView.h"
#include "game/treatment/patients/SelectPatientScreenView.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"
#include "tests/game/shell/GameStartWorld.h"

namespace VisitTesting {

using QuenbyKids::Molari::Core::Services::AnalyticsParam;

struct LoggedEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
    // The string parameter "pers", or "-" when the event has none.
    std::string Pers() const {
        for (const auto& p : params)
            if (p.Name() == "pers") return p.StringValue();
        return "-";
    }
};

class RecordingAnalytics final : public QuenbyKids::Molari::Core::Services::IAnalyticsService {
public:
    void LogEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void LogEvent(std::string_view name, std::span<const AnalyticsParam> params) override {
        events.push_back({std::string(name), {params.begin(), params.end()}});
    }
    std::vector<LoggedEvent> events;
};

// Answers the queued values in order, then 0.
class ScriptedRandom final : public QuenbyKids::Molari::Core::Services::IRandomSource {
public:
    float Value() override {
        if (queued.empty()) return 0.0f;
        const float v = queued.front();
        queued.pop_front();
        return v;
    }
    std::deque<float> queued;
};

class VisitWorld : public GameStartWorld {
public:
    VisitWorld()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              Engine::RegisterPhysicsComponents(registry);
              QuenbyKids::Molari::UI::RegisterTreatmentComponents(registry);
              QuenbyKids::Molari::UI::RegisterTreatmentBindings();
              QuenbyKids::Molari::UI::RegisterMenuBindings();
          }) {
        // Taps on the belt work at once, unless a test wants the first belt's tutorial.
        harness.GetWorld().Prefs().SetInt("conv_tutorial", 1);
    }

    Engine::World& World() { return harness.GetWorld(); }

    QuenbyKids::Molari::Core::MainGameContext* Game() {
        auto* runner = World().FindObjectOfType<QuenbyKids::Molari::Core::Runner>();
        return runner ? dynamic_cast<QuenbyKids::Molari::Core::MainGameContext*>(runner->GetMainContext()) : nullptr;
    }

    std::shared_ptr<QuenbyKids::Molari::Saving::ISaveManager> Saves() {
        return Game()->Injection().Get<QuenbyKids::Molari::Saving::ISaveManager>();
    }

    // Boots, swaps in the recorder and the script, and steps until the menu is in with its fade cleared
    // and the curtain up and listening.
    // `beforeMenu` runs after the swap, before the menu scene loads.
    bool OpenMainMenu(const std::function<void()>& beforeMenu = {}) {
        if (!World().Boot()) return false;
        auto* game = Game();
        if (game == nullptr) return false;
        auto& binder = game->Injection();
        binder.Bind<QuenbyKids::Molari::Core::Services::IAnalyticsService>()
            .ToValue(std::shared_ptr<QuenbyKids::Molari::Core::Services::IAnalyticsService>(analytics))
            .CrossContext();
        binder.Bind<QuenbyKids::Molari::Core::Services::IRandomSource>()
            .ToValue(std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource>(random))
            .CrossContext();
        if (beforeMenu) beforeMenu();
        return StepUntil([this] { return InMainMenu() && CurtainIn("Up"); }, 900);
    }

    static bool InMainMenu() {
        using Loader = Brenk::SceneManagement::SceneLoaderBase;
        return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == "main_menu" && Brenk::ServiceFade::CurrentAlpha() == 0.0f;
    }

    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) harness.Step();
        return done();
    }

    Engine::Animator* CurtainAnimator() {
        auto* curtain = QuenbyKids::Molari::UI::Views::CurtainPanelView::Instance(World());
        return curtain ? curtain->GetGameObject().GetComponent<Engine::Animator>() : nullptr;
    }
    bool CurtainIn(const char* state) {
        auto* animator = CurtainAnimator();
        return animator != nullptr && animator->IsInState(state);
    }

    Engine::GameObject* Object(const char* path) {
        Engine::GameObject* o = World().FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    Engine::Vec2 CentreOf(Engine::GameObject& o) { return o.GetTransform().WorldRect().Center(); }
    void ClickOn(Engine::GameObject& o) { harness.Click(CentreOf(o)); }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events) names.push_back(e.name);
        return names;
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(analytics->events.begin(), analytics->events.end(),
                                              [&](const LoggedEvent& e) { return e.name == name; }));
    }
    const LoggedEvent* Last(std::string_view name) const {
        for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    QuenbyKids::Molari::UI::Views::SelectPatientScreenView* PatientScreen() {
        return World().FindObjectOfType<QuenbyKids::Molari::UI::Views::SelectPatientScreenView>(true);
    }
    QuenbyKids::Molari::UI::Views::ConveyorScreenView* Conveyor() {
        return World().FindObjectOfType<QuenbyKids::Molari::UI::Views::ConveyorScreenView>(true);
    }
    QuenbyKids::Molari::UI::Views::LineView* Belt() { return Conveyor() ? Conveyor()->LineView() : nullptr; }

    // The start screen's play button, then until the portraits are made and the curtain is up again.
    QuenbyKids::Molari::UI::Views::SelectPatientScreenView* OpenPatientChoice() {
        Engine::GameObject* play = Object("Canvas/StartScreen/PlayButton");
        if (play == nullptr) return nullptr;
        ClickOn(*play);
        const bool open = StepUntil([this] {
            auto* screen = PatientScreen();
            return screen != nullptr && screen->GetGameObject().ActiveInHierarchy() && !screen->Portraits().empty() && CurtainIn("Up");
        });
        EXPECT_TRUE(open) << "the patient choice is shown with its portraits";
        return open ? PatientScreen() : nullptr;
    }

    // A tap on the portrait, then until the belt has made its first item behind the raised curtain.
    QuenbyKids::Molari::UI::Views::LineView* ChoosePatient(std::size_t index) {
        auto* screen = PatientScreen();
        if (screen == nullptr || screen->Portraits().size() <= index) return nullptr;
        ClickOn(screen->Portraits()[index]->GetGameObject());
        const bool started = StepUntil([this] { return Belt() != nullptr && !Belt()->Items().empty() && CurtainIn("Up"); }, 900);
        EXPECT_TRUE(started) << "the conveyor runs its belt";
        return started ? Belt() : nullptr;
    }

    // Taps each needful item as it comes until every slot is filled and the last flight has landed.
    bool CollectAll(int frames = 60 * 60) {
        auto* belt = Belt();
        if (belt == nullptr) return false;
        const std::size_t slots = belt->CheckerItems().size();
        for (int i = 0; i < frames && belt->CheckedItemIndexes().size() < slots; ++i) {
            const auto& checked = belt->CheckedItemIndexes();
            for (auto* item : belt->Items())
                if (item->Index() >= 0 && std::find(checked.begin(), checked.end(), item->Index()) == checked.end()) {
                    item->OnPointerClick(Engine::PointerEventData{});
                    break;
                }
            harness.Step();
        }
        return belt->CheckedItemIndexes().size() == slots;
    }

    void DumpLogsOnFailure() {
        if (::testing::Test::HasFailure() || std::getenv("VISIT_LOGS") != nullptr)
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
};

}  // namespace VisitTesting
