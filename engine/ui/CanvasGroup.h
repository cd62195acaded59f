#pragma once
// Settings for a whole subtree: an alpha multiplied into every graphic below,
// whether its selectables are interactable, and whether its graphics are hit by
// pointer raycasts. Groups nest (alphas multiply, a false wins) unless a group
// ignores the groups above it.

#include <algorithm>

#include "engine/ui/UiBehaviour.h"

namespace Engine {

class FieldVisitor;

class CanvasGroup : public UiBehaviour {
public:
    static constexpr UiKind kKind = UiKind::CanvasGroup;
    CanvasGroup() : UiBehaviour(UiKind::CanvasGroup) {}

    float Alpha() const { return std::clamp(alpha_, 0.0f, 1.0f); }
    void SetAlpha(float a) { SetDrawn(alpha_, std::clamp(a, 0.0f, 1.0f)); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    // Redraws: the alpha of the graphics below changes with it.
    void SetIgnoreParentGroups(bool on);
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

protected:
    // Selectables below keep whether the groups above let them be operated; these tell them to look again.
    void OnEnable() override;
    void OnDisable() override;

private:
    void TellSubtree();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
