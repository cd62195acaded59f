// The player save reader on arbitrary text, with a round-trip oracle: whatever
// reads as a save writes a document that reads back and writes the same again.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "game/state/PlayerSaveSerializer.h"

using QuenbyKids::Molari::Saving::PlayerSaveSerializer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = PlayerSaveSerializer::Read(text, 1);
    if (first.outcome != PlayerSaveSerializer::Outcome::Read) return 0;
    const std::string written = PlayerSaveSerializer::Write(first.data);
    const auto second = PlayerSaveSerializer::Read(written, 2);
    if (second.outcome != PlayerSaveSerializer::Outcome::Read) {
        std::fprintf(stderr, "a written save does not read back: %s\n%s\n", second.error.c_str(), written.c_str());
        std::abort();
    }
    const std::string again = PlayerSaveSerializer::Write(second.data);
    if (again != written) {
        std::fprintf(stderr, "read -> write -> read -> write differs:\n%s\n---\n%s\n", written.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}
