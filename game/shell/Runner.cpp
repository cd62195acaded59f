/*
 * Creates a single persistent start-up object from a template, which then drives the root context
 * every frame. The first Update runs the asset start-up before the context's regular step.
 */
#include "game/shell/Runner.h"

#include "engine/content/Content.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace Quenby::Core {

void Runner::StartUp(Engine::Content& content) {
    Engine::World& world = content.GetWorld();
    if (world.FindObjectOfType<Runner>(true) != nullptr) {
        Engine::Log::Warning("Runner: the start-up object already runs; a second start-up is skipped");
        return;
    }
    auto source = content.Load<Engine::ObjectTemplate>("Runner");
    if (!source) return;
    Engine::GameObject* runner = content.Instantiate(*source);
    if (runner != nullptr) world.Scenes().DontDestroyOnLoad(*runner);
}

std::unique_ptr<Engine::Inject::Context> Runner::CreateContext() { return CreateMainContext(); }

// The cast holds because CreateContext is final and returns only what CreateMainContext built.
MainContext* Runner::GetMainContext() const { return static_cast<MainContext*>(OwnContext()); }

void Runner::Update() {
    MainContext* context = GetMainContext();
    if (context == nullptr) return;
    // The flag is set after the call, so IsInitialized() still reads false during OnAssetsReady.
    if (!_isInitialized) {
        context->OnAssetsReady();
        _isInitialized = true;
    }
    context->Update();
}

}  // namespace Quenby::Core
