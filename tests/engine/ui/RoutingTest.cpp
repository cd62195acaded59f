#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Two canvases: "low" (order 0) holds back and front, which overlap in [150, 200] x [100, 200];
// "high" (order 5) holds top over [180, 260] x [100, 200]. The low canvas is made last, so
// hierarchy order alone would put it in front.
struct TwoCanvases : UiScene {
    Journal j;
    GameObject* high;
    GameObject* low;
    GameObject *back, *front, *top;
    TwoCanvases() {
        high = &AddCanvas("high", 5);
        top = &AddBox("top", *high, {180, 100, 80, 100});
        low = &AddCanvas("low", 0);
        back = &AddBox("back", *low, {50, 100, 150, 100});
        front = &AddBox("front", *low, {150, 100, 100, 100});
        for (GameObject* o : {back, front, top}) o->AddComponent<Recorder>(&j);
        h.Step();
    }
};

}  // namespace

TEST(UiRouting, ClickGoesToTheFrontMostTarget) {
    struct Case {
        Vec2 at;
        const char* clicked;  // nullptr: nothing
    };
    const Case cases[] = {
        {{100, 150}, "back"},   // back alone
        {{160, 150}, "front"},  // back and front: the later sibling is in front
        {{190, 150}, "top"},    // all three: the higher canvas wins over hierarchy order
        {{255, 150}, "top"},
        {{300, 150}, nullptr},  // nothing there
    };
    for (const Case& c : cases) {
        TwoCanvases s;
        s.h.Click(c.at);
        std::vector<std::string> clicks;
        for (const auto& l : s.j.lines)
            if (l.ends_with(":click")) clicks.push_back(l);
        if (c.clicked == nullptr) {
            EXPECT_TRUE(clicks.empty()) << c.at.x;
        } else {
            ASSERT_EQ(clicks.size(), 1u) << c.at.x;
            EXPECT_EQ(clicks[0], std::string(c.clicked) + ":click") << c.at.x;
        }
    }
}

TEST(UiRouting, RaycastListsEveryHitFrontMostFirst) {
    TwoCanvases s;
    std::vector<RaycastResult> hits;
    s.Events().RaycastAll({190, 150}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->Name(), "top");
    EXPECT_EQ(hits[1].gameObject->Name(), "front");
    EXPECT_EQ(hits[2].gameObject->Name(), "back");

    // Raising the low canvas above the high one reverses the canvases, not the siblings.
    s.low->GetComponent<Canvas>()->SetSortingOrder(10);
    s.Events().RaycastAll({190, 150}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->Name(), "front");
    EXPECT_EQ(hits[1].gameObject->Name(), "back");
    EXPECT_EQ(hits[2].gameObject->Name(), "top");

    // One canvas's raycaster sees only its own canvas.
    s.high->GetComponent<GraphicRaycaster>()->Raycast({190, 150}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->Name(), "top");
}

