/*
 * Pins the remote configuration values that hold with no fetched values, and the lookup of a
 * content type by its key. A new config has empty lists; Init fills the table of defaults and both
 * content type lists. MatchContentType is static and works only on the list passed to it, so its
 * answer depends on whether that list was filled first.
 */
#include <gtest/gtest.h>

#include <variant>

#include "game/state/RemoteGameConfig.h"

using namespace QuenbyKids::Molari;
using Core::Models::IRemoteConfigModel;
using Core::Models::RemoteGameConfig;

TEST(RemoteGameConfig, DefaultsHoldBeforeAndAfterInit) {
    RemoteGameConfig config;
    EXPECT_TRUE(config.PatientContentTypes().empty());
    EXPECT_TRUE(config.VehicleContentTypes().empty());
    EXPECT_TRUE(config.Defaults().empty());
    config.Init();
    const IRemoteConfigModel& model = config;
    EXPECT_FLOAT_EQ(model.TimeForWheelCloseButton(), 5.0f);
    EXPECT_FLOAT_EQ(model.CooldownMinutes(), 1.0f);
    EXPECT_FLOAT_EQ(model.VehicleCooldownMinutes(), 1.0f);
    EXPECT_FLOAT_EQ(model.RewardAdsAwaitTime(), 5.0f);
    for (bool on : {model.IsParentControl(), model.ShowAdsBeforeRunner(), model.ShowAdsAfterRunner(),
                    model.ShowAdsAfterConveyor(), model.ShowAdsAfterHeal(), model.ShowAdsAfterPuzzle(),
                    model.ShowAdsAfterPhoto(), model.ShowAdsOnGoHome(), model.ShowAdsAfterGame(),
                    model.IsRewardSkinsClosed(), model.IsBannerEnabled()})
        EXPECT_TRUE(on);
    EXPECT_FALSE(model.IsInterstitialsShowOnFirstGameRun());
    EXPECT_FALSE(model.IsLocalNotificationsEnabled());

    // The banner key is stored inverted.
    ASSERT_EQ(config.Defaults().size(), 17u);
    // The size check above also guards front() and back(), which are undefined on an empty list.
    EXPECT_EQ(config.Defaults().front().first, "time_for_wheel_close_button");
    EXPECT_EQ(config.Defaults().back().first, "advertising_first_session");
    // Without this flag the loop would pass when the key is missing altogether.
    bool sawBanner = false;
    for (const auto& [key, value] : config.Defaults()) {
        if (key != "BannerOff") continue;
        sawBanner = true;
        // False here goes with IsBannerEnabled() being true above. std::get throws if the value is
        // stored as another type, so the type is checked too.
        EXPECT_FALSE(std::get<bool>(value));
    }
    EXPECT_TRUE(sawBanner);
}

TEST(RemoteGameConfig, ContentTypeMatchesTheWholeLowerCasedKey) {
    RemoteGameConfig config;
    config.Init();
    ASSERT_EQ(config.PatientContentTypes().size(), 8u);
    ASSERT_EQ(config.VehicleContentTypes().size(), 6u);
    // The six entries include a cooldown key, so not every entry names a vehicle.
    EXPECT_EQ(config.VehicleContentTypes().front().Key, "vehicle_cooldown");

    struct Case {
        const char* key;
        std::optional<ContentType> expected;
    };
    const Case patients[] = {
        {"patient_config_panda", ContentType::PAID},
        {"Patient_Config_PANDA", ContentType::PAID},
        {"patient_config_bear", ContentType::FREE},
        {"patient_config_pig", ContentType::PAID},
        {"patient_config_panda_big", std::nullopt},
        {"patient_config_pand", std::nullopt},
        {"", std::nullopt},
    };
    // Neither a longer nor a shorter key counts: "patient_config_panda_big" and
    // "patient_config_pand" both give nullopt, while "Patient_Config_PANDA" matches once
    // lower-cased.
    for (const auto& c : patients)
        EXPECT_EQ(IRemoteConfigModel::MatchContentType(config.PatientContentTypes(), c.key), c.expected) << c.key;
    EXPECT_EQ(IRemoteConfigModel::MatchContentType(config.VehicleContentTypes(), "Vehicle_Config_Car"), ContentType::PAID);
    EXPECT_EQ(IRemoteConfigModel::MatchContentType(config.VehicleContentTypes(), "vehicle_config_moped"), ContentType::FREE);

    // Without Init the list is empty, so the key that gave PAID above finds nothing.
    RemoteGameConfig fresh;
    EXPECT_EQ(IRemoteConfigModel::MatchContentType(fresh.PatientContentTypes(), "patient_config_panda"), std::nullopt);
}
