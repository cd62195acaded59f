#pragma once
// A fresh framework harness with the shipped built-in resources (the "FadeScreen"
// template among them), the UI, animation and framework overlay types, and the
// Content the framework's statics instantiate templates with.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/animation/AnimationComponents.h"
#include "engine/content/Content.h"
#include "engine/storage/Paths.h"
#include "engine/ui/UiComponents.h"
#include "framework/services/StaticState.h"
#include "framework/views/FrameworkViewComponents.h"
#include "tests/framework/services/FrameworkTestSupport.h"

class ViewsFixture : public ::testing::Test {
protected:
    ViewsFixture() {
        std::filesystem::copy(GAME_RESOURCES, h.GetPaths().resources, std::filesystem::copy_options::recursive);
        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        Brenk::RegisterFrameworkViewComponents(components);
        content = std::make_unique<Engine::Content>(h.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
    }
    ~ViewsFixture() override { Brenk::StaticState::SetContent(nullptr); }

    FrameworkTest::FrameworkHarness h;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
};
