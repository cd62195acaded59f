/*
 * Runs the wheel popup between the mediator and the wheel itself: it forwards the wheel's signals
 * upward and the mediator's calls downward, and each call does nothing when there is no current
 * wheel. Showing the popup starts a timed routine that plays the bounce and later asks for an
 * automatic stop; the stop button cancels that routine and asks for the stop itself. Both only
 * raise a signal, and the mediator answers by calling StopSpin. Closing the gift panel hides the
 * popup and brings up the additional gifts.
 */
#include "game/menus/wheel/WheelScreenView.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/inject/Injector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "game/menus/gifts/AdditionalGiftScreen.h"
#include "game/menus/rewards/ShowGiftPanel.h"
#include "game/menus/wheel/WheelView.h"
#include "game/state/IToyConfig.h"

namespace QuenbyKids::Molari::UI::Views {

void WheelScreenView::Inject(Engine::Inject::Injector& in) {
    BaseScreenView::Inject(in);
    in.Get(Random);
    // This reaches the wheel only once Init has set the current one, and a source the wheel
    // already holds is kept.
    if (WheelView* wheel = Wheel(); wheel != nullptr && wheel->Random == nullptr) wheel->Random = Random;
}

void WheelScreenView::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_wheelNormal", _wheelNormal).Field("_stopSpinButton", _stopSpinButton).Field("_playButton", _playButton);
    v.Field("_winPanel", _winPanel).Field("_additionalGiftScreen", _additionalGiftScreen);
    v.Field("_startRewardPoint", _startRewardPoint).Field("_wheelAnimator", _wheelAnimator);
    v.Field("_headerText", _headerText).Field("_stopEffect", _stopEffect);
}

WheelView* WheelScreenView::Wheel() const { return _currentWheel.Get(); }

// Counts sectors, not the pool: a filled pool still gives no sectors when the sector template is
// missing.
bool WheelScreenView::HasItems() const {
    const WheelView* wheel = Wheel();
    return wheel != nullptr && !wheel->Items().empty();
}

void WheelScreenView::OnViewCreated() {
    SetIsPopup(true);
    if (auto* effect = _stopEffect.Get()) effect->Stop();
    BaseScreenView::OnViewCreated();
    // The current wheel is empty until Init copies the scene's reference, so this must precede the
    // listeners below.
    Init();
    if (WheelView* wheel = Wheel()) {
        if (Engine::GameObject* parent = wheel->GetGameObject().Parent()) parent->SetActive(true);
        wheel->OnTrySpin.AddListener(this, &WheelScreenView::ForwardTrySpin);
        wheel->OnFinished.AddListener(this, &WheelScreenView::ForwardFinished);
        wheel->OnSpin.AddListener(this, &WheelScreenView::ForwardSpin);
    }
    if (auto* stop = _stopSpinButton.Get()) stop->OnClick().Connect(this, &WheelScreenView::OnStop);
    // The panel's OnClose gets its listener only in ShowWinPanel, so hiding the panel here cannot
    // run this view's OnClose.
    if (auto* panel = _winPanel.Get()) panel->Toggle(false);
    Localize();
    languageLoaded_ = Brenk::LocalizationManager::OnLanguageLoaded().AddScoped(
        Brenk::Delegate<Brenk::Language>::Bind<&WheelScreenView::OnLanguageLoaded>(*this));
}

void WheelScreenView::OnViewDestroy() {
    // Assigning an empty connection drops the language listener first, so no language change
    // reaches the view while it is being taken down.
    languageLoaded_ = {};
    if (WheelView* wheel = Wheel()) {
        wheel->OnTrySpin.RemoveListenersOf(this);
        wheel->OnFinished.RemoveListenersOf(this);
        wheel->OnSpin.RemoveListenersOf(this);
    }
    if (auto* stop = _stopSpinButton.Get()) stop->OnClick().Disconnect(this, &WheelScreenView::OnStop);
    if (auto* panel = _winPanel.Get()) panel->OnClose.RemoveListener(this, &WheelScreenView::OnClose);
    BaseScreenView::OnViewDestroy();
}

void WheelScreenView::Init() {
    // A wheel already chosen is kept while it lives, which makes repeated calls harmless to the
    // current choice.
    if (!_currentWheel.Alive()) _currentWheel = _wheelNormal;
}

void WheelScreenView::Populate(std::shared_ptr<const Core::Config::IMolariGameConfig> config,
                               const Core::Models::IItemDatabaseModel& database) {
    WheelView* wheel = Wheel();
    if (wheel == nullptr) return;
    std::vector<Core::Models::CustomizationItemPtr> pool;
    auto consider = [&](const Core::Models::CustomizationItemPtr& item) {
        if (item == nullptr || config == nullptr) return;
        // The first toy whose name key equals the item's complex id decides, and the search ends
        // there. An item with no matching toy, or with one that is always available, stays out of
        // the pool. Without a config the pool stays empty, and the wheel then ends up with no
        // sectors.
        for (const auto& toy : config->ToyConfigs()) {
            if (toy == nullptr || toy->NameKey() != item->ComplexId()) continue;
            if (!toy->IsAlwaysAvailible()) pool.push_back(item);
            return;
        }
    };
    for (const auto& item : database.GetItemsForSlot(CustomizationSlot::TOOL)) consider(item);
    for (const auto& item : database.GetItemsForSlot(CustomizationSlot::PUZZLE)) consider(item);
    // The config is moved only after both passes, because the lambda above reads it by reference.
    wheel->Populate(std::move(config), std::move(pool));
}

