// The configuration records' own answers: code defaults of a record without
// data, the fixed answers of the window classes, and the handler each tool
// class takes from the treatment scene.

#include <gtest/gtest.h>

#include <typeinfo>

#include "game/state/DiseaseConfigModel.h"
#include "game/state/HoldInteractionConfig.h"
#include "game/state/HoldToolConfigModel.h"
#include "game/state/InnerWindowHoldToolConfigModel.h"
#include "game/state/IntegerUpgradeConfigModel.h"
#include "game/state/MolariGameConfig.h"
#include "game/state/ScrubInteractionConfig.h"
#include "game/state/ScrubToolConfigModel.h"
#include "game/state/SwipeInteractionConfig.h"
#include "game/state/SwipeToolConfigModel.h"
#include "game/state/TapIntecactionConfig.h"
#include "game/state/TimingUpgradeConfigModel.h"
#include "game/state/WindowDiseaseConfigModel.h"
#include "game/state/WindowToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {
namespace {

TEST(ConfigRecordsTest, RecordsWithoutDataAnswerTheCodeDefaults) {
    // Nothing is loaded into these records, so every value below comes from the code. A changed
    // default would alter the game for data that leaves the field out.
    const MolariGameConfig config;
    EXPECT_FLOAT_EQ(config.WheelRotationSpeed(), 270.0f);
    EXPECT_FLOAT_EQ(config.WheelRotationSpeedDelta(), 80.0f);
    EXPECT_FLOAT_EQ(config.WheelSlowdownSpeed(), 90.0f);
    EXPECT_FLOAT_EQ(config.WheelSlowdownSpeedDelta(), 20.0f);
    EXPECT_EQ(config.InterstitialFrequency(), 3);
    EXPECT_TRUE(config.PatientsByType().empty());

    const DiseaseConfigModel disease;
    EXPECT_TRUE(disease.IsResetable());
    EXPECT_TRUE(disease.IsDisappearsDuringHeal());
    EXPECT_FALSE(disease.IsForReplaced());
    EXPECT_FALSE(disease.IsToolSnapToReciever());
    EXPECT_EQ(disease.Number(), 0);
    EXPECT_EQ(disease.DiseasePlace(), InteractionRecieverPlace::NONE);
    EXPECT_EQ(disease.NextDisease(), nullptr);

    // Differs from the plain disease record above in its place, INNER_WINDOW instead of NONE. The
    // two flags that are on and the two that are off match the plain record's defaults.
    const WindowDiseaseConfigModel window;
    EXPECT_EQ(window.DiseasePlace(), InteractionRecieverPlace::INNER_WINDOW);
    EXPECT_TRUE(window.IsResetable() && window.IsDisappearsDuringHeal());
    EXPECT_FALSE(window.IsForReplaced() || window.IsToolSnapToReciever());
    EXPECT_EQ(window.Number(), 0);
}

TEST(ConfigRecordsTest, EachInteractionAndUpgradeClassAnswersOnlyItsOwnMeasure) {
    struct Case {
        const char* name;
        std::shared_ptr<const IInteractionConfig> config;
        InteractionTypes type;
    };
    const Case cases[] = {
        {"base", std::make_shared<InteractionConfig>(), InteractionTypes::NONE},
        {"hold", std::make_shared<HoldInteractionConfig>(), InteractionTypes::HOLD},
        {"scrub", std::make_shared<ScrubInteractionConfig>(), InteractionTypes::SCRUB},
        {"swipe", std::make_shared<SwipeInteractionConfig>(), InteractionTypes::SWIPE},
        {"tap", std::make_shared<TapIntecactionConfig>(), InteractionTypes::TAP},
    };
    // Without data, the count and the time are zero for all five classes, so the type is the one
    // answer that tells them apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.config->InteractionType(), c.type);
        EXPECT_EQ(c.config->Interactions(), 0);
        EXPECT_FLOAT_EQ(c.config->Time(), 0.0f);
    }

    // The base adds nothing per level. The integer class adds 1 interaction and no time, the
    // timing class 0.5 of time and no interaction, so neither upgrade leaks into the other's
    // measure.
    const InteractionUpgradeConfigModel base;
    const IntegerUpgradeConfigModel integer;
    const TimingUpgradeConfigModel timing;
    EXPECT_EQ(base.InteractionsPerLevel(), 0);
    EXPECT_FLOAT_EQ(base.TimePerLevel(), 0.0f);
    EXPECT_EQ(integer.InteractionsPerLevel(), 1);
    EXPECT_FLOAT_EQ(integer.TimePerLevel(), 0.0f);
    EXPECT_EQ(timing.InteractionsPerLevel(), 0);
    EXPECT_FLOAT_EQ(timing.TimePerLevel(), 0.5f);
}

// Carries nothing but its type, which is what the lookup and the checks go by. The other overrides
// are empty or answer null.
class FakeHandler final : public IInteractionsHandler {
public:
    explicit FakeHandler(InteractionTypes type) : type_(type) {}
    InteractionTypes InteractionType() const override { return type_; }
    Engine::GameObject* ParentObject() const override { return nullptr; }
    void Init() override {}
    void StopHandler() override {}
    void StopInteraction() override {}

private:
    InteractionTypes type_;
};

