/*
 * Follows the curtain's state through a scoped connection held between enable and disable, and
 * turns each change into a show or hide call on the ads manager.
 */
#include "game/shell/ShowSmallBunnerController.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/World.h"
#include "game/shell/BannerPositionNames.h"
#include "game/shell/HideSmallBannerController.h"
#include "services/adsfacade/AdsManager.h"

using QuenbyKids::Molari::UI::Views::CurtainPanelView;

void ShowSmallBunnerController::Describe(Engine::FieldVisitor& v) { v.Field("m_Position", m_Position); }

void ShowSmallBunnerController::OnEnable() {
    // The curtain is on this object (its template) or the World's one.
    CurtainPanelView* curtain = GetGameObject().GetComponent<CurtainPanelView>();
    if (curtain == nullptr) curtain = CurtainPanelView::Instance(GetWorld());
    // Without a curtain nothing is connected, so this controller never shows the banner.
    if (curtain == nullptr) return;
    curtain_ = curtain->OnCurtainPanelStateChange().AddScoped(
        [this](CurtainPanelView::CurtainState state) { OnCurtainStateChange(state); });
}

void ShowSmallBunnerController::OnDisable() {
    // Disconnected before hiding, so that no later curtain change can show the banner again; the
    // handler also captures this.
    curtain_.Disconnect();
    Brenk::AdsManager::HideSmallBanner();
}

void ShowSmallBunnerController::OnCurtainStateChange(CurtainPanelView::CurtainState state) {
    if (state == CurtainPanelView::CurtainState::closed) {
        Brenk::AdsManager::HideSmallBanner();
        return;
    }
    // Every state other than closed comes here, not just a fully open curtain.
    if (!HideSmallBannerController::HideAllBanner()) Brenk::AdsManager::ShowSmallBanner(m_Position);
}
