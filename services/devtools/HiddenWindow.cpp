/*
 * Builds the developer window and runs its controls. CreateGUI works in three steps on separate
 * frames: the scroll view with the info text, the column of buttons and toggles, then the ad rows
 * and the banner's place. The steps share contentHeight_, the depth already filled, so each hangs
 * its parts below the last and their order matters. Ad events come back through OnManagerEvent and
 * two stored actions, which rewrite text rows and show or hide parts. CloseWindow undoes the
 * settings and subscriptions before it loads the earlier scene.
 */
#include "services/devtools/HiddenWindow.h"

#include <fmt/format.h>

#include <exception>
#include <limits>
#include <map>

#include "engine/ads/IAdsManager.h"
#include "engine/ads/IAdsSdk.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/web/IUrlOpener.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/audio/Vibration.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/ManagedBundle.h"
#include "framework/scenes/SceneOfferBase.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/DelayedCallHandler.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/ServiceContainer.h"
#include "framework/services/StaticState.h"
#include "services/ads/AdsInterop.h"
#include "services/adsfacade/AdsManager.h"
#include "services/adsfacade/BaseBannerLifecycle.h"
#include "services/devtools/DeviceInfo.h"
#include "services/devtools/TestHelper.h"
#include "services/notifications/NativeNotifications.h"
#include "services/store/ConstSettings.h"

namespace Brenk {
namespace {

using Engine::AdKind;
using Engine::BannerPosition;

// The order here is the order of the info and state rows on screen.
constexpr std::array<AdKind, 3> kKinds = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded};

// A function-local static, so a registration made during static initialisation finds the map
// already built. It lasts for the whole process, unlike the state kept in the World.
std::map<std::string, HiddenInformation::HiddenWindow::OfferFactory, std::less<>>& OfferTypes() {
    static std::map<std::string, HiddenInformation::HiddenWindow::OfferFactory, std::less<>> types;
    return types;
}

std::string TypeName(AdKind type) { return Engine::AdKindName(type); }

const char* AudienceName(Engine::AdAudience a) {
    switch (a) {
        case Engine::AdAudience::Children: return "Children";
        case Engine::AdAudience::NotChildren: return "NotChildren";
        case Engine::AdAudience::Mixed: return "Mixed";
        default: return "Undefined";
    }
}

const char* LoadingModeName(Engine::AdLoadingMode m) { return m == Engine::AdLoadingMode::Manual ? "Manual" : "Auto"; }

// Ad events can arrive after the row's object is gone; the text is then dropped.
void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

// Horizontal place as a fraction of the width: 0 left, 1 right, and 0.5 for the centre positions
// and Undefined. RefreshBannerPlace uses it as both anchor and pivot.
float X(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft:
        case BannerPosition::BottomLeft: return 0.0f;
        case BannerPosition::TopRight:
        case BannerPosition::BottomRight: return 1.0f;
        default: return 0.5f;
    }
}

}  // namespace

// ---- AdListener

HiddenInformation::HiddenWindow::AdListener::AdListener(AdKind type, Engine::Text& info)
    : type_(type), info_(info.SelfRef<Engine::Text>()) {}

void HiddenInformation::HiddenWindow::AdListener::Write(const std::string& text) { SetText(info_, TypeName(type_) + text); }

void HiddenInformation::HiddenWindow::AdListener::OnShown() {
    // Cleared on each showing, so that completing one ad does not mark the next one as completed.
    completeCalled_ = false;
    Write(" Ad: Visible");
}

void HiddenInformation::HiddenWindow::AdListener::OnShowFailed(const std::string& error) { Write(" Ad Show failed: " + error); }

void HiddenInformation::HiddenWindow::AdListener::OnClick() { Write(" Ad: Clicked"); }

void HiddenInformation::HiddenWindow::AdListener::OnCompleted() {
    completeCalled_ = true;
    Write(" Ad: Completed");
}

void HiddenInformation::HiddenWindow::AdListener::OnClosed() {
    // OnManagerEvent passes completion on for rewarded ads alone, so the rows of the other kinds
    // end with "Successful Impression".
    Write(completeCalled_ ? " Ad: Impression and Completed" : " Ad: Successful Impression");
}

// ---- Frame

Engine::GameObject& HiddenInformation::HiddenWindow::CreateCanvas() {
    Engine::GameObject* root = nullptr;
    Engine::Canvas& canvas = CanvasConstructor::CreateCanvas(std::string(HiddenInformation::sceneName),
                                                             Engine::RenderMode::ScreenSpaceOverlay, root);
    canvas.SetSortingOrder(-500);
    // The constructor computes the canvas height from the same 700; change both together, or the
    // top offset no longer fits the layout.
    if (auto* scaler = root->GetComponent<Engine::CanvasScaler>()) scaler->SetReferenceResolution({700.0f, 700.0f});
    return *root;
}

