#pragma once
// The transition every switch uses: fade to opaque, raise the screen-obscured
// event, ask the offers with the active scene's name, run the queued
// loadables, load the target singly (the settings' first scene when the target
// is not in the build), wait for activation, fade back in. Progress: 0.01, the
// loadables', min(load + 0.05, 1) per frame, then 1.

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "framework/scenes/TransitionHandler.h"

namespace Brenk::SceneManagement {

class TransitionHandlerMain : public TransitionHandler {
public:
    TransitionHandlerMain(std::string scene, float duration) : TransitionHandler(std::move(scene), duration) {}

    TransitionHandler& AllowSceneActivation(bool allow) override;
    using TransitionHandler::AllowSceneActivation;
    std::string_view ClassName() const override { return "TransitionHandlerMain"; }

protected:
    void PrepareTransition() override;
    Engine::Routine LoadAction() override;

private:
    void ChangeScene();

    std::shared_ptr<Engine::AsyncOperation> operation;
};

}  // namespace Brenk::SceneManagement
