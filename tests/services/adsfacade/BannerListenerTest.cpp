/*
 * Checks how a banner's position becomes an anchor, and how a BannerListener component reports the
 * banner's size and anchor to its subclass. RecordingListener stores every report, so a test can
 * compare the newest one with the state it asked AdsManager for. Showing and hiding need stepped
 * frames before they are heard, while a newly added listener reports the current state at once.
 */
#include "services/adsfacade/BannerListener.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "services/adsfacade/BannerPannelCollider.h"
#include "services/adsfacade/SmallBannerAdLifecycle.h"
#include "tests/services/adsfacade/AdsTestWorld.h"

namespace {

using AdsTest::AdsWorld;
using Brenk::AdsManager;
using Brenk::ADS::Core::BannerListener;
using Engine::BannerPosition;
using Engine::Vec2;

struct Report {
    Vec2 size;
    Vec2 anchor;
};

class RecordingListener final : public BannerListener {
public:
    std::vector<Report> reports;

protected:
    void BannerUpdated(Vec2 sz, Vec2 anchor) override { reports.push_back({sz, anchor}); }
};

TEST(BannerListenerTest, AnchorsOfEveryPosition) {
    // In an anchor, x runs from 0 at the left to 1 at the right and y from 0 at the bottom to 1 at
    // the top. Undefined and the raw value 6 give {0, 0}, the same as BottomLeft.
    const std::pair<BannerPosition, Vec2> table[] = {
        {BannerPosition::TopCenter, {0.5f, 1}}, {BannerPosition::TopLeft, {0, 1}},      {BannerPosition::TopRight, {1, 1}},
        {BannerPosition::BottomCenter, {0.5f, 0}}, {BannerPosition::BottomLeft, {0, 0}}, {BannerPosition::BottomRight, {1, 0}},
        {BannerPosition::Undefined, {0, 0}},      {static_cast<BannerPosition>(6), {0, 0}},
    };
    for (const auto& [position, anchor] : table) {
        SCOPED_TRACE(static_cast<int>(position));
        EXPECT_EQ(BannerListener::GetAnchor(position).x, anchor.x);
        EXPECT_EQ(BannerListener::GetAnchor(position).y, anchor.y);
    }
}

TEST(BannerListenerTest, ItHearsTheBannerShowAndHideWhileEnabled) {
    AdsWorld w;
    w.h.GetWorld().Scenes().SetActiveScene(w.h.GetWorld().Scenes().CreateScene("main_menu"));
    AdsManager::InstallLifecycle<Brenk::ADS::Core::SmallBannerAdLifecycle>();
    AdsManager::CreateManager();
    w.Manager().SetReady(Engine::AdKind::Banner, true);
    w.h.Step();  // the lifecycle's first refresh shows it (every scene)
    // Hidden before the listener exists, so that its first report describes a hidden banner.
    AdsManager::HideSmallBanner();

    auto& listener = w.h.GetWorld().CreateObject("BannerArea").AddComponent<RecordingListener>();
    // No frame has been stepped since the component was added, so this report comes from adding
    // it.
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].size.x, 0.0f);
    EXPECT_EQ(listener.reports[0].anchor.x, 0.5f);

    AdsManager::ShowSmallBanner(BannerPosition::TopLeft);
    w.h.Step(2);
    // The number of reports for one show is left open; only the newest one has to carry the final
    // size and anchor.
    ASSERT_GE(listener.reports.size(), 2u);
    EXPECT_EQ(listener.reports.back().size.x, 320.0f);
    EXPECT_EQ(listener.reports.back().size.y, 50.0f);
    EXPECT_EQ(listener.reports.back().anchor.x, 0.0f);
    EXPECT_EQ(listener.reports.back().anchor.y, 1.0f);

    AdsManager::HideSmallBanner();
    w.h.Step(2);
    EXPECT_EQ(listener.reports.back().size.x, 0.0f);
    // A hidden banner reports the anchor 0.5 of the bottom centre and drops the TopLeft it was
    // last shown at.
    EXPECT_EQ(listener.reports.back().anchor.x, 0.5f);

    // Disabled, it hears nothing more.
    const std::size_t heard = listener.reports.size();
    listener.SetEnabled(false);
    AdsManager::ShowSmallBanner(BannerPosition::TopLeft);
    w.h.Step(2);
    // Proves that the banner did appear, so the unchanged count below means the listener was deaf
    // and not that nothing happened.
    EXPECT_TRUE(w.Manager().IsBannerVisible());
    EXPECT_EQ(listener.reports.size(), heard);
}

TEST(BannerListenerTest, TheColliderOfAHiddenBannerIsAnEmptyBoxAtTheBottomCentre) {
    AdsWorld w;
    auto& object = w.h.GetWorld().CreateObject("BannerCollider");
    // The box is added before the component that sizes it, and both sit on the same object.
    auto& box = object.AddComponent<Engine::BoxCollider2D>();
    object.AddComponent<Brenk::ADS::Core::BannerPannelCollider>();
    EXPECT_EQ(box.Size().x, 0.0f);
    EXPECT_EQ(box.Size().y, 0.0f);
    EXPECT_EQ(box.Offset().x, 0.0f);
}

}  // namespace
