/*
 * Turns the item list into shared item models and answers lookups by slot and unlock id. Both ways
 * of making the database end in Build, which fills the item list and the default map and unlocks
 * the defaults. After the default constructor, Inject has to run before PostConstruct, because
 * Build skips the unlocking when it has no service.
 */
#include "game/state/ItemDatabaseModel.h"

#include "engine/content/Content.h"
#include "engine/base/Log.h"
#include "framework/services/StaticState.h"
#include "game/state/CustomizationItemModel.h"

namespace QuenbyKids::Molari::Core::Models {

ItemDatabaseModel::ItemDatabaseModel(const Config::ItemData* data, std::shared_ptr<Services::IUnlockService> unlockService)
    : unlockService_(std::move(unlockService)) {
    Build(data);
}

void ItemDatabaseModel::Inject(Engine::Inject::Injector& in) { in.Get(unlockService_); }

void ItemDatabaseModel::PostConstruct() {
    std::shared_ptr<const Config::ItemData> data;
    if (Engine::Content* content = Brenk::StaticState::GetContent()) data = content->Load<Config::ItemData>(RESOURCE);
    // Not fatal: Build returns at once on null, and later lookups simply find nothing.
    if (!data) Engine::Log::Error(std::string("ItemDatabaseModel: no item list '") + RESOURCE + "'; the database is empty");
    Build(data.get());
}

void ItemDatabaseModel::Build(const Config::ItemData* data) {
    if (data == nullptr) return;
    items_.reserve(data->Items.size());
    for (const auto& desc : data->Items) {
        auto item = std::make_shared<CustomizationItemModel>(desc.Slot, desc.Image, desc.WheelImage, desc.UnlockId,
                                                             desc.ComplexId, desc.ResourceName);
        items_.push_back(item);
        if (!desc.Default) continue;
        defaults_[desc.Slot] = item;
        // Without a service the default is still recorded for its slot, just not unlocked.
        if (unlockService_) unlockService_->Unlock(desc.UnlockId);
    }
}

CustomizationItemPtr ItemDatabaseModel::GetDefaultItemForSlot(CustomizationSlot slot) const {
    const auto found = defaults_.find(slot);
    return found == defaults_.end() ? nullptr : found->second;
}

CustomizationItemPtr ItemDatabaseModel::GetItemForSlot(CustomizationSlot slot, const std::string& unlockId) const {
    for (const auto& item : GetItemsForSlot(slot))
        if (item->UnlockId() == unlockId) return item;
    return nullptr;
}

}  // namespace QuenbyKids::Molari::Core::Models