TEST(UiRouting, WhatIsNotHit) {
    // Each case switches something off on "top" (or its canvas) and expects the click to reach "front".
    struct Case {
        const char* name;
        void (*change)(TwoCanvases&);
    };
    const Case cases[] = {
        {"not a raycast target", [](TwoCanvases& s) { s.top->GetComponent<Image>()->SetRaycastTarget(false); }},
        {"image disabled", [](TwoCanvases& s) { s.top->GetComponent<Image>()->SetEnabled(false); }},
        {"object inactive", [](TwoCanvases& s) { s.top->SetActive(false); }},
        {"group blocks no raycasts",
         [](TwoCanvases& s) { s.high->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
        {"canvas without raycaster", [](TwoCanvases& s) { s.high->GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
        {"clipped by a mask", [](TwoCanvases& s) {
             GameObject& viewport = s.AddBox("viewport", *s.high, {0, 0, 100, 100}, false);
             viewport.AddComponent<RectMask>();
             s.top->SetParent(&viewport);
         }},
    };
    for (const Case& c : cases) {
        TwoCanvases s;
        c.change(s);
        s.h.Click({190, 150});
        EXPECT_TRUE(s.j.Has("front:click")) << c.name;
        EXPECT_FALSE(s.j.Has("top:click")) << c.name;
        EXPECT_FALSE(s.j.Has("top:down")) << c.name;
    }
}

TEST(UiRouting, EventsBubbleToTheFirstAncestorThatHandlesThem) {
    UiScene s;
    Journal j;
    GameObject& canvas = s.AddCanvas("canvas");
    GameObject& panel = s.AddBox("panel", canvas, {0, 0, 400, 400});
    panel.AddComponent<Recorder>(&j);
    GameObject& row = s.AddBox("row", panel, {0, 0, 400, 100}, false);
    row.AddComponent<ClickOnly>(&j);
    s.AddBox("icon", row, {10, 10, 50, 50});  // a plain image: the hit
    s.h.Step();

    s.h.Click({20, 20});
    // Down has no handler on row, so it bubbles past it to panel; the click stops at row.
    // Up goes where down went; the click needs down and up on the same object, so none is raised.
    EXPECT_TRUE(j.Has("panel:down"));
    EXPECT_TRUE(j.Has("panel:up"));
    EXPECT_FALSE(j.Has("row:click"));
    EXPECT_FALSE(j.Has("panel:click"));

    // Without a down handler anywhere, the click handler is the press target and gets the click.
    panel.GetComponent<Recorder>()->SetEnabled(false);
    j.lines.clear();
    s.h.Click({20, 20});
    EXPECT_EQ(j.lines, (std::vector<std::string>{"row:click"}));
}

TEST(UiRouting, ClickNeedsDownAndUpOnTheSameTargetAndComesAfterTheUp) {
    UiScene s;
    Journal j;
    GameObject& canvas = s.AddCanvas("canvas");
    s.AddBox("a", canvas, {0, 0, 100, 100}).AddComponent<Recorder>(&j);
    s.AddBox("b", canvas, {200, 0, 100, 100}).AddComponent<Recorder>(&j);
    s.h.Step();

    s.h.Click({50, 50});
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click"}));

    // Down on a, released over b: a gets its up, nobody a click, b no down.
    j.lines.clear();
    s.Press({50, 50});
    s.world.GetInput().SetMousePosition({250, 50});
    s.Release();
    EXPECT_TRUE(j.Has("a:up"));
    EXPECT_FALSE(j.Has("a:click"));
    EXPECT_FALSE(j.Has("b:click"));
    EXPECT_FALSE(j.Has("b:down"));
}

TEST(UiRouting, DragSequence) {
    UiScene s;
    Journal j;
    GameObject& canvas = s.AddCanvas("canvas");
    GameObject& piece = s.AddBox("piece", canvas, {0, 0, 100, 100});
    piece.AddComponent<Recorder>(&j);
    GameObject& slot = s.AddBox("slot", canvas, {300, 0, 100, 100});
    slot.AddComponent<Recorder>(&j);
    s.h.Step();

    s.Press({50, 50});
    s.MoveTo({55, 50});  // below the 10 px threshold: no drag yet
    EXPECT_FALSE(j.Has("piece:begin"));
    s.MoveTo({70, 50});  // past it: begin, then the first drag in the same frame
    s.MoveTo({200, 50});
    s.MoveTo({200, 50});  // no movement: no drag event
    s.MoveTo({350, 50});
    s.Release();

    const std::vector<std::string> expected = {
        "piece:enter", "piece:down", "piece:begin", "piece:drag", "piece:exit", "piece:drag", "slot:enter",
        "piece:drag",  "piece:up",   "slot:drop",   "piece:end",
    };
    EXPECT_EQ(j.lines, expected);
    const PointerEventData& end = piece.GetComponent<Recorder>()->last;
    EXPECT_EQ(end.pressPosition, (Vec2{50, 50}));
    EXPECT_EQ(end.position, (Vec2{350, 50}));
    EXPECT_EQ(end.pointerDrag.Get(), &piece);
    EXPECT_TRUE(end.dragging);
}

TEST(UiRouting, DragTakenByAnAncestorReleasesThePressWithoutClick) {
    UiScene s;
    Journal j;
    GameObject& canvas = s.AddCanvas("canvas");
    GameObject& list = s.AddBox("list", canvas, {0, 0, 400, 100});
    struct DragOnly : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
        explicit DragOnly(Journal* jj) : j(jj) {}
        Journal* j;
        void OnBeginDrag(const PointerEventData&) override { j->Add(GetGameObject(), "begin"); }
        void OnDrag(const PointerEventData&) override { j->Add(GetGameObject(), "drag"); }
        void OnEndDrag(const PointerEventData&) override { j->Add(GetGameObject(), "end"); }
    };
    list.AddComponent<DragOnly>(&j);
    GameObject& item = s.AddBox("item", list, {10, 10, 80, 80});
    auto& button = item.AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Connect([&] { ++clicks; });
    s.h.Step();

    s.h.Drag({50, 50}, {80, 50}, 3);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"list:begin", "list:drag", "list:drag", "list:drag", "list:end"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());

    s.h.Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST(UiRouting, HoldIsRaisedOnceAfterTheHoldTime) {
    UiScene s;
    Journal j;
    GameObject& canvas = s.AddCanvas("canvas");
    s.AddBox("a", canvas, {0, 0, 100, 100}).AddComponent<Recorder>(&j);
    s.h.Step();
    s.Events().SetHoldTime(0.5f);

    s.Press({50, 50});
    s.h.StepSeconds(0.4f);
    EXPECT_FALSE(j.Has("a:hold"));
    s.h.StepSeconds(0.2f);
    s.h.StepSeconds(1.0f);
    EXPECT_EQ(j.Count("a:hold"), 1);
    s.Release();

    // A drag before the hold time cancels the hold.
    j.lines.clear();
    s.Press({50, 50});
    s.MoveTo({80, 50});
    s.h.StepSeconds(1.0f);
    s.Release();
    EXPECT_TRUE(j.Has("a:begin"));
    EXPECT_FALSE(j.Has("a:hold"));
}

TEST(UiRouting, HoverEntersAndLeavesAlongTheHierarchy) {
    UiScene s;
    Journal j;
    GameObject& canvas = s.AddCanvas("canvas");
    GameObject& outer = s.AddBox("outer", canvas, {0, 0, 200, 200});
    outer.AddComponent<Recorder>(&j);
    s.AddBox("inner", outer, {50, 50, 50, 50}).AddComponent<Recorder>(&j);
    s.h.Step();

    s.MoveTo({20, 20});
    s.MoveTo({60, 60});   // into the child: the parent is not left
    s.MoveTo({20, 20});   // back out of the child
    s.MoveTo({500, 500}); // off everything
    EXPECT_EQ(j.lines, (std::vector<std::string>{"outer:enter", "inner:enter", "inner:exit", "outer:exit"}));
    EXPECT_FALSE(s.Events().IsPointerOverUI());
    EXPECT_TRUE(s.Events().IsPointerOverUI({60, 60}));

    // A real touch hovers while it is down and leaves on release.
    j.lines.clear();
    Input& in = s.world.GetInput();
    in.BeginTouch(4, {20, 20});
    s.h.Step();
    EXPECT_TRUE(s.Events().IsPointerOverUI());
    in.EndTouch(4);
    s.h.Step();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"outer:enter", "outer:down", "outer:up", "outer:click", "outer:exit"}));
}

