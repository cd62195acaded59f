#pragma once
// The race HUD's gift count ("x{0}") and the point collected gifts fly to.

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/runner/ui/IGiftCounter.h"
#include "game/runner/ui/IUIBasic.h"

namespace Engine {
class FieldVisitor;
class Text;
}  // namespace Engine

namespace QuenbyKids::Runner::UI {

class GiftCounter final : public Engine::Component, public IGiftCounter, public IUIBasic {
public:
    static constexpr const char* COUNT_FORMAT = "x{0}";

    // "_countText", "_collectEndPoint"
    void Describe(Engine::FieldVisitor& v);

    Engine::GameObject* RectTransform() const override { return collectEndPoint_.Get(); }
    void CollectGift() override;
    Engine::Vec2 GiftCollectEndPoint() const override;
    void Hide() override;
    void Show() override;
    int Count() const { return count_; }

private:
    void Start() override;
    void ShowCount();

    int count_ = 0;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::GameObject> collectEndPoint_;
};

}  // namespace QuenbyKids::Runner::UI
