/*
 * Sets up a treatment scene that a test can drive frame by frame without the full game running.
 * The constructor fills a hand-made context with shared bindings; a test then sets the current
 * patient, packs and lists its bundle, preloads it and builds the scene from JSON text. The scene
 * builders leave their result in root, which View, Context and Steps read, so those give null or
 * an empty list until a scene exists. Patient and bindings live in game, while the bundle list
 * sits in settings reached through static calls on the bundles manager, so a bundle must be listed
 * there before it is preloaded.
 */
#pragma once
// The treatment scene's context on a headless World with bundle storage on: a
// game-wide context made by hand (not started) that shares the few bindings
// the scene asks for, a current patient, and the patient's bundle packed by
// the test. The scene's objects come from a template written by the test.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/inject/Injector.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/ManagedBundle.h"
#include "game/shell/AssetsReadySignal.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IPatientConfigModel.h"
#include "game/state/ITimeService.h"
#include "game/state/PatientModel.h"
#include "game/state/SaveManager.h"
#include "game/state/SystemLocalClock.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/scene/BaseStepView.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace TreatmentTests {

using QuenbyKids::Molari::StepTypes;

// A step view that records what the context does with it.
class RecordingStepView : public QuenbyKids::Molari::UI::Views::BaseStepView {
public:
    // The template carries the step as a plain number, so it is cast back here; MakeScene does the
    // opposite cast when it writes the field.
    StepTypes StepType() const override { return static_cast<StepTypes>(type); }
    // Keeps the manager so a test can check which one was handed over, and counts the calls so
    // that a repeated Init shows up.
    void Init(std::shared_ptr<QuenbyKids::Molari::Saving::ISaveManager> manager) override {
        saveManager_ = std::move(manager);
        ++inits;
    }
    void StepStart() override { ++starts; }
    // Goes straight to the base class's dispatch, so a test that calls StepEnd finishes the step
    // with no animation or progress in between.
    void StepEnd() override { DispatchStepEnd(); }
    void CheckProgress() override {}
    // The name given here must match the "type" key that MakeScene writes under "fields";
    // otherwise the view would stay at its default of 0.
    void Describe(Engine::FieldVisitor& v) { v.Field("type", type); }

    const std::shared_ptr<QuenbyKids::Molari::Saving::ISaveManager>& SaveManager() const { return saveManager_; }

    int type = 0;  // a StepTypes value
    int inits = 0;
    int starts = 0;
};

// The getters return references into this object, so those references last only as long as it
// does. The sprite reference is left default-made, so no picture stands behind it.
class FakePatientConfig final : public QuenbyKids::Molari::Core::Config::IPatientConfigModel {
public:
    FakePatientConfig(std::string nameKey, std::string assetKey, std::string soundKey)
        : nameKey_(std::move(nameKey)), assetKey_(std::move(assetKey)), soundKey_(std::move(soundKey)) {}
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return nameKey_; }
    const std::string& AssetKey() const override { return assetKey_; }
    const std::string& SoundKey() const override { return soundKey_; }

private:
    Engine::AssetRef<Engine::Sprite> sprite_;
    std::string nameKey_, assetKey_, soundKey_;
};

}  // namespace TreatmentTests

class TreatmentFixture : public BundlesFixture {
protected:
    using Game = QuenbyKids::Molari::Core::MainGameContext;
    using StepTypes = QuenbyKids::Molari::StepTypes;

