// A main tool in the treatment scene's context: its skin from the save, its upgrade
// bonus, what it can cure on a chain of stages, the finish of a successful cure with
// and without a mini-game, and its mediator's sounds and analytics.

#include <cmath>
#include <string>
#include <vector>

#include "ConfigFakes.h"
#include "TreatmentFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/state/ISaveProvider.h"
#include "game/state/PlayerSave.h"
#include "game/state/UpgradeSave.h"
#include "game/treatment/minigames/IMinigamePanelView.h"
#include "game/treatment/scene/places/ToothView.h"
#include "game/treatment/tools/MainToolMediator.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"
#include "tests/game/state/SaveTestEnvironment.h"
#include "tests/game/treatment/MouthFixture.h"

namespace {

using namespace QuenbyKids::Molari;
using QuenbyKids::Molari::Core::Services::AnalyticsParam;
using QuenbyKids::Molari::Core::Services::ParamType;
using QuenbyKids::Molari::UI::MainToolMediator;
using QuenbyKids::Molari::UI::Views::IInteractionReciever;
using QuenbyKids::Molari::UI::Views::IInteractionRecieverPlace;
using QuenbyKids::Molari::UI::Views::MainToolView;
using QuenbyKids::Molari::UI::Views::ToolAppearanceView;
using QuenbyKids::Molari::UI::Views::ToolView;
using QuenbyKids::Molari::UI::Views::ToothView;
namespace Config = QuenbyKids::Molari::Core::Config;

// A tool record with what these tests set.
class MainToolConfig final : public Config::IToolConfigModel {
public:
    // Returns a reference to the public field, as the other getters of strings, lists and assets
    // here do, so a test can change the record through its shared pointer and the tool must not
    // outlive it.
    const std::string& Name() const override { return name; }
    const std::string& SoundKey() const override { return soundKey; }
    std::span<const Config::ToolSkin> Skins() const override { return skins; }
    const Engine::AssetRef<Engine::ObjectTemplate>& Minigame() const override { return minigame; }
    bool IsWindowTool() const override { return windowTool; }
    std::int32_t TotalCuresToUnlock() const override { return 0; }
    bool IsSecondTool() const override { return false; }
    bool IsContinousSound() const override { return continuous; }
    bool IsSoundOnEnd() const override { return false; }
    bool IsSoundOnTake() const override { return onTake; }
    std::int32_t Number() const override { return number; }
    // Tools in these tests run with no interaction handler: this stays null because
    // SetInteractionHandler and InitHandler do nothing.
    std::shared_ptr<Core::IInteractionsHandler> InteractionHandler() const override { return nullptr; }
    void SetInteractionHandler(std::shared_ptr<Core::IInteractionsHandler>) const override {}
    std::span<const Core::DiseaseConfigPtr> DiseasesToCure() const override { return cures; }
    void InitHandler(Core::IInteractionHandlerSource&) const override {}