void WheelScreenView::Spin(float power) {
    if (WheelView* wheel = Wheel()) wheel->Spin(power);
}

void WheelScreenView::StopSpin() {
    if (WheelView* wheel = Wheel()) wheel->StopSpin();
}

void WheelScreenView::OnUpdate(const Quenby::Core::GameTime& time) {
    if (WheelView* wheel = Wheel()) wheel->OnUpdate(time);
}

void WheelScreenView::ShowWinPanel(const Core::Models::CustomizationItemPtr& item) {
    ShowGiftPanel* panel = _winPanel.Get();
    if (panel == nullptr) return;
    panel->Toggle(true);
    panel->Init(item, _startRewardPoint.Get(), true);
    // Added at each reveal and removed again in OnClose, so one closing of the panel leads to one
    // pass through OnClose.
    panel->OnClose.AddListener(this, &WheelScreenView::OnClose);
}

void WheelScreenView::OnClose() {
    Toggle(false);
    if (auto* gifts = _additionalGiftScreen.Get()) gifts->Toggle(true);
    if (auto* panel = _winPanel.Get()) panel->OnClose.RemoveListener(this, &WheelScreenView::OnClose);
}

void WheelScreenView::Toggle(bool show) {
    if (show) {
        BaseScreenView::Toggle(true);
        if (auto* panel = _winPanel.Get()) panel->Toggle(false);
        if (auto* gifts = _additionalGiftScreen.Get()) gifts->Toggle(false);
        // A routine left from an earlier opening would stop the new spin too soon: after reopening
        // at 3 s, the old 7 s limit would fall 4 s into the new showing.
        StopBounceRoutine();
        _awaitBounceAndTotalAwaitCoroutine = StartRoutine(AwaitBounceAndTotalAwait());
    } else {
        BaseScreenView::Toggle(false);
    }
    // The play button is the popup's opposite: hidden while it shows, back when it closes.
    if (auto* play = _playButton.Get()) play->GetGameObject().SetActive(!show);
    // Raised for both values of show; listeners have to check for themselves whether the popup is
    // open.
    OnPanelOpen.Dispatch();
}

bool WheelScreenView::CanGoBack() const {
    const WheelView* wheel = Wheel();
    // The wheel keeps its slowdown after coming to rest, so going back stays refused from the stop
    // until the next spin clears it.
    if (wheel != nullptr && wheel->IsStopping()) return false;
    return BaseScreenView::CanGoBack();
}

void WheelScreenView::OnItemUnlocked(const std::string& unlockId) {
    if (WheelView* wheel = Wheel()) wheel->OnItemUnlocked(unlockId);
}

void WheelScreenView::Reshuffle() {
    if (WheelView* wheel = Wheel()) wheel->ReshuffleItems();
}

void WheelScreenView::StopBounceRoutine() {
    if (_awaitBounceAndTotalAwaitCoroutine.Valid()) StopRoutine(_awaitBounceAndTotalAwaitCoroutine);
    _awaitBounceAndTotalAwaitCoroutine = {};
}

Engine::Routine WheelScreenView::AwaitBounceAndTotalAwait() {
    co_await Engine::WaitSeconds{BOUNCING_DELAY};
    if (auto* animator = _wheelAnimator.Get()) animator->SetTrigger(IS_BOUNCING_ANIMATOR_VAL);
    // Waits only the remainder, 7 - 2 = 5 s, so the automatic stop comes 7 s after the opening and
    // not 9.
    co_await Engine::WaitSeconds{TOTAL_AWAIT - BOUNCING_DELAY};
    OnAutoStop();
}

void WheelScreenView::OnAutoStop() {
    // The routine is at its last step, so the handle is dropped here and a later StopBounceRoutine
    // does not try to stop it.
    _awaitBounceAndTotalAwaitCoroutine = {};
    // A wheel at rest has nothing to stop; a stop there would be undone by the spin.
    const WheelView* wheel = Wheel();
    if (wheel == nullptr || wheel->GetState() != UI::WheelView::State::ROTATED) return;
    if (auto* effect = _stopEffect.Get()) {
        effect->Stop(true);
        effect->Play();
    }
    OnAutoStopSpin.Dispatch();
}

void WheelScreenView::OnStop() {
    if (isStopClicked) return;
    // Before the first spin a stop would be lost, and with it the automatic one: keep both for the spin.
    const WheelView* wheel = Wheel();
    if (wheel == nullptr || wheel->GetState() != UI::WheelView::State::ROTATED) return;
    // Nothing sets this back, so later clicks are ignored even after the popup is reopened; those
    // spins end through the automatic stop.
    isStopClicked = true;
    if (auto* effect = _stopEffect.Get()) {
        // Stopped before playing so that an effect still running starts over.
        effect->Stop(true);
        effect->Play();
    }
    // Without this the timer could ask for a second stop while the wheel is slowing, and a new
    // slowdown would be drawn. A click before the bounce also cancels the bounce.
    StopBounceRoutine();
    OnStopSpin.Dispatch();
}

void WheelScreenView::Localize() {
    Engine::Text* text = _headerText.Get();
    if (text == nullptr) return;
    text->SetText(Brenk::LocalizationManager::GetString(HEADER_KEY));
    // Set on each call, so a change from Arabic to another language also switches the direction
    // back.
    text->SetRightToLeft(Brenk::LocalizationManager::GetLanguage() == Brenk::Language::Arabic);
}

}  // namespace QuenbyKids::Molari::UI::Views
