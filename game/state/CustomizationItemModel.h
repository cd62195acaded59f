/*
 * Keeps the values given to the constructor and hands them out unchanged, with one choice made at
 * read time between the two stored sprites. The getters other than Slot return references into the
 * object, so a caller must keep the item alive while using them.
 */
#pragma once
// One item of the item database; nothing of it changes after construction.

#include "game/state/ICustomizationItemModel.h"

namespace QuenbyKids::Molari::Core::Models {

class CustomizationItemModel final : public ICustomizationItemModel {
public:
    // An empty `wheelImage` makes WheelPreview answer `image`.
    CustomizationItemModel(CustomizationSlot slot, Engine::AssetRef<Engine::Sprite> image,
                           Engine::AssetRef<Engine::Sprite> wheelImage, std::string unlockId, std::string complexId,
                           std::string resourceName)
        : unlockId_(std::move(unlockId)),
          complexId_(std::move(complexId)),
          image_(std::move(image)),
          wheelImage_(std::move(wheelImage)),
          resourceName_(std::move(resourceName)),
          slot_(slot) {}

    const Engine::AssetRef<Engine::Sprite>& Image() const override { return image_; }
    // GiftGenerator looks for toy parts by this exact text, such as "bear_3".
    const std::string& UnlockId() const override { return unlockId_; }
    // Compared with a toy's NameKey to tell which toy the item belongs to.
    const std::string& ComplexId() const override { return complexId_; }
    const Engine::AssetRef<Engine::Sprite>& WheelPreview() const override { return wheelImage_ ? wheelImage_ : image_; }
    CustomizationSlot Slot() const override { return slot_; }
    const std::string& ResourceName() const override { return resourceName_; }

private:
    std::string unlockId_;
    std::string complexId_;
    Engine::AssetRef<Engine::Sprite> image_;
    Engine::AssetRef<Engine::Sprite> wheelImage_;
    std::string resourceName_;
    CustomizationSlot slot_;
};

}  // namespace QuenbyKids::Molari::Core::Models