    // The same text as the key the tests give to AddAppearanceSave and UpgradeSave. Change it here
    // and those saves no longer belong to the tool.
    std::string name = "drill";
    std::string soundKey;
    std::vector<Config::ToolSkin> skins;
    Engine::AssetRef<Engine::ObjectTemplate> minigame;
    bool windowTool = false;
    bool continuous = false;
    bool onTake = false;
    // Shows up twice in analytics: inside the event name, as in "mouth_item_4_choose", and as the
    // value of "item_N".
    std::int32_t number = 4;
    // Stages the tool can cure. Left empty, the tool cures nothing, which the last analytics check
    // relies on.
    std::vector<Core::DiseaseConfigPtr> cures;
};

// One upgrade model: a bonus per level and the tool records it applies to. The expected bonus is
// the saved level times the per-level value, so level 2 at 0.5 s gives 1.0 s.
class Upgrade final : public Config::IInteractionUpgradeModel {
public:
    // Holds the tool records by shared pointer, so the match can be made on the very object and
    // not on its name.
    Upgrade(std::int32_t interactions, float time, std::vector<std::shared_ptr<const Config::IToolConfigModel>> tools)
        : interactions_(interactions), time_(time), tools_(std::move(tools)) {}
    std::int32_t InteractionsPerLevel() const override { return interactions_; }
    float TimePerLevel() const override { return time_; }
    std::span<const std::int32_t> LevelCosts() const override { return {}; }
    std::span<const std::shared_ptr<const Config::IToolConfigModel>> Tools() const override { return tools_; }

private:
    std::int32_t interactions_;
    float time_;
    std::vector<std::shared_ptr<const Config::IToolConfigModel>> tools_;
};

// Game settings in which the upgrade models are the one part that carries data. The other getters
// give zero or an empty list, so nothing else here can add to a tool's numbers.
class GameConfig final : public Config::IMolariGameConfig {
public:
    std::span<const std::shared_ptr<const Config::IInteractionUpgradeModel>> Upgrades() const override { return upgrades; }
    const Sprites& Backgrounds() const override { return none_; }
    std::int32_t StartMoney() const override { return 0; }
    std::span<const Config::BonusConfig> DailyRewards() const override { return {}; }
    const Sprites& DirtySprites() const override { return none_; }
    const Sprites& PatientChooseBackgrounds() const override { return none_; }
    float CooldownTime() const override { return 0; }
    std::span<const Config::PatientTypeModel> PatientsByType() const override { return {}; }
    std::span<const Core::ToyConfigPtr> ToyConfigs() const override { return {}; }
    std::int32_t InterstitialFrequency() const override { return 0; }
    float WheelRotationSpeed() const override { return 0; }
    float WheelRotationSpeedDelta() const override { return 0; }
    float WheelSlowdownSpeed() const override { return 0; }
    float WheelSlowdownSpeedDelta() const override { return 0; }

    // Public so a test can swap the whole list between cases. The swap has to come before the tool
    // of that case is made.
    std::vector<std::shared_ptr<const Config::IInteractionUpgradeModel>> upgrades;

private:
    // A member because three getters return it by reference, and a temporary would be gone by the
    // time the caller read it.
    Sprites none_;
};

// A save kept in memory: the record the tests change is the one the tools read.
class MemorySaveProvider final : public Saving::ISaveProvider {
public:
    // Discards the record: changes live in the object the save manager holds, and nothing passes
    // from one test to the next through storage.
    void Save(const Saving::IPlayerSave&) override {}
    std::shared_ptr<Saving::IPlayerSave> Load() override {
        // Builds a new record on each call, so edits have to go through the manager's SaveData()
        // and not through a second Load().
        return std::make_shared<Saving::PlayerSave>(std::make_shared<Saving::SaveTestEnvironment>());
    }
};

// Owns copies of the name and parameters. LogEvent receives a view and a span, which need not stay
// valid after the call returns.
struct LoggedEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
};

class RecordingAnalytics final : public Core::Services::IAnalyticsService {
public:
    void LogEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void LogEvent(std::string_view name, std::span<const AnalyticsParam> params) override {
        events.push_back({std::string(name), {params.begin(), params.end()}});
    }
    // Kept in the order of arrival. Tests compare both the count and the position, so an extra or
    // repeated event makes them fail.
    std::vector<LoggedEvent> events;
};

// A mini-game panel that only records its start; the test ends it.
class StubMinigame final : public Engine::Component, public UI::Views::IMinigamePanelView {
public:
    Engine::Inject::Signal<>& OnFinish() override { return finish_; }
    Engine::Inject::Signal<>& OnStart() override { return start_; }
    void StartMinigame(std::function<void()> callback) override {
        // World time, not wall time, so the delay before the start can be compared with a time
        // taken from the same clock in the test.
        startedAt = GetWorld().GetTime().time;
        finishCallback = std::move(callback);
        start_.Dispatch();
    }
    // Listeners of OnFinish run before the callback handed to StartMinigame. The expected event
    // order in the mini-game case depends on this. Ending a panel that was not started skips the
    // callback.
    void EndMinigame() override {
        finish_.Dispatch();
        if (finishCallback) finishCallback();
    }
    // A negative value means not started yet. World time 0 would be a valid start, so zero can't
    // serve as the marker.
    double startedAt = -1;
    std::function<void()> finishCallback;

private:
    Engine::Inject::Signal<> finish_, start_;
};

