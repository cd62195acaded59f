#pragma once
// The last won item, held in memory for the run.

#include "game/state/ILastWonItemModel.h"

namespace QuenbyKids::Molari::Core::Models {

class LastWonItemModel final : public ILastWonItemModel {
public:
    const CustomizationItemPtr& LastWonItem() const override { return lastWonItem_; }
    void SetLastWonItem(CustomizationItemPtr item) override { lastWonItem_ = std::move(item); }

private:
    CustomizationItemPtr lastWonItem_;
};

}  // namespace QuenbyKids::Molari::Core::Models