HiddenInformation::HiddenWindow::HiddenWindow(std::string backToSceneName, Engine::GameObject& parent)
    : CanvasConstructor(std::string(HiddenInformation::sceneName), parent), backToSceneName_(std::move(backToSceneName)) {
    Engine::World& world = StaticState::World();
    const Engine::Screen& screen = world.GetScreen();
    // The canvas's height in its own units: the scaler's reference stretched to the screen's aspect.
    const float reference = 700.0f;
    // At least 1, because the sizes are divided by below.
    const float w = static_cast<float>(std::max(1, screen.Width()));
    const float h = static_cast<float>(std::max(1, screen.Height()));
    // A 1080 x 1920 screen gives 700 * 1920 / 1080, about 1244 units; a landscape screen gives
    // 700.
    const float canvasHeight = w >= h ? reference : reference * h / w;
    // Pixels become canvas units: a safe area starting 96 pixels down a height of 1920 takes 5% of
    // 1244, about 62 units.
    safeAreaTopOffset_ = canvasHeight * (screen.SafeArea().y / h);
    root_ = baseObject.SelfRef();
    // Both actions are kept as members because removing a handler takes the same action that was
    // added; one made anew from an equal lambda would have nothing to tie it to the first.
    refreshBannerPlace_ = Action::From([this] { RefreshBannerPlace(); });
    fullScreenClosed_ = Action::From([this] { OnFullScreenAdClosed(); });
}

// The registered actions capture this, so they must be gone before the window is, even when
// CloseWindow was not called.
HiddenInformation::HiddenWindow::~HiddenWindow() { RemoveHandlers(); }

// Each wait gives the user or a scene load the chance to end the window, so both the closed flag
// and the root object are checked before building goes on. built_ is set once all three steps are
// done.
Engine::Routine HiddenInformation::HiddenWindow::CreateGUI() {
    BuildFrame();
    co_await Engine::NextFrame{};
    if (closed_ || !root_.Alive()) co_return;
    BuildColumn();
    co_await Engine::NextFrame{};
    if (closed_ || !root_.Alive()) co_return;
    BuildAdState();
    built_ = true;
}

void HiddenInformation::HiddenWindow::BuildFrame() {
    const Engine::Screen& screen = StaticState::World().GetScreen();
    // The content starts below the safe area's top edge with 5 units to spare; from here on
    // contentHeight_ grows with each block added.
    contentHeight_ = safeAreaTopOffset_ + 5.0f;
    baseObject.AddComponent<Engine::Image>().SetColor(Engine::Color{0.0f, 0.208f, 0.208f, 1.0f});

    Engine::GameObject* view = nullptr;
    // The height of 1000 is provisional: BuildAdState sets the real one when all the rows are
    // known.
    Engine::GameObject& content = AddRectView(baseObject, 1000.0f, view);
    mainContentTran_ = content.SelfRef();
    mainScrollView_ = view->SelfRef();
    const Engine::Rect safe = screen.SafeArea();
    const float sw = static_cast<float>(std::max(1, screen.Width()));
    // Sideways the view keeps to the safe area, given as fractions of the screen width. The lowest
    // 17% stays free for the banner, whose place takes up 15%.
    view->GetTransform().SetAnchors({safe.x / sw, 0.17f}, {(safe.x + safe.width) / sw, 1.0f});
    view->GetTransform().SetSizeDelta({0.0f, 0.0f});
    // Half the width of the 25-unit scroll bar, moving the content away from the bar on the right.
    content.GetTransform().SetAnchoredPosition({-12.5f, 0.0f});

    // The scroll bar's track and handle (the bar's dragging is the scroll view's own).
    Engine::GameObject& bar = AddObject("Scroll", *view, Anchor4{1.0f, 0.0f, 1.0f, 1.0f}, Engine::Rect{0.0f, 0.0f, 25.0f, 0.0f},
                                        1.0f, 0.5f);
    bar.AddComponent<Engine::Image>().SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.7f});
    Engine::GameObject& handle =
        AddObject("Handle", bar, Anchor4{0.0f, 0.0f, 0.0f, 0.0f}, Engine::Rect{0.0f, 0.0f, 0.0f, 0.0f}, 0.5f, 0.5f);
    handle.AddComponent<Engine::Image>().SetColor(Engine::Color{0.63f, 1.0f, 0.63f, 1.0f});

    Engine::Text& info = CreateTextInfoView(contentHeight_);
    const std::string text = BuildInfoText();
    info.SetText(text);
    infoText_ = info.SelfRef<Engine::Text>();
    // One line more than there are line breaks: four breaks make five lines. The height follows
    // from this count, so each part of the info text has to bring its own breaks.
    std::size_t lines = 1;
    for (char c : text)
        if (c == '\n') ++lines;
    const float height = kLineHeight * static_cast<float>(lines);
    info.GetTransform().SetSizeDelta({0.0f, height});
    contentHeight_ += height;
}

