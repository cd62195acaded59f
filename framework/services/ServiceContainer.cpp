/*
 * Creates one persistent host object with an event system, and an overlay canvas beneath it, each
 * on first demand. Both are remembered as references in a part of the running World's state, so a
 * dead reference simply leads to a new object on the next call. Template copies go through
 * Container() or Canvas() first and then the content loader. Delayed destruction runs as a
 * coroutine on CoroutineHandler.
 */
#include "framework/services/ServiceContainer.h"

#include "engine/content/Content.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/services/CanvasConstructor.h"
#include "framework/services/CoroutineHandler.h"

namespace Brenk {
namespace {

// The container and its canvas, in the World's framework state.
struct Objects {
    Engine::Ref<Engine::GameObject> container;
    Engine::Ref<Engine::GameObject> canvas;
};

// Looks the part up without making it, so asking is harmless before first use or without a World;
// both cases give null.
Engine::GameObject* ContainerNow() {
    const Objects* objects = StaticState::FindPart<Objects>();
    return objects != nullptr ? objects->container.Get() : nullptr;
}

// Each caller fills one reference and leaves the other empty. They are held by value across the
// wait and resolved only afterwards, so a target that died in the meantime is skipped.
Engine::Routine DestroyLater(Engine::Ref<Engine::GameObject> object, Engine::Ref<Engine::Component> component,
                             float delay) {
    co_await Engine::WaitSeconds{delay};
    if (Engine::GameObject* o = object.Get()) o->GetWorld().Destroy(*o);
    if (Engine::Component* c = component.Get()) c->GetWorld().Destroy(*c);
}

bool IsContainer(const Engine::GameObject& object) { return ContainerNow() == &object; }

}  // namespace

Engine::GameObject& ServiceContainer::Container() {
    // Throws std::logic_error when no World is running.
    Engine::World& world = StaticState::World();
    Objects& objects = StaticState::Part<Objects>();
    if (Engine::GameObject* c = objects.container.Get()) return *c;
    Engine::GameObject& container = world.CreateObject(std::string(kContainerName));
    world.Scenes().DontDestroyOnLoad(container);
    Engine::GameObject& events = world.CreateObject(std::string(kEventSystemName), &container);
    events.AddComponent<Engine::EventSystem>();
    // Remembered only once the event system is in place; later calls return at the check above and
    // never add a second one.
    objects.container = container.SelfRef();
    return container;
}

Engine::GameObject& ServiceContainer::Canvas() {
    // The container comes first because the canvas is parented to it below.
    Engine::GameObject& container = Container();
    Objects& objects = StaticState::Part<Objects>();
    if (Engine::GameObject* c = objects.canvas.Get()) return *c;
    Engine::GameObject* made = nullptr;
    Engine::Canvas& canvas =
        CanvasConstructor::CreateCanvas(std::string(kCanvasName), Engine::RenderMode::ScreenSpaceOverlay, made);
    canvas.SetSortingOrder(kCanvasSortingOrder);
    made->SetParent(&container, false);
    objects.canvas = made->SelfRef();
    return *made;
}

Engine::GameObject* ServiceContainer::InstantiateUI(std::string_view path, bool first) {
    // The canvas is made even when the content or the template turns out to be missing and null is
    // returned.
    Engine::GameObject& canvas = Canvas();
    Engine::Content* content = StaticState::GetContent();
    if (content == nullptr) return nullptr;
    auto source = content->Load<Engine::ObjectTemplate>(path);
    Engine::GameObject* copy = source ? content->Instantiate(*source, &canvas) : nullptr;
    if (copy != nullptr && first) copy->SetAsFirstSibling();
    return copy;
}

bool ServiceContainer::Exists() { return ContainerNow() != nullptr; }

Engine::GameObject* ServiceContainer::Instantiate(std::string_view path) {
    Engine::GameObject& container = Container();
    Engine::Content* content = StaticState::GetContent();
    if (content == nullptr) return nullptr;
    auto source = content->Load<Engine::ObjectTemplate>(path);
    return source ? content->Instantiate(*source, &container) : nullptr;
}

void ServiceContainer::Destroy(Engine::GameObject& object, float delay) {
    if (IsContainer(object)) {
        Engine::Log::Error("It is impossible to destroy a service container!");
        return;
    }
    // Zero and negative delays skip the coroutine and go straight to the World.
    if (delay <= 0.0f) {
        object.GetWorld().Destroy(object);
        return;
    }
    CoroutineHandler::Start(DestroyLater(object.SelfRef(), {}, delay));
}

void ServiceContainer::Destroy(Engine::Component& component, float delay) {
    if (delay <= 0.0f) {
        component.GetWorld().Destroy(component);
        return;
    }
    CoroutineHandler::Start(DestroyLater({}, component.SelfRef(), delay));
}

void ServiceContainer::ResetStatic() {
    // Only the references are dropped, with no Destroy call; the next Container() or Canvas()
    // makes new objects. FindPart keeps a reset from creating state.
    if (Objects* objects = StaticState::FindPart<Objects>()) {
        objects->container.Reset();
        objects->canvas.Reset();
    }
}

}  // namespace Brenk
