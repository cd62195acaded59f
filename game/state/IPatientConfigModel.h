#pragma once
// The authored configuration of one patient.

#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"

namespace QuenbyKids::Molari::Core::Config {

class IPatientConfigModel {
public:
    virtual ~IPatientConfigModel() = default;
    // The portrait on the patient-choice screen.
    virtual const Engine::AssetRef<Engine::Sprite>& Sprite() const = 0;
    // Localization key of the name; key of the cooldown in the save and of the patient class.
    virtual const std::string& NameKey() const = 0;
    // Content key: bundle "patients_" + key, analytics "pers" and "<key>_start"/"<key>_complete".
    virtual const std::string& AssetKey() const = 0;
    // Prefix of "<SoundKey>Mouth" and "<SoundKey>PhotoPic" in the patient's bundle.
    virtual const std::string& SoundKey() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
