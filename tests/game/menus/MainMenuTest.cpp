// The main menu's first screen on the headless harness, started as the game starts: the
// start-up object and its game-wide context, whose asset start-up binds the menu's view; the
// framework's start-up; the zero scene and the scene loader's fade to the shipped "main_menu".
// Clicks go through the input and the framework's pointer routing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/SceneList.h"
#include "engine/inject/Context.h"
#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "framework/bundles/BundleRecords.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/StaticState.h"
#include "framework/startup/FrameworkStartUp.h"
#include "framework/views/FrameworkViewComponents.h"
#include "framework/views/ServiceFade.h"
#include "framework/widgets/FrameworkWidgetComponents.h"
#include "game/menus/MenuComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/menus/main/MainMenuView.h"
#include "game/menus/main/MainMenuViewMediator.h"
#include "game/menus/parental/ParentalControlNumber.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "engine/web/DesktopUrlOpener.h"
#include "engine/web/Url.h"
#include "framework/services/FrameworkPlatform.h"
#include "game/shell/MolariRunner.h"
#include "game/shell/ShellComponents.h"
#include "game/state/StateRecords.h"
#include "game/treatment/TreatmentComponents.h"
#include "framework/services/BrenkSettings.h"
#include "services/devtools/AccessCode.h"
#include "services/devtools/HiddenWindow.h"
#include "services/notifications/LocalNotificationManager.h"
#include "services/notifications/NotificationTypes.h"
#include "tests/framework/services/FrameworkTestSupport.h"
#include "tests/game/shell/GameStartWorld.h"

using QuenbyKids::Molari::UI::MainMenuViewMediator;
using QuenbyKids::Molari::UI::Views::MainMenuView;

namespace {

// The game's World with the menus' bindings.
class MenuWorld : public GameStartWorld {
public:
    // The menu scene holds the treatment's patient choice, conveyor and toy shelf too.
    MenuWorld()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              Engine::RegisterPhysicsComponents(registry);
              QuenbyKids::Molari::UI::RegisterTreatmentComponents(registry);
              QuenbyKids::Molari::UI::RegisterTreatmentBindings();
              QuenbyKids::Molari::UI::RegisterMenuBindings();
          }) {}

    Engine::World& World() { return harness.GetWorld(); }

    // Boots into "InitScene" and steps until the loader has faded over to the main menu and
    // the fade has cleared: the fading screen takes every click until then. By that time the
    // menu's view has registered (at its first Start) and has its mediator.
    MainMenuView* OpenMainMenu() {
        EXPECT_TRUE(World().Boot());
        using Loader = Brenk::SceneManagement::SceneLoaderBase;
        const auto arrived = [] {
            return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == "main_menu" &&
                   Brenk::ServiceFade::CurrentAlpha() == 0.0f;
        };
        for (int frame = 0; frame < 600 && !arrived(); ++frame) harness.Step();
        EXPECT_TRUE(arrived());
        EXPECT_EQ(Loader::GetCurrentSceneName(), "main_menu");
        auto* view = World().FindObjectOfType<MainMenuView>();
        EXPECT_NE(view, nullptr) << (harness.Logs().Lines().empty() ? "" : harness.Logs().Lines().back().text);
        return view;
    }

    Engine::Vec2 CentreOf(const char* path) {
        Engine::GameObject* o = World().FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        return o != nullptr ? o->GetTransform().WorldRect().Center() : Engine::Vec2{};
    }

    std::string TextOf(const char* path) {
        Engine::GameObject* o = World().FindObject(path);
        auto* text = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << path;
        return text != nullptr ? text->GetText() : std::string();
    }

    // Voices the backend was asked to sound and not yet to stop, besides the menu's music.
    std::size_t Voices() {
        const std::size_t all = static_cast<Engine::HeadlessAudioBackend&>(Engine::AudioDevice::Find(World())->Backend()).VoiceCount();
        const bool music = Brenk::AudioController::IsSoundPlaying(MainMenuViewMediator::MENU_MUSIC, Brenk::StreamGroup::MUSIC);
        return music && all > 0 ? all - 1 : all;
    }

};

}  // namespace

