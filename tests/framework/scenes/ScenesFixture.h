#pragma once
// A fresh framework harness with the shipped resources (project settings: first scene
// "main_menu", transitions of 0.5 s; the "FadeScreen" template), the game's five
// scenes as empty builds, started in "InitScene", and a record of what the loader reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/ui/UiComponents.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/StaticState.h"
#include "framework/views/FrameworkViewComponents.h"
#include "framework/views/ServiceFade.h"
#include "tests/framework/services/FrameworkTestSupport.h"

class ScenesFixture : public ::testing::Test {
protected:
    using Loader = Brenk::SceneManagement::SceneLoaderBase;

    ScenesFixture() {
        std::filesystem::copy(GAME_RESOURCES, h.GetPaths().resources, std::filesystem::copy_options::recursive);
        Engine::RegisterUiComponents(components);
        Brenk::RegisterFrameworkViewComponents(components);
        Brenk::RegisterFrameworkRecords(records);
        content = std::make_unique<Engine::Content>(h.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
        Brenk::BrenkSettings::settings().scene_loader_debug = true;
        for (const char* name : {"InitScene", "Consent", "main_menu", "runner", "test"})
            h.GetWorld().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
        h.GetWorld().Scenes().LoadScene("InitScene");
        Loader::AddOnLoadProgressChange(Brenk::Delegate<float>::From([this](float p) { progress.push_back(p); }));
        Loader::AddOnScreenObscured(Brenk::Action::From([this] { ++obscured; }));
    }
    ~ScenesFixture() override { Brenk::StaticState::SetContent(nullptr); }

    std::string Active() { return Loader::GetCurrentSceneName(); }
    // Steps until the transition in progress has completed; false after `maxFrames`.
    bool StepUntilDone(int maxFrames = 240) {
        for (int i = 0; i < maxFrames && Loader::IsLoadingLevel(); ++i) h.Step();
        return !Loader::IsLoadingLevel();
    }
    Engine::GameObject* Indicator() {
        return Brenk::ServiceFade::HasAgent() ? Brenk::ServiceFade::Agent()->GetGameObject().Child(0) : nullptr;
    }

    FrameworkTest::FrameworkHarness h;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
    std::vector<float> progress;
    int obscured = 0;
};
