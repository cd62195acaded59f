#pragma once
// A headless World with a resources folder the test writes into, a Content
// over it for the framework's statics, fresh framework statics, and the
// project settings the test shapes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FrameworkTestSupport.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/StaticState.h"

class LocalizationFixture : public ::testing::Test {
protected:
    // `shipped`: the game's own resources and settings record; else an empty folder, JSON texts.
    explicit LocalizationFixture(bool shipped = false, Engine::Testing::HarnessOptions options = {})
        : harness(std::move(options)) {
        if (shipped) {
            std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources, std::filesystem::copy_options::recursive);
            Brenk::RegisterFrameworkRecords(records);
        }
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
        if (!shipped) settings().locale_text_format = Brenk::TextFormat::JsonSingleRoot;
    }
    ~LocalizationFixture() override {
        Brenk::StaticState::ResetAll();
        Brenk::StaticState::SetContent(nullptr);
    }

    // Fresh framework statics within one test (a table of cases), the content kept.
    void Restart() {
        Brenk::StaticState::ResetAll();
        Brenk::StaticState::SetContent(content.get());
        settings().locale_text_format = Brenk::TextFormat::JsonSingleRoot;
    }
    static Brenk::BrenkSettingsData& settings() { return Brenk::BrenkSettings::settings(); }
    Engine::World& world() { return harness.GetWorld(); }

    void WriteResource(const std::string& relative, const std::string& text) {
        const auto path = harness.GetPaths().resources / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Json(const std::string& key, const std::string& text) {
        return R"({"data":[{"key":")" + key + R"(","text":")" + text + R"("}]})";
    }
    void SetDevice(const std::string& language) { world().GetApplication().MutableInfo().systemLanguage = language; }

    FrameworkTest::FrameworkHarness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
};