TEST(MainMenu, ClickingTheJingleButtonPlaysTheTitleJingleFromItsStart) {
    MenuWorld menu;
    MainMenuView* opened = menu.OpenMainMenu();
    ASSERT_NE(opened, nullptr);
    MainMenuView& view = *opened;
    ASSERT_NE(dynamic_cast<MainMenuViewMediator*>(view.GetMediator()), nullptr);
    Engine::AudioSource* jingle = view.Jingle();
    ASSERT_NE(jingle, nullptr);
    ASSERT_NE(jingle->Clip(), nullptr);
    EXPECT_TRUE(Brenk::AudioController::IsSoundPlaying(MainMenuViewMediator::MENU_MUSIC, Brenk::StreamGroup::MUSIC)) << "the menu's music plays";
    EXPECT_EQ(jingle->Clip()->synth, Engine::SynthKind::Melody);

    // The menu music sounds already; the jingle's voices come on top of it.
    const std::size_t music = menu.Voices();

    // The title is no button: a click there plays nothing.
    menu.harness.Click(menu.CentreOf("Canvas/Title"));
    EXPECT_FALSE(jingle->IsPlaying());
    EXPECT_EQ(menu.Voices(), music);

    menu.harness.Click(menu.CentreOf("Canvas/JingleButton"));
    EXPECT_TRUE(jingle->IsPlaying());
    EXPECT_EQ(menu.Voices(), music + 1);

    // A second click while it plays starts it again: one voice, back at the start.
    menu.harness.StepSeconds(0.4f);
    ASSERT_TRUE(jingle->IsPlaying());
    EXPECT_GT(jingle->Time(), 0.3f);
    menu.harness.Click(menu.CentreOf("Canvas/JingleButton"));
    EXPECT_TRUE(jingle->IsPlaying());
    EXPECT_LT(jingle->Time(), 0.1f);
    EXPECT_EQ(menu.Voices(), music + 1);
}