void HiddenInformation::HiddenWindow::BuildColumn() {
    Engine::GameObject* content = mainContentTran_.Get();
    if (content == nullptr) return;
    Engine::GameObject& column = AddVertical(*content);
    Engine::Transform& t = column.GetTransform();
    t.SetPivot({0.0f, 1.0f});
    t.SetSizeDelta({0.0f, kColumnHeight});
    t.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // Anchored and pivoted at the top, the column hangs at the depth filled so far. This must be
    // read before the handlers' rows and the column's own height are added below.
    t.SetAnchoredPosition({0.0f, -contentHeight_});
    CreateUtilsHorizontalView(column);
    CreateGameplayHorizontalView(column);
    CreateAdsControllsHorizontalView(column);
    // Handlers add their rows after the built-in ones and raise contentHeight_ for them, on top of
    // the fixed kColumnHeight.
    HiddenInformation::RunCreateGUI(column, contentHeight_);
    contentHeight_ += kColumnHeight;
}

void HiddenInformation::HiddenWindow::BuildAdState() {
    Engine::IAdsSdk* sdk = AdsManager::Sdk();
    if (sdk != nullptr) {
        try {
            Engine::AdsManagerDef def;
            // The manager is asked for every type the SDK allows, so that this window can follow
            // all of them through one subscription.
            def.enabledTypes = sdk->AllowedAdTypes();
            adManager_ = &sdk->Initialise(def);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e, "HiddenInfo ads manager:");
            // With no manager the window is still built: the rows below show their fallback text
            // and no events are connected.
            adManager_ = nullptr;
        }
    }
    // Each call of CreateInfoFiled moves contentHeight_ down by one row, so the order of these
    // calls is the order on screen.
    lastAdInfo_[Index(AdKind::Banner)] = CreateInfoFiled("LastBanner", contentHeight_).SelfRef<Engine::Text>();
    UpdateLastInfo(AdKind::Banner);
    lastAdInfo_[Index(AdKind::Interstitial)] = CreateInfoFiled("LastInterstitial", contentHeight_).SelfRef<Engine::Text>();
    UpdateLastInfo(AdKind::Interstitial);
    lastAdInfo_[Index(AdKind::Rewarded)] = CreateInfoFiled("LastRewarded", contentHeight_).SelfRef<Engine::Text>();
    OnRewardedrResult("");

    if (sdk != nullptr) {
        // The interval is set to 0 while the window is open, so interstitials can be tried one
        // after another. intervalSaved_ tells CloseWindow that there is a value to put back, which
        // a saved 0 could not tell by itself.
        interstiitalInterval_ = static_cast<int>(sdk->Settings().interstitialIntervalSeconds);
        intervalSaved_ = true;
        sdk->Settings().interstitialIntervalSeconds = 0.0f;
    }
    // Each kind gets two rows: "Info" for the result of loading, written by this window, and
    // "State" for what happens while the ad shows, written by its listener.
    for (AdKind kind : kKinds) {
        Engine::Text& current = CreateInfoFiled(TypeName(kind) + "Info", contentHeight_);
        currentAdInfo_[Index(kind)] = current.SelfRef<Engine::Text>();
        current.SetText(adManager_ != nullptr && adManager_->IsReady(kind) ? TypeName(kind) + " Ad: Ready"
                                                                            : TypeName(kind) + " Ad laod error: unknown");
        Engine::Text& state = CreateInfoFiled(TypeName(kind) + "State", contentHeight_);
        currentAdState_[Index(kind)] = state.SelfRef<Engine::Text>();
        adListeners_[Index(kind)] = std::make_unique<AdListener>(kind, state);
    }
    // Connected after the loop, so that the rows and listeners exist before an event can ask for
    // them.
    if (adManager_ != nullptr) managerToken_ = adManager_->Connect([this](const Engine::AdEvent& e) { OnManagerEvent(e); });
    AdsManager::OnBannerShown().Add(refreshBannerPlace_);
    AdsManager::OnBannerHidden().Add(refreshBannerPlace_);

    Engine::GameObject* place = nullptr;
    // Placed on the window's base and not in the scroll content, so it stays put while the list
    // scrolls.
    AddObject("BannerPlace", baseObject, place);
    place->AddComponent<Engine::Image>().SetColor(Engine::Color{0.52f, 0.25f, 0.25f, 1.0f});
    place->AddComponent<Engine::Button>().OnClick().Connect([] {
        AudioController::Play({std::string_view(BrenkSettings::settings().click_btn_sound)}).IgnorePause(true).Start();
        Vibration::Vibrate(20);
    });
    bannerPlace_ = place->SelfRef();
    // The place has no position of its own until this first call, which also hides it when a
    // banner is already showing.
    RefreshBannerPlace();
    // The total of all the blocks is now known and replaces the provisional height, so the view
    // can scroll to the last row.
    if (Engine::GameObject* content = mainContentTran_.Get())
        content->GetTransform().SetSizeDelta({-rightScrollOffset, contentHeight_});
}

