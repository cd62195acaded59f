#pragma once
// One slot of the belt's checklist: the needful picture, grey until it is
// collected, then white with its check mark.
//
// Template fields: "_image" (Image), "_checkerObject" (the check mark).

#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/inject/View.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class Image;
struct Sprite;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class CheckerItemView : public Engine::Inject::View {
public:
    static constexpr Engine::Color UNCHECKED_COLOR{0.75f, 0.75f, 0.75f, 1.0f};
    static constexpr Engine::Color STANDARD_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

    void Init(std::shared_ptr<const Engine::Sprite> sprite, int index);
    void OnPickup();
    int Index() const { return index_; }
    Engine::Image* Image() const { return image_.Get(); }
    bool IsChecked() const;

    void Describe(Engine::FieldVisitor& v);

private:
    Engine::Ref<Engine::Image> image_;
    Engine::Ref<Engine::GameObject> checkerObject_;
    int index_ = -1;
};

}  // namespace QuenbyKids::Molari::UI::Views
