#pragma once
// A headless World with the game's shipped resources, the shell's component
// types, a Content to instantiate templates with, and the framework's bundle
// storage over the bundles the build packed: the start-up object's asset
// start-up loads its records from them over the first frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/animation/AnimationComponents.h"
#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiComponents.h"
#include "engine/web/FakeWebClient.h"
#include "engine/web/NetworkReachability.h"
#include "framework/bundles/BundleRecords.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/StaticState.h"
#include "framework/views/FrameworkViewComponents.h"
#include "game/shell/MolariRunner.h"
#include "game/shell/ShellComponents.h"
#include "game/state/StateRecords.h"

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() : web(&harness.GetWorld()) {
        std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources, std::filesystem::copy_options::recursive);
        std::filesystem::copy(BUILD_STREAMING_ASSETS, harness.GetPaths().streamingAssets,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        Engine::RegisterContentRecords(records);
        Brenk::RegisterFrameworkViewComponents(components);
        Brenk::RegisterFrameworkRecords(records);
        Brenk::AssetBundles::RegisterBundleRecords(records);
        QuenbyKids::Molari::Core::RegisterStateRecords(records);
        QuenbyKids::Molari::Core::RegisterShellComponents(components);
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        UseBundleStorage();
    }
    ~ShellFixture() override {
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
        Brenk::StaticState::ResetAll();
        Brenk::StaticState::SetContent(nullptr);
    }

    // The bundle storage as the app starts it; again after a test resets the framework's statics.
    void UseBundleStorage() {
        Brenk::StaticState::SetContent(content.get());
        Brenk::FrameworkPlatform::Set(&web, &network);
        Brenk::BrenkSettings::settings().asset_bundle_storage_enabled = true;
        Brenk::AssetBundles::BundlesManager::StaticAwake();
    }

    QuenbyKids::Molari::Core::Runner* StartRunner() {
        Quenby::Core::Runner::StartUp(*content);
        return harness.GetWorld().FindObjectOfType<QuenbyKids::Molari::Core::Runner>();
    }
    // Steps until the start-up has announced the assets ready (at most `frames`).
    bool StepUntilReady(int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            auto* runner = harness.GetWorld().FindObjectOfType<QuenbyKids::Molari::Core::Runner>();
            if (runner != nullptr && runner->GetMainContext() != nullptr && runner->GetMainContext()->IsAssetsReady()) return true;
            harness.Step();
        }
        return false;
    }

    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
    Engine::FakeWebClient web;
    Engine::NetworkReachability network;
};
