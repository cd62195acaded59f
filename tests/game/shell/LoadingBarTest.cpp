// A whole scene switch with a downloading loadable queued: the loading bar
// follows the loadable's progress frame by frame while the screen is covered,
// and the curtain rises once the new scene is in.

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/ui/UiComponents.h"
#include "framework/scenes/ILoadable.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/StaticState.h"
#include "framework/views/FrameworkViewComponents.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/LoadingScreenController.h"

namespace {

// A download of 4 MB that moves half a megabyte each frame.
class Download final : public Brenk::ILoadable {
public:
    std::string identifier() const override { return "patients_patient_config_bear"; }
    bool isDone() const override { return bytes_ >= kTotal; }
    float progress() const override { return static_cast<float>(bytes_) / static_cast<float>(kTotal); }
    // std::to_string gives six decimals, so after one step 500000 bytes become "0.500000", cut to
    // "0.5", and the result is "0.5/4.0 Mb". Three characters are enough because the value stays
    // below 10.
    std::string GetProgressBytesString() const override {
        return std::to_string(bytes_ / 1000000.0).substr(0, 3) + "/4.0 Mb";
    }
    Engine::Routine GetEnumerator() override { return Run(); }
    // A disposed download counts as finished: isDone() turns true and progress() gives 1.
    void Dispose() override { bytes_ = kTotal; }

private:
    static constexpr long kTotal = 4000000;
    // Waits for a frame before each step, so nothing has moved at the start. 4000000 / 8 is
    // exactly 500000, so eight steps of 0.125 end on the total without passing it, and progress()
    // ends at exactly 1.
    Engine::Routine Run() {
        while (bytes_ < kTotal) {
            co_await Engine::NextFrame{};
            bytes_ += kTotal / 8;
        }
    }
    long bytes_ = 0;
};

class LoadingBarTest : public ShellFixture {
protected:
    // Component types and records are registered before any template is loaded, since the
    // templates are built from them. The scenes are registered with empty builders, so the curtain
    // and the loading screen do not arrive with a scene and are instantiated by hand.
    LoadingBarTest() {
        Brenk::StaticState::ResetAll();
        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        Brenk::RegisterFrameworkViewComponents(components);
        Brenk::RegisterFrameworkRecords(records);
        Brenk::StaticState::SetContent(content.get());
        auto& scenes = harness.GetWorld().Scenes();
        for (const char* name : {"InitScene", "Consent", "main_menu", "runner", "test"})
            scenes.RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
        scenes.LoadScene("InitScene");
        StartRunner();
        for (const char* name : {"TransitionCurtain", "LoadingScreen"}) content->Instantiate(*content->Load<Engine::ObjectTemplate>(name));
        loading = LoadingScreenController::Instance(harness.GetWorld());
        curtain = QuenbyKids::Molari::UI::Views::CurtainPanelView::Instance(harness.GetWorld());
        harness.StepSeconds(1.2f);
    }
    // The content belongs to the base fixture and outlives this body, so the static pointer is
    // cleared before its target goes.
    ~LoadingBarTest() override {
        Brenk::StaticState::SetContent(nullptr);
        Brenk::StaticState::ResetAll();
    }

    // Both are borrowed from the world's objects, and the test asserts that they were found before
    // it uses them.
    LoadingScreenController* loading = nullptr;
    QuenbyKids::Molari::UI::Views::CurtainPanelView* curtain = nullptr;
};

TEST_F(LoadingBarTest, TheBarFollowsADownloadQueuedForTheNextScene) {
    ASSERT_TRUE(loading && curtain);
    // The framework's message line is there (hidden), so the loading screen shows the bar.
    auto& message = harness.GetWorld().CreateObject(LoadingScreenController::SERVICE_MESSAGE_NAME);
    // The label sits in a child object, and the parent carries the name the loading screen looks
    // for.
    harness.GetWorld().CreateObject("Text", &message).AddComponent<Engine::Text>();
    // One frame lets the controller find and adopt the message. Without an adopted message the bar
    // would stay hidden, so the test stops here if that fails.
    harness.Step();
    ASSERT_EQ(loading->AdoptedMessage(), &message);

    // Queued by address, so this local object has to outlive the load that uses it.
    Download download;
    using Loader = Brenk::SceneManagement::SceneLoaderBase;
    Loader::AddLoadable(&download);
    Loader::SwitchToScene("runner");
    auto* slider = loading->GetGameObject().Find("Loading/Progress")->GetComponent<Engine::Slider>();
    std::vector<float> seen;
    // The limit of 240 frames turns a load that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 240 && Loader::IsLoadingLevel(); ++i) {
        harness.Step();
        // Only changes are kept, so the size of the list counts different bar positions and not
        // frames.
        if (seen.empty() || slider->Value() != seen.back()) seen.push_back(slider->Value());
    }
    ASSERT_FALSE(Loader::IsLoadingLevel());
    EXPECT_TRUE(download.isDone());
    // Several steps on the way, never backwards, to the end.
    EXPECT_GE(seen.size(), 4u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);

    // The curtain's animation needs time after the load has ended before its state can be read as
    // "Up".
    harness.StepSeconds(0.6f);
    EXPECT_TRUE(curtain->GetGameObject().GetComponent<Engine::Animator>()->IsInState("Up"));
}

}  // namespace
