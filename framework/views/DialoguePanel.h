#pragma once
// Base of the framework's dialogs: a panel body that opens and closes with a
// scale animation in real time, and a full-screen blocker behind it that
// closes the dialog when tapped outside the panel. Taps within the opening
// animation (and the tap that opened it) are ignored. While shown with
// `contains_external_links` it is an ordered view: covered by a higher one it
// closes itself (`disable_on_overlap_view`) or only hides until uncovered.
// Hidden at once on its first frame. Main thread only.

#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/services/Delegate.h"
#include "framework/services/SafeEvent.h"
#include "framework/views/IOrderedView.h"

namespace Engine {
class FieldVisitor;
class GameObject;
struct PointerEventData;
}  // namespace Engine

namespace Brenk {

class PointerClickHandler;

class DialoguePanel : public Engine::Component, public IOrderedView {
public:
    // ---- Set in the template
    Engine::Ref<Engine::GameObject> pannel;
    Engine::Ref<Engine::GameObject> blocker;
    // Seconds of real time.
    float anim_duration = 0.2f;
    bool contains_external_links = false;
    bool disable_on_overlap_view = true;
    int order_of_view = 0;

    // ---- Showing
    bool isVisible() const { return pannelVisible; }
    virtual void ShowPannel(bool param, bool use_tween = true);
    void TogglePannel() { ShowPannel(!pannelVisible, true); }
    void OpenSettingsPannel() { ShowPannel(!pannelVisible, true); }
    void ActivateView();
    void DeactivateView();
    void CreateLink();
    void DestroyLink();

    // Told each time the panel objects are switched on or off.
    SafeEventSink<bool>& OnVisibleChanged() { return visibleChanged_; }
    // The blocker's click: closes the dialog once the opening time has passed.
    void BlockerClick(const Engine::PointerEventData& data);
    // From the ordered views.
    void OnVisibilityChanged(bool visible) override;

    void Describe(Engine::FieldVisitor& v);

protected:
    virtual void OnBlockerClick() { ShowPannel(false, true); }
    // Scales the panel to 1 or 0 over `anim_duration` of real time, then `complete`.
    virtual void TweenAnimation(bool show, Action complete);
    virtual void NoTweenAction(bool show);
    virtual void ActivatePanelObjects(bool param);

    // The dialog's creation, first-frame, enable and disable steps; a derived
    // dialog calls them from its own.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool pannelVisible = false;
    double timeAllowBlocker = 0.0;
    Engine::RoutineHandle showRoutine;

private:

    void SetScale(float scale);
    float Scale() const;

    Engine::Ref<PointerClickHandler> blocker_handler_;
    SafeEvent<bool> visibleChanged_;
};

}  // namespace Brenk
