/*
 * Describes a swiped tool: InitHandler picks the SWIPE handler from the given source, and the
 * sprite and offset are offered through ISwipeToolConfigModel.
 */
#pragma once
// A tool whose cures the treatment scene's swipe handler runs.

#include "game/state/ISwipeToolConfigModel.h"
#include "game/state/ToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class SwipeToolConfigModel : public ToolConfigModel, public ISwipeToolConfigModel {
public:
    void InitHandler(IInteractionHandlerSource& context) const override {
        SetInteractionHandler(context.InteractionHandlerOf(InteractionTypes::SWIPE));
    }
    const Engine::AssetRef<Engine::Sprite>& SwipeSprite() const override { return _swipeSprite; }
    Engine::Vec2 SwipeOffset() const override { return _swipeOffset; }

    void Describe(Engine::FieldVisitor& v) {
        DescribeTool(v);
        // The strings are the field names shown to the visitor, so renaming one changes the name
        // under which the content's value is looked up.
        v.Field("_swipeSprite", _swipeSprite).Field("_swipeOffset", _swipeOffset);
    }

private:
    Engine::AssetRef<Engine::Sprite> _swipeSprite;
    Engine::Vec2 _swipeOffset{};
};

}  // namespace QuenbyKids::Molari::Core::Config
