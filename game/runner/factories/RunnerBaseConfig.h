#pragma once
// An element record of the race, addressed by key through the element factories.
// Every value is authored with the content; none is set in code.

#include <cstdint>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"

namespace QuenbyKids::Runner::Config {

class RunnerBaseConfig {
public:
    virtual ~RunnerBaseConfig() = default;

    // Unique within its factory's list.
    std::string Key;
    // Vehicles: the engine-sound family ("Car", "Ambulance", "Bicycle", "Moped"); others leave it empty.
    std::string SoundKey;
    // The picture of the vehicle's choice button.
    Engine::AssetRef<Engine::Sprite> Sprite;
    // The element's scene object; its root carries the element's view.
    Engine::AssetRef<Engine::ObjectTemplate> Template;
    std::int32_t Number = 0;

    void Describe(Engine::FieldVisitor& v) {
        v.Field("Key", Key).Field("SoundKey", SoundKey).Field("Sprite", Sprite).Field("Template", Template).Field("Number", Number);
    }
};

}  // namespace QuenbyKids::Runner::Config
