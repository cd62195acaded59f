#pragma once
// An ordered list of sprites as one asset, the way a picture sheet is cut into
// sprites: each sprite is an asset of its own, listed by reference, so a sprite
// taken from the list is the same object as the sprite loaded by its name.
//
// Data: {"record": "SpriteList", "fields": {"sprites": ["card_frame@patients", {"asset": "card_bg_sky"}]}}
// ({"asset": ...} without a bundle is an asset of the list's own bundle).

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"

namespace Engine {

struct SpriteList {
    std::vector<AssetRef<Sprite>> sprites;
    void Describe(FieldVisitor& v) { v.Field("sprites", sprites); }
};

}  // namespace Engine
