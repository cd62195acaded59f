#pragma once
// Makes an object an ordered overlay: switched on, it registers itself with
// its order (0: above the current top); switched off or destroyed, it leaves.
// When the manager hides or shows it, it switches its own object off or on
// without leaving or re-registering, then raises OnHide or OnShown.

#include "engine/core/Component.h"
#include "engine/base/Owned.h"
#include "framework/services/SafeEvent.h"
#include "framework/views/IOrderedView.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk {

class OrderedSceneObject final : public Engine::Component, public IOrderedView {
public:
    int order = 0;
    Engine::Owned<OrderedSceneObject, SafeEvent<>> OnShown;
    Engine::Owned<OrderedSceneObject, SafeEvent<>> OnHide;

    void OnVisibilityChanged(bool visible) override;
    void Describe(Engine::FieldVisitor& v);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Set while the manager's own switch runs, so that switch neither registers nor removes.
    bool ignoreNext_ = false;
};

}  // namespace Brenk