// A stage with an analytics number.
class ZoneStage final : public Config::IDiseaseConfigModel {
public:
    const std::string& Name() const override { return name_; }
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    std::int32_t MaxAmount() const override { return 1; }
    bool IsResetable() const override { return false; }
    bool IsForReplaced() const override { return false; }
    bool IsToolSnapToReciever() const override { return false; }
    bool IsDisappearsDuringHeal() const override { return false; }
    // Reported as the "zone_N" parameter, where it arrives as the float 7.0.
    std::int32_t Number() const override { return 7; }
    // Ends the chain: this stage has nothing after it, so a tool can match it directly but not
    // through a next stage.
    Core::DiseaseConfigPtr NextDisease() const override { return nullptr; }
    InteractionRecieverPlace DiseasePlace() const override { return InteractionRecieverPlace::TOOTH; }
    std::shared_ptr<const Config::IInteractionConfig> InteractionConfig() const override { return nullptr; }
    const Engine::AssetRef<Engine::ObjectTemplate>& Animation() const override { return animation_; }

private:
    std::string name_ = "caries";
    Engine::AssetRef<Engine::Sprite> sprite_;
    Engine::AssetRef<Engine::ObjectTemplate> animation_;
};

// Shared ground for the tests: three skins, an in-memory save, a settable game config and recorded
// analytics, all in a scene with a CURE step. Tests adjust the save and the configs first and call
// MakeTool afterwards.
class MainToolTest : public TreatmentFixture {
protected:
    MainToolTest() {
        components.Add<StubMinigame>("StubMinigame");
        // Set before the scene and the tools are made, so that they work from the in-memory
        // record.
        saveManager->SaveProvider = std::make_shared<MemorySaveProvider>();
        std::filesystem::create_directories(harness.GetPaths().resources / "Animations");
        // The skin templates name "Animations/ToolSkin" as their Animator controller, so the
        // record has to be present under the harness's own resources. copy_file fails if the
        // target exists, hence each test needs a resource folder without this file.
        std::filesystem::copy_file(std::filesystem::path(GAME_RESOURCES) / "Animations/ToolSkin.record.json",
                                   harness.GetPaths().resources / "Animations/ToolSkin.record.json");
        // Both bindings are cross-context and are made before MakeScene, so the scene's own
        // context can resolve them. The casts give ToValue a pointer of the bound interface type.
        auto& binder = game.Injection();
        binder.Bind<Config::IMolariGameConfig>().ToValue(std::static_pointer_cast<Config::IMolariGameConfig>(gameConfig)).CrossContext();
        binder.Bind<Core::Services::IAnalyticsService>()
            .ToValue(std::static_pointer_cast<Core::Services::IAnalyticsService>(analytics))
            .CrossContext();
        // "bear" comes back later as the value of the "pers" analytics parameter.
        SetPatient("bear", "Bear");
        PackPatient("bear", "Bear");
        Preload("patients_bear");
        MakeScene({StepTypes::CURE});
        // Three skins make 0 to 2 the valid saved indices. The log text checked in the skin test
        // contains this count.
        for (int i = 0; i < 3; ++i) config->skins.push_back(Skin(i));
    }

    // Skin i: a 140 px look whose working point is (i, 0) from its centre.
    Config::ToolSkin Skin(int i) {
        Config::ToolSkin skin;
        const std::string name = "skin_" + std::to_string(i);
        // The anchored position (33, 44) is non-zero on purpose: a skin found at x = 0 must have
        // been moved by the tool. The dragging angle of -10 is the turn the drag test expects, and
        // the name carries the index so a test can tell which skin was made.
        skin.Appearance.asset = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
            R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [140, 140], "anchoredPosition": [33, 44]},
              "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "SnapPoint", "_draggingAngle": -10, "_hasEndAnimation": true}},
                {"type": "Animator", "fields": {"controller": "Animations/ToolSkin"}}],
              "children": [{"name": "SnapPoint", "rect": {"anchoredPosition": [)" + std::to_string(i) + R"(, 0]}}]})",
            name, name + ".template.json"));
        return skin;
    }

    // With no argument the tool uses the fixture's config. Each call adds another "Tool" object
    // under the root and leaves earlier ones in place, so tests that loop deactivate the old tool
    // before making the next.
    MainToolView& MakeTool(std::shared_ptr<MainToolConfig> withConfig = nullptr) {
        auto& object = world().CreateObject("Tool", root);
        // Gives the object a rect transform before the view is added. The drag test reads the
        // tool's position through it.
        object.GetTransform().MakeRect();
        auto& tool = object.AddComponent<MainToolView>();
        // Save, upgrade models and config must be filled in by now, since the tool is set up from
        // them here.
        tool.Init(withConfig ? withConfig : config, saveManager);
        return tool;
    }

    ToothView& MakeTooth(Core::DiseaseConfigPtr stage) {
        auto made = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
            R"({"name": "Tooth", "rect": {"sizeDelta": [72, 92]}, "components": [{"type": "ToothView", "fields": {"_diseaseContainer": "Disease", "_highlightAnchor": "."}}],
                "children": [)" + DiseaseChild("") + "]}",
            "Tooth", "Tooth.template.json"));
        // Keeps the template alive as long as the fixture, and so for as long as the tooth made
        // from it is in use.
        teeth_.push_back(made);
        auto* tooth = content->Instantiate(*made, root)->GetComponent<ToothView>();
        tooth->SetDisease(stage, nullptr);
        return *tooth;
    }

    std::shared_ptr<MainToolConfig> config = std::make_shared<MainToolConfig>();
    std::shared_ptr<GameConfig> gameConfig = std::make_shared<GameConfig>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();

