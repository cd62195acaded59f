#pragma once
// One puzzle part of a toy: the unlock identifier of its item and the asset
// name of its picture in bundle "puzzles". The all-empty value is no part.

#include <string>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Molari::Core::Config {

struct ToyPartPath {
    std::string UnlockId;
    std::string Path;

    bool IsEmpty() const { return UnlockId.empty() && Path.empty(); }
    bool operator==(const ToyPartPath&) const = default;
    void Describe(Engine::FieldVisitor& v) { v.Field("UnlockId", UnlockId).Field("Path", Path); }
};

}  // namespace QuenbyKids::Molari::Core::Config
