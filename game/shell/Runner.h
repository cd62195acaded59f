#pragma once
// The shell's start-up object: a persistent context view that builds the root
// context when it is created and drives it once per frame. On its first frame it
// runs the context's asset start-up, then (every frame) the core services' step.

#include <memory>

#include "engine/inject/ContextView.h"
#include "game/shell/MainContext.h"

namespace Engine {
class Content;
class World;
}  // namespace Engine

namespace Quenby::Core {

class Runner : public Engine::Inject::ContextView {
public:
    // The load-time hook, run before the first scene loads: instantiates the
    // built-in template "Runner" and keeps it across scene loads. Nothing happens
    // when the template is missing, or when a start-up object already runs (a
    // second call, as cache priming makes, must not build a second root context).
    static void StartUp(Engine::Content& content);

    MainContext* GetMainContext() const;
    bool IsInitialized() const { return _isInitialized; }

protected:
    // The root context to build; its context view is this object.
    virtual std::unique_ptr<MainContext> CreateMainContext() = 0;

private:
    std::unique_ptr<Engine::Inject::Context> CreateContext() final;
    void Update() override;

    bool _isInitialized = false;
};

}  // namespace Quenby::Core