private:
    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> teeth_;
};

TEST_F(MainToolTest, TheSavedSkinIsMadeAndABadIndexFallsBackToTheFirst) {
    struct Case {
        int saved;
        int expected;
    };
    // With three skins, index 2 is the last valid one, while 5 lies above the range and -1 below
    // it; both of those must give skin 0.
    for (const Case c : {Case{2, 2}, Case{5, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.saved);
        // The save object is shared by the cases, so the new index has to win over the one stored
        // before. Otherwise the case for 5 would still show skin_2.
        saveManager->SaveData()->AddAppearanceSave("drill", c.saved);
        MainToolView& tool = MakeTool();
        auto* skin = tool.AppearanceView();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->Object().Name(), "skin_" + std::to_string(c.expected) + "(Clone)");
        EXPECT_EQ(skin->Object().Parent(), &tool.GetGameObject());
        // The template's own x is 33, so zero proves that the tool centred the skin on itself.
        EXPECT_EQ(skin->RectTransform().AnchoredPosition().x, 0);
        EXPECT_TRUE(tool.IsActive());
        // A warning is expected just when the index was replaced. The good index runs first,
        // before a bad one can have put this text in the log.
        EXPECT_EQ(harness.Logs().Contains("is not in its 3 skins"), c.expected != c.saved);
        tool.GetGameObject().SetActive(false);
    }
}

