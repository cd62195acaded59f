#pragma once
// The item database, built once from the item list (built-in resource
// "ItemData"): every item in list order, and per slot the last item marked
// default, which is unlocked at every start along with every other default.
// A missing list leaves the database empty.

#include <map>
#include <memory>
#include <vector>

#include "engine/inject/Injector.h"
#include "game/state/IItemDatabaseModel.h"
#include "game/state/IUnlockService.h"
#include "game/state/ItemData.h"

namespace QuenbyKids::Molari::Core::Models {

class ItemDatabaseModel final : public IItemDatabaseModel {
public:
    static constexpr const char* RESOURCE = Config::ItemData::RESOURCE_NAME;

    // Made by the binder: the list is loaded from the game's content once the unlock service is in.
    ItemDatabaseModel() = default;
    // Built now from `data` (null: empty), unlocking its defaults through `unlockService`.
    ItemDatabaseModel(const Config::ItemData* data, std::shared_ptr<Services::IUnlockService> unlockService);

    void Inject(Engine::Inject::Injector& in);
    void PostConstruct();

    CustomizationItemPtr GetDefaultItemForSlot(CustomizationSlot slot) const override;
    SlotItems GetItemsForSlot(CustomizationSlot slot) const override { return SlotItems(items_, slot); }
    CustomizationItemPtr GetItemForSlot(CustomizationSlot slot, const std::string& unlockId) const override;

private:
    void Build(const Config::ItemData* data);

    std::vector<CustomizationItemPtr> items_;
    std::map<CustomizationSlot, CustomizationItemPtr> defaults_;
    std::shared_ptr<Services::IUnlockService> unlockService_;
};

}  // namespace QuenbyKids::Molari::Core::Models
