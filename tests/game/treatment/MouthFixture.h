/*
 * Turns short JSON templates into live mouth objects, so that a test can check them without the
 * game's own scenes. The fixture's constructor fills the component and record registries, builds
 * the content over them and publishes it through StaticState; the destructor withdraws it again.
 * MakeTooth and MakeCheek write the text of a place, DiseaseChild adds the receiver part they
 * share, and Make parses the result, keeps the template and instantiates it. Registration has to
 * come before the first Make, because a template names its components by type. TestStage covers
 * the configuration side: its getters return public fields, which a test may change at will.
 */
#pragma once
// A headless World that makes mouth parts from small templates: a tooth, a cheek point
// and an inner-window place, each with its receiver, and disease stages built in code.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationComponents.h"
#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "framework/services/StaticState.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/StateRecords.h"
#include "game/treatment/scene/MouthComponents.h"

// A disease stage whose fields a test sets.
class TestStage final : public QuenbyKids::Molari::Core::Config::IDiseaseConfigModel {
public:
    class Interaction final : public QuenbyKids::Molari::Core::Config::IInteractionConfig {
    public:
        Interaction(float time, QuenbyKids::Molari::InteractionTypes type) : time_(time), type_(type) {}
        std::int32_t Interactions() const override { return 0; }
        float Time() const override { return time_; }
        QuenbyKids::Molari::InteractionTypes InteractionType() const override { return type_; }

    private:
        float time_;
        QuenbyKids::Molari::InteractionTypes type_;
    };

    // The sprite is built in memory and carries the stage's name, so a test can tell from an image
    // which stage it shows without loading a picture.
    explicit TestStage(std::string name, QuenbyKids::Molari::InteractionRecieverPlace place = QuenbyKids::Molari::InteractionRecieverPlace::TOOTH)
        : name(std::move(name)), place(place) {
        auto look = std::make_shared<Engine::Sprite>();
        // The parameter hides the field and has already been moved from, so the name must be read
        // through this->.
        look->name = this->name;
        sprite.asset = look;
    }

    const std::string& Name() const override { return name; }
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite; }
    std::int32_t MaxAmount() const override { return maxAmount; }
    bool IsResetable() const override { return resetable; }
    bool IsForReplaced() const override { return replaced; }
    bool IsToolSnapToReciever() const override { return snap; }
    bool IsDisappearsDuringHeal() const override { return disappears; }
    std::int32_t Number() const override { return 0; }
    QuenbyKids::Molari::Core::DiseaseConfigPtr NextDisease() const override { return next; }
    QuenbyKids::Molari::InteractionRecieverPlace DiseasePlace() const override { return place; }
    std::shared_ptr<const QuenbyKids::Molari::Core::Config::IInteractionConfig> InteractionConfig() const override {
        return interaction;
    }
    const Engine::AssetRef<Engine::ObjectTemplate>& Animation() const override { return animation; }

    // The getters read these fields at the time of the call, so a change made after construction
    // still counts. Several getters return references into the stage, which therefore has to
    // outlive their users.
    std::string name;
    QuenbyKids::Molari::InteractionRecieverPlace place;
    Engine::AssetRef<Engine::Sprite> sprite;
    std::int32_t maxAmount = 1;
    bool resetable = true;
    bool replaced = false;
    bool snap = false;
    bool disappears = true;
    QuenbyKids::Molari::Core::DiseaseConfigPtr next;
    // The time of 2 is the value that a reset stage is expected to show again; tests that compare
    // TimeLeft depend on it.
    std::shared_ptr<const QuenbyKids::Molari::Core::Config::IInteractionConfig> interaction =
        std::make_shared<Interaction>(2.0f, QuenbyKids::Molari::InteractionTypes::HOLD);
    Engine::AssetRef<Engine::ObjectTemplate> animation;
};

