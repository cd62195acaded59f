// Fuzzes the bundle file reader. The first byte picks the mode: odd, the rest is
// a whole bundle file; even, the rest is a body that gets a correct header and
// hash, so the structure parser and the asset decoders are reached too.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTypes.h"
#include "engine/content/BundleFile.h"
#include "engine/content/BundleManifest.h"
#include "engine/content/TextAsset.h"

namespace {

std::string WithHeader(std::string_view body) {
    std::string out("MOLBNDL1", 8);
    out += std::string("\x01\x00\x00\x00", 4);
    for (const auto w : Engine::Hash128::Of(body).words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xff));
    out.append(body);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::Setup setup;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string bytes = (data[0] & 1) ? std::string(rest) : WithHeader(rest);
    auto bundle = setup.content->Bundles().LoadFromMemory(std::move(bytes), "fuzz");
    if (!bundle) return 0;
    // Reading each asset as every type is the exercise; what a read gives is not needed.
    for (const auto& name : bundle->AssetNames()) {
        (void)bundle->LoadAsset<Engine::ObjectTemplate>(name);
        (void)bundle->LoadAsset<Engine::Sprite>(name);
        (void)bundle->LoadAsset<Engine::AudioClip>(name);
        (void)bundle->LoadAsset<Engine::TextAsset>(name);
        (void)bundle->LoadAsset<Engine::ImageData>(name);
        (void)bundle->LoadAsset<Engine::BundleManifest>(name);
        (void)bundle->LoadAsset<Fuzz::Record>(name);
    }
    setup.content->Bundles().Unload(*bundle, true);
    return 0;
}
