#pragma once
// Small UI scenes for tests: a world with an event system, canvases with
// raycasters, rect objects placed in screen pixels, and a component that
// records every pointer event it gets as "<object>:<event>".

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace UiTest {

using namespace Engine;

struct Journal {
    std::vector<std::string> lines;
    void Add(const GameObject& o, const char* what) { lines.push_back(o.Name() + ":" + what); }
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
};

// Handles every pointer event kind and writes it to the journal.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerHoldHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
    explicit Recorder(Journal* j = nullptr) : journal(j) {}
    Journal* journal;
    PointerEventData last;
    void Note(const char* what, const PointerEventData& d) {
        last = d;
        if (journal != nullptr) journal->Add(GetGameObject(), what);
    }
    void OnPointerEnter(const PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(const PointerEventData& d) override { Note("exit", d); }
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
    void OnPointerHold(const PointerEventData& d) override { Note("hold", d); }
    void OnBeginDrag(const PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Note("end", d); }
    void OnDrop(const PointerEventData& d) override { Note("drop", d); }
};

// Only clicks, so down, drag and the rest pass it by.
struct ClickOnly : Component, IPointerClickHandler {
    explicit ClickOnly(Journal* j) : journal(j) {}
    Journal* journal;
    void OnPointerClick(const PointerEventData&) override { journal->Add(GetGameObject(), "click"); }
};

class UiScene {
public:
    explicit UiScene(Testing::HarnessOptions options = {.screenWidth = 800, .screenHeight = 600})
        : h(options), world(h.GetWorld()) {
        world.CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    EventSystem& Events() { return *EventSystem::Find(world); }

    // A screen overlay canvas with a raycaster.
    GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& o = world.CreateObject(name);
        o.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        o.AddComponent<GraphicRaycaster>();
        return o;
    }

    // A rect object with an image, placed by its screen rectangle (parent at the screen's origin, unscaled).
    GameObject& AddBox(const std::string& name, GameObject& parent, Rect r, bool image = true) {
        GameObject& o = world.CreateObject(name, &parent);
        Transform& t = o.GetTransform();
        t.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        t.SetPivot({0.0f, 0.0f});
        t.SetSizeDelta(r.Size());
        t.SetPosition({r.x, r.y, 0.0f});
        if (image) o.AddComponent<Image>();
        return o;
    }

    void Press(Vec2 p) {
        world.GetInput().SetMousePosition(p);
        world.GetInput().PressMouse(0);
        h.Step();
    }
    void MoveTo(Vec2 p) {
        world.GetInput().SetMousePosition(p);
        h.Step();
    }
    void Release() {
        world.GetInput().ReleaseMouse(0);
        h.Step();
    }

    Testing::Harness h;
    World& world;
};

}  // namespace UiTest
