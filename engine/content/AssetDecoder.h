#pragma once
// Turns the bytes of one content file into the C++ object a caller asked for.
// Shared by built-in resources and bundles, so a file reads the same wherever
// it lies. Which C++ type each kind gives:
//   Template -> ObjectTemplate, Scene -> SceneData, Sprite -> Sprite (a PNG too),
//   Clip -> AudioClip, Text -> TextAsset, Image -> ImageData,
//   Manifest -> BundleManifest, Record -> the registered record type it names.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/content/AssetKind.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/RecordRegistry.h"

namespace Engine {

struct AssetSource {
    std::string_view name;    // asset name (file name without suffix)
    std::string_view file;    // for messages
    std::string_view bundle;  // empty for built-in resources
};

class AssetDecoder {
public:
    explicit AssetDecoder(const RecordRegistry& records) : records_(records) {}

    // The kind files of `type` have; nothing for a type no file gives.
    std::optional<AssetKind> KindOf(std::type_index type) const;
    // Decodes `bytes` of a `kind` file as `type`; throws ContentError naming the file.
    [[nodiscard]] std::shared_ptr<const void> Decode(AssetKind kind, std::type_index type, std::string_view bytes,
                                       const AssetSource& source, AssetResolver& assets) const;
    // The record type name a record file declares; throws ContentError.
    static std::string RecordTypeOf(std::string_view bytes, std::string_view file);
    // The registered type a record file declares; throws ContentError for an unknown one.
    const RecordType* RecordTypeFor(std::string_view bytes, std::string_view file) const;
    // A record file read as its own declared type (not upcast); throws ContentError naming the file.
    [[nodiscard]] std::shared_ptr<const void> DecodeRecord(const RecordType& recordType, std::string_view bytes,
                                                           const AssetSource& source, AssetResolver& assets) const;

    const RecordRegistry& Records() const { return records_; }

private:
    const RecordRegistry& records_;
};

}  // namespace Engine