// Loading results go to the "Info" rows, the rest to the listener of the ad's kind. Completion is
// passed on for rewarded ads alone.
void HiddenInformation::HiddenWindow::OnManagerEvent(const Engine::AdEvent& e) {
    AdListener* listener = adListeners_[Index(e.kind)].get();
    switch (e.type) {
        case Engine::AdEventType::Loaded: Manager_OnLoadedAd(e.kind); break;
        case Engine::AdEventType::LoadFailed: Manager_OnFailedToLoadAd(e.kind, e.error); break;
        case Engine::AdEventType::Shown: if (listener) listener->OnShown(); break;
        case Engine::AdEventType::ShowFailed: if (listener) listener->OnShowFailed(e.error); break;
        case Engine::AdEventType::Clicked: if (listener) listener->OnClick(); break;
        case Engine::AdEventType::Completed:
            if (listener && e.kind == AdKind::Rewarded) listener->OnCompleted();
            break;
        case Engine::AdEventType::Closed: if (listener) listener->OnClosed(); break;
    }
}

void HiddenInformation::HiddenWindow::Manager_OnLoadedAd(AdKind type) {
    SetText(currentAdInfo_[Index(type)], TypeName(type) + " Ad: Ready");
}

void HiddenInformation::HiddenWindow::Manager_OnFailedToLoadAd(AdKind type, const std::string& error) {
    SetText(currentAdInfo_[Index(type)], TypeName(type) + " Ad laod error: " + error);
}

// Hangs a full-width row at the current depth and then adds its height, so the next row starts
// where this one ends. The scroll content must still exist; CreateGUI checks the root before the
// step that calls this.
Engine::Text& HiddenInformation::HiddenWindow::CreateInfoFiled(std::string objName, float& contentHeight) {
    Engine::GameObject& field = AddObject(std::move(objName), *mainContentTran_.Get(), Anchor4{0.0f, 1.0f, 1.0f, 1.0f},
                                          Engine::Rect{0.0f, -contentHeight, 0.0f, kInfoFieldHeight}, 0.5f, 1.0f);
    Engine::Text& text = AddText(field, {0.05f, 0.0f}, {1.0f, 1.0f}, 0.0f);
    text.SetColor(Engine::Color::White());
    text.SetAlignment(Engine::TextAnchor::MiddleLeft);
    contentHeight += kInfoFieldHeight;
    return text;
}

// ---- Info text

Engine::Text& HiddenInformation::HiddenWindow::CreateTextInfoView(float contentHeight) {
    Engine::Text& text = AddText(*mainContentTran_.Get(), {0.0f, 1.0f}, {1.0f, 1.0f}, 0.0f);
    text.SetAlignment(Engine::TextAnchor::UpperCenter);
    text.SetColor(Engine::Color::White());
    text.SetBestFit(true);
    text.SetBestFitSizes(text.BestFitMinSize(), 30);
    // With the pivot at the top, the height BuildFrame sets later extends the text downwards and
    // its first line stays in place.
    text.GetTransform().SetPivot({0.5f, 1.0f});
    text.GetTransform().SetAnchoredPosition({0.0f, -contentHeight});
    return text;
}

// Starts the info text and ends without a line break; the parts after it open with their own. With
// no ads SDK the line reads "Ads: none".
void HiddenInformation::HiddenWindow::AddProjectInfo(std::string& sb) {
    Engine::World& world = StaticState::World();
    const Engine::PlatformInfo& app = world.GetApplication().Info();
    Engine::IAdsSdk* sdk = AdsManager::Sdk();
    sb += app.identifier + ": <b>" + app.version + "</b>\n";
    sb += std::string(DeviceInfo::kEngineName) + ": <b>" + std::string(DeviceInfo::kEngineVersion) + "</b> Prototype: <b>" +
          std::string(kFrameworkVersion) + "</b> ";
    sb += std::string(sdk != nullptr ? sdk->Name() : "Ads") + ": <b>" + std::string(sdk != nullptr ? sdk->Version() : "none") +
          "</b>\nCore: ";
    sb += std::to_string(DeviceInfo::ProcessorCount()) + "x" + std::to_string(DeviceInfo::ProcessorFrequencyMHz()) + "hz " +
          DeviceInfo::OperatingSystem() + " RAM: " + std::to_string(DeviceInfo::SystemMemoryMB()) +
          " GPU: " + std::to_string(DeviceInfo::GraphicsMemoryMB());
}

