#pragma once
// The laser of the ulcer mini-game. It cures ulcers with the scene's hold handler,
// becomes the context's current tool while held, and its hit test knows only ulcers:
// moving from one ulcer straight onto another sends no exit for the first.
//
// Template fields: "_smallImage" (its icon in the slot), "_thisAppearance" (its fixed skin,
// made under the laser once).

#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Owned.h"
#include "engine/content/AssetRef.h"
#include "engine/inject/Signal.h"
#include "game/treatment/tools/ToolView.h"

namespace Engine {
class FieldVisitor;
class ObjectTemplate;
class Sprite;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class GameUIContext;
class IInteractionsHandler;
}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI::Views {

class UlcerToolView final : public ToolView {
public:
    static constexpr Engine::Vec2 IMAGE_OFFSET{-50.0f, 50.0f};

    void Describe(Engine::FieldVisitor& v);
    void Inject(Engine::Inject::Injector& in) override;

    // Raised on the laser's first pick-up in this scene only.
    Engine::Owned<UlcerToolView, Engine::Inject::Signal<>> OnFirstTake;

    // Fetches the scene's hold handler once, then readies it.
    void InitHandler();
    // Takes the fixed skin.
    void Init();
    std::shared_ptr<const Engine::Sprite> SmallImage() const;
    const std::shared_ptr<IInteractionsHandler>& InteractionHandler() const { return interactionHandler_; }

    void OnBeginDrag() override;
    void OnEndDrag() override;
    void CheckOnDragging() override;
    Engine::Vec2 GetInputPosition() const override;
    void ToggleProgressBar(bool show) override;
    void SetProgress(float amount) override;
    bool CanInteract(IInteractionReciever&) const override { return true; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    bool GetInteractiblePlaces(const Places& places, Places& out) const override;

protected:
    void OnViewDestroy() override;

private:
    std::shared_ptr<GameUIContext> gameContext_;
    std::shared_ptr<IInteractionsHandler> interactionHandler_;
    Engine::AssetRef<Engine::Sprite> smallImage_;
    Engine::AssetRef<Engine::ObjectTemplate> thisAppearance_;
    bool isFirstTake_ = true;
    std::vector<Engine::Collider2D*> hits_;  // reused by every hit test
};

}  // namespace QuenbyKids::Molari::UI::Views