// The receiver object of a place at `path`, with its three images, snap point and look parent.
inline std::string DiseaseChild(const std::string& path, bool active = true) {
    // References in a template are paths from its root, not from the object that holds them. With
    // path "Tooth_1" the image is "Tooth_1/Disease/Image"; with an empty path, where the place
    // itself is the root, it is "Disease/Image".
    const std::string p = path.empty() ? std::string("Disease") : path + "/Disease";
    return R"({"name": "Disease", "active": )" + std::string(active ? "true" : "false") +
           R"(, "rect": {"sizeDelta": [72, 92]},
      "components": [{"type": "DiseaseView", "fields": {"_image": ")" + p + R"(/Image", "_nextDiseaseImage": ")" + p +
           R"(/NextImage", "_replaceImage": ")" + p + R"(/ReplaceImage", "_snapPoint": ")" + p + R"(/SnapPoint", "_animationContainer": ")" +
           p + R"(/Animation"}}],
      "children": [
        {"name": "ReplaceImage", "active": false, "rect": {"sizeDelta": [72, 92]}, "components": [{"type": "Image"}]},
        {"name": "Image", "active": false, "rect": {"sizeDelta": [72, 92]}, "components": [{"type": "Image"}]},
        {"name": "NextImage", "active": false, "rect": {"sizeDelta": [72, 92]}, "components": [{"type": "Image"}]},
        {"name": "Animation", "rect": {"sizeDelta": [72, 92]}},
        {"name": "SnapPoint", "rect": {"sizeDelta": [0, 0]}}]})";
}

class MouthFixture : public ::testing::Test {
protected:
    MouthFixture() {
        // The animated looks' shared controller.
        std::filesystem::create_directories(harness.GetPaths().resources / "Animations");
        // The target folder must exist before the copy, and copy_file without options fails if the
        // file is already there, so the harness has to supply a fresh resource folder.
        std::filesystem::copy_file(std::filesystem::path(GAME_RESOURCES) / "Animations/AnimatedDisease.record.json",
                                   harness.GetPaths().resources / "Animations/AnimatedDisease.record.json");
        Engine::RegisterUiComponents(components);
        Engine::RegisterPhysicsComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        Engine::RegisterContentRecords(records);
        QuenbyKids::Molari::Core::RegisterStateRecords(records);
        QuenbyKids::Molari::UI::RegisterMouthComponents(components);
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
    }
    ~MouthFixture() override {
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
        // This body runs before the members are destroyed, so the static pointer is cleared while
        // the content still exists and does not outlive it.
        Brenk::StaticState::SetContent(nullptr);
    }

    std::shared_ptr<const Engine::ObjectTemplate> Template(const std::string& name, const std::string& text) {
        return std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(text, name, name + ".template.json"));
    }
    Engine::GameObject& Make(const std::string& name, const std::string& text) {
        auto made = Template(name, text);
        // Keeps the parsed template alive as long as the fixture, beyond the local pointer.
        templates_.push_back(made);
        Engine::GameObject* copy = content->Instantiate(*made);
        if (copy == nullptr) {
            ADD_FAILURE() << name << " could not be made: " << (harness.Logs().Lines().empty() ? "" : harness.Logs().Lines().back().text);
            // The failure is recorded without ending the test, and an empty object is returned so
            // that the reference is valid. It has none of the template's components.
            return harness.GetWorld().CreateObject(name);
        }
        return *copy;
    }

    // A tooth at anchored (100, 200) with its receiver and its dirt.
    Engine::GameObject& MakeTooth() {
        return Make("Tooth", R"({"rect": {"sizeDelta": [72, 92], "anchoredPosition": [100, 200]},
          "components": [{"type": "Image"}, {"type": "BoxCollider2D", "fields": {"size": [72, 92]}},
            {"type": "ToothView", "fields": {"_swipeDirection": [0, -1], "_diseaseContainer": "Disease", "_highlightAnchor": ".",
              "_image": ".", "_dirtyPlace": "Dirt"}}],
          "children": [{"name": "Dirt", "rect": {"sizeDelta": [72, 92]},
                        "components": [{"type": "Image", "enabled": false}, {"type": "DirtView"}]}, )" +
                                DiseaseChild("") + "]}");
    }
    // A cheek point accepting the named stages (none: any).
    Engine::GameObject& MakeCheek(const std::string& acceptable = "[]") {
        // The argument is pasted in as JSON, so it must be a whole array such as ["caries"],
        // quotes included.
        return Make("Cheek", R"({"rect": {"sizeDelta": [100, 100]},
          "components": [{"type": "CircleCollider2D", "fields": {"radius": 50}},
            {"type": "CheekPointView", "fields": {"_diseaseContainer": "Disease", "_radius": 70, "_acceptableDiseases": )" +
                                 acceptable + R"(}}],
          "children": [)" + DiseaseChild("") + "]}");
    }

    // The order of declaration matters: content is built from the world and both registries, and
    // as it is declared after them it is destroyed before them.
    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;

private:
    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> templates_;
};