void HiddenInformation::HiddenWindow::AddAdsInfo(std::string& sb) {
    Engine::IAdsSdk* sdk = AdsManager::Sdk();
    // Without an SDK there are no settings to show, and not even an empty line is added.
    if (sdk == nullptr) return;
    const Engine::AdsSettings& s = sdk->Settings();
    sb += fmt::format("\nAudience:<b>{}</b>|Inter delay:<b>{}</b>|Banner refresh:<b>{}</b>|LoadMode:<b>{}</b>|Consent:<b>{}</b>",
                      AudienceName(s.taggedAudience), s.interstitialIntervalSeconds, s.bannerRefreshSeconds,
                      LoadingModeName(s.loadingMode), Engine::ConsentStatusName(s.userConsent));
}

// Registering a name again replaces the earlier factory. The text is put together once, when the
// window is built, so a later registration shows in the next window.
void HiddenInformation::HiddenWindow::RegisterOfferType(std::string typeName, OfferFactory make) {
    OfferTypes()[std::move(typeName)] = std::move(make);
}

void HiddenInformation::HiddenWindow::AddSceneOffersInfo(std::string& sb) {
    sb += "\nRate Me ";
    // Factories and offers are outside code that may throw; a failure then costs this one line and
    // not the whole window.
    try {
        const auto found = OfferTypes().find(kRateMeOfferType);
        // An unknown name, an empty factory and a factory that returns null all end up as "not
        // defined".
        std::unique_ptr<SceneOfferBase> offer = found != OfferTypes().end() && found->second ? found->second() : nullptr;
        if (!offer) {
            sb += "is <b>not defined!</b>";
            return;
        }
        if (offer->IsEmpty()) {
            sb += "is <b>disabled!</b>";
            return;
        }
        sb += "after: <b>";
        for (const std::string& scene : offer->ScenesList()) sb += scene + " ";
        sb += "</b>scenes. ";
        const float interval = offer->Interval(std::string());
        // The largest float stands for an offer made once per session; a value such as 120 is
        // printed as "With interval: 120 sec".
        if (interval == std::numeric_limits<float>::max())
            sb += "<b>Once per session</b>";
        else
            sb += fmt::format("With interval: <b>{}</b> sec", interval);
    } catch (const std::exception&) {
        sb += "is <b>not defined!</b>";
    }
}

std::string HiddenInformation::HiddenWindow::BuildInfoText() {
    std::string sb;
    AddProjectInfo(sb);
    AddAdsInfo(sb);
    AddSceneOffersInfo(sb);
    sb += "\n";
    if (const std::optional<std::string> saved = NativeNotifications::GetAllNotifications()) sb += *saved;
    return sb;
}

// ---- Control rows

void HiddenInformation::HiddenWindow::CreateUtilsHorizontalView(Engine::GameObject& column) {
    Engine::GameObject& row = AddHorizontal(column);
    AddButton(row, "Rate app", Action::From([] {
                  if (Engine::IUrlOpener* opener = FrameworkPlatform::UrlOpener()) opener->OpenURL(ConstSettings::GetApplicationMarketURL());
              }));
    // The toggle starts from whether a helper exists in the World, so it is right even when an
    // earlier window switched it on.
    const bool helper = StaticState::World().FindObjectOfType<TestHelper>(true) != nullptr;
    AddToggle(row, "Test Helper", helper,
              Delegate<ChangeToggle&, bool>::From([this](ChangeToggle&, bool on) { ToggleTestHelper(on); }));
    AddToggle(row, "Unlock progress", BrenkSettings::isUnlockedProgress,
              Delegate<ChangeToggle&, bool>::From([](ChangeToggle&, bool on) { BrenkSettings::isUnlockedProgress = on; }));
    AddButton(row, "Clear data", Action::From([this] { ClearData(); }));
    AddButton(row, "Close", Action::From([this] { CloseWindow(); }));
}

void HiddenInformation::HiddenWindow::CreateGameplayHorizontalView(Engine::GameObject& column) {
    Engine::GameObject& row = AddHorizontal(column);
    // The toggle says "enabled" while the audio group knows "muted", hence the negation both here
    // and in the handler.
    const bool music = !AudioController::GetGroup(StreamGroup::MUSIC).IsMuted();
    AddToggle(row, "Enable Music", music, Delegate<ChangeToggle&, bool>::From([](ChangeToggle&, bool on) {
                  AudioController::MuteStreams(StreamGroup::MUSIC, !on, false);
              }));
    Engine::IAdsSdk* sdk = AdsManager::Sdk();
    Engine::Toggle& debug = AddToggle(row, "Debug Ads", sdk != nullptr && sdk->Settings().debugMode,
                                      Delegate<ChangeToggle&, bool>::From([](ChangeToggle&, bool on) {
                                          // The SDK is looked up at the moment of the change and
                                          // not captured, so the handler holds no pointer that
                                          // could go stale.
                                          if (Engine::IAdsSdk* s = AdsManager::Sdk()) s->Settings().debugMode = on;
                                      }));
    debugToggle_ = debug.SelfRef<Engine::Toggle>();
    AddButton(row, "Test Push", Action::From([this] { CallNotification(); }));
    AddButton(row, "Update bundles", Action::From([] { UpdateAndReloadAllBundles(); }));
}

