/*
 * Describes the authored fields to a visitor and, after a read, turns the disease references into
 * the pointers DiseasesToCure returns.
 */
#include "game/state/InnerWindowToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

const std::string& InnerWindowToolConfigModel::SoundKey() const {
    // Static because the caller gets a reference that must outlive the call.
    static const std::string none;
    return none;
}

const Engine::AssetRef<Engine::ObjectTemplate>& InnerWindowToolConfigModel::Minigame() const {
    static const Engine::AssetRef<Engine::ObjectTemplate> none;
    return none;
}

void InnerWindowToolConfigModel::DescribeTool(Engine::FieldVisitor& v) {
    v.Field("_name", _name).Field("_appearances", _appearances).Field("_totalCuresToUnlock", _totalCuresToUnlock);
    v.Field("_isSecondTool", _isSecondTool).Field("_diseasesToCure", _diseasesToCure);
}

void InnerWindowToolConfigModel::OnAfterRead() {
    // Without this, a second read would append the stages again.
    diseases_.clear();
    // Empty references are dropped: three entries with one empty leave two pointers, in authored
    // order.
    for (const auto& disease : _diseasesToCure)
        if (disease) diseases_.push_back(disease.asset);
}

}  // namespace QuenbyKids::Molari::Core::Config
