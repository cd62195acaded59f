#pragma once
// Decides when the small banner may be on screen. It takes part in the ordered
// overlay views at the lowest order (any dialog above pushes it away, a
// fullscreen ad hides it), hears the screen fade (gone when the screen starts
// to darken, reconsidered for the new scene when it is clear again) and holds a
// one-shot override for the next scene refresh. The facade owns the current
// lifecycle; installing another unlinks the old one.

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/AdTypes.h"
#include "framework/views/IFadeCallbackReceiver.h"
#include "framework/views/IOrderedView.h"

namespace Brenk::ADS::Core {

class BaseBannerLifecycle : public IOrderedView, public IFadeCallbackReceiver {
public:
    using BannerPosition = Engine::BannerPosition;

    ~BaseBannerLifecycle() override = default;

    // The class name, as log lines print it.
    virtual std::string_view Name() const = 0;

    // ---- The facade's side
    // Becomes the linked lifecycle: joins the fade receivers and refreshes next frame.
    void Link();
    // Leaves the fade receivers and the ordered views.
    void Unlink();

    // ---- Overrides for the next refresh only
    void OverrideSettings(std::optional<bool> visible, BannerPosition pos);
    void ResetOverride();
    int AllowNextShow() const { return allow_next_show; }
    BannerPosition NextShowPosition() const { return next_show_pos; }

    void RefreshForCurrentScene();
    void Show();
    void Hide();
    // The banner is on screen as far as this lifecycle knows.
    bool IsVisible() const { return visible_now; }
    bool IsVisible(const std::string& scene_name);
    bool ShouldVisible() const { return should_visible; }
    // An empty name asks the SDK for its current position.
    BannerPosition GetPosition(const std::string& scene_name) const;

    // ---- IFadeCallbackReceiver
    void OnScreenBeganToGetDark() override;
    void OnScreenBecameFullyVisible() override;
    // ---- IOrderedView
    void OnVisibilityChanged(bool visible) override;

    virtual void InternalShow() = 0;
    virtual void InternalHide() = 0;
    virtual bool IsInternalEnabled() = 0;
    virtual bool IsVisibleOnScene(const std::string& scene_name) = 0;
    virtual int GetVisibleOrder() const { return INT_MIN; }
    virtual BannerPosition GetPositionOnScene(const std::string&) const { return BannerPosition::BottomCenter; }

protected:
    BaseBannerLifecycle() = default;
    void Log(std::string_view text) const;

private:
    // Visibility on the scene as the refresh decides it (logs why when hidden).
    bool DecideVisible(const std::string& scene_name);

    int allow_next_show = 0;
    BannerPosition next_show_pos = BannerPosition::Undefined;
    bool visible_now = false;
    bool should_visible = false;
};

}  // namespace Brenk::ADS::Core
