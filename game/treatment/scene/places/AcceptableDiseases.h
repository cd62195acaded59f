#pragma once
// The rule by which cheek points and inner-window places take a stage.

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/IDiseaseConfigModel.h"

namespace QuenbyKids::Molari::UI::Views {

// `held` is the stage the place's receiver holds. Asked with no stage, or while one is
// held, the answer is whether both are none (the place is free). Otherwise an empty
// list takes any stage, and a list takes the stages whose name it holds.
template <class TRecord>
bool AcceptsDisease(const Core::DiseaseConfigPtr& held, const Core::DiseaseConfigPtr& config,
                    const std::vector<Engine::AssetRef<TRecord>>& acceptable) {
    if (!config || held) return !config && !held;
    if (acceptable.empty()) return true;
    for (const auto& entry : acceptable) {
        if (entry.asset && entry.asset->Name() == config->Name()) return true;
    }
    return false;
}

}  // namespace QuenbyKids::Molari::UI::Views
