#include "game/treatment/cleanroom/CleanStarView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI {

// Stars fly over the room; they must not catch the touches meant for it.
void CleanStarView::Awake() {
    if (auto* image = GetGameObject().GetComponent<Engine::Image>()) image->SetRaycastTarget(false);
}

void CleanStarView::OnSpawn() {
    GetGameObject().SetActive(true);
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void CleanStarView::OnDespawn() { GetGameObject().SetActive(false); }

void CleanStarView::OnDespawnFailed() { GetWorld().Destroy(GetGameObject()); }

}  // namespace QuenbyKids::Molari::UI
