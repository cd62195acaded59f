#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "game/shell/AssetsReadySignal.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::Core {

// A view that switches on a set of scene objects when it is created.
class Loader final : public Engine::Inject::View {
public:
    void Inject(Engine::Inject::Injector& in) override;
    void Describe(Engine::FieldVisitor& visitor);

    std::vector<Engine::Ref<Engine::GameObject>> _objects;
    // Held, not listened to.
    std::shared_ptr<Quenby::Core::AssetsReadySignal> AssetsReady;

private:
    void OnViewCreated() override;
};

}  // namespace QuenbyKids::Molari::Core
