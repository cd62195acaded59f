// Fuzzes the template reader: JSON text -> ObjectTemplate -> instantiated objects.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTypes.h"
#include "engine/content/ContentError.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::Setup setup;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto source = Engine::ObjectTemplate::Parse(text, "Fuzz", "fuzz.template.json");
        if (Engine::GameObject* copy = setup.content->Instantiate(source)) setup.world.DestroyImmediate(*copy);
    } catch (const Engine::ContentError&) {
        // A refused file is the expected outcome for most inputs.
    }
    return 0;
}
