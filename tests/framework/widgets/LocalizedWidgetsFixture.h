#pragma once
// A headless World with fresh framework statics, a resources folder holding three
// small text tables (English, Russian, Arabic) the test can start the
// localization with, and a helper that builds an object with components set up
// before it first wakes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/StaticState.h"
#include "tests/framework/services/FrameworkTestSupport.h"

class LocalizedWidgetsFixture : public ::testing::Test {
protected:
    using L = Brenk::Language;

    LocalizedWidgetsFixture() {
        content = std::make_unique<Engine::Content>(h.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
        auto& settings = Brenk::BrenkSettings::settings();
        settings.locale_text_format = Brenk::TextFormat::JsonSingleRoot;
        settings.available_languages = {L::English, L::Russian, L::Arabic};
        WriteResource("LanguageText/Textenglish.json",
                      R"({"data":[{"key":"PLAY","text":"Play now"},{"key":"LOADING","text":"Loading game"},)"
                      R"({"key":"play_btn","text":"Go"}]})");
        WriteResource("LanguageText/Textrussian.json",
                      R"({"data":[{"key":"PLAY","text":"Играть сейчас"},{"key":"LOADING","text":"Загружаем"}]})");
        WriteResource("LanguageText/Textarabic.json", R"({"data":[{"key":"LOADING","text":"تحميل"}]})");
    }
    ~LocalizedWidgetsFixture() override {
        Brenk::StaticState::ResetAll();
        Brenk::StaticState::SetContent(nullptr);
    }

    // Texts and sounds from the resources; the language's table is in at once.
    void StartLocalization(L language) {
        Brenk::LocalizationManager::Initialize(std::make_unique<Brenk::Localization::LocalizationResources>(), language);
    }

    void WriteResource(const std::string& relative, const std::string& text) {
        const auto path = h.GetPaths().resources / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // An object whose components `build` adds and sets while it is inactive, then switched on.
    Engine::GameObject& Build(const char* name, const std::function<void(Engine::GameObject&)>& build,
                              Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = h.GetWorld().CreateObject(name);
        object.SetActive(false);
        if (parent != nullptr) object.SetParent(parent, false);
        build(object);
        object.SetActive(true);
        return object;
    }

    Engine::World& world() { return h.GetWorld(); }

    FrameworkTest::FrameworkHarness h;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
};