TEST(UiRouting, OnlyOneEventSystemRoutesAWorld) {
    UiScene s;
    Journal j;
    GameObject& canvas = s.AddCanvas("canvas");
    s.AddBox("a", canvas, {0, 0, 100, 100}).AddComponent<Recorder>(&j);
    auto& second = s.world.CreateObject("second").AddComponent<EventSystem>();
    EXPECT_FALSE(second.IsRouting());
    EXPECT_TRUE(s.h.Logs().Contains("another event system", LogLevel::Warning));
    s.h.Step();
    s.h.Click({50, 50});
    EXPECT_EQ(j.Count("a:click"), 1);
}

TEST(UiRouting, EachWorldKnowsItsOwnRoutingEventSystem) {
    UiScene one;
    UiScene two;
    EventSystem* first = EventSystem::Find(one.world);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(EventSystem::Find(two.world), nullptr);
    EXPECT_NE(first, EventSystem::Find(two.world));
    EXPECT_EQ(&first->GetWorld(), &one.world);

    // The one that routes stops: that World has none, the other keeps its own.
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(EventSystem::Find(one.world), nullptr);
    EXPECT_NE(EventSystem::Find(two.world), nullptr);
    // A new one takes the empty place.
    auto& next = one.world.CreateObject("next").AddComponent<EventSystem>();
    EXPECT_TRUE(next.IsRouting());
    EXPECT_EQ(EventSystem::Find(one.world), &next);
}

