/*
 * Holds one patient's picture reference and three text keys, filled through Describe.
 */
#pragma once
// A patient record of bundle "patients".

#include "engine/content/FieldVisitor.h"
#include "game/state/IPatientConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class PatientConfigModel : public IPatientConfigModel {
public:
    // Like the string getters, this returns a reference into the record, which must outlive its
    // use; PatientModel takes copies in its constructor and so doesn't depend on the record
    // afterwards.
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return _sprite; }
    const std::string& NameKey() const override { return _nameKey; }
    const std::string& AssetKey() const override { return _assetKey; }
    const std::string& SoundKey() const override { return _soundKey; }

    void Describe(Engine::FieldVisitor& v) {
        v.Field("_sprite", _sprite).Field("_nameKey", _nameKey).Field("_assetKey", _assetKey).Field("_soundKey", _soundKey);
    }

private:
    Engine::AssetRef<Engine::Sprite> _sprite;
    std::string _nameKey;
    std::string _assetKey;
    std::string _soundKey;
};

}  // namespace QuenbyKids::Molari::Core::Config
