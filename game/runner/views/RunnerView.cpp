/*
 * Runs the race screen from the vehicle choice to the last opened gift, sending player input out
 * as signals and passing race state in to the panels the scene has. Init subscribes the view and
 * hides the HUD, SelectVehicle leads to the start and shows it, ShowPlatePanel and SelectPlate
 * share the current pit through pit_, and Finish presents items_ one by one until OnAllItemsOpened
 * goes out. Panels are looked up on use and skipped when absent. Delayed callbacks hold a Ref to
 * the view and do nothing once it is gone.
 */
#include "game/runner/views/RunnerView.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/DelayedCallHandler.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/menus/rewards/ShowGiftPanel.h"
#include "game/runner/factories/RunnerVehiclesConfig.h"
#include "game/runner/ui/IControlButton.h"
#include "game/runner/ui/IGiftCounter.h"
#include "game/runner/ui/IPlatesPanel.h"
#include "game/runner/ui/IProgressBar.h"
#include "game/runner/ui/IStartRacePanel.h"
#include "game/runner/ui/IUIBasic.h"
#include "game/runner/ui/IVehicleSlider.h"
#include "game/runner/ui/VehicleButton.h"
#include "game/runner/views/IPitObstacleView.h"
#include "game/runner/views/UIButtonView.h"

