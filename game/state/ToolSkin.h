#pragma once
// One skin of a tool: its small picture, availability class and dragged look.
// The save keeps the chosen skin's index per tool name; index 0 is the default.

#include "engine/content/AssetRef.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "game/state/ContentType.h"

namespace QuenbyKids::Molari::Core::Config {

struct ToolSkin {
    // On the tool panel, the conveyor and the customisation screen.
    Engine::AssetRef<Engine::Sprite> SmallSprite;
    ContentType Type = ContentType::FREE;
    // The tool-appearance view template: the tool's look while dragged.
    Engine::AssetRef<Engine::ObjectTemplate> Appearance;

    void Describe(Engine::FieldVisitor& v) { v.Field("SmallSprite", SmallSprite).Field("Type", Type).Field("Appearance", Appearance); }
};

}  // namespace QuenbyKids::Molari::Core::Config
