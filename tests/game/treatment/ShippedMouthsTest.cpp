// Every shipped patient has a bundle "patients_<AssetKey>", listed in the bundle settings,
// with a mouth "<SoundKey>Mouth" that makes a MouthView with the places the placement
// needs, and a portrait "<SoundKey>PhotoPic"; every animated look of a stage can run its cure.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/AssetBundle.h"
#include "engine/physics/Collider2D.h"
#include "game/state/DiseaseConfigModel.h"
#include "game/state/WindowDiseaseConfigModel.h"
#include "game/state/PatientsConfigModel.h"
#include "game/treatment/scene/mouth/MouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/AnimatedDisease.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/scene/receivers/IMovingDiseasePart.h"
#include "game/treatment/scene/receivers/MicrobeDisease.h"
#include "tests/game/treatment/MouthFixture.h"

using namespace QuenbyKids::Molari;

// These tests open the built bundles themselves, instantiate what is inside and check that the
// game's code can work with it. The first goes from the patient list to each patient's own bundle,
// its portrait and its mouth; the second goes from the disease stages to their animated looks and
// plays each ending. Both copy the game's resources into the harness first, destroy each object
// before making the next, and finish by turning any error in the log into a failure, so a load
// that merely complained does not pass.
TEST_F(MouthFixture, EveryPatientBundleMakesAMouthWithItsPlacesAndAPortrait) {
    std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
    auto patientsBundle = content->Bundles().LoadFromFile(folder / "patients");
    ASSERT_NE(patientsBundle, nullptr);
    auto patients = patientsBundle->LoadAsset<Core::Config::PatientsConfigModel>(Core::Config::PatientsConfigModel::ASSET_NAME);
    ASSERT_NE(patients, nullptr);
    // The count is checked first because the loop below would pass without checking anything if
    // the list were empty.
    ASSERT_EQ(patients->Patients().size(), 8u);

    std::ifstream settingsFile(std::filesystem::path(GAME_RESOURCES) / "AssetBundlesSettings.record.json");
    std::stringstream settings;
    // The settings are searched as plain text. If the file could not be opened the text stays
    // empty, and the search then fails for each patient.
    settings << settingsFile.rdbuf();

    for (const auto& patient : patients->Patients()) {
        const std::string bundleName = "patients_" + patient->AssetKey();
        // The quotes belong to the searched text, so a name that is merely the beginning of a
        // longer one does not count as listed.
        EXPECT_NE(settings.str().find("\"" + bundleName + "\""), std::string::npos) << bundleName << " is not in the bundle settings";
        auto bundle = content->Bundles().LoadFromFile(folder / bundleName);
        ASSERT_NE(bundle, nullptr) << bundleName;
        // The keys build the names: the asset key patient_config_bear gives the bundle
        // patients_patient_config_bear, and the sound key Bear gives BearPhotoPic and BearMouth.
        // The portrait is only loaded, while the mouth is also instantiated.
        EXPECT_NE(bundle->LoadAsset<Engine::ObjectTemplate>(patient->SoundKey() + "PhotoPic"), nullptr) << bundleName;
        auto mouthTemplate = bundle->LoadAsset<Engine::ObjectTemplate>(patient->SoundKey() + "Mouth");
        ASSERT_NE(mouthTemplate, nullptr) << bundleName;

        Engine::GameObject* copy = content->Instantiate(*mouthTemplate);
        ASSERT_NE(copy, nullptr) << bundleName;
        auto* mouth = copy->GetComponent<UI::Views::MouthView>();
        ASSERT_NE(mouth, nullptr) << bundleName;
        // The places are gathered by this call, so it has to come before they are read.
        mouth->SetupDiseasePlaces();
        std::map<InteractionRecieverPlace, int> kinds;
        for (UI::Views::IInteractionRecieverPlace* place : mouth->DiseasePlaces()) {
            // A kind that never occurs reads as 0 from the map further down, so a missing kind
            // fails its comparison like a wrong count.
            ++kinds[place->Placing()];
            EXPECT_NE(place->Container(), nullptr) << bundleName;
            // Floor places may refuse the query with no disease, while a place of another kind has
            // to accept it.
            EXPECT_TRUE(place->CanGetDisease(nullptr) || place->Placing() == InteractionRecieverPlace::FLOOR) << bundleName;
            // Floors and inner windows may lack a collider and a highlight anchor; for the other
            // kinds both are required.
            if (place->Placing() != InteractionRecieverPlace::FLOOR && place->Placing() != InteractionRecieverPlace::INNER_WINDOW) {
                EXPECT_NE(place->Collider(), nullptr) << bundleName;
                EXPECT_NE(place->HighlightAnchor(), nullptr) << bundleName;
            }
        }
        // Room for the two drawn tools' stages: at most 7 teeth and 4 cheek points.
        EXPECT_EQ(kinds[InteractionRecieverPlace::TOOTH], 12) << bundleName;
        EXPECT_EQ(kinds[InteractionRecieverPlace::CHEEK], 4) << bundleName;
        EXPECT_EQ(kinds[InteractionRecieverPlace::INNER_WINDOW], 2) << bundleName;
        EXPECT_EQ(kinds[InteractionRecieverPlace::FLOOR], 12) << bundleName;  // each tooth's dirt
        EXPECT_EQ(mouth->Tooths().size(), 12u) << bundleName;
        harness.GetWorld().DestroyImmediate(*copy);
    }
    // A logged error does not stop the loading, so without this pass a broken record could go
    // unnoticed as long as the counts above came out right.
    for (const auto& line : harness.Logs().Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

TEST_F(MouthFixture, EveryShippedAnimatedLookIsAnAnimatedDiseaseWithItsOwnCollider) {
    std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
    auto bundle = content->Bundles().LoadFromFile(folder / "tools_and_diseases");
    ASSERT_NE(bundle, nullptr);
    std::vector<std::shared_ptr<const Core::Config::IDiseaseConfigModel>> stages;
    // Loading goes by type, so the ordinary and the window stages are fetched separately and then
    // treated alike through their common interface.
    for (const auto& stage : bundle->LoadAllAssets<Core::Config::DiseaseConfigModel>()) stages.push_back(stage);
    for (const auto& stage : bundle->LoadAllAssets<Core::Config::WindowDiseaseConfigModel>()) stages.push_back(stage);
    int animated = 0;
    for (const auto& stage : stages) {
        // Stages without an animation have no look to instantiate and are passed over; the total
        // at the end guards against passing over too many.
        if (!stage->Animation()) continue;
        ++animated;
        Engine::GameObject* look = content->Instantiate(*stage->Animation().asset);
        ASSERT_NE(look, nullptr) << stage->Name();
        auto* disease = look->GetComponent<UI::Views::AnimatedDisease>();
        ASSERT_NE(disease, nullptr) << stage->Name();
        // The germs are told apart by their type and tested on their own path, since their ending
        // depends on their parts rather than on a cure clip of the whole.
        if (auto* germs = dynamic_cast<UI::MicrobeDisease*>(disease)) {
            // The germs end through their microbes: each removal's clip must raise DestroyObject.
            germs->Init(nullptr, nullptr);
            ASSERT_EQ(germs->Microbes().size(), 3u) << stage->Name();
            int gone = 0;
            // The loop runs over a copy of the list, so a removal that changes the disease's own
            // list cannot upset it.
            for (UI::Views::IMovingDiseasePart* part : std::vector(germs->Microbes())) {
                // The part's interface is cast across to the engine's component, which gives
                // access to the object carrying the animator and the collider.
                auto* microbe = dynamic_cast<Engine::Component*>(part);
                ASSERT_NE(microbe, nullptr);
                EXPECT_NE(microbe->GetGameObject().GetComponent<Engine::Animator>(), nullptr) << stage->Name();
                EXPECT_NE(microbe->GetGameObject().GetComponent<Engine::Collider2D>(), nullptr) << stage->Name();
                // The listener is added before the removal starts, so an early event is not missed
                // either.
                part->OnMovingPartDestroy().AddListener([&](UI::Views::IMovingDiseasePart*) { ++gone; });
                part->Remove();
            }
            harness.StepSeconds(1.0f);
            // A removal clip that never raises its event, or takes longer than the second stepped
            // above, leaves the count below 3.
            EXPECT_EQ(gone, 3) << stage->Name();
            harness.GetWorld().DestroyImmediate(*look);
            continue;
        }
        // The bad breath animates its moving cloud, a child, rather than its own root.
        ASSERT_NE(look->GetComponentInChildren<Engine::Animator>(), nullptr) << stage->Name();
        // The cure must be able to end: the cure clip raises EndCureAnimation.
        disease->OnEndCure();
        int ended = 0;
        // The listener is added after OnEndCure, so only an event raised while the clip plays is
        // counted. One raised inside the call itself would leave the count at 0.
        disease->OnEndCureAnimation.AddListener([&] { ++ended; });
        harness.StepSeconds(1.0f);
        // Exactly one is expected, so a clip that raises the event twice fails just like one that
        // never does.
        EXPECT_EQ(ended, 1) << stage->Name();
        EXPECT_NE(look->GetComponentInChildren<Engine::Collider2D>(true), nullptr) << stage->Name();
        harness.GetWorld().DestroyImmediate(*look);
    }
    // A new animated stage makes this number fail on purpose to be raised by hand, which also
    // keeps the loop from passing when it found no looks at all.
    EXPECT_EQ(animated, 3);  // the splinter, the bad breath, the throat germs
    for (const auto& line : harness.Logs().Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}
