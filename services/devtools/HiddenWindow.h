#pragma once
// The developer window, built in code on the canvas "HiddenInfo" in three
// steps one frame apart: the info text (build, device, ads, rating offer,
// saved notifications), the control column (utilities, gameplay, three ads
// rows, then rows others add through HiddenInformation::AddOnCreateGUI) and
// the ad-state section (its own SDK manager with live lines per ad type, and
// the banner-place marker). While it is open the SDK keeps no pause between
// interstitials; "Close" restores it and reloads the scene the taps came from.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdTypes.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/services/CanvasConstructor.h"
#include "services/devtools/HiddenInformation.h"

namespace Engine {
class GameObject;
class IAdsManager;
class Image;
class ScrollRect;
class Text;
class Toggle;
}  // namespace Engine

namespace Brenk {

class SceneOfferBase;

class HiddenInformation::HiddenWindow final : public CanvasConstructor {
public:
    using AdKind = Engine::AdKind;
    using OfferFactory = std::function<std::unique_ptr<SceneOfferBase>()>;

    static constexpr std::string_view kFrameworkVersion = "7.5.0";
    static constexpr std::string_view kRateMeOfferType = "RateMePlugin.RateMeOffer";
    static constexpr float rightScrollOffset = 25.0f;
    static constexpr float kLineHeight = 30.0f;
    static constexpr float kColumnHeight = 450.0f;
    static constexpr float kRowsPerHandler = 50.0f;
    static constexpr float kInfoFieldHeight = 32.0f;

    // Writes one ad type's "current ad state" line from the SDK manager's events.
    class AdListener {
    public:
        AdListener(AdKind type, Engine::Text& info);
        void OnShown();
        void OnShowFailed(const std::string& error);
        void OnClick();
        void OnCompleted();
        void OnClosed();
        bool completeCalled() const { return completeCalled_; }

    private:
        void Write(const std::string& text);
        AdKind type_;
        Engine::Ref<Engine::Text> info_;
        bool completeCalled_ = false;
    };

    // The root of a new canvas "HiddenInfo" (overlay, sorting -500, reference 700 x 700).
    static Engine::GameObject& CreateCanvas();
    HiddenWindow(std::string backToSceneName, Engine::GameObject& parent);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // Started by the constructor on the persistent routine host; one step a frame.
    Engine::Routine CreateGUI();
    void CloseWindow();

    // ---- Scene offers the info text may look up by type name
    static void RegisterOfferType(std::string typeName, OfferFactory make);

    // ---- What tests and the rows read
    const std::string& backToSceneName() const { return backToSceneName_; }
    float safeAreaTopOffset() const { return safeAreaTopOffset_; }
    float contentHeight() const { return contentHeight_; }
    bool built() const { return built_; }
    int interstiitalInterval() const { return interstiitalInterval_; }
    Engine::IAdsManager* adManager() const { return adManager_; }
    Engine::Text* infoText() const { return infoText_.Get(); }
    Engine::Text* lastAdInfo(AdKind type) const { return lastAdInfo_[Index(type)].Get(); }
    Engine::Text* currentAdInfo(AdKind type) const { return currentAdInfo_[Index(type)].Get(); }
    Engine::Text* currentAdState(AdKind type) const { return currentAdState_[Index(type)].Get(); }
    const AdListener* adListener(AdKind type) const { return adListeners_[Index(type)].get(); }
    Engine::GameObject* bannerPlace() const { return bannerPlace_.Get(); }
    Engine::GameObject* mainScrollView() const { return mainScrollView_.Get(); }
    Engine::GameObject* mainContent() const { return mainContentTran_.Get(); }

    // ---- Sections and controls
    static void AddProjectInfo(std::string& sb);
    static void AddAdsInfo(std::string& sb);
    static void AddSceneOffersInfo(std::string& sb);
    // The whole info text.
    static std::string BuildInfoText();
    void ClearData();
    void ToggleTestHelper(bool enabled);
    void CallNotification();
    // Every bundle of the storage out of memory and loaded again.
    static void UpdateAndReloadAllBundles();
    void OnShowInterstitial();
    void OnShowRewarded();
    void OnRewardedSuccses() { OnRewardedrResult("Success"); }
    void OnRewardedFail() { OnRewardedrResult("Fail"); }
    void OnRewardedrResult(const std::string& valid);
    void OnFullScreenAdClosed();
    void UpdateLastInfo(AdKind type);
    void OnToggledBanner(bool isEnabled);
    void MoveBannerTopBot(bool isBot);
    void MoveBannerLeft();
    void MoveBannerCenter();
    void MoveBannerRight();
    void RefreshBannerPlace();
    void OpenMediationDebugger(int managerIndex);
    void Manager_OnLoadedAd(AdKind type);
    void Manager_OnFailedToLoadAd(AdKind type, const std::string& error);

private:
    static std::size_t Index(AdKind type) { return static_cast<std::size_t>(type); }
    Engine::Text& CreateTextInfoView(float contentHeight);
    void CreateUtilsHorizontalView(Engine::GameObject& column);
    void CreateGameplayHorizontalView(Engine::GameObject& column);
    void CreateAdsControllsHorizontalView(Engine::GameObject& column);
    Engine::Text& CreateInfoFiled(std::string objName, float& contentHeight);
    void BuildFrame();
    void BuildColumn();
    void BuildAdState();
    void OnManagerEvent(const Engine::AdEvent& event);
    void RemoveHandlers();
    void SetRootVisible(bool visible);
    bool BannerAtBottom() const;

    std::string backToSceneName_;
    Engine::Ref<Engine::GameObject> root_;
    Engine::Ref<Engine::GameObject> mainContentTran_;
    Engine::Ref<Engine::GameObject> mainScrollView_;
    Engine::Ref<Engine::Text> infoText_;
    float safeAreaTopOffset_ = 0.0f;
    float contentHeight_ = 0.0f;
    int interstiitalInterval_ = 0;
    bool intervalSaved_ = false;
    bool built_ = false;
    bool closed_ = false;
    Engine::IAdsManager* adManager_ = nullptr;
    Engine::ConnectionToken managerToken_{};
    std::array<std::unique_ptr<AdListener>, 4> adListeners_;
    std::array<Engine::Ref<Engine::Text>, 4> lastAdInfo_;
    std::array<Engine::Ref<Engine::Text>, 4> currentAdInfo_;
    std::array<Engine::Ref<Engine::Text>, 4> currentAdState_;
    Engine::Ref<Engine::GameObject> bannerPlace_;
    Engine::Ref<Engine::Toggle> bannerVisibleToggle_;
    Engine::Ref<Engine::Toggle> bannerDownToggle_;
    Engine::Ref<Engine::Toggle> debugToggle_;
    Action refreshBannerPlace_;
    Action fullScreenClosed_;
};

}  // namespace Brenk
