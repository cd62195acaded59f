/*
 * Hands each field to the visitor under its own name, so one list of names covers the whole
 * record.
 */
#include "game/state/DiseaseConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

void DiseaseConfigModel::Describe(Engine::FieldVisitor& v) {
    v.Field("_name", _name).Field("_sprite", _sprite).Field("_interactionConfig", _interactionConfig);
    // These keys follow the fields, not the getters: _isReplaceTooth is read back through
    // IsForReplaced.
    v.Field("_maxAmount", _maxAmount).Field("_isResetable", _isResetable).Field("_isReplaceTooth", _isReplaceTooth);
    v.Field("_isDisappearsDuringHealing", _isDisappearsDuringHealing).Field("_isToolSnapToReciever", _isToolSnapToReciever);
    v.Field("_diseasePlace", _diseasePlace).Field("_nextDisease", _nextDisease).Field("_animation", _animation);
    v.Field("_number", _number);
}

}  // namespace QuenbyKids::Molari::Core::Config
