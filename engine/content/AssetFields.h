#pragma once
// The data-file fields of the engine's plain asset types (sprites and clips)
// and the names of their enums, so the same field reader loads them.

#include <span>

#include "engine/content/AudioClip.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"

namespace Engine {

void Describe(Sprite& sprite, FieldVisitor& visitor);
void Describe(AudioClip& clip, FieldVisitor& visitor);
void Describe(SynthNote& note, FieldVisitor& visitor);

std::span<const EnumName<SpriteKind>> EnumNames(SpriteKind);
std::span<const EnumName<ShapeKind>> EnumNames(ShapeKind);
std::span<const EnumName<SynthKind>> EnumNames(SynthKind);

}  // namespace Engine
