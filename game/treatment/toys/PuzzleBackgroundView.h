#pragma once
// The puzzle panel's backdrop: a plain view, so the scene's context knows it.

#include "engine/content/FieldVisitor.h"
#include "engine/inject/View.h"

namespace QuenbyKids::Molari::UI::Views {

class PuzzleBackgroundView final : public Engine::Inject::View {
public:
    void Describe(Engine::FieldVisitor&) {}
};

}  // namespace QuenbyKids::Molari::UI::Views
