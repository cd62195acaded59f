#pragma once
// The remote configuration with its built-in defaults. Made once by the
// game-wide context; PostConstruct (Init) fills the content-type lists and the
// table of defaults by parameter key, which nothing reads.

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/inject/Injector.h"
#include "game/state/IMainThreadEventDispatcher.h"
#include "game/state/IRemoteConfigModel.h"

namespace QuenbyKids::Molari::Core::Models {

class RemoteGameConfig final : public IRemoteConfigModel {
public:
    // ---- Parameter keys a remote service would deliver
    static constexpr const char* TIME_FOR_WHEEL_CLOSE_BUTTON = "time_for_wheel_close_button";
    static constexpr const char* PATIENT_COOLDOWN = "patient_cooldown";
    static constexpr const char* VEHICLE_COOLDOWN = "vehicle_cooldown";
    static constexpr const char* REWARD_ADS_AWAIT_TIME = "reward_ads_await_time";
    static constexpr const char* PARENT_CONTROL = "parent_control";
    static constexpr const char* ADS_BEFORE_RUNNER = "is_ads_before_runner";
    static constexpr const char* ADS_AFTER_RUNNER = "is_ads_after_runner";
    static constexpr const char* ADS_AFTER_CONVEYOR = "is_ads_after_conveyor";
    static constexpr const char* ADS_AFTER_HEAL = "is_ads_after_heal";
    static constexpr const char* ADS_AFTER_PUZZLE = "is_ads_after_puzzle";
    static constexpr const char* ADS_AFTER_PHOTO = "is_ads_after_photo";
    static constexpr const char* ADS_ON_GO_HOME = "is_ads_on_go_home";
    static constexpr const char* ADS_AFTER_GAME = "is_ads_after_game";
    static constexpr const char* REWARD_SKINS_CLOSED = "is_reward_skins_closed";
    static constexpr const char* ADVERTISING_FIRST_SESSION = "advertising_first_session";
    static constexpr const char* PUSH_ON = "PushOn";
    // Holds false for an enabled banner.
    static constexpr const char* BANNER_OFF = "BannerOff";

    using DefaultValue = std::variant<bool, float>;

    void Inject(Engine::Inject::Injector& in);
    void PostConstruct() { Init(); }
    // Fills the content-type lists and the defaults table; stored values already hold their defaults.
    void Init();
    // Nothing calls these: no remote service is part of the game.
    void FetchRemoteConfig();
    void FetchComplete();

    // In the order a remote service would be given them.
    const std::vector<std::pair<std::string, DefaultValue>>& Defaults() const { return defaults_; }

    float TimeForWheelCloseButton() const override { return timeForWheelCloseButton_; }
    std::span<const RemoteContentType> PatientContentTypes() const override { return patientContentTypes_; }
    std::span<const RemoteContentType> VehicleContentTypes() const override { return vehicleContentTypes_; }
    float CooldownMinutes() const override { return cooldownMinutes_; }
    float VehicleCooldownMinutes() const override { return vehicleCooldownMinutes_; }
    float RewardAdsAwaitTime() const override { return rewardAdsAwaitTime_; }
    bool IsParentControl() const override { return isParentControl_; }
    bool ShowAdsBeforeRunner() const override { return showAdsBeforeRunner_; }
    bool ShowAdsAfterRunner() const override { return showAdsAfterRunner_; }
    bool ShowAdsAfterConveyor() const override { return showAdsAfterConveyor_; }
    bool ShowAdsAfterHeal() const override { return showAdsAfterHeal_; }
    bool ShowAdsAfterPuzzle() const override { return showAdsAfterPuzzle_; }
    bool ShowAdsAfterPhoto() const override { return showAdsAfterPhoto_; }
    bool ShowAdsOnGoHome() const override { return showAdsOnGoHome_; }
    bool ShowAdsAfterGame() const override { return showAdsAfterGame_; }
    bool IsRewardSkinsClosed() const override { return isRewardSkinsClosed_; }
    bool IsInterstitialsShowOnFirstGameRun() const override { return isInterstitialsShowOnFirstGameRun_; }
    bool IsLocalNotificationsEnabled() const override { return isLocalNotificationsEnabled_; }
    bool IsBannerEnabled() const override { return !bannerOff_; }

private:
    float timeForWheelCloseButton_ = 5.0f;
    float cooldownMinutes_ = 1.0f;
    float vehicleCooldownMinutes_ = 1.0f;
    float rewardAdsAwaitTime_ = 5.0f;
    bool isParentControl_ = true;
    bool showAdsBeforeRunner_ = true;
    bool showAdsAfterRunner_ = true;
    bool showAdsAfterConveyor_ = true;
    bool showAdsAfterHeal_ = true;
    bool showAdsAfterPuzzle_ = true;
    bool showAdsAfterPhoto_ = true;
    bool showAdsOnGoHome_ = true;
    bool showAdsAfterGame_ = true;
    bool isRewardSkinsClosed_ = true;
    bool isInterstitialsShowOnFirstGameRun_ = false;
    bool isLocalNotificationsEnabled_ = false;
    // Stored as the key holds it.
    bool bannerOff_ = false;

    std::vector<RemoteContentType> patientContentTypes_;
    std::vector<RemoteContentType> vehicleContentTypes_;
    std::vector<std::pair<std::string, DefaultValue>> defaults_;
    // Injected as the context offers it; nothing here uses it.
    Engine::Ref<Services::IMainThreadEventDispatcher> mainThreadEventDispatcher_;
};

}  // namespace QuenbyKids::Molari::Core::Models
