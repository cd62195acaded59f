#pragma once
// The item list: built-in resource "ItemData", read once by the item database.

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "game/state/ItemDesc.h"

namespace QuenbyKids::Molari::Core::Config {

struct ItemData {
    static constexpr const char* RESOURCE_NAME = "ItemData";

    std::vector<ItemDesc> Items;

    void Describe(Engine::FieldVisitor& v) { v.Field("Items", Items); }
};

}  // namespace QuenbyKids::Molari::Core::Config
