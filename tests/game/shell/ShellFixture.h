#pragma once
// A headless World with the game's shipped resources, the shell's component
// types and a Content to instantiate templates with.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/content/Content.h"
#include "engine/testing/Harness.h"
#include "game/shell/MolariRunner.h"
#include "game/shell/ShellComponents.h"

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources, std::filesystem::copy_options::recursive);
        QuenbyKids::Molari::Core::RegisterShellComponents(components);
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
    }

    QuenbyKids::Molari::Core::Runner* StartRunner() {
        Quenby::Core::Runner::StartUp(*content);
        return harness.GetWorld().FindObjectOfType<QuenbyKids::Molari::Core::Runner>();
    }

    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
};
