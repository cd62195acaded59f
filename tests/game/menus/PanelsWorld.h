/*
 * Lets a test play the main menu as a user would, by clicking objects found by path and stepping
 * frames until the screen settles. OpenMainMenu has to succeed first: it boots the game, swaps in
 * the recorder and fills `saves`, which is null until then. After a click that changes panels,
 * WaitForCurtain steps the game until the change is through. The recorded events and the save are
 * then open to the test's checks.
 */
#pragma once
// The game started headless into the shipped "main_menu", with the menus' bindings, a
// recording analytics service in place of the game's and the save at hand; the panels
// are opened by clicking their scene buttons and wait behind the transition curtain.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Context.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/views/ServiceFade.h"
#include "game/menus/MenuComponents.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/PhotoFiles.h"
#include "game/state/ISaveManager.h"
#include "game/treatment/TreatmentComponents.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"
#include "tests/game/shell/GameStartWorld.h"

namespace MenuPanels {

using QuenbyKids::Molari::Core::Services::AnalyticsParam;

struct LoggedEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
};

class RecordingAnalytics final : public QuenbyKids::Molari::Core::Services::IAnalyticsService {
public:
    void LogEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void LogEvent(std::string_view name, std::span<const AnalyticsParam> params) override {
        // Copies the parameters, since a span does not own them and the caller's array may be gone
        // when the test looks.
        events.push_back({std::string(name), {params.begin(), params.end()}});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    std::vector<LoggedEvent> events;
};

// A real PNG of 4 x 3 pixels.
inline std::string SmallPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x04, 0x00, 0x00, 0x00, 0x03, 0x08, 0x02, 0x00, 0x00, 0x00, 0x3b, 0x96, 0x39, 0x91, 0x00, 0x00, 0x00, 0x10, 0x49,
        0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38, 0x91, 0x62, 0x04, 0x47, 0x0c, 0x38, 0x39, 0x00, 0x47, 0x2a, 0x10, 0x69,
        0xaa, 0xab, 0xbb, 0xaa, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed because the data contains zero bytes; built from the pointer alone, the
    // string would end at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class PanelsWorld : public GameStartWorld {
public:
    // The tools' skins are treatment components: the game registers both libraries' types.
    PanelsWorld()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              QuenbyKids::Molari::UI::RegisterTreatmentComponents(registry);
              QuenbyKids::Molari::UI::RegisterMenuBindings();
          }) {}
    ~PanelsWorld() {
        // Prints the game's log when the test has failed. The harness belongs to the base class,
        // so it is still alive in this destructor body.
        if (::testing::Test::HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }

    Engine::World& World() { return harness.GetWorld(); }
    Engine::Inject::InjectionBinder& Injection() { return Engine::Inject::Context::Root()->Injection(); }

    // Boots into the main menu and waits until the loader's fade and the curtain have cleared.
    bool OpenMainMenu() {
        if (!World().Boot()) return false;
        using Loader = Brenk::SceneManagement::SceneLoaderBase;
        // Being in the right scene is not enough: the loader must be idle and its fade fully clear
        // as well.
        const auto arrived = [] {
            return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == "main_menu" && Brenk::ServiceFade::CurrentAlpha() == 0.0f;
        };
        // Gives up after 600 frames instead of hanging. The check that follows tells an arrival
        // from a timeout.
        for (int frame = 0; frame < 600 && !arrived(); ++frame) harness.Step();
        if (!arrived()) return false;
        // Bound only after the menu is reached, so events logged through the game's own service
        // during the start are not in the recorder's list.
        Injection().Bind<QuenbyKids::Molari::Core::Services::IAnalyticsService>()
            .ToValue(std::static_pointer_cast<QuenbyKids::Molari::Core::Services::IAnalyticsService>(analytics))
            .CrossContext();
        saves = Injection().Get<QuenbyKids::Molari::Saving::ISaveManager>();
        // The curtain hears its signals one second after its start.
        harness.StepSeconds(1.2f);
        return WaitForCurtain();
    }

    // Steps until the curtain is up with nothing pending (at most `frames`).
    bool WaitForCurtain(int frames = 300) {
        using QuenbyKids::Molari::UI::Views::CurtainPanelView;
        for (int i = 0; i < frames; ++i) {
            // Steps before looking, so a click made just before the call is handled first and the
            // curtain's old, clear state is not taken for the result.
            harness.Step();
            auto* curtain = CurtainPanelView::Instance(World());
            if (curtain == nullptr) return true;
            // Both conditions count: with an action still pending, a transparent curtain has not
            // finished its work.
            if (!curtain->HasPendingAction() && CurtainAlpha() == 0.0f) return true;
        }
        return false;
    }
    float CurtainAlpha() {
        using QuenbyKids::Molari::UI::Views::CurtainPanelView;
        auto* curtain = CurtainPanelView::Instance(World());
        auto* group = curtain != nullptr ? curtain->GetGameObject().GetComponent<Engine::CanvasGroup>() : nullptr;
        // A missing curtain or canvas group reads as 0, the same as a clear one.
        return group != nullptr ? group->Alpha() : 0.0f;
    }

    // Inactive objects too, below an active root.
    Engine::GameObject* Find(const std::string& path) {
        // The first part of the path is looked up in the world and the rest below it:
        // "Canvas/AlbumPanel" finds "Canvas", then "AlbumPanel" under it. A path without a slash
        // is the root itself.
        const auto slash = path.find('/');
        Engine::GameObject* root = World().FindObject(path.substr(0, slash));
        if (root == nullptr || slash == std::string::npos) return root;
        return root->Find(path.substr(slash + 1));
    }
    Engine::Vec2 CentreOf(Engine::GameObject& o) { return o.GetTransform().WorldRect().Center(); }
    void ClickAt(const std::string& path) {
        Engine::GameObject* o = Find(path);
        // A fatal assertion leaves only this function, so the calling test goes on without the
        // click having been made.
        ASSERT_NE(o, nullptr) << path;
        harness.Click(CentreOf(*o));
    }

    void WritePhoto(int number, const std::string& bytes) {
        const auto path = QuenbyKids::Molari::Core::PhotoFiles::PathOf(World().GetPaths(), number);
        // The folder may not exist before the first photo; creating one that is already there does
        // no harm.
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Engine::AtomicFile::Write(path, bytes));
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<QuenbyKids::Molari::Saving::ISaveManager> saves;
};

}  // namespace MenuPanels
