#pragma once
// The prize wheel popup ("WheelScreen"): the wheel, its stop button, the gift
// reveal panel for the prize and the extra-gifts screen that follows it. Each
// opening restarts the bounce (2 s) and the automatic stop (7 s, scaled time).
// The stop button works once per view, and only while the wheel turns.
//
// Scene fields: "_wheelNormal" (WheelView), "_stopSpinButton" (Button),
// "_playButton" (Button, optional), "_winPanel" (ShowGiftPanel),
// "_additionalGiftScreen" (AdditionalGiftScreen), "_startRewardPoint"
// (GameObject), "_wheelAnimator" (Animator), "_headerText" (Text),
// "_stopEffect" (ParticleSystem, optional), and those of BaseScreenView.

#include <memory>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/base/ScopedConnection.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "framework/services/Language.h"
#include "game/shell/BaseScreenView.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/GameTime.h"
#include "game/state/IItemDatabaseModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IRandomSource.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class WheelView;
}

namespace QuenbyKids::Molari::UI::Views {

class AdditionalGiftScreen;
class ShowGiftPanel;

class WheelScreenView final : public BaseScreenView {
public:
    static constexpr const char* IS_BOUNCING_ANIMATOR_VAL = "IsBouncing";
    static constexpr const char* HEADER_KEY = "FORTUNE_WHEEL";
    static constexpr float BOUNCING_DELAY = 2.0f;
    static constexpr float TOTAL_AWAIT = 7.0f;

    Engine::Owned<WheelScreenView, Engine::Inject::Signal<float>> OnTrySpin;
    Engine::Owned<WheelScreenView, Engine::Inject::Signal<>> OnSpin;
    Engine::Owned<WheelScreenView, Engine::Inject::Signal<Core::Models::CustomizationItemPtr>> OnFinished;
    Engine::Owned<WheelScreenView, Engine::Inject::Signal<>> OnStopSpin;
    Engine::Owned<WheelScreenView, Engine::Inject::Signal<>> OnAutoStopSpin;
    Engine::Owned<WheelScreenView, Engine::Inject::Signal<>> OnPanelOpen;
    // Nothing raises it; the rewarded reshuffle listens.
    Engine::Owned<WheelScreenView, Engine::Inject::Signal<>> OnShowAds;

    std::shared_ptr<Core::Services::IRandomSource> Random;

    void Inject(Engine::Inject::Injector& in) override;
    void Describe(Engine::FieldVisitor& v);

    void Init();
    // The pool is every TOOL then PUZZLE item whose toy exists and is not always available.
    void Populate(std::shared_ptr<const Core::Config::IMolariGameConfig> config, const Core::Models::IItemDatabaseModel& database);
    void Spin(float power);
    void StopSpin();
    void OnUpdate(const Quenby::Core::GameTime& time);
    void ShowWinPanel(const Core::Models::CustomizationItemPtr& item);
    void Toggle(bool show) override;
    // Not while the wheel slows down (nor before its first spin), and only with a back button.
    bool CanGoBack() const;
    void OnItemUnlocked(const std::string& unlockId);
    void Reshuffle();
    // The stop button.
    void OnStop();

    WheelView* Wheel() const;
    ShowGiftPanel* WinPanel() const { return _winPanel.Get(); }
    AdditionalGiftScreen* AdditionalGifts() const { return _additionalGiftScreen.Get(); }
    bool HasItems() const;

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    Engine::Routine AwaitBounceAndTotalAwait();
    void OnAutoStop();
    void OnClose();
    void Localize();
    void OnLanguageLoaded(Brenk::Language) { Localize(); }
    void ForwardTrySpin(float power) { OnTrySpin.Dispatch(power); }
    void ForwardSpin() { OnSpin.Dispatch(); }
    void ForwardFinished(Core::Models::CustomizationItemPtr item) { OnFinished.Dispatch(std::move(item)); }
    void StopBounceRoutine();

    Engine::Ref<WheelView> _wheelNormal;
    Engine::Ref<WheelView> _currentWheel;
    Engine::Ref<Engine::Button> _stopSpinButton;
    Engine::Ref<Engine::Button> _playButton;
    Engine::Ref<ShowGiftPanel> _winPanel;
    Engine::Ref<AdditionalGiftScreen> _additionalGiftScreen;
    Engine::Ref<Engine::GameObject> _startRewardPoint;
    Engine::Ref<Engine::Animator> _wheelAnimator;
    Engine::Ref<Engine::Text> _headerText;
    Engine::Ref<Engine::ParticleSystem> _stopEffect;
    Engine::RoutineHandle _awaitBounceAndTotalAwaitCoroutine{};
    bool isStopClicked = false;
    Engine::ScopedConnection languageLoaded_;
};

}  // namespace QuenbyKids::Molari::UI::Views
