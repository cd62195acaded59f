/*
 * Takes its object list from the described field and its signal from the injector, then activates
 * the objects on creation, skipping references that resolve to nothing.
 */
#include "game/shell/Loader.h"

#include "engine/content/FieldVisitor.h"
#include "engine/inject/Injector.h"

namespace QuenbyKids::Molari::Core {

void Loader::Inject(Engine::Inject::Injector& in) { in.Get(AssetsReady); }

void Loader::Describe(Engine::FieldVisitor& visitor) { visitor.Field("objects", _objects); }

void Loader::OnViewCreated() {
    for (auto& ref : _objects)
        if (Engine::GameObject* o = ref.Get()) o->SetActive(true);
}

}  // namespace QuenbyKids::Molari::Core
