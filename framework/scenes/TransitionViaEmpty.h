#pragma once
// A transition that first swaps the current scene for an empty one ("None"),
// unloads it, asks the offers, then loads the target. Progress: 0.01, up to 0.5
// while unloading, then from 0.6 while loading, then 1. No caller in this game.

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "framework/scenes/TransitionHandler.h"

namespace Brenk::SceneManagement {

class TransitionViaEmpty : public TransitionHandler {
public:
    explicit TransitionViaEmpty(std::string scene) : TransitionHandler(std::move(scene), -1.0f) {}

    TransitionHandler& AllowSceneActivation(bool allow) override;
    using TransitionHandler::AllowSceneActivation;
    std::string_view ClassName() const override { return "TransitionViaEmpty"; }

protected:
    void PrepareTransition() override;
    Engine::Routine LoadAction() override;

private:
    void SceneFaded();
    Engine::Routine EmptySceneRoutine();

    std::string current_scene;
    std::shared_ptr<Engine::AsyncOperation> operation;
};

}  // namespace Brenk::SceneManagement
