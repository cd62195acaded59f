#pragma once
// The transition curtain: the one full-screen cover of every change of screen
// or scene. Lowered ("Show") before a change, raised ("Hide") after it; an
// action handed over with Dispatch runs once the lowering animation reports the
// curtain down. One curtain per World: it stays across scene loads, and a copy
// made with a later scene destroys itself at the end of the frame. It follows
// FakeLoaderSignal (true lowers, false raises), from one second of real time
// after its start; an action handed over in that second still runs: at its
// down report once listening, or when listening starts if the report came
// before.
//
// Its animator drives the look (the canvas group's alpha and raycast blocking):
// transparent in "Up", fading in "Lowering" and out in "Raising", covering in
// every other state. The clips' events call OnClosed and OnCurtainDown once it
// is down and OnOpen once it is up.

#include <functional>

#include "engine/routines/Routine.h"
#include "game/shell/BaseScreenView.h"
#include "game/shell/GameSignals.h"

namespace Engine {
class World;
}

namespace QuenbyKids::Molari::UI::Views {

class CurtainPanelView final : public BaseScreenView {
public:
    enum class CurtainState : std::int32_t { open = 0, closed = 1 };

    // The World's one curtain, or null.
    static CurtainPanelView* Instance(Engine::World& world);

    std::shared_ptr<Core::FakeLoaderSignal> FakeLoaderSignal;

    void Inject(Engine::Inject::Injector& in) override;

    // Lowers (true) or raises (false) the curtain; both triggers are cleared first.
    void Toggle(bool show) override;
    // Lowers the curtain and runs `callback` once it is down, then raises it when `raiseCurtain`.
    // A pending action not run yet is replaced.
    void Dispatch(std::function<void()> callback, bool raiseCurtain);
    // Lowers the curtain and runs `callback` once it is down; the raise flag stays as it is.
    void SetCallback(std::function<void()> callback);

    // ---- Called by the animation events
    void OnCurtainDown();
    void OnOpen() { _onCurtainPanelStateChange.Dispatch(CurtainState::open); }
    void OnClosed() { _onCurtainPanelStateChange.Dispatch(CurtainState::closed); }

    Engine::Inject::Signal<>& OnCurtainDownSignal() { return _onCurtainDownSignal; }
    // Fully open or fully closed, as the animations report it.
    Engine::Inject::Signal<CurtainState>& OnCurtainPanelStateChange() { return _onCurtainPanelStateChange; }
    void OnFakeSignal(bool show) { Toggle(show); }

    bool HasPendingAction() const { return static_cast<bool>(_callback); }
    // Whether it hears its signals yet (one second after its start).
    bool IsListening() const { return _isListening; }

protected:
    void OnViewAwake() override;
    void OnViewCreated() override;
    void OnViewStart() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Engine::Routine ListenAfterASecond();
    void InvokeCurtainDownCallback();
    void StopListening();
    void ApplyLook(float alpha);

    Engine::Inject::Signal<> _onCurtainDownSignal;
    Engine::Inject::Signal<CurtainState> _onCurtainPanelStateChange;
    bool _isCopy = false;
    bool _isListening = false;
    // The curtain reported down while an action waited and nobody listened yet.
    bool _downUnheard = false;
    bool _isRemoved = false;
    std::function<void()> _callback;
    bool raiseCurtain = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
