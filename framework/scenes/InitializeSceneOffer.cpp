/*
 * Keeps the marked offer classes in one static list, in the order they were first added and
 * compared by full name, and empties it through the reset hook registered during static
 * initialisation.
 */
#include "framework/scenes/InitializeSceneOffer.h"

#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

std::vector<InitializeSceneOffer::Marked> g_marked;
const bool g_registered = (StaticState::OnReset(&InitializeSceneOffer::ResetStatic), true);

}  // namespace

void InitializeSceneOffer::Add(Marked marked) {
    (void)g_registered;
    for (const auto& m : g_marked)
        if (m.fullName == marked.fullName) return;
    g_marked.push_back(std::move(marked));
}

const std::vector<InitializeSceneOffer::Marked>& InitializeSceneOffer::MarkedTypes() { return g_marked; }

void InitializeSceneOffer::ResetStatic() { g_marked.clear(); }

}  // namespace Brenk