void HiddenInformation::HiddenWindow::CreateAdsControllsHorizontalView(Engine::GameObject& column) {
    Engine::GameObject& first = AddHorizontal(column);
    AddButton(first, "Interstitial", Action::From([this] { OnShowInterstitial(); }));
    AddButton(first, "Rewarded", Action::From([this] { OnShowRewarded(); }));
    ADS::Core::BaseBannerLifecycle* lifecycle = AdsManager::smallBannerLifecycle();
    Engine::Toggle& banner = AddToggle(first, "Small Banner", lifecycle != nullptr && lifecycle->IsVisible(),
                                       Delegate<ChangeToggle&, bool>::From([this](ChangeToggle&, bool on) { OnToggledBanner(on); }));
    bannerVisibleToggle_ = banner.SelfRef<Engine::Toggle>();

    Engine::GameObject& second = AddHorizontal(column);
    // Starts on, meaning bottom, which matches the free strip BuildFrame leaves at the lower edge.
    Engine::Toggle& down = AddToggle(second, "Ad Bot|Top", true,
                                     Delegate<ChangeToggle&, bool>::From([this](ChangeToggle&, bool on) { MoveBannerTopBot(on); }));
    bannerDownToggle_ = down.SelfRef<Engine::Toggle>();
    AddButton(second, "Ad Left", Action::From([this] { MoveBannerLeft(); }));
    AddButton(second, "Ad Center", Action::From([this] { MoveBannerCenter(); }));
    AddButton(second, "Ad Right", Action::From([this] { MoveBannerRight(); }));

    Engine::GameObject& third = AddHorizontal(column);
    // One debugger button per manager id, each with its index captured by value; with no SDK there
    // are none.
    const int managers = AdsManager::Sdk() != nullptr ? AdsManager::Sdk()->ManagerIdCount() : 0;
    for (int i = 0; i < managers; ++i)
        AddButton(third, "Open Debugger " + std::to_string(i), Action::From([this, i] { OpenMediationDebugger(i); }));
    AddButton(third, "ValidateAd", Action::From([] {
                  if (Engine::IAdsSdk* sdk = AdsManager::Sdk()) sdk->ValidateIntegration();
              }));
}

void HiddenInformation::HiddenWindow::ToggleTestHelper(bool enabled) {
    Engine::World& world = StaticState::World();
    if (enabled) {
        // The helper goes into the service container, not onto this window, so it can outlive it.
        // Switching off finds it through the World and destroys the component.
        ServiceContainer::AddComponent<TestHelper>();
    } else if (TestHelper* helper = world.FindObjectOfType<TestHelper>(true)) {
        world.Destroy(*helper);
    }
}

void HiddenInformation::HiddenWindow::ClearData() {
    Engine::Preferences& prefs = StaticState::World().Prefs();
    // The order matters: the store is emptied first, then the parts in memory are reset, which may
    // write entries of their own, and the flush comes last so that all of it reaches the disk
    // together.
    prefs.DeleteAll();
    // What is loaded in memory would write the cleared entries back: start it over as well.
    const ADS::AdTypeFlags supported = ADS::Core::AdsInterop::supportedAds();
    // Skipped when no ad type is supported, so that an empty set is not stored as the enabled one.
    if (supported != ADS::AdTypeFlags::None) ADS::Core::AdsInterop::setEnabledAds(supported);
    BrenkSettings::isUnlockedProgress = false;
    HiddenInformation::RunDataCleared();
    // The ads types entry is the one a first start would compute; everything else is gone.
    if (!prefs.Flush()) Engine::Log::Error("HiddenInfo: the cleared preferences could not be written");
}

void HiddenInformation::HiddenWindow::UpdateAndReloadAllBundles() {
    using AssetBundles::BundlesManager;
    for (int i = 0; i < BundlesManager::CountBundles(); ++i) {
        AssetBundles::ManagedBundle* bundle = BundlesManager::GetBundle(i);
        if (bundle == nullptr) continue;
        // Out of memory first, so the load reads the stored (or newer) version again.
        if (bundle->isLoaded()) bundle->UnloadForReload();
        bundle->LoadAsync();
    }
}

// The notification is due in 10 s and the game quits right away, so it comes up while the game is
// not running.
void HiddenInformation::HiddenWindow::CallNotification() {
    NativeNotifications::Builder("Test Title", "Test message").DelaySeconds(10).Build();
    StaticState::World().GetApplication().Quit();
}

// ---- Fullscreen ads

void HiddenInformation::HiddenWindow::SetRootVisible(bool visible) {
    // Switches the whole window off during a full-screen ad and on again afterwards.
    if (Engine::GameObject* root = root_.Get()) root->SetActive(visible);
}

