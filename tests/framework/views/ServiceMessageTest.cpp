/*
 * Checks the one shared service message: its place above the fade, its delayed hiding, its
 * anchoring, and how it behaves without a template. Showing it again reuses the same agent and
 * replaces its text. A delayed hide counts game time, so the tests step frames and change the time
 * scale to tell a pending hide from a cancelled one.
 */
#include "ViewsFixture.h"

#include <filesystem>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Text.h"
#include "framework/services/ServiceContainer.h"
#include "framework/views/ServiceFade.h"
#include "framework/views/ServiceMessage.h"

using Brenk::ServiceMessage;
using Engine::TextAnchor;

namespace {

class ServiceMessageTest : public ViewsFixture {
protected:
    // With no agent made yet, the message counts as not shown.
    bool Shown() { return ServiceMessage::HasAgent() && ServiceMessage::Agent()->GetGameObject().ActiveSelf(); }
};

}  // namespace

TEST_F(ServiceMessageTest, MadeAboveTheFadeAndAShowCancelsAPendingHide) {
    Brenk::ServiceFade::SetAlpha(1.0f);  // the fade is the canvas's first child
    ServiceMessage* m = ServiceMessage::Show("first", 2.0f);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->IsBare());
    Engine::GameObject& canvas = Brenk::ServiceContainer::Canvas();
    EXPECT_EQ(canvas.Child(canvas.ChildCount() - 1), &m->GetGameObject());
    EXPECT_EQ(m->Message(), "first");

    h.StepSeconds(1.0f);
    EXPECT_EQ(ServiceMessage::Show("second"), m);
    // The first hide was due at 2 s. Now 3 s have passed, so the message is up only because the
    // second Show dropped that hide.
    h.StepSeconds(2.0f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m->Message(), "second");

    ServiceMessage::Hide(0.5f);
    h.GetWorld().SetTimeScale(0.0f);  // game time: no hide while paused
    h.StepSeconds(1.0f);
    EXPECT_TRUE(Shown());
    h.GetWorld().SetTimeScale(1.0f);
    // The paused second did not count towards the delay of 0.5 s, so 0.6 s of running time is
    // needed to pass it.
    h.StepSeconds(0.6f);
    EXPECT_FALSE(Shown());

    ServiceMessage::Show("again", 0.2f);
    h.StepSeconds(0.3f);
    EXPECT_FALSE(Shown());
}

TEST_F(ServiceMessageTest, SetPositionPutsPivotAndAnchorsOnTheNineAnchors) {
    struct Case {
        TextAnchor anchor;
        Engine::Vec2 point;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 1}},     {TextAnchor::UpperCenter, {0.5f, 1}}, {TextAnchor::UpperRight, {1, 1}},
        {TextAnchor::MiddleLeft, {0, 0.5f}}, {TextAnchor::MiddleCenter, {0.5f, 0.5f}},
        {TextAnchor::MiddleRight, {1, 0.5f}}, {TextAnchor::LowerLeft, {0, 0}},  {TextAnchor::LowerCenter, {0.5f, 0}},
        {TextAnchor::LowerRight, {1, 0}},
    };
    ServiceMessage* m = ServiceMessage::Show("x");
    ASSERT_NE(m, nullptr);
    for (const Case& c : cases) {
        // The anchor maps to one point used for the pivot and both anchors: UpperRight gives (1,
        // 1), which puts the message's own corner on its parent's corner.
        m->SetPosition(c.anchor).SetAlligment(c.anchor);
        const Engine::Transform& t = m->GetTransform();
        EXPECT_EQ(t.Pivot(), c.point) << static_cast<int>(c.anchor);
        EXPECT_EQ(t.AnchorMin(), c.point) << static_cast<int>(c.anchor);
        EXPECT_EQ(t.AnchorMax(), c.point) << static_cast<int>(c.anchor);
        EXPECT_EQ(m->GetGameObject().GetComponentInChildren<Engine::Text>()->Alignment(), c.anchor);
    }
}

TEST_F(ServiceMessageTest, WithoutTheTemplateTheAgentIsBareAndSilent) {
    std::filesystem::remove(h.GetPaths().resources / "ServiceMessage.template.json");
    ServiceMessage* m = ServiceMessage::Show("lost");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsBare());
    // The bare agent sits on the service container itself, so switching its object off on Hide
    // would switch off the container too.
    EXPECT_EQ(&m->GetGameObject(), &Brenk::ServiceContainer::Container());
    EXPECT_TRUE(h.Logs().Contains("Prefab not found to path ServiceMessage"));
    m->SetMessage("x").SetPosition(TextAnchor::UpperLeft);
    ServiceMessage::Hide();
    EXPECT_TRUE(Brenk::ServiceContainer::Container().ActiveSelf());  // never switched off
    EXPECT_EQ(ServiceMessage::Show("again"), m);
    EXPECT_TRUE(m->IsBare());
}
