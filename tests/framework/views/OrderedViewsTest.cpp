/*
 * Tests the manager that keeps views in numbered orders and shows only those sharing the highest
 * one. A plain recording view covers ordering, ads and failures, and then two components are
 * checked: a scene object that registers itself and a blocker that announces its state. The
 * manager is static, so the tests read it through its own queries and through what the views were
 * told.
 */
#include "ViewsFixture.h"

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "framework/views/CanvasBlocker.h"
#include "framework/views/OrderedSceneObject.h"
#include "framework/views/OrderedViewsManager.h"
#include "services/ads/AdsInterop.h"

using Brenk::OrderedViewsManager;

namespace {

// Counts every notice but stores the state only if it doesn't throw, so a failing view keeps its
// old state while the count still grows.
struct View : Brenk::IOrderedView {
    int state = -1;  // -1: never told
    int told = 0;
    bool throwing = false;
    void OnVisibilityChanged(bool visible) override {
        ++told;
        if (throwing) throw std::runtime_error("view broke");
        state = visible ? 1 : 0;
    }
};

// The members are public because the step lambdas reach them through a reference to this base
// type, which protected access would refuse from inside a derived test.
class OrderedViewsTest : public ViewsFixture {
public:
    int Order(const View& v) {
        int order = 0;
        // The out value is used only when the lookup succeeds, so a real order can't be mixed up
        // with a missing view.
        return OrderedViewsManager::OrderOf(&v, order) ? order : -99;
    }
    View a, b, c, d;
};

}  // namespace

TEST_F(OrderedViewsTest, OnlyTheTopOrderIsVisible) {
    // Each step: an operation, then the (order, visibility) of a, b, c, d; -99 = not registered.
    struct Step {
        const char* what;
        std::function<void(OrderedViewsTest&)> run;
        int orders[4];
        int visible[4];
    };
    // The steps build on each other, so their order matters. An order of 0 asks for a place one
    // above the top: 1 on an empty list, 2 after that, and 6 once the top is 5. A view that has
    // been removed is told nothing more, so its visibility column keeps the last value.
    const Step steps[] = {
        {"a with 0 on an empty list", [](auto& t) { OrderedViewsManager::AddView(&t.a, 0); }, {1, -99, -99, -99}, {1, -1, -1, -1}},
        {"b with 0 goes above", [](auto& t) { OrderedViewsManager::AddView(&t.b, 0); }, {1, 2, -99, -99}, {0, 1, -1, -1}},
        {"c with 5 becomes the top", [](auto& t) { OrderedViewsManager::AddView(&t.c, 5); }, {1, 2, 5, -99}, {0, 0, 1, -1}},
        {"d with -1 sinks to order 1", [](auto& t) { OrderedViewsManager::AddView(&t.d, -1); }, {1, 2, 5, 1}, {0, 0, 1, 0}},
        {"c again with 0 stays (top group)", [](auto& t) { OrderedViewsManager::AddView(&t.c, 0); }, {1, 2, 5, 1}, {0, 0, 1, 0}},
        {"a again with 0 moves above the top", [](auto& t) { OrderedViewsManager::AddView(&t.a, 0); }, {6, 2, 5, 1}, {1, 0, 0, 0}},
        {"b with the top order shares it", [](auto& t) { OrderedViewsManager::AddView(&t.b, 6); }, {6, 6, 5, 1}, {1, 1, 0, 0}},
        {"removing a keeps b on top", [](auto& t) { OrderedViewsManager::RemoveView(&t.a); }, {-99, 6, 5, 1}, {1, 1, 0, 0}},
        {"removing b shows c", [](auto& t) { OrderedViewsManager::RemoveView(&t.b); }, {-99, -99, 5, 1}, {1, 1, 1, 0}},
        {"a fullscreen ad hides all", [](auto&) { Brenk::ADS::Core::AdsInterop::setFullscreenAdVisible(true); }, {-99, -99, 5, 1}, {1, 1, 0, 0}},
        {"its close shows the top again", [](auto&) { Brenk::ADS::Core::AdsInterop::setFullscreenAdVisible(false); }, {-99, -99, 5, 1}, {1, 1, 1, 0}},
        {"removing an unknown view changes nothing", [](auto& t) { OrderedViewsManager::RemoveView(&t.a); }, {-99, -99, 5, 1}, {1, 1, 1, 0}},
        {"removing c shows d", [](auto& t) { OrderedViewsManager::RemoveView(&t.c); }, {-99, -99, -99, 1}, {1, 1, 1, 1}},
    };
    View* views[] = {&a, &b, &c, &d};
    for (const Step& s : steps) {
        s.run(*this);
        // Checks all four views after each step, so a change to one that the step shouldn't touch
        // is caught as well.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Order(*views[i]), s.orders[i]) << s.what << ": view " << i;
            EXPECT_EQ(views[i]->state, s.visible[i]) << s.what << ": view " << i;
        }
    }
    // Comes from the step that adds d below c.
    EXPECT_TRUE(h.Logs().Contains("Ordered Views: You added new View with low order and call hide. Your order: 1 < top order: 5 of"));
}

