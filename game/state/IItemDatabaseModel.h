#pragma once
// All gift items, by slot, with one default item per slot.

#include <iterator>
#include <span>
#include <string>

#include "game/state/ICustomizationItemModel.h"

namespace QuenbyKids::Molari::Core::Models {

// The items of one slot, in database order, found lazily: each begin() walks the
// item list afresh. Valid while its database lives.
class SlotItems {
public:
    class Iterator {
    public:
        using value_type = CustomizationItemPtr;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(std::span<const CustomizationItemPtr>::iterator at, std::span<const CustomizationItemPtr>::iterator end,
                 CustomizationSlot slot)
            : at_(at), end_(end), slot_(slot) {
            Skip();
        }
        const CustomizationItemPtr& operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Skip() {
            while (at_ != end_ && (*at_)->Slot() != slot_) ++at_;
        }
        std::span<const CustomizationItemPtr>::iterator at_{};
        std::span<const CustomizationItemPtr>::iterator end_{};
        CustomizationSlot slot_ = CustomizationSlot::PUZZLE;
    };

    SlotItems(std::span<const CustomizationItemPtr> items, CustomizationSlot slot) : items_(items), slot_(slot) {}
    Iterator begin() const { return Iterator(items_.begin(), items_.end(), slot_); }
    Iterator end() const { return Iterator(items_.end(), items_.end(), slot_); }

private:
    std::span<const CustomizationItemPtr> items_;
    CustomizationSlot slot_;
};

class IItemDatabaseModel {
public:
    virtual ~IItemDatabaseModel() = default;
    // Null when the slot has no default.
    virtual CustomizationItemPtr GetDefaultItemForSlot(CustomizationSlot slot) const = 0;
    virtual SlotItems GetItemsForSlot(CustomizationSlot slot) const = 0;
    // The first item of the slot whose UnlockId equals `unlockId` exactly; null when none.
    virtual CustomizationItemPtr GetItemForSlot(CustomizationSlot slot, const std::string& unlockId) const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Models
