/*
 * Reveals an item in a gift box and holds back the close button until the box reports that it has
 * opened. Init gives the box its item and Toggle(true) schedules the opening, so Init belongs
 * before the delay runs out.
 */
#include "game/menus/wheel/WheelWinPanel.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menus/rewards/GiftView.h"
#include "game/state/IItemModel.h"

namespace QuenbyKids::Molari::UI {

void WheelWinPanel::Describe(Engine::FieldVisitor& v) { v.Field("GiftView", _giftView).Field("CloseButton", _closeButton); }

void WheelWinPanel::Awake() {
    if (auto* close = _closeButton.Get()) close->OnClick().Connect(this, &WheelWinPanel::Close);
}

void WheelWinPanel::OnDestroy() {
    if (auto* close = _closeButton.Get()) close->OnClick().Disconnect(this, &WheelWinPanel::Close);
    if (auto* box = _giftView.Get()) box->OnOpenedSignal.RemoveListener(this, &WheelWinPanel::ShowCloseButton);
}

void WheelWinPanel::Init(const Core::ItemModelPtr& item) {
    if (auto* box = _giftView.Get()) {
        // A null item leaves the box's contents as they were, while the listener and the button
        // are still reset.
        if (item != nullptr) box->Init(*item);
        // Removed before it is added, so repeated calls leave a single listener.
        box->OnOpenedSignal.RemoveListener(this, &WheelWinPanel::ShowCloseButton);
        box->OnOpenedSignal.AddListener(this, &WheelWinPanel::ShowCloseButton);
    }
    if (auto* close = _closeButton.Get()) close->GetGameObject().SetActive(false);
}

void WheelWinPanel::ShowCloseButton() {
    if (auto* close = _closeButton.Get()) close->GetGameObject().SetActive(true);
}

void WheelWinPanel::Toggle(bool show) {
    if (show) {
        GetGameObject().SetActive(true);
        StartRoutine(OpenLater());
        return;
    }
    // Announced on each hide, whether by the button or by a direct call, and while the panel is
    // still active.
    OnClose.Dispatch();
    GetGameObject().SetActive(false);
}

Engine::Routine WheelWinPanel::OpenLater() {
    co_await Engine::WaitSeconds{OPEN_DELAY};
    if (auto* box = _giftView.Get()) box->Open();
}

}  // namespace QuenbyKids::Molari::UI
