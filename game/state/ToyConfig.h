/*
 * Gives read-only access to one toy's stored fields, which Describe passes to the field visitor.
 * Nothing is derived after reading, so there is no OnAfterRead step here.
 */
#pragma once
// A toy record of bundle "puzzles".

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "game/state/IToyConfig.h"

namespace QuenbyKids::Molari::Core::Config {

class ToyConfig : public IToyConfig {
public:
    static constexpr const char* BUNDLE_NAME = "puzzles";

    const std::string& NameKey() const override { return _nameKey; }
    bool IsAlwaysAvailible() const override { return _isAlwaysAvailible; }
    const std::string& AppearancePath() const override { return _appearancePath; }
    // A view into the member vector: it is valid only while the record lives and the list is
    // unchanged.
    std::span<const ToyPartPath> PartsPath() const override { return _puzzlePartsPaths; }
    std::int32_t Number() const override { return _number; }

    // The visitor knows each field by its string, so renaming a member does not call for changing
    // the string.
    void Describe(Engine::FieldVisitor& v) {
        v.Field("_nameKey", _nameKey).Field("_isAlwaysAvailible", _isAlwaysAvailible);
        v.Field("_appearancePath", _appearancePath).Field("_puzzlePartsPaths", _puzzlePartsPaths).Field("_number", _number);
    }

private:
    std::string _nameKey;
    bool _isAlwaysAvailible = false;
    std::string _appearancePath;
    std::vector<ToyPartPath> _puzzlePartsPaths;
    std::int32_t _number = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