TEST_F(MainToolTest, TheUpgradeBonusComesFromTheFirstRecordAndTheFirstModelListingTheTool) {
    // Shares the name "drill" with config but is a different object, which separates matching by
    // record from matching by name.
    auto other = std::make_shared<MainToolConfig>();  // the same name, another record
    struct Case {
        const char* what;
        std::vector<int> levels;  // the save's upgrade records for "drill", in order
        std::vector<std::shared_ptr<const Config::IInteractionUpgradeModel>> models;
        int interactions;
        float time;
    };
    // In the last case the first saved level is 3. The first model lists only the other record and
    // is skipped, despite its larger values. The second lists config at 1 and 0.25, giving 3
    // interactions and 0.75 s. Using the third model would give 6 and 3.0, and using the second
    // saved level would give 1 and 0.25.
    const Case cases[] = {
        {"level 2 at 0.5 s per level", {2}, {std::make_shared<Upgrade>(0, 0.5f, std::vector<std::shared_ptr<const Config::IToolConfigModel>>{config})}, 0, 1.0f},
        {"level 2 at 1 interaction per level", {2}, {std::make_shared<Upgrade>(1, 0.0f, std::vector<std::shared_ptr<const Config::IToolConfigModel>>{config})}, 2, 0.0f},
        {"no upgrade record", {}, {std::make_shared<Upgrade>(1, 0.5f, std::vector<std::shared_ptr<const Config::IToolConfigModel>>{config})}, 0, 0.0f},
        {"a model listing another record of the name", {2}, {std::make_shared<Upgrade>(1, 0.5f, std::vector<std::shared_ptr<const Config::IToolConfigModel>>{other})}, 0, 0.0f},
        {"the first record and the first listing model", {3, 1},
         {std::make_shared<Upgrade>(5, 5.0f, std::vector<std::shared_ptr<const Config::IToolConfigModel>>{other}),
          std::make_shared<Upgrade>(1, 0.25f, std::vector<std::shared_ptr<const Config::IToolConfigModel>>{other, config}),
          std::make_shared<Upgrade>(2, 1.0f, std::vector<std::shared_ptr<const Config::IToolConfigModel>>{config})},
         3, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The save carries over between cases, so the old upgrade records are removed first. If
        // one stayed, it would be the first record and decide the result.
        auto save = saveManager->SaveData();
        while (!save->Upgrades().empty()) save->RemoveUpgrade(save->Upgrades().front());
        for (int level : c.levels) save->AddUpgrade(std::make_shared<Saving::UpgradeSave>("drill", level));
        gameConfig->upgrades = c.models;
        MainToolView& tool = MakeTool();
        EXPECT_EQ(tool.InteractionsAmount(), c.interactions);
        EXPECT_FLOAT_EQ(tool.InteractionTime(), c.time);
        tool.GetGameObject().SetActive(false);
    }
}

TEST_F(MainToolTest, TheToolIsDrawnLeftOfAndAboveTheFinger) {
    MainToolView& tool = MakeTool();
    EXPECT_EQ(tool.GetInputPosition().x, -50);
    EXPECT_EQ(tool.GetInputPosition().y, 50);
    world().GetInput().BeginTouch(0, {300, 200});
    // Begin and one drag update place the tool at the touch plus the input offset: (300, 200) plus
    // (-50, 50) gives (250, 250).
    tool.OnBeginDrag();
    tool.OnDrag();
    EXPECT_EQ(tool.RectTransform().Position().x, 250);
    EXPECT_EQ(tool.RectTransform().Position().y, 250);
    // The skin turns, not the tool.
    harness.StepSeconds(0.4f);
    // The target is the skin's _draggingAngle. By 0.4 s the turn must have settled, within a
    // thousandth.
    EXPECT_NEAR(tool.AppearanceView()->RectTransform().Rotation(), -10, 1e-3f);
    EXPECT_NEAR(tool.RectTransform().Rotation(), 0, 1e-3f);
}

TEST_F(MainToolTest, AStageWhoseNextStageTheToolCuresKeepsItUsableButUnhighlighted) {
    auto first = std::make_shared<TestStage>("tartar");
    auto second = std::make_shared<TestStage>("tartar_stain");
    first->next = second;
    // Lists the second stage but not the first, so the tool can match the first tooth only by
    // looking one stage ahead.
    config->cures = {second};
    ToothView& chain = MakeTooth(first);
    MainToolView& tool = MakeTool();
    const std::vector<IInteractionRecieverPlace*> places{&chain};
    std::vector<IInteractionRecieverPlace*> lit;
    // Four different questions about one place: the stage itself can't be cured yet, but its next
    // stage can, so the tool still counts as usable there.
    EXPECT_FALSE(tool.CanInteract(*chain.Container()));
    EXPECT_TRUE(tool.CanInteractWithNextDisease(*chain.Container()));
    EXPECT_TRUE(tool.CanInteractWithAny(places));
    // The return value says whether a usable place exists, and the list says what to light up.
    // They differ here: true with an empty list.
    EXPECT_TRUE(tool.GetInteractiblePlaces(places, lit));
    EXPECT_TRUE(lit.empty());

    // On the second stage the tool cures and highlights it; a tool for neither stage is done.
    ToothView& ready = MakeTooth(second);
    const std::vector<IInteractionRecieverPlace*> both{&chain, &ready};
    EXPECT_TRUE(tool.CanInteract(*ready.Container()));
    // The first tooth is still usable but again stays out of the list, so just the tooth that can
    // be cured now is lit.
    EXPECT_TRUE(tool.GetInteractiblePlaces(both, lit));
    EXPECT_EQ(lit, std::vector<IInteractionRecieverPlace*>{&ready});
    auto unrelated = std::make_shared<MainToolConfig>();
    unrelated->cures = {std::make_shared<TestStage>("caries")};
    EXPECT_FALSE(MakeTool(unrelated).CanInteractWithAny(both));
    // A window tool offers nothing to highlight.
    auto window = std::make_shared<MainToolConfig>();
    window->windowTool = true;
    // Looks at the return value alone; the list still holds the tooth from the call above when
    // this one starts.
    EXPECT_FALSE(MakeTool(window).GetInteractiblePlaces(both, lit));
    EXPECT_FALSE(MakeTool(window).CanInteractWithAny(both)) << "no inner-window place";
}

TEST_F(MainToolTest, ASuccessfulCureFinishesByTheSkinOrByTheMiniGameAndAForcedEndByNeither) {
    struct Case {
        const char* what;
        bool minigame;
        bool forced;
    };
    // Three endings of one interaction: the skin's own finish, a mini-game in its place, and a
    // forced end that gives up the cure. The shared steps come first and the timing checks then
    // branch.
    for (const Case c : {Case{"skin finish", false, false}, Case{"mini-game", true, false}, Case{"forced", false, true}}) {
        SCOPED_TRACE(c.what);
        MainToolView& tool = MakeTool();
        StubMinigame* panel = nullptr;
        if (c.minigame) {
            auto& panelObject = world().CreateObject("Panel", root);
            panel = &panelObject.AddComponent<StubMinigame>();
            // Takes the panel's object. It is attached before the interaction ends, because that
            // end is what leads to the mini-game.
            tool.SetMinigame(panelObject);
        }
        std::vector<std::string> events;
        tool.OnCured().AddListener([&] { events.push_back("cured"); });
        tool.OnDeselected().AddListener([&](ToolView*) { events.push_back("deselected"); });
        tool.OnMinigameOpen().AddListener([&] { events.push_back("open"); });
        tool.OnMinigameClose().AddListener([&] { events.push_back("close"); });
        world().GetInput().BeginTouch(0, {300, 200});
        tool.OnBeginDrag();
        tool.InteractionBegin();
        // Taken just before the end of the interaction, so the mini-game's delay is measured from
        // there.
        const double endedAt = world().GetTime().time;
        tool.InteractionEnd(c.forced, true, false, [&] { events.push_back("finish"); });
        // An unforced end holds the tool in place until its finish has played, while a forced one
        // leaves it free at once.
        EXPECT_EQ(tool.IsSnapped(), !c.forced);
        tool.OnEndDrag();  // the finger lets go: ignored while snapped
        // The vector constructor takes a count and a value: one "deselected" when forced,
        // otherwise an empty list, as a snapped tool must not be let go by lifting the finger.
        EXPECT_EQ(events, std::vector<std::string>(c.forced ? 1 : 0, "deselected"));
        if (c.minigame) {
            EXPECT_FALSE(tool.AppearanceView()->Object().ActiveSelf()) << "the skin hides for the mini-game";
            // Brackets the delay of one second: nothing has started at 0.9 s, and by 1.1 s the
            // panel must be running.
            harness.StepSeconds(0.9f);
            EXPECT_LT(panel->startedAt, 0);
            harness.StepSeconds(0.2f);
            ASSERT_GE(panel->startedAt, 0);
            EXPECT_NEAR(panel->startedAt - endedAt, 1.0, 0.05);
            EXPECT_EQ(events, std::vector<std::string>{"open"});
            panel->EndMinigame();
            // No time step lies between ending the panel and this check, so the whole chain has to
            // run inside EndMinigame. The tool is let go before the cure is announced, and the
            // caller's callback comes last.
            EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "deselected", "cured", "finish"}));
        } else if (!c.forced) {
            // At 0.3 s the finish is still playing. The next step brings the total to 0.7 s, past
            // its end at 0.5 s.
            harness.StepSeconds(0.3f);
            EXPECT_TRUE(events.empty());
            harness.StepSeconds(0.4f);  // the skin's finish ends at 0.5 s
            EXPECT_EQ(events, (std::vector<std::string>{"deselected", "cured", "finish"}));
        } else {
            // Twice the length of the skin's finish, so a late cure or callback would have shown
            // up by now.
            harness.StepSeconds(1.0f);
            EXPECT_EQ(events, std::vector<std::string>{"deselected"}) << "no finish, no cure";
        }
        EXPECT_FALSE(tool.IsSnapped());
        EXPECT_FALSE(tool.IsDragged());
        // Frees touch 0 and retires the tool, then steps once, so the next case can begin its own
        // touch 0 with a fresh tool.
        world().GetInput().EndTouch(0);
        tool.GetGameObject().SetActive(false);
        harness.Step();
    }
}

