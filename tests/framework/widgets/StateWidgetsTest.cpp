/*
 * Runs two timed components on simulated time: a cover that follows the network state and a text
 * that turns its pages. The tests set a component's fields, step the harness past or just short of
 * its interval, then read the active flag, the index or the toggles. Where activation itself
 * matters, the object is kept inactive until its fields are filled. The network state reaches the
 * plug through the static FrameworkPlatform.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/web/NetworkReachability.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/widgets/NoInternetPlug.h"
#include "framework/widgets/RotatingTextController.h"
#include "tests/framework/services/FrameworkTestSupport.h"

TEST(NoInternetPlugTest, ThePlugFollowsTheNetworkEverySecond) {
    FrameworkTest::FrameworkHarness h;
    Engine::NetworkReachability reachability;
    // The platform gets a pointer to a local object, so the test ends by setting it back to null
    // before that object goes out of scope.
    Brenk::FrameworkPlatform::Set(nullptr, &reachability);
    auto& cover = h.GetWorld().CreateObject("plug");
    auto& plug = h.GetWorld().CreateObject("screen").AddComponent<Brenk::NoInternetPlug>();
    plug.plug = cover.SelfRef();
    plug.Refresh();
    EXPECT_FALSE(cover.ActiveSelf());

    reachability.Set(Engine::NetworkState::NotReachable);
    h.StepSeconds(0.5f);
    EXPECT_FALSE(cover.ActiveSelf()) << "checked once a second";
    // 0.5 s and 0.6 s add up to 1.1 s, which takes the clock past the first check.
    h.StepSeconds(0.6f);
    EXPECT_TRUE(cover.ActiveSelf());

    plug.GetGameObject().SetActive(false);
    reachability.Set(Engine::NetworkState::LocalAreaNetwork);
    h.StepSeconds(2.0f);
    EXPECT_TRUE(cover.ActiveSelf()) << "a disabled plug stops watching";
    EXPECT_FALSE(plug.IsWatching());
    Brenk::FrameworkPlatform::Set(nullptr, nullptr);
}

TEST(NoInternetPlugTest, ForBundlesOnlyItWaitsForBundleStorage) {
    FrameworkTest::FrameworkHarness h;
    auto& object = h.GetWorld().CreateObject("screen");
    object.SetActive(false);
    auto& plug = object.AddComponent<Brenk::NoInternetPlug>();
    // The flag must be set before the object is activated, because activation is what would start
    // the watching.
    plug.forAssetBundlesOnly = true;
    object.SetActive(true);
    EXPECT_FALSE(plug.IsWatching());
}

TEST(RotatingTextControllerTest, PagesTurnEveryThreeSecondsAndAToggleJumps) {
    FrameworkTest::FrameworkHarness h;
    auto& root = h.GetWorld().CreateObject("carousel");
    root.SetActive(false);
    auto& rotating = root.AddComponent<RotatingTextController>();
    auto& text = h.GetWorld().CreateObject("text").AddComponent<Engine::Text>();
    rotating._text = text.SelfRef<Engine::Text>();
    rotating._textList = {"TIP_ONE", "TIP_TWO", "TIP_THREE"};
    std::vector<Engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto& t = h.GetWorld().CreateObject("page").AddComponent<Engine::Toggle>();
        toggles.push_back(&t);
        rotating._toggleList.push_back(t.SelfRef<Engine::Toggle>());
    }
    root.SetActive(true);
    std::vector<int> shown{rotating._index};
    // Each 3.05 s step holds one turn, and the surplus after four steps, 0.2 s, is too small for
    // another.
    for (int i = 0; i < 4; ++i) {
        h.StepSeconds(3.05f);
        shown.push_back(rotating._index);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1})) << "back to the first after the last";
    EXPECT_FALSE(text.GetText().empty());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());

    toggles[2]->SetIsOnWithoutNotify(true);
    // The toggle was set without notifying, so the handler is called by hand and the index jumps
    // from 1 to 2.
    rotating.ChangeToggle(*toggles[2]);
    EXPECT_EQ(rotating._index, 2);
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    h.StepSeconds(2.9f);
    EXPECT_EQ(rotating._index, 2) << "the 3 s start over";
    // 2.9 s and 0.2 s make 3.1 s since the jump, enough for one turn, from 2 round to 0.
    h.StepSeconds(0.2f);
    EXPECT_EQ(rotating._index, 0);

    root.SetActive(false);
    EXPECT_FALSE(toggles[0]->IsOn());
}
