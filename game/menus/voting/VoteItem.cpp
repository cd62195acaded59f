/*
 * Ties a star's button to its vote signal and switches its lit picture from the count it is given;
 * the star keeps no record of the choice itself.
 */
#include "game/menus/voting/VoteItem.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace QuenbyKids::Molari::UI {

void VoteItem::Describe(Engine::FieldVisitor& v) { v.Field("_stars", _stars).Field("_selectedItem", _selectedItem); }

void VoteItem::Awake() {
    if (auto* button = GetGameObject().GetComponent<Engine::Button>()) button->OnClick().Connect(this, &VoteItem::OnClick);
}

void VoteItem::OnDestroy() {
    if (auto* button = GetGameObject().GetComponent<Engine::Button>()) button->OnClick().Disconnect(this, &VoteItem::OnClick);
}

void VoteItem::SetStars(int stars) {
    // With 3 chosen, stars 1 to 3 light and star 4 goes dark; a count of 0 darkens any star
    // numbered from 1.
    if (auto* lit = _selectedItem.Get()) lit->SetActive(stars >= _stars);
}

bool VoteItem::IsLit() const {
    const auto* lit = _selectedItem.Get();
    return lit != nullptr && lit->ActiveSelf();
}

}  // namespace QuenbyKids::Molari::UI
