#pragma once
// The player save's XML document. Written: a declaration (it names UTF-16, the
// encoding of an in-memory text, though the store holds UTF-8), the root
// "PlayerSave" declaring xsi then xsd, one element per stored member in member
// order (texts without value left out), two-space indent, short empty elements,
// "true"/"false", floats in the shortest form that reads back, point decimal,
// whatever the locale; dictionaries as item/key/string and value/double in
// first-insertion order.
//
// Read: encoding forced to UTF-8; defaults first, then members by element name
// in any order, unknown elements skipped, an absent member keeps its default.
// Unreadable (an error naming why): not XML, NUL bytes, another root, a value
// that does not parse, a malformed or duplicate dictionary entry, nesting deeper
// than the document's own form. The reader never recurses on the document's depth.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/PlayerSaveData.h"

namespace QuenbyKids::Molari::Saving {

class PlayerSaveSerializer {
public:
    enum class Outcome { Read, NilRoot, Unreadable };
    struct ReadResult {
        Outcome outcome = Outcome::Unreadable;
        PlayerSaveData data;  // Read only
        std::string error;    // Unreadable only
    };

    static std::string Write(const PlayerSaveData& data);
    // `nowTicks` is the default of a missing LastLoginTimeStamp: the reading moment.
    static ReadResult Read(std::string_view text, std::int64_t nowTicks);

    // The deepest element the document's own form has (root = 1).
    static constexpr int kMaxDepth = 5;
};

}  // namespace QuenbyKids::Molari::Saving
