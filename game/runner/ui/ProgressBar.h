#pragma once
// The race HUD's track progress: a filled bar.

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/runner/ui/IProgressBar.h"
#include "game/runner/ui/IUIBasic.h"

namespace Engine {
class FieldVisitor;
class Image;
}  // namespace Engine

namespace QuenbyKids::Runner::UI {

class ProgressBar final : public Engine::Component, public IProgressBar, public IUIBasic {
public:
    // "_bar"
    void Describe(Engine::FieldVisitor& v);

    void Progress(float value) override;
    void Hide() override;
    void Show() override;

private:
    Engine::Ref<Engine::Image> bar_;
};

}  // namespace QuenbyKids::Runner::UI