namespace QuenbyKids::Runner::Views {

// The keys are the names the scene knows these fields by, so a key and the scene must change
// together.
void RunnerView::Describe(Engine::FieldVisitor& v) {
    v.Field("_panelObject", panelObject_)
        .Field("_progressBarObject", progressBarObject_)
        .Field("_giftCounterObject", giftCounterObject_)
        .Field("_controlButtonObject", controlButtonObject_)
        .Field("_vehicleSliderObject", vehicleSliderObject_)
        .Field("_background", background_)
        .Field("_showGiftPanel", showGiftPanel_)
        .Field("_parentControlScreen", parentControlScreen_)
        .Field("_uiBlockPanel", uiBlockPanel_)
        .Field("_startRacePanel", startRacePanel_)
        .Field("_finishParticles", finishParticles_);
}

// Looks the component up anew on each call and caches nothing. An unset object and an object
// without a T both give null, so callers must test the result.
template <class T>
T* RunnerView::Find(const Engine::Ref<Engine::GameObject>& object) const {
    const Engine::GameObject* found = object.Get();
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

void RunnerView::Toggle(const Engine::Ref<Engine::GameObject>& object, bool show) const {
    if (auto* found = object.Get()) found->SetActive(show);
}

void RunnerView::OnViewCreated() {
    // Keeps the particles still until PlayConfetti starts them.
    if (auto* particles = finishParticles_.Get()) particles->Stop(true);
}

void RunnerView::OnViewDestroy() {
    // The panels keep a plain pointer to their listener.
    if (auto* panel = PlatesPanel()) panel->Subscribe(nullptr);
    if (auto* control = Find<UI::IControlButton>(controlButtonObject_)) control->Subscribe(nullptr);
    if (auto* slider = VehicleSlider()) slider->Subscribe(nullptr);
    // The flag mirrors the AddListener in Init, so a view destroyed before Init has nothing to
    // remove.
    if (auto* panel = showGiftPanel_.Get(); panel != nullptr && listeningToGifts_)
        panel->OnGiftOpened.RemoveListener(this, &RunnerView::OnGiftOpen);
    Brenk::CoroutineHandler::Stop(hideChoice_);
    // The second hint's delayed call overwrites the first in this handle, so one stop covers
    // whichever is pending.
    Brenk::CoroutineHandler::Stop(hintCall_);
}

UI::IPlatesPanel* RunnerView::PlatesPanel() const { return Find<UI::IPlatesPanel>(panelObject_); }
UI::IVehicleSlider* RunnerView::VehicleSlider() const { return Find<UI::IVehicleSlider>(vehicleSliderObject_); }
int RunnerView::PlateCount() const {
    const auto* panel = PlatesPanel();
    return panel != nullptr ? panel->PlateCount() : 0;
}

// Sets the screen up for the choice: the HUD and the plates panel are hidden, progress is zero and
// the slider gets the vehicles. The listeners set here are taken off again in OnViewDestroy.
void RunnerView::Init(const Config::RunnerVehiclesConfig& vehicles, Services::IVehicleFactory& factory) {
    if (auto* panel = PlatesPanel()) {
        panel->Subscribe(this);
        if (auto* basic = Find<UI::IUIBasic>(panelObject_)) basic->Hide();
    }
    if (auto* bar = Find<UI::IProgressBar>(progressBarObject_)) {
        bar->Progress(0.0f);
        if (auto* basic = Find<UI::IUIBasic>(progressBarObject_)) basic->Hide();
    }
    if (auto* basic = Find<UI::IUIBasic>(giftCounterObject_)) basic->Hide();
    if (auto* control = Find<UI::IControlButton>(controlButtonObject_)) {
        if (auto* basic = Find<UI::IUIBasic>(controlButtonObject_)) basic->Hide();
        control->Subscribe(this);
    }
    if (auto* slider = VehicleSlider()) {
        slider->Subscribe(this);
        slider->Init(vehicles.Vehicles, factory);
    }
    // The flag keeps a repeated Init from adding the listener twice.
    if (auto* panel = showGiftPanel_.Get(); panel != nullptr && !listeningToGifts_) {
        panel->OnGiftOpened.AddListener(this, &RunnerView::OnGiftOpen);
        listeningToGifts_ = true;
    }
}

// Without a counter the view's own position serves as the end point, with z dropped.
Engine::Vec2 RunnerView::GiftCollectEndPoint() const {
    if (const auto* counter = Find<UI::IGiftCounter>(giftCounterObject_)) return counter->GiftCollectEndPoint();
    const Engine::Vec3 p = GetGameObject().GetTransform().Position();
    return {p.x, p.y};
}

// The plates panel is left hidden, since it belongs to a pit and not to the running HUD. An
// unwritten tutorial key reads as 0, so the hints come back each race until both have been
// completed.
void RunnerView::ShowUI() {
    for (const auto* object : {&progressBarObject_, &giftCounterObject_, &controlButtonObject_})
        if (auto* basic = Find<UI::IUIBasic>(*object)) basic->Show();
    if (GetWorld().Prefs().GetInt(TUTORIAL_KEY, 0) == 0) StartTutorial();
}

// Real time throughout: the hints pause the race, and a paused race must not hold them.
void RunnerView::StartTutorial() {
    Engine::Ref<RunnerView> self = SelfRef<RunnerView>();
    // With the present constants the Up hint comes 1.5 seconds after ShowUI. Its callback lets the
    // race run on, and the Down hint follows 1 second later.
    hintCall_ = Brenk::DelayedCallHandler::DelayedCall(
        Brenk::Action::From([self] {
            RunnerView* view = self.Get();
            if (view == nullptr) return;
            view->Hint(ButtonAction::Up, [self] {
                RunnerView* view = self.Get();
                if (view == nullptr) return;
                if (view->SetPause) view->SetPause(false);
                view->hintCall_ = Brenk::DelayedCallHandler::DelayedCall(
                    Brenk::Action::From([self] {
                        RunnerView* view = self.Get();
                        if (view == nullptr) return;
                        view->Hint(ButtonAction::Down, [self] {
                            RunnerView* view = self.Get();
                            if (view == nullptr) return;
                            if (view->SetPause) view->SetPause(false);
                            // Written only once the second hint is done, so a race left between
                            // the two shows both again next time.
                            view->GetWorld().Prefs().SetInt(TUTORIAL_KEY, 1);
                        });
                    }),
                    SECOND_HINT_DELAY, false);
            });
        }),
        FIRST_HINT_DELAY, false);
}

// Without a lane button to press, a hint would hold the race for good: it is skipped.
void RunnerView::Hint(ButtonAction action, std::function<void()> callback) {
    // The callback is dropped as well, so the tutorial key stays 0 and a later ShowUI tries again.
    if (UIButtonView::DoShowTutorial.Count() == 0) {
        Engine::Log::Warning("RunnerView: no lane buttons to show the tutorial on");
        return;
    }
    // The pause must come before the invoke: a callback that ran at once would otherwise lift the
    // pause first and leave the race standing.
    if (SetPause) SetPause(true);
    UIButtonView::DoShowTutorial.Invoke(callback, action);
}

void RunnerView::Distance(float value) {
    if (auto* bar = Find<UI::IProgressBar>(progressBarObject_)) bar->Progress(value);
}

// The pit is kept as a plain pointer, so it must stay alive until its closing ends or another pit
// replaces it.
void RunnerView::ShowPlatePanel(IPitObstacleView& pit) {
    pit_ = &pit;
    if (auto* panel = PlatesPanel()) panel->Show(pit.PitType());
}

// Leaves pit_ set, because a pit may still be closing after its panel has gone.
void RunnerView::HidePlatePanel() {
    if (auto* basic = Find<UI::IUIBasic>(panelObject_)) basic->Hide();
}

void RunnerView::IncrementGiftsCounter() {
    if (auto* counter = Find<UI::IGiftCounter>(giftCounterObject_)) counter->CollectGift();
}

// Announces the choice first and then starts closing the pit, so listeners of SelectPlateSignal
// run before the move begins. OnPitClosed follows when the move completes. With no current pit the
// choice goes out with a null pit, just as a wrong plate does.
void RunnerView::SelectPlate(RunnerPitType type, Engine::Vec2 startPoint) {
    IPitObstacleView* pit = pit_;
    if (pit == nullptr) {
        SelectPlateSignal.Dispatch(nullptr, type);
        return;
    }
    SelectPlateSignal.Dispatch(pit, type);
    Engine::Ref<RunnerView> self = SelfRef<RunnerView>();
    pit->ClosePit(startPoint).OnCompleteMove([self, pit] {
        RunnerView* view = self.Get();
        if (view == nullptr) return;
        view->OnPitClosed.Dispatch(pit);
        // Another pit may have become current during the move. If pit A is closing when
        // ShowPlatePanel sets B, A's completion must leave B in place.
        if (view->pit_ == pit) view->pit_ = nullptr;
    });
}

// The null pit is what marks the plate as wrong. pit_ is untouched, so the right plate can still
// close the same pit.
void RunnerView::SelectWrongPlate(RunnerPitType type) { SelectPlateSignal.Dispatch(nullptr, type); }

void RunnerView::OnClick(ButtonAction action) { ChangeTrackSignal.Dispatch(action); }

// Blocks the UI at once, so that a second vehicle can't be picked while the particles play. Their
// callback then starts two things side by side: the delayed hiding of the choice and the start
// panel, whose own callback begins the race.
void RunnerView::SelectVehicle(UI::VehicleButton& button, bool) {
    Toggle(uiBlockPanel_, true);
    Engine::Ref<RunnerView> self = SelfRef<RunnerView>();
    Engine::Ref<UI::VehicleButton> chosen = button.SelfRef<UI::VehicleButton>();
    button.PlayParticlesWithCallback(PARTICLES_AWAIT_TIME, 0.0f, [self, chosen] {
        RunnerView* view = self.Get();
        if (view == nullptr) return;
        view->hideChoice_ = Brenk::DelayedCallHandler::DelayedCall(
            Brenk::Action::From([self] {
                RunnerView* view = self.Get();
                if (view == nullptr) return;
                view->Toggle(view->uiBlockPanel_, false);
                if (auto* basic = view->Find<UI::IUIBasic>(view->vehicleSliderObject_)) basic->Hide();
                view->Toggle(view->background_, false);
            }),
            HIDE_CHOICE_DELAY, false);
        // The configuration and type are read from the button only when the race starts. If the
        // button has been destroyed by then, no vehicle is announced. The HUD is shown before the
        // signal, so it is up when listeners react.
        auto start = [self, chosen] {
            RunnerView* view = self.Get();
            UI::VehicleButton* button = chosen.Get();
            if (view == nullptr || button == nullptr) return;
            view->ShowUI();
            view->SelectVehicleSignal.Dispatch(button->Config(), button->Type());
        };
        if (auto* panel = view->Find<UI::IStartRacePanel>(view->startRacePanel_)) {
            panel->ShowWithCallback(start);
        } else {
            Engine::Log::Warning("RunnerView: no start panel; the race starts at once");
            start();
        }
    });
}

// Takes over the won items and drops any reveal wait still running, which would otherwise present
// an item out of turn. With nothing won, confetti and a short wait stand in for the reveal.
void RunnerView::Finish(std::vector<Molari::Core::Models::CustomizationItemPtr> items) {
    items_ = std::move(items);
    StopRoutine(reveal_);
    if (items_.empty()) {
        reveal_ = StartRoutine(ConfettiThenLeave());
        return;
    }
    PresentNext();
}

// Each presentation shows the panel first: after a reveal the panel has hidden itself.
void RunnerView::PresentNext() {
    if (items_.empty()) {
        OnAllItemsOpened.Dispatch();
        return;
    }
    Molari::Core::Models::CustomizationItemPtr item = items_.front();
    // Removed before it is shown, so ItemsLeft counts only those still to come. With 3 items,
    // Finish shows the first and leaves 2; the fourth call finds the list empty and reports the
    // end.
    items_.erase(items_.begin());
    auto* panel = showGiftPanel_.Get();
    // Without the panel no opening event would ever continue the chain, so the end is reported
    // here and the race can still be left.
    if (panel == nullptr) {
        Engine::Log::Error("RunnerView: no gift panel; the won items are not shown");
        items_.clear();
        OnAllItemsOpened.Dispatch();
        return;
    }
    const auto* counter = Find<UI::IGiftCounter>(giftCounterObject_);
    panel->Toggle(true);
    panel->Init(item, counter != nullptr ? counter->RectTransform() : nullptr, true);
}

// Restarts the wait on every opening, so two events within 3 seconds still lead to one
// PresentNext. The last item gets the same wait before the end is reported.
void RunnerView::OnGiftOpen() {
    StopRoutine(reveal_);
    reveal_ = StartRoutine(NextAfterOpening());
}

Engine::Routine RunnerView::NextAfterOpening() {
    co_await Engine::WaitSeconds{REVEAL_AWAIT_TIME};
    PresentNext();
}

Engine::Routine RunnerView::ConfettiThenLeave() {
    NeedConfettiSignal.Dispatch();
    co_await Engine::WaitSeconds{FINISH_PARTICLES_AWAIT_TIME};
    OnAllItemsOpened.Dispatch();
}

void RunnerView::PlayConfetti() {
    if (auto* particles = finishParticles_.Get()) {
        // Stopping first makes a repeated call start the effect over.
        particles->Stop(true);
        particles->Play();
    }
}

void RunnerView::ShowParentPanel() {
    if (auto* gate = parentControlScreen_.Get()) gate->Toggle(true);
}

void RunnerView::Update() {
    if (GetWorld().GetInput().GetKeyDown(Engine::Key::Q)) OnAllItemsOpened.Dispatch();
}

}  // namespace QuenbyKids::Runner::Views
