#pragma once
// One day's login reward: the picture of its slot and the money it adds.

#include <cstdint>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"

namespace QuenbyKids::Molari::Core::Config {

struct BonusConfig {
    Engine::AssetRef<Engine::Sprite> BonusSprite;
    std::int32_t Amount = 0;

    void Describe(Engine::FieldVisitor& v) { v.Field("BonusSprite", BonusSprite).Field("Amount", Amount); }
};

}  // namespace QuenbyKids::Molari::Core::Config
