#pragma once
// Ties the banner to the curtain: open shows it at m_Position unless a
// HideSmallBannerController is enabled; closed, or this controller disabled, hides it.

#include "engine/ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/base/ScopedConnection.h"
#include "game/shell/CurtainPanelView.h"

namespace Engine {
class FieldVisitor;
}

class ShowSmallBunnerController final : public Engine::Component {
public:
    Engine::BannerPosition m_Position = Engine::BannerPosition::BottomCenter;  // editor data

    void Describe(Engine::FieldVisitor& v);
    void OnCurtainStateChange(QuenbyKids::Molari::UI::Views::CurtainPanelView::CurtainState state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::ScopedConnection curtain_;
};
