#pragma once
// A full-screen input blocker: announces when it is switched on or off
// (OnCanvasLocked) and when it is clicked (OnClick). The handlers are plain
// lists: a throwing handler ends that raise and its exception goes on to the
// engine, which logs it.

#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"
#include "framework/services/Delegate.h"

namespace Brenk {

class CanvasBlocker : public Engine::UiBehaviour, public Engine::IPointerClickHandler {
public:
    using Callback = Delegate<bool>;
    using ActionCallback = Delegate<>;

    CanvasBlocker() : Engine::UiBehaviour(Engine::UiKind::Other) {}

    static void AddOnCanvasLocked(const Callback& handler);
    static void RemoveOnCanvasLocked(const Callback& handler);
    static void AddOnClick(const ActionCallback& handler);
    static void RemoveOnClick(const ActionCallback& handler);

    void OnPointerClick(const Engine::PointerEventData& data) override;
    static void ResetStatic();

private:
    void OnEnable() override;
    void OnDisable() override;

    static inline std::vector<Callback> onCanvasLocked_;
    static inline std::vector<ActionCallback> onClick_;
};

}  // namespace Brenk