TEST(MainMenu, ARemovedMediatorNoLongerListensToTheView) {
    struct Case {
        const char* name;
        void (*remove)(Engine::World&, MainMenuViewMediator&);
    };
    const Case cases[] = {
        {"the mediator is destroyed", [](Engine::World& w, MainMenuViewMediator& m) { w.Destroy(m); }},
        {"the game-wide context stops", [](Engine::World&, MainMenuViewMediator&) { Engine::Inject::Context::Root()->Stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld fresh;  // each case on its own World
        MainMenuView* opened = fresh.OpenMainMenu();
        ASSERT_NE(opened, nullptr);
        MainMenuView& view = *opened;
        auto* mediator = dynamic_cast<MainMenuViewMediator*>(view.GetMediator());
        ASSERT_NE(mediator, nullptr);
        const Engine::Ref<Engine::Component> held = mediator->SelfRef();
        EXPECT_EQ(view.OnJingleClick.ListenerCount(), 1u);

        c.remove(fresh.World(), *mediator);
        fresh.harness.Step();
        EXPECT_EQ(held.Get(), nullptr);
        EXPECT_EQ(view.OnJingleClick.ListenerCount(), 0u);

        // The view still raises its signal; nobody plays the jingle for it.
        int heard = 0;
        view.OnJingleClick.AddListener([&heard] { ++heard; });
        const std::size_t before = fresh.Voices();  // the menu music may still sound
        fresh.harness.Click(fresh.CentreOf("Canvas/JingleButton"));
        EXPECT_EQ(heard, 1);
        EXPECT_FALSE(view.Jingle()->IsPlaying());
        EXPECT_EQ(fresh.Voices(), before);
    }
}

// The captions are keys into the language's text file: the device language picks the first
// file (a language the game does not offer gets the main one), and choosing another language
// shows its texts once that language is loaded.
TEST(MainMenu, TheCaptionsShowTheTextsOfTheCurrentLanguage) {
    using Brenk::Language;
    const struct {
        const char* device;
        const char* title;
        const char* play;
        Language other;
        const char* otherTitle;
        const char* otherPlay;
    } cases[] = {
        {"English", "Doctor Molari", "Let's play!", Language::Russian, "Доктор Молари", "Играем!"},
        {"Russian", "Доктор Молари", "Играем!", Language::English, "Doctor Molari", "Let's play!"},
        {"German", "Doctor Molari", "Let's play!", Language::Russian, "Доктор Молари", "Играем!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        MenuWorld menu;
        menu.World().GetApplication().MutableInfo().systemLanguage = c.device;
        ASSERT_NE(menu.OpenMainMenu(), nullptr);
        EXPECT_EQ(menu.TextOf("Canvas/Title"), c.title);
        EXPECT_EQ(menu.TextOf("Canvas/PlayCaption"), c.play);
        EXPECT_FALSE(menu.harness.Logs().Contains("ended without finishing"));

        Languages::SetLanguage(c.other);
        for (int frame = 0; frame < 300 && Brenk::LocalizationManager::loaded_text_lang() != c.other; ++frame)
            menu.harness.Step();
        menu.harness.Step();
        EXPECT_EQ(menu.TextOf("Canvas/Title"), c.otherTitle);
        EXPECT_EQ(menu.TextOf("Canvas/PlayCaption"), c.otherPlay);
    }
}

// The reminder plan of the zero scene stays for the whole run and is connected to the
// notification service; with the remote switch off (its default) a focus loss plans nothing.
TEST(MainMenu, TheReminderPlanOutlivesTheZeroSceneAndPlansNothingWhileSwitchedOff) {
    MenuWorld menu;
    ASSERT_NE(menu.OpenMainMenu(), nullptr);
    using QuenbyKids::Molari::Core::Services::LocalNotificationManager;
    auto* manager = menu.World().FindObjectOfType<LocalNotificationManager>();
    ASSERT_NE(manager, nullptr) << "kept across the switch to the main menu";
    EXPECT_TRUE(manager->IsConnected());
    EXPECT_FALSE(manager->CloseNotifications().empty()) << "the built-in list was read";
    menu.World().SendApplicationFocus(false);
    menu.harness.Step();
    EXPECT_TRUE(manager->Planned().empty());
}

// The developer window from the shipped menu: six quick taps on the title, a code typed into
// the access window's field and "Enter"; "Close" brings the menu back.
TEST(MainMenu, SixQuickTapsOnTheTitleAndTheCodeOpenTheDeveloperWindowAndCloseReturns) {
    MenuWorld menu;
    ASSERT_NE(menu.OpenMainMenu(), nullptr);
    Brenk::BrenkSettings::settings().hidden_info_code_salt = "menu-test";
    Brenk::BrenkSettings::settings().hidden_info_code_hash = Brenk::AccessCode::HashOf("menu-test", "5307");
    const Engine::Vec2 title = menu.CentreOf("Canvas/Title");
    for (int i = 0; i < 6; ++i) menu.harness.Click(title);
    menu.harness.Step();
    Engine::Scene* active = menu.World().Scenes().GetActiveScene();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Name(), "HiddenInfo");
    EXPECT_EQ(menu.World().FindObjectOfType<MainMenuView>(), nullptr);
    menu.harness.StepSeconds(0.6f);  // the fade in, which takes the clicks while it runs

    menu.harness.Click(menu.CentreOf("HiddenInfo/AccessWindow/InputField"));
    Engine::EventSystem::Find(menu.World())->FeedText("5307");
    menu.harness.Step();
    menu.harness.Click(menu.CentreOf("HiddenInfo/AccessWindow/Button"));
    menu.harness.Step(3);
    auto* window = Brenk::HiddenInformation::CurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->built());
    EXPECT_EQ(menu.World().FindObject("HiddenInfo/AccessWindow"), nullptr);

    window->CloseWindow();
    for (int frame = 0; frame < 120 && menu.World().FindObjectOfType<MainMenuView>() == nullptr; ++frame) menu.harness.Step();
    EXPECT_NE(menu.World().FindObjectOfType<MainMenuView>(), nullptr);
    EXPECT_EQ(menu.World().Scenes().GetActiveScene()->Name(), "main_menu");
    EXPECT_EQ(menu.World().Scenes().GetSceneByName("HiddenInfo"), nullptr);
}

// The settings button asks for the parental gate; only the answer opens the popup, and a link
// inside the open popup asks no second time.
TEST(MainMenu, TheSettingsPopupOpensOnlyAfterTheGatesSumIsAnswered) {
    using QuenbyKids::Molari::UI::Views::ParentalControlScreenView;
    MenuWorld menu;
    ASSERT_NE(menu.OpenMainMenu(), nullptr);
    Engine::DesktopUrlOpener opener;
    Brenk::FrameworkPlatform::SetNative(nullptr, &opener);
    Engine::GameObject* popups = menu.World().FindObject("Canvas/Popups");
    ASSERT_NE(popups, nullptr);
    Engine::GameObject* gate = popups->Find("ParentalControlScreen");
    Engine::GameObject* settings = popups->Find("SettingsScreen");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(gate->ActiveSelf());
    EXPECT_FALSE(settings->ActiveSelf());
    auto pressDigit = [&](bool right) {
        auto* view = gate->GetComponent<ParentalControlScreenView>();
        const int digit = right ? view->Answer() : (view->Answer() + 1) % 10;
        for (auto* number : view->Numbers())
            if (number->Value() == digit) menu.harness.Click(number->GetGameObject().GetTransform().WorldRect().Center());
    };

    menu.harness.Click(menu.CentreOf("Canvas/SettingsButton"));
    ASSERT_TRUE(gate->ActiveSelf()) << "the button asks for the gate";
    EXPECT_FALSE(settings->ActiveSelf());
    pressDigit(false);
    EXPECT_FALSE(gate->ActiveSelf());
    EXPECT_FALSE(settings->ActiveSelf()) << "a wrong answer opens nothing";

    menu.harness.Click(menu.CentreOf("Canvas/SettingsButton"));
    ASSERT_TRUE(gate->ActiveSelf());
    pressDigit(true);
    EXPECT_FALSE(gate->ActiveSelf());
    ASSERT_TRUE(settings->ActiveSelf()) << "the answer opens the popup";

    menu.harness.Click(menu.CentreOf("Canvas/Popups/SettingsScreen/Panel/Community"));
    EXPECT_FALSE(gate->ActiveSelf()) << "no second question inside the gated popup";
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(Engine::Url::Scheme(opener.Opened()[0]), "https");
}