TEST_F(OrderedViewsTest, NullViewsAreRefusedAndAThrowingViewIsDropped) {
    OrderedViewsManager::AddView(nullptr);
    OrderedViewsManager::RemoveView(nullptr);
    EXPECT_TRUE(h.Logs().Contains("Ordered Views: You trying add is NULL", Engine::LogLevel::Error));
    EXPECT_TRUE(h.Logs().Contains("Ordered Views: You trying remove is NULL view", Engine::LogLevel::Error));

    OrderedViewsManager::AddView(&a, 0);
    // Set before adding: b becomes the top, is told to show itself and throws during AddView.
    b.throwing = true;
    OrderedViewsManager::AddView(&b, 0);
    EXPECT_TRUE(h.Logs().Contains("view broke"));
    EXPECT_EQ(OrderedViewsManager::Count(), 1u);
    EXPECT_EQ(a.state, 1);  // dropping the failed top shows the one below
    // A refresh must not reach the dropped view, so its count of notices has to stay the same.
    const int told = b.told;
    OrderedViewsManager::Refresh();
    EXPECT_EQ(b.told, told);
}

TEST_F(OrderedViewsTest, AnOrderedObjectStaysRegisteredWhileTheManagerHidesIt) {
    Engine::GameObject& object = h.GetWorld().CreateObject("Panel");
    auto& ordered = object.AddComponent<Brenk::OrderedSceneObject>();
    int shown = 0;
    int hidden = 0;
    ordered.OnShown += Brenk::Action::From([&shown] { ++shown; });
    ordered.OnHide += Brenk::Action::From([&hidden] { ++hidden; });
    // Adding the component to an active object is enough to register it.
    EXPECT_EQ(OrderedViewsManager::Count(), 1u);

    OrderedViewsManager::AddView(&a, 0);  // above the object: it is switched off, yet stays listed
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(hidden, 1);
    // Being switched off by the manager must not unregister the object, or nothing would switch it
    // on again once a is removed.
    EXPECT_EQ(OrderedViewsManager::Count(), 2u);
    OrderedViewsManager::RemoveView(&a);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(shown, 1);

    // Switched off by anything else, it leaves and the views below come back.
    OrderedViewsManager::AddView(&b, -5);
    EXPECT_EQ(b.state, 0);
    object.SetActive(false);
    EXPECT_EQ(OrderedViewsManager::Count(), 1u);
    EXPECT_EQ(b.state, 1);
    object.SetActive(true);  // back above b
    // The returning object goes one above the current top, and with only b listed that is -5 + 1 =
    // -4.
    EXPECT_EQ(OrderedViewsManager::TopOrder(), -4);
    EXPECT_EQ(b.state, 0);
    // Destroying the object takes it off the list, which leaves b alone.
    h.GetWorld().DestroyImmediate(object);
    EXPECT_EQ(OrderedViewsManager::Count(), 1u);
}

TEST_F(OrderedViewsTest, TheCanvasBlockerAnnouncesLockAndClick) {
    std::string heard;
    // The delegates are kept in variables because removal needs the same one that was added.
    const auto locked = Brenk::CanvasBlocker::Callback::From([&heard](bool on) { heard += on ? "L" : "U"; });
    const auto clicked = Brenk::CanvasBlocker::ActionCallback::From([&heard] { heard += "C"; });
    Brenk::CanvasBlocker::AddOnCanvasLocked(locked);
    Brenk::CanvasBlocker::AddOnClick(clicked);
    Engine::GameObject& object = h.GetWorld().CreateObject("Blocker");
    // The listeners are static and were added first, so they hear the lock that this new component
    // causes: the "L".
    auto& blocker = object.AddComponent<Brenk::CanvasBlocker>();
    blocker.OnPointerClick(Engine::PointerEventData{});
    object.SetActive(false);
    Brenk::CanvasBlocker::RemoveOnCanvasLocked(locked);
    // Locks again after the listener was removed, so no second "L" follows the "U".
    object.SetActive(true);
    EXPECT_EQ(heard, "LCU");
}
