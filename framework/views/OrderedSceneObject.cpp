/*
 * Turns a scene object's enable and disable callbacks into entries in OrderedViewsManager, and the
 * manager's visibility calls into SetActive.
 */
#include "framework/views/OrderedSceneObject.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "framework/views/OrderedViewsManager.h"

namespace Brenk {

void OrderedSceneObject::Describe(Engine::FieldVisitor& v) { v.Field("order", order); }

void OrderedSceneObject::OnVisibilityChanged(bool visible) {
    ignoreNext_ = true;
    GetGameObject().SetActive(visible);
    ignoreNext_ = false;
    if (visible) OnShown.Invoke();
    else OnHide.Invoke();
}

void OrderedSceneObject::OnEnable() {
    if (!ignoreNext_) OrderedViewsManager::AddView(this, order);
}

void OrderedSceneObject::OnDisable() {
    if (!ignoreNext_) OrderedViewsManager::RemoveView(this);
}

// An object destroyed while the manager keeps it hidden is still registered, so it leaves here; a
// repeated removal finds nothing.
void OrderedSceneObject::OnDestroy() { OrderedViewsManager::RemoveView(this); }

}  // namespace Brenk
