/*
 * Hides the anchor's image by alpha alone, leaving it enabled, and passes pointer enter and exit
 * on through two signals that RemoveAllListeners empties together.
 */
#include "game/treatment/toys/PuzzleAnchor.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI {

void PuzzleAnchor::Describe(Engine::FieldVisitor& v) { v.Field("_puzzlePartIndex", puzzlePartIndex_); }

void PuzzleAnchor::Awake() {
    // An anchor without an Image is left as it is, and img_ stays empty.
    if (auto* image = GetGameObject().GetComponent<Engine::Image>()) {
        img_ = image->SelfRef<Engine::Image>();
        image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, HIDDEN_ALPHA});
    }
}

Engine::Transform& PuzzleAnchor::RectTransform() { return GetGameObject().GetTransform(); }

void PuzzleAnchor::RemoveAllListeners() {
    onPuzzleAnchorEnter_.RemoveAllListeners();
    onPuzzleAnchorExit_.RemoveAllListeners();
}

}  // namespace QuenbyKids::Molari::UI
