#pragma once
// Named switches and numbers the game reads at fixed moments. Every answer is a
// built-in default: nothing is fetched. Cooldowns are in minutes.

#include <optional>
#include <span>
#include <string_view>

#include "game/state/RemoteContentType.h"

namespace QuenbyKids::Molari::Core::Models {

class IRemoteConfigModel {
public:
    virtual ~IRemoteConfigModel() = default;
    virtual float TimeForWheelCloseButton() const = 0;
    // Override a patient's (a vehicle's) configured class; see MatchContentType.
    virtual std::span<const RemoteContentType> PatientContentTypes() const = 0;
    virtual std::span<const RemoteContentType> VehicleContentTypes() const = 0;
    virtual float CooldownMinutes() const = 0;
    virtual float VehicleCooldownMinutes() const = 0;
    virtual float RewardAdsAwaitTime() const = 0;
    virtual bool IsParentControl() const = 0;
    virtual bool ShowAdsBeforeRunner() const = 0;
    virtual bool ShowAdsAfterRunner() const = 0;
    virtual bool ShowAdsAfterConveyor() const = 0;
    virtual bool ShowAdsAfterHeal() const = 0;
    virtual bool ShowAdsAfterPuzzle() const = 0;
    virtual bool ShowAdsAfterPhoto() const = 0;
    virtual bool ShowAdsOnGoHome() const = 0;
    virtual bool ShowAdsAfterGame() const = 0;
    // Tool skins of class REWARD are then treated as PAID.
    virtual bool IsRewardSkinsClosed() const = 0;
    virtual bool IsInterstitialsShowOnFirstGameRun() const = 0;
    virtual bool IsLocalNotificationsEnabled() const = 0;
    virtual bool IsBannerEnabled() const = 0;

    // The class of the first entry whose key equals `key` lower-cased (whole and
    // case-sensitive after lowering); none when no entry matches, and the reader keeps
    // its configured class.
    static std::optional<ContentType> MatchContentType(std::span<const RemoteContentType> list, std::string_view key);
};

}  // namespace QuenbyKids::Molari::Core::Models