TEST_F(MainToolTest, TheSoundTableIsClosed) {
    struct Case {
        const char* key;
        bool second;
        const char* clip;  // null: not in the table
        bool loop;
    };
    // The flag takes part in the lookup: "Syringe" gives 616 without it and 617 with it. Letter
    // case counts too, since "Drill" is found and "drill" is not.
    const Case cases[] = {
        {"Syringe", false, "616", true}, {"Syringe", true, "617", true}, {"Cleaner", false, "628", true},
        {"Laser", false, "608", true},   {"ToothPaste", true, "619", true}, {"Vacuum", false, "604", true},
        {"Scrapper", false, "627", false}, {"Drill", false, "602", true}, {"Tweezers", false, "618", false},
        {"Hammer", false, nullptr, false}, {"drill", false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string_view clip;
        // Starts as the opposite of the expected value, so a lookup that forgets to write the flag
        // fails the comparison.
        bool loop = !c.loop;
        ASSERT_EQ(MainToolMediator::SoundFor(c.key, c.second, clip, loop), c.clip != nullptr);
        // For a key outside the table the return value is the whole contract checked; the two
        // outputs are not looked at.
        if (c.clip == nullptr) continue;
        EXPECT_EQ(clip, c.clip);
        EXPECT_EQ(loop, c.loop);
    }
    // Through the mediator, a key outside the table is logged and nothing fails.
    config->soundKey = "Hammer";
    MainToolView& tool = MakeTool();
    // The mediator is what turns PlaySound into a lookup, so without one the log check below would
    // prove nothing.
    ASSERT_NE(tool.GetMediator(), nullptr);
    tool.PlaySound();
    EXPECT_TRUE(harness.Logs().Contains("Event: Hammer", Engine::LogLevel::Error));
}

TEST_F(MainToolTest, ChooseAndCompleteCarryTheItemThePatientAndTheZone) {
    auto caries = std::make_shared<ZoneStage>();
    config->cures = {caries};
    MainToolView& tool = MakeTool();
    ASSERT_NE(tool.GetMediator(), nullptr);
    world().GetInput().BeginTouch(0, {300, 200});
    tool.OnBeginDrag();
    tool.Toggle(true);  // shown in the hand: the drag is already running
    // The finish callback may be empty: the cure still has to complete and be reported.
    tool.InteractionEnd(false, true, false, {});
    // Longer than the skin's 0.5 s finish, after which the complete event must have been sent.
    harness.StepSeconds(0.7f);
    // Exactly two: beginning the drag and then toggling the tool on must count as one choice.
    // Asserted, because the loop below indexes the list.
    ASSERT_EQ(analytics->events.size(), 2u);
    const char* names[] = {"mouth_item_4_choose", "mouth_item_4_complete"};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const auto& e = analytics->events[i];
        EXPECT_EQ(e.name, names[i]);
        ASSERT_EQ(e.params.size(), 3u);
        EXPECT_EQ(e.params[0].Name(), "item_N");
        EXPECT_EQ(e.params[0].Type(), ParamType::Int);
        EXPECT_EQ(e.params[0].IntValue(), 4);
        EXPECT_EQ(e.params[1].Name(), "pers");
        EXPECT_EQ(e.params[1].Type(), ParamType::String);
        EXPECT_EQ(e.params[1].StringValue(), "bear");
        EXPECT_EQ(e.params[2].Name(), "zone_N");
        // The zone goes out as a float although the stage's number is an integer, unlike the item
        // number, which stays an integer.
        EXPECT_EQ(e.params[2].Type(), ParamType::Float);
        EXPECT_FLOAT_EQ(e.params[2].FloatValue(), 7.0f);
    }

    // A tool that cures nothing sends nothing.
    analytics->events.clear();
    // A fresh record has an empty cure list, so there is no stage to take a zone from.
    auto window = std::make_shared<MainToolConfig>();
    window->windowTool = true;
    MainToolView& windowTool = MakeTool(window);
    windowTool.OnBeginDrag();
    EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
