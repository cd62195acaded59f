#include "app/SimulatedAdsView.h"

#include <cmath>
#include <string>

#include "engine/ads/AdsStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {
namespace {

Engine::GameObject& RectChild(Engine::World& w, const char* name, Engine::GameObject& parent) {
    Engine::GameObject& o = w.CreateObject(name, &parent);
    o.GetTransform().MakeRect();
    return o;
}

// Anchors in opposite corners with no size delta make the object cover its parent.
void Stretch(Engine::GameObject& o) {
    auto& t = o.GetTransform();
    t.SetAnchors({0, 0}, {1, 1});
    t.SetSizeDelta({0, 0});
    t.SetAnchoredPosition({0, 0});
}

// The banner's corner of the screen as an anchor (x, y in 0..1).
Engine::Vec2 AnchorOf(Engine::BannerPosition p) {
    switch (p) {
        case Engine::BannerPosition::TopCenter: return {0.5f, 1.0f};
        case Engine::BannerPosition::TopLeft: return {0.0f, 1.0f};
        case Engine::BannerPosition::TopRight: return {1.0f, 1.0f};
        case Engine::BannerPosition::BottomLeft: return {0.0f, 0.0f};
        case Engine::BannerPosition::BottomRight: return {1.0f, 0.0f};
        // Bottom centre, which has no case of its own, also serves as the fallback.
        default: return {0.5f, 0.0f};
    }
}

}  // namespace

SimulatedAdsView::SimulatedAdsView(Engine::World& world, Engine::AdsStandIn& ads) : world_(world), ads_(ads) {
    hook_ = world_.AddHook(Engine::FramePhase::LateUpdate, [this] { Update(); });
}

// The hook captures this object, so it must be gone from the World before the object is.
SimulatedAdsView::~SimulatedAdsView() { world_.RemoveHook(hook_); }

void SimulatedAdsView::Build() {
    Engine::GameObject& root = world_.CreateObject("SimulatedAds");
    root.GetTransform().MakeRect();
    root.AddComponent<Engine::Canvas>().SetSortingOrder(kSortingOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1280, 720});
    scaler.SetMatchWidthOrHeight(0.5f);
    root.AddComponent<Engine::GraphicRaycaster>();
    // Keeps the tree through scene changes; otherwise each switch would cost a rebuild.
    world_.Scenes().DontDestroyOnLoad(root);

    Engine::GameObject& panel = RectChild(world_, "AdPanel", root);
    Stretch(panel);
    panel.AddComponent<Engine::Image>().SetColor({0.08f, 0.08f, 0.12f, 0.94f});
    Engine::GameObject& label = RectChild(world_, "AdLabel", panel);
    Stretch(label);
    auto& text = label.AddComponent<Engine::Text>();
    text.SetFontSize(64);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetColor({1, 1, 1, 1});
    // The text covers the whole panel and must not catch the pointer itself.
    text.SetRaycastTarget(false);
    panel.SetActive(false);

    Engine::GameObject& banner = RectChild(world_, "AdBanner", root);
    banner.AddComponent<Engine::Image>().SetColor({0.95f, 0.8f, 0.2f, 1});
    Engine::GameObject& bannerLabel = RectChild(world_, "AdBannerLabel", banner);
    Stretch(bannerLabel);
    auto& bannerText = bannerLabel.AddComponent<Engine::Text>();
    bannerText.SetText("Banner ad");
    bannerText.SetFontSize(24);
    bannerText.SetAlignment(Engine::TextAnchor::MiddleCenter);
    bannerText.SetColor({0.2f, 0.15f, 0.05f, 1});
    bannerText.SetRaycastTarget(false);
    banner.SetActive(false);

    // Refs rather than pointers, because the World owns these objects and may destroy them;
    // Update() checks them before use.
    root_ = root.SelfRef();
    panel_ = panel.SelfRef();
    banner_ = banner.SelfRef();
    countdown_ = text.SelfRef<Engine::Text>();
}

void SimulatedAdsView::PlaceBanner() {
    Engine::AdsStandInManager& m = ads_.Manager(0);
    const int position = static_cast<int>(m.GetBannerPosition());
    if (position == bannerPosition_) return;
    bannerPosition_ = position;
    const Engine::Vec2 anchor = AnchorOf(m.GetBannerPosition());
    const Engine::Vec2 px = m.BannerSizeInPixels();
    auto& t = banner_.Get()->GetTransform();
    t.SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor the bar lies inside the screen edge: for {1, 1} its top
    // right corner meets that of the canvas.
    t.SetPivot(anchor);
    t.SetSizeDelta(px);
    t.SetAnchoredPosition({0, 0});
}

void SimulatedAdsView::Update() {
    const Engine::AdOverlay& overlay = ads_.Overlay();
    bool bannerVisible = false;
    for (std::size_t i = 0; i < ads_.ManagerCount(); ++i) bannerVisible = bannerVisible || ads_.Manager(i).IsBannerVisible();
    // Covers the first need as well as a tree that has since been destroyed. With nothing to show,
    // it is not built at all.
    if (!root_.Alive()) {
        if (!overlay.visible && !bannerVisible) return;
        Build();
        // A fresh tree has no countdown text and an unplaced banner; -1 matches no real second, so
        // the text is written in this same pass.
        shownSeconds_ = -1;
        bannerPosition_ = -1;
    }
    Engine::GameObject* panel = panel_.Get();
    Engine::GameObject* banner = banner_.Get();
    if (panel == nullptr || banner == nullptr) return;

    panel->SetActive(overlay.visible);
    if (overlay.visible) {
        // Rounds up, so a started second still counts: 5 s long with 3.2 s gone leaves 1.8 and
        // shows 2. Past the end the value is held at 0.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, overlay.lengthSeconds - overlay.elapsedSeconds)));
        // Only a new whole second changes the text (and so what is drawn).
        if (left != shownSeconds_ && countdown_.Alive()) {
            shownSeconds_ = left;
            const char* kind = overlay.kind == Engine::AdKind::Rewarded ? "Rewarded ad" : "Ad";
            countdown_->SetText(std::string(kind) + "\n" + std::to_string(left) + " s\nclick to close");
        }
    } else {
        // Forgets the last number, so the next ad writes its text even if it starts on the same
        // second.
        shownSeconds_ = -1;
    }
    // A full-screen ad hides the banner for as long as it is up.
    banner->SetActive(bannerVisible && !overlay.visible);
    if (bannerVisible && ads_.ManagerCount() > 0) PlaceBanner();
}

}  // namespace App
