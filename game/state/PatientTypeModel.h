/*
 * Holds one patient class as a name key, a content type and an order number, filled through
 * Describe and returned unchanged.
 */
#pragma once
// A row of the game configuration's patient classes.

#include "engine/content/FieldVisitor.h"
#include "game/state/IPatientTypeModel.h"

namespace QuenbyKids::Molari::Core::Config {

class PatientTypeModel : public IPatientTypeModel {
public:
    const std::string& NameKey() const override { return _nameKey; }
    ContentType Type() const override { return _type; }
    std::int32_t Order() const override { return _order; }

    void Describe(Engine::FieldVisitor& v) { v.Field("_nameKey", _nameKey).Field("_type", _type).Field("_order", _order); }

private:
    std::string _nameKey;
    // A row counts as FREE until reading writes another type.
    ContentType _type = ContentType::FREE;
    std::int32_t _order = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