// Plays the treatment scene as the source of handlers. It owns them through shared pointers in its
// list and hands out the first one of the wanted type, or null when there is none.
class FakeScene final : public IInteractionHandlerSource {
public:
    std::shared_ptr<IInteractionsHandler> InteractionHandlerOf(InteractionTypes type) override {
        for (auto& h : handlers)
            if (h->InteractionType() == type) return h;
        return nullptr;
    }
    // There is no handler for TAP or NONE, so a lookup for either falls through to null.
    std::vector<std::shared_ptr<IInteractionsHandler>> handlers{std::make_shared<FakeHandler>(InteractionTypes::HOLD),
                                                                std::make_shared<FakeHandler>(InteractionTypes::SCRUB),
                                                                std::make_shared<FakeHandler>(InteractionTypes::SWIPE)};
};

TEST(ConfigRecordsTest, TheClassOfAToolDecidesItsHandlerWhichLastsOnlyAsLongAsTheScene) {
    struct Case {
        const char* name;
        std::shared_ptr<const IToolConfigModel> tool;
        InteractionTypes handler;  // NONE: no handler
    };
    const Case cases[] = {
        {"hold", std::make_shared<HoldToolConfigModel>(), InteractionTypes::HOLD},
        {"scrub", std::make_shared<ScrubToolConfigModel>(), InteractionTypes::SCRUB},
        {"swipe", std::make_shared<SwipeToolConfigModel>(), InteractionTypes::SWIPE},
        {"window", std::make_shared<WindowToolConfigModel>(), InteractionTypes::NONE},
        {"inner hold", std::make_shared<InnerWindowHoldToolConfigModel>(), InteractionTypes::HOLD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each tool, held on the heap so that it can be destroyed in mid-test
        // while the tool record lives on.
        auto scene = std::make_unique<FakeScene>();
        // The tool asks the scene for a handler of its own kind. The records are const here, so
        // remembering that handler has to work on a const record.
        c.tool->InitHandler(*scene);
        // This copy shares ownership of the handler. It must be released before the scene goes, or
        // it would keep the handler alive and the last check would fail.
        auto handler = c.tool->InteractionHandler();
        if (c.handler == InteractionTypes::NONE) {
            // A window tool ends up without a handler even though the scene has three to offer.
            EXPECT_EQ(handler, nullptr);
        } else {
            ASSERT_NE(handler, nullptr);
            EXPECT_EQ(handler->InteractionType(), c.handler);
        }
        // The record outlives the treatment scene; once the scene lets its handler go, so does the record.
        handler.reset();
        // The scene's list was the last owner. If the tool held a shared pointer of its own, the
        // handler would survive this line; the null below shows that it merely refers to it.
        scene.reset();
        EXPECT_EQ(c.tool->InteractionHandler(), nullptr);
    }
}

TEST(ConfigRecordsTest, AWindowToolCuresNothingAndIsAWindowTool) {
    const WindowToolConfigModel window;
    EXPECT_TRUE(window.IsWindowTool());
    EXPECT_TRUE(window.DiseasesToCure().empty());
    const InnerWindowHoldToolConfigModel inner;
    // Despite its name the inner-window hold tool does not count as a window tool: it works like a
    // hold tool and takes the HOLD handler, as the test above shows.
    EXPECT_FALSE(inner.IsWindowTool());
    EXPECT_TRUE(inner.Skins().empty());
    EXPECT_TRUE(inner.SoundKey().empty());
    EXPECT_FALSE(inner.Minigame());
    EXPECT_EQ(inner.Number(), 0);
}

TEST(ConfigRecordsTest, SettingToysThatAreNotToyConfigsFailsAndKeepsTheList) {
    // Implements the toy interface without deriving from ToyConfig, so it passes the parameter
    // type and fails only at the cast inside the setter.
    class OtherToy final : public IToyConfig {
    public:
        const std::string& NameKey() const override { return name; }
        bool IsAlwaysAvailible() const override { return true; }
        const std::string& AppearancePath() const override { return name; }
        std::span<const ToyPartPath> PartsPath() const override { return {}; }
        std::int32_t Number() const override { return 0; }
        std::string name = "other";
    };
    MolariGameConfig config;
    const auto first = std::make_shared<ToyConfig>();
    config.SetToyConfigs({first});
    ASSERT_EQ(config.ToyConfigs().size(), 1u);
    // The good toy stands before the bad one on purpose. A setter that replaced the list while it
    // was still casting would already have lost the old entry when the second element threw.
    EXPECT_THROW(config.SetToyConfigs({std::make_shared<ToyConfig>(), std::make_shared<OtherToy>()}), std::bad_cast);
    ASSERT_EQ(config.ToyConfigs().size(), 1u);
    // Compares pointers, so it must be the very toy set at first and not an equal one.
    EXPECT_EQ(config.ToyConfigs()[0], first);
}

}  // namespace
}  // namespace QuenbyKids::Molari::Core::Config
