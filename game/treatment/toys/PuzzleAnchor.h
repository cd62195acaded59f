#pragma once
// A drop place on a toy look. Its image is all but transparent so the eye does
// not see it while the panel's raycaster still hits it; pointer enter and exit
// are announced with the anchor itself.
//
// Template fields: "_puzzlePartIndex" (the part that belongs here).

#include <cstdint>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "game/treatment/toys/IPuzzleAnchor.h"

namespace Engine {
class FieldVisitor;
class Image;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class PuzzleAnchor final : public Engine::Component,
                           public IPuzzleAnchor,
                           public Engine::IPointerEnterHandler,
                           public Engine::IPointerExitHandler {
public:
    static constexpr float HIDDEN_ALPHA = 0.01f;

    AnchorSignal& OnPuzzleAnchorEnter() override { return onPuzzleAnchorEnter_; }
    AnchorSignal& OnPuzzleAnchorExit() override { return onPuzzleAnchorExit_; }
    std::int32_t PuzzlePartIndex() const override { return puzzlePartIndex_; }
    Engine::Transform& RectTransform() override;
    // Drops every listener of both signals (the look does this before it goes).
    void RemoveAllListeners();

    void OnPointerEnter(const Engine::PointerEventData&) override { onPuzzleAnchorEnter_.Dispatch(this); }
    void OnPointerExit(const Engine::PointerEventData&) override { onPuzzleAnchorExit_.Dispatch(this); }

    void Describe(Engine::FieldVisitor& v);

private:
    void Awake() override;

    std::int32_t puzzlePartIndex_ = 0;
    Engine::Ref<Engine::Image> img_;
    Engine::Owned<PuzzleAnchor, Engine::Inject::Signal<IPuzzleAnchor*>> onPuzzleAnchorEnter_;
    Engine::Owned<PuzzleAnchor, Engine::Inject::Signal<IPuzzleAnchor*>> onPuzzleAnchorExit_;
};

}  // namespace QuenbyKids::Molari::UI