void HiddenInformation::HiddenWindow::OnShowInterstitial() {
    // If nothing could be shown, the window stays visible and no handler is added; hiding it first
    // would leave no closing event to bring it back.
    if (!AdsManager::Show(AdKind::Interstitial)) return;
    SetRootVisible(false);
    AdsManager::OnInterstitialClosed().Add(fullScreenClosed_);
}

// Works like OnShowInterstitial, with two more actions for the result of watching. Both kinds
// share fullScreenClosed_ as the way back.
void HiddenInformation::HiddenWindow::OnShowRewarded() {
    const bool shown = AdsManager::TryShowRewardedVideoAd(Action::From([this] { OnRewardedSuccses(); }),
                                                          Action::From([this] { OnRewardedFail(); }), false);
    if (!shown) return;
    AdsManager::OnRewardedClosed().Add(fullScreenClosed_);
    SetRootVisible(false);
}

// Writes the rewarded row with the result in front of the last ad's details. BuildAdState passes
// an empty result, since nothing has been watched in this window yet.
void HiddenInformation::HiddenWindow::OnRewardedrResult(const std::string& valid) {
    std::string text = "Last Rewarded: " + valid;
    const std::string last = AdsManager::GetInfoLastActiveAd(AdKind::Rewarded);
    if (!last.empty()) text += " " + last;
    SetText(lastAdInfo_[Index(AdKind::Rewarded)], std::move(text));
}

void HiddenInformation::HiddenWindow::OnFullScreenAdClosed() {
    SetRootVisible(true);
    // The handler serves both kinds and does not know which one closed, so it is taken off both.
    // Left in place, it would be added a second time by the next ad.
    AdsManager::OnInterstitialClosed().Remove(fullScreenClosed_);
    AdsManager::OnRewardedClosed().Remove(fullScreenClosed_);
    // The rewarded row is left alone here: OnRewardedrResult writes it together with the result.
    UpdateLastInfo(AdKind::Interstitial);
}

void HiddenInformation::HiddenWindow::UpdateLastInfo(AdKind type) {
    const std::string last = AdsManager::GetInfoLastActiveAd(type);
    SetText(lastAdInfo_[Index(type)],
            "Last " + TypeName(type) + (last.empty() ? std::string(" information not found") : ": " + last));
}

// ---- Banner

void HiddenInformation::HiddenWindow::OnToggledBanner(bool isEnabled) {
    ADS::Core::BaseBannerLifecycle* lifecycle = AdsManager::smallBannerLifecycle();
    if (lifecycle == nullptr) return;
    // Acts on a real difference only, so a toggle that already agrees with the banner does not ask
    // for it again.
    if (lifecycle->IsVisible() != isEnabled) {
        if (isEnabled)
            AdsManager::ShowSmallBanner(BannerPosition::Undefined);
        else
            AdsManager::HideSmallBanner();
    }
    // Visibility is read again after the request, because the banner may not have changed yet; its
    // shown and hidden events call RefreshBannerPlace later.
    if (Engine::GameObject* place = bannerPlace_.Get()) place->SetActive(!lifecycle->IsVisible());
}

bool HiddenInformation::HiddenWindow::BannerAtBottom() const {
    const BannerPosition p = AdsManager::GetAdPos();
    // Undefined counts as not at the bottom, so switching the toggle to the bottom does move such
    // a banner.
    return p == BannerPosition::BottomCenter || p == BannerPosition::BottomLeft || p == BannerPosition::BottomRight;
}

void HiddenInformation::HiddenWindow::MoveBannerTopBot(bool isBot) {
    const BannerPosition current = AdsManager::GetAdPos();
    // Already on the wanted side. Past this line isBot is the opposite of where the banner is, so
    // the switch can simply flip the position.
    if (isBot == BannerAtBottom()) return;
    BannerPosition target = BannerPosition::BottomCenter;
    // The flip keeps left, centre or right: TopLeft becomes BottomLeft. TopCenter and Undefined
    // reach the default and become BottomCenter.
    switch (current) {
        case BannerPosition::TopLeft: target = BannerPosition::BottomLeft; break;
        case BannerPosition::TopRight: target = BannerPosition::BottomRight; break;
        case BannerPosition::BottomCenter: target = BannerPosition::TopCenter; break;
        case BannerPosition::BottomLeft: target = BannerPosition::TopLeft; break;
        case BannerPosition::BottomRight: target = BannerPosition::TopRight; break;
        default: target = BannerPosition::BottomCenter; break;
    }
    AdsManager::SetBannerPosition(target);
    if (Engine::GameObject* view = mainScrollView_.Get()) {
        // The free 17% strip moves with the banner: below the list for the bottom, above it for
        // the top.
        if (isBot)
            view->GetTransform().SetAnchors({0.0f, 0.17f}, {1.0f, 1.0f});
        else
            view->GetTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 0.83f});
    }
    RefreshBannerPlace();
}

