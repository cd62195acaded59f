#pragma once
// Shows its plug object exactly while the network is not reachable, checked at
// once and then every second of game time while enabled. With
// `forAssetBundlesOnly` it does nothing unless the project uses bundle storage.
// While offline a press makes this object the selected one, so the plug keeps
// the input.

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class GameObject;
}

namespace Brenk {

class NoInternetPlug final : public Engine::Component, public Engine::IPointerDownHandler {
public:
    static constexpr float kRefreshSeconds = 1.0f;

    Engine::Ref<Engine::GameObject> plug;
    bool forAssetBundlesOnly = false;
    void Describe(Engine::FieldVisitor& v) { v.Field("plug", plug).Field("forAssetBundlesOnly", forAssetBundlesOnly); }

    void Refresh();
    void OnPointerDown(const Engine::PointerEventData& data) override;
    bool IsWatching() const { return watching_; }

private:
    void OnEnable() override;
    void OnDisable() override;
    static bool Reachable();

    Engine::RoutineHandle action_;
    bool watching_ = false;
};

}  // namespace Brenk
