#pragma once
// One item that gifts and unlocks hand out (a toy's puzzle part or a tool skin).

#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"
#include "game/state/CustomizationSlot.h"

namespace QuenbyKids::Molari::Core::Config {

struct ItemDesc {
    Engine::AssetRef<Engine::Sprite> Image;
    // The picture on the prize wheel; may be empty (WheelLook then gives Image).
    Engine::AssetRef<Engine::Sprite> WheelImage;
    // For a puzzle part, the ToyPartPath.UnlockId of that part.
    std::string UnlockId;
    CustomizationSlot Slot = CustomizationSlot::PUZZLE;
    // The slot's default item, unlocked whenever the item database loads.
    bool Default = false;
    // The item's group; for a puzzle part, its toy's NameKey.
    std::string ComplexId;
    std::string ResourceName;

    const Engine::AssetRef<Engine::Sprite>& WheelLook() const { return WheelImage ? WheelImage : Image; }

    void Describe(Engine::FieldVisitor& v) {
        v.Field("Image", Image).Field("WheelImage", WheelImage).Field("UnlockId", UnlockId).Field("Slot", Slot);
        v.Field("Default", Default).Field("ComplexId", ComplexId).Field("ResourceName", ResourceName);
    }
};

}  // namespace QuenbyKids::Molari::Core::Config