TEST(UiRouting, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    UiScene s;
    Journal j;
    GameObject& canvas = s.AddCanvas("canvas");
    GameObject& a = s.AddBox("a", canvas, {0, 0, 100, 100});
    struct Thrower : Component, IPointerClickHandler {
        void OnPointerClick(const PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    a.AddComponent<Thrower>();
    a.AddComponent<ClickOnly>(&j);
    s.h.Step();
    s.h.Click({50, 50});
    EXPECT_EQ(j.Count("a:click"), 1);
    EXPECT_TRUE(s.h.Logs().Contains("boom"));
}

// A handler may destroy its own object at once, or switch the event system off, in any event;
// routing goes on without touching what is gone and the next press works.
TEST(UiRouting, HandlersMayDestroyTheirObjectOrStopRoutingMidEvent) {
    enum class Act { DestroySelf, DestroyParent, DisableEvents };
    struct Saboteur : Component,
                      IPointerDownHandler,
                      IPointerUpHandler,
                      IPointerClickHandler,
                      IBeginDragHandler,
                      IDragHandler,
                      IEndDragHandler,
                      IPointerExitHandler {
        Saboteur(std::string e, Act a) : at(std::move(e)), act(a) {}
        std::string at;
        Act act;
        void Hit(const char* what) {
            if (at != what) return;
            at.clear();  // once
            World& w = GetWorld();
            switch (act) {
                case Act::DestroySelf: w.DestroyImmediate(GetGameObject()); break;
                case Act::DestroyParent: w.DestroyImmediate(*GetGameObject().Parent()); break;
                case Act::DisableEvents: EventSystem::Find(w)->GetGameObject().SetActive(false); break;
            }
        }
        void OnPointerDown(const PointerEventData&) override { Hit("down"); }
        void OnPointerUp(const PointerEventData&) override { Hit("up"); }
        void OnPointerClick(const PointerEventData&) override { Hit("click"); }
        void OnBeginDrag(const PointerEventData&) override { Hit("begin"); }
        void OnDrag(const PointerEventData&) override { Hit("drag"); }
        void OnEndDrag(const PointerEventData&) override { Hit("end"); }
        void OnPointerExit(const PointerEventData&) override { Hit("exit"); }
    };
    for (const char* event : {"down", "up", "click", "begin", "drag", "end", "exit"}) {
        for (Act act : {Act::DestroySelf, Act::DestroyParent, Act::DisableEvents}) {
            UiScene s;
            Journal j;
            GameObject& canvas = s.AddCanvas("canvas");
            GameObject& holder = s.AddBox("holder", canvas, {0, 0, 200, 100}, false);
            s.AddBox("victim", holder, {0, 0, 100, 100}).AddComponent<Saboteur>(event, act);
            s.AddBox("other", canvas, {300, 0, 100, 100}).AddComponent<Recorder>(&j);
            GameObject& events = s.Events().GetGameObject();
            s.h.Step();

            const bool drag = std::string_view(event) != "click" && std::string_view(event) != "up";
            s.Press({50, 50});
            if (drag) {
                s.MoveTo({80, 50});
                s.MoveTo({150, 50});
                s.MoveTo({250, 50});
            }
            s.Release();
            s.MoveTo({350, 50});

            events.SetActive(true);
            s.h.Step();
            j.lines.clear();
            s.h.Click({350, 50});
            EXPECT_TRUE(j.Has("other:click")) << event << " act " << static_cast<int>(act);
        }
    }
}