void HiddenInformation::HiddenWindow::MoveBannerLeft() {
    // The side is taken from the toggle and not from the banner's present position; with the
    // toggle gone it is the top.
    const bool bot = bannerDownToggle_ && bannerDownToggle_->IsOn();
    AdsManager::SetBannerPosition(bot ? BannerPosition::BottomLeft : BannerPosition::TopLeft);
    RefreshBannerPlace();
}

void HiddenInformation::HiddenWindow::MoveBannerCenter() {
    const bool bot = bannerDownToggle_ && bannerDownToggle_->IsOn();
    AdsManager::SetBannerPosition(bot ? BannerPosition::BottomCenter : BannerPosition::TopCenter);
    RefreshBannerPlace();
}

void HiddenInformation::HiddenWindow::MoveBannerRight() {
    const bool bot = bannerDownToggle_ && bannerDownToggle_->IsOn();
    AdsManager::SetBannerPosition(bot ? BannerPosition::BottomRight : BannerPosition::TopRight);
    RefreshBannerPlace();
}

// Brings the placeholder and the "Small Banner" toggle in line with the banner itself. The move
// buttons call it directly, and the banner's shown and hidden events call it through
// refreshBannerPlace_, including changes made outside this window.
void HiddenInformation::HiddenWindow::RefreshBannerPlace() {
    ADS::Core::BaseBannerLifecycle* lifecycle = AdsManager::smallBannerLifecycle();
    Engine::GameObject* place = bannerPlace_.Get();
    if (lifecycle == nullptr || place == nullptr) return;
    const bool visible = lifecycle->IsVisible();
    place->SetActive(!visible);
    // Set without notifying, since a notification would run OnToggledBanner and turn a mere
    // display update into a request.
    if (Engine::Toggle* toggle = bannerVisibleToggle_.Get(); toggle != nullptr && toggle->IsOn() != visible)
        toggle->SetIsOnWithoutNotify(visible);
    const float x = X(lifecycle->GetPosition(std::string()));
    Engine::Transform& t = place->GetTransform();
    // Both anchors share the same x, so the width comes from the size delta of 350 alone. The
    // pivot uses that x too, so the place grows inwards from its edge: with x = 1 it covers the
    // 350 units left of the right border.
    if (bannerDownToggle_ && bannerDownToggle_->IsOn()) {
        t.SetAnchors({x, 0.0f}, {x, 0.15f});
        t.SetPivot({x, 0.0f});
    } else {
        t.SetAnchors({x, 0.85f}, {x, 1.0f});
        t.SetPivot({x, 1.0f});
    }
    t.SetSizeDelta({350.0f, 0.0f});
}

void HiddenInformation::HiddenWindow::OpenMediationDebugger(int managerIndex) {
    Engine::IAdsSdk* sdk = AdsManager::Sdk();
    if (sdk == nullptr) return;
    try {
        Engine::AdsManagerDef def;
        def.enabledTypes = sdk->AllowedAdTypes();
        def.managerIdIndex = managerIndex;
        // This manager is used for the call alone; adManager_ and its subscription stay as they
        // are.
        Engine::IAdsManager& manager = sdk->Initialise(def);
        if (!manager.TryOpenDebugger()) Engine::Log::Info("HiddenInfo: no mediation debugger for manager " + std::to_string(managerIndex));
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "HiddenInfo mediation debugger:");
    }
}

// ---- Closing

void HiddenInformation::HiddenWindow::RemoveHandlers() {
    AdsManager::OnBannerShown().Remove(refreshBannerPlace_);
    AdsManager::OnBannerHidden().Remove(refreshBannerPlace_);
    AdsManager::OnInterstitialClosed().Remove(fullScreenClosed_);
    AdsManager::OnRewardedClosed().Remove(fullScreenClosed_);
    // The manager came from the SDK, so its pointer is used only while an SDK is still set.
    if (adManager_ != nullptr && AdsManager::Sdk() != nullptr) adManager_->Disconnect(managerToken_);
    adManager_ = nullptr;
}

void HiddenInformation::HiddenWindow::CloseWindow() {
    if (closed_) return;
    // Set before anything else: a second press returns at once, and a CreateGUI still waiting for
    // its next frame stops there.
    closed_ = true;
    if (Engine::IAdsSdk* sdk = AdsManager::Sdk(); sdk != nullptr && intervalSaved_)
        sdk->Settings().interstitialIntervalSeconds = static_cast<float>(interstiitalInterval_);
    // Done before the scene load, so that ad events during the load no longer reach a window whose
    // objects are going away.
    RemoveHandlers();
    AdsManager::ResetLastInterstitialTime();
    StaticState::World().Scenes().LoadScene(backToSceneName_, Engine::LoadSceneMode::Single);
    // The lambda captures nothing, because the window may be gone when it runs a second later, by
    // which time the loaded scene can be the current one.
    DelayedCallHandler::DelayedCallScaled(Action::From([] { AdsManager::RefreshSmallBannerForCurrentScene(); }), 1.0f, true);
}

}  // namespace Brenk
