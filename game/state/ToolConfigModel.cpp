/*
 * Passes a tool record's stored fields to a visitor and, after reading, turns the disease
 * references into the pointers that DiseasesToCure returns.
 */
#include "game/state/ToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

void ToolConfigModel::DescribeTool(Engine::FieldVisitor& v) {
    v.Field("_name", _name).Field("_soundKey", _soundKey).Field("_isContinousSound", _isContinousSound);
    v.Field("_isSoundOnEnd", _isSoundOnEnd).Field("_skins", _skins).Field("_minigame", _minigame);
    v.Field("_diseasesToCure", _diseasesToCure).Field("_totalCuresToUnlock", _totalCuresToUnlock);
    v.Field("_isSecondTool", _isSecondTool).Field("_isSoundOnTake", _isSoundOnTake).Field("_number", _number);
}

void ToolConfigModel::OnAfterRead() {
    // Cleared first so that a second run does not double the list; empty references are skipped,
    // so positions can differ from _diseasesToCure.
    diseases_.clear();
    for (const auto& disease : _diseasesToCure)
        if (disease) diseases_.push_back(disease.asset);
}

}  // namespace QuenbyKids::Molari::Core::Config