    // The members at the end of the class are already built when this body runs, which is why the
    // signals and the save manager can be bound here.
    TreatmentFixture() {
        QuenbyKids::Molari::UI::RegisterTreatmentComponents(components);
        // The name must equal the component type that MakeScene writes for its step objects.
        components.Add<TreatmentTests::RecordingStepView>("RecordingStepView");
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("test"));
        auto& binder = game.Injection();
        binder.Bind<Game>().ToValue(game).CrossContext();
        binder.Bind<QuenbyKids::Molari::Core::FakeLoaderSignal>().ToValue(fakeLoader).CrossContext();
        binder.Bind<Quenby::Core::AssetsReadySignal>().ToValue(assetsReady).CrossContext();
        // The binding's key is the interface, so the concrete pointer is cast up first. Ownership
        // is shared with the saveManager member, so a test reads the same object the scene works
        // with.
        binder.Bind<QuenbyKids::Molari::Saving::ISaveManager>()
            .ToValue(std::static_pointer_cast<QuenbyKids::Molari::Saving::ISaveManager>(saveManager))
            .CrossContext();
        // An empty pointer: the type has a binding but no object behind it. Patients don't depend
        // on it, since SetPatient and SetBear give each model a clock of its own.
        binder.Bind<Quenby::Core::ITimeService>().ToValue(std::shared_ptr<Quenby::Core::ITimeService>()).CrossContext();
        // Recording each payload in order lets a test check how often the curtain changed, not
        // just its last state.
        fakeLoader->AddListener([this](bool down) { curtain.push_back(down); });
    }
    ~TreatmentFixture() override {
        // The fixture is destroyed after the test body has run, so failures recorded there are
        // known by now and the engine log is printed for failing tests alone.
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }

    // The patient whose bundle is "patients_<assetKey>" with "<soundKey>Mouth" and "<soundKey>PhotoPic".
    void SetPatient(const std::string& assetKey, const std::string& soundKey, std::vector<StepTypes> steps = {}) {
        // The asset key "bear" gives the name key "NAME_bear". Tools and diseases stay empty;
        // SetBear takes those.
        TreatmentTests::FakePatientConfig config("NAME_" + assetKey, assetKey, soundKey);
        game.CurrentPatient = std::make_shared<QuenbyKids::Molari::Core::Models::PatientModel>(
            config, QuenbyKids::Molari::ContentType::FREE, std::vector<QuenbyKids::Molari::Core::Models::ToolConfigPtr>{},
            std::vector<QuenbyKids::Molari::Core::DiseaseConfigPtr>{}, std::move(steps), 0.0, 0,
            std::make_shared<QuenbyKids::Molari::Core::Services::SystemLocalClock>());
    }
    // Packs the patient's bundle (a mouth and a portrait template) and lists it in the settings.
    void PackPatient(const std::string& assetKey, const std::string& soundKey, bool withMouth = true) {
        // For "bear" and "Bear" the bundle patients_bear gets BearPhotoPic and BearMouth. Without
        // the mouth it is still packed and listed, so a test can have a patient whose portrait
        // exists and whose mouth does not.
        Files files{{soundKey + "PhotoPic.template.json", R"({"name": "Portrait"})"}};
        if (withMouth) files[soundKey + "Mouth.template.json"] = R"({"name": "Mouth", "children": [{"name": "Teeth"}]})";
        PackLocal("patients_" + assetKey, files);
        // Listed but not loaded: a test that needs the bundle in memory calls Preload next,
        // whereas PackBear does that itself.
        ListBundle("patients_" + assetKey);
    }
    void ListBundle(const std::string& name) {
        Brenk::AssetBundles::ManagedBundle bundle;
        bundle.path = Brenk::PathInfo("main", name);
        // Appended without looking for an earlier entry, so listing a name twice leaves two
        // entries.
        Brenk::AssetBundles::BundlesManager::settings().bundles.push_back(bundle);
    }
    Brenk::AssetBundles::ManagedBundle* Bundle(const std::string& name) {
        return Brenk::AssetBundles::BundlesManager::GetBundle(name);
    }
    // "PATIENT_BEAR" (bundle "patients_bear", sounds "Bear") with these tools, stages and steps.
    void SetBear(std::vector<QuenbyKids::Molari::Core::Models::ToolConfigPtr> tools, std::vector<StepTypes> steps,
                 std::vector<QuenbyKids::Molari::Core::DiseaseConfigPtr> diseases = {}) {
        // SetPatient would make the name key "NAME_bear" and takes neither tools nor diseases, so
        // the model is built directly here.
        TreatmentTests::FakePatientConfig config("PATIENT_BEAR", "bear", "Bear");
        game.CurrentPatient = std::make_shared<QuenbyKids::Molari::Core::Models::PatientModel>(
            config, QuenbyKids::Molari::ContentType::FREE, std::move(tools), std::move(diseases), std::move(steps), 0.0, 0,
            std::make_shared<QuenbyKids::Molari::Core::Services::SystemLocalClock>());
    }
    // The bear's bundle with this mouth, a portrait and the mouth's highlight; packed, listed and loaded.
    void PackBear(const std::string& mouth = R"({"rect": {"sizeDelta": [1280, 720]},
            "components": [{"type": "MouthView", "fields": {"_highlightTemplate": {"asset": "Highlight"}}}]})") {
        // The default mouth refers to its highlight by the asset name "Highlight", which is the
        // template packed beside it. A caller's own mouth can use the same name.
        PackLocal("patients_bear", {{"BearMouth.template.json", mouth},
                                    {"BearPhotoPic.template.json", R"({"name": "Portrait"})"},
                                    {"Highlight.template.json", R"({"components": [{"type": "HighlightView"}]})"}});
        // Listing comes first because Preload looks the bundle up by name and uses the result at
        // once.
        ListBundle("patients_bear");
        Preload("patients_bear");
    }
    // The context view with its mouth and mini-game containers and these further children,
    // written as the template `name` and made the test's root.
    void MakeStepScene(const std::string& name, const std::string& children) {
        // The fixed text ends in a comma before the children, so they must hold at least one JSON
        // object, with no comma at either end. An empty string would leave a dangling comma.
        const std::string text = R"({"name": "Context", "components": [{"type": "QuenbyKids.Molari.UI.GameUIContextView", "fields": {
            "_mouthContainer": "MouthContainer", "_minigameContainer": "Minigames"}}], "children": [
            {"name": "MouthContainer"}, {"name": "Minigames"}, )" + children + "]}";
        std::filesystem::create_directories(harness.GetPaths().resources);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(harness.GetPaths().resources / (name + ".template.json")) << text;
        auto scene = content->Load<Engine::ObjectTemplate>(name);
        // Throwing stops the test here, before the null scene is dereferenced. MakeScene instead
        // records a failure and returns null.
        if (scene == nullptr) throw std::runtime_error("the scene template did not read");
        root = content->Instantiate(*scene);
    }
    // Loads a bundle ahead, as the race does for the treatment scene.
    void Preload(const std::string& name) {
        // Loading moves on as frames are stepped, so the loop gives it up to 60 and stops early
        // once the bundle is in. The assertion leaves this helper only: a test body that calls it
        // carries on after a failure.
        Bundle(name)->LoadAsync();
        for (int i = 0; i < 60 && !Bundle(name)->isLoaded(); ++i) harness.Step();
        ASSERT_TRUE(Bundle(name)->isLoaded());
    }

    // The treatment scene's objects: the context view with a mouth container and the given
    // step views, all inactive.
    Engine::GameObject* MakeScene(const std::vector<StepTypes>& steps) {
        std::string children = R"({"name": "MouthContainer"}, {"name": "Minigames"}, {"name": "First", "active": false})";
        // Each piece starts with a comma because "First" already stands before it. A list of two
        // steps adds "Step0" and "Step1", each with its step's number in the "type" field.
        for (std::size_t i = 0; i < steps.size(); ++i)
            children += R"(, {"name": "Step)" + std::to_string(i) + R"(", "active": false, "components": [{"type": "RecordingStepView", "fields": {"type": )" +
                        std::to_string(static_cast<int>(steps[i])) + "}}]}";
        const std::string text = R"({"name": "Context", "components": [{"type": "QuenbyKids.Molari.UI.GameUIContextView", "fields": {
            "_first": "First", "_mouthContainer": "MouthContainer", "_minigameContainer": "Minigames"}}], "children": [)" +
                                 children + "]}";
        std::filesystem::create_directories(harness.GetPaths().resources);
        std::ofstream(harness.GetPaths().resources / "TreatmentScene.template.json") << text;
        auto scene = content->Load<Engine::ObjectTemplate>("TreatmentScene");
        EXPECT_NE(scene, nullptr);
        root = scene ? content->Instantiate(*scene) : nullptr;
        return root;
    }
    QuenbyKids::Molari::UI::GameUIContextView* View() const {
        return root ? root->GetComponent<QuenbyKids::Molari::UI::GameUIContextView>() : nullptr;
    }
    QuenbyKids::Molari::UI::GameUIContext* Context() const { return View() ? View()->Context() : nullptr; }
    std::vector<TreatmentTests::RecordingStepView*> Steps() const {
        std::vector<TreatmentTests::RecordingStepView*> out;
        // The true argument takes in inactive objects as well; MakeScene writes its step views
        // inactive, so they would otherwise be missed.
        if (root) root->GetComponentsInChildren(out, true);
        return out;
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) harness.Step();
    }

    Game game{nullptr};
    std::shared_ptr<QuenbyKids::Molari::Core::FakeLoaderSignal> fakeLoader = std::make_shared<QuenbyKids::Molari::Core::FakeLoaderSignal>();
    std::shared_ptr<Quenby::Core::AssetsReadySignal> assetsReady = std::make_shared<Quenby::Core::AssetsReadySignal>();
    std::shared_ptr<QuenbyKids::Molari::Saving::SaveManager> saveManager = std::make_shared<QuenbyKids::Molari::Saving::SaveManager>();
    std::vector<bool> curtain;  // FakeLoaderSignal payloads, in order
    // Not owned here: the object belongs to the world. A test that destroys it must also set this
    // to null, because View, Context and Steps check for null and nothing more.
    Engine::GameObject* root = nullptr;
};
