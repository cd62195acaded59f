/*
 * Turns content bytes into objects in two steps: KindOf says which file kind serves a C++ type,
 * and Decode builds the object from that kind of file. JSON assets with described fields go
 * through a JsonFieldReader, either in ReadPlain or in DecodeRecord; templates, scenes and
 * manifests parse themselves, and texts and images keep their raw bytes. Results are shared
 * pointers to const void, so the caller must cast back to the very type it asked for. Content that
 * does not fit raises ContentError with the file in its message.
 */
#include "engine/content/AssetDecoder.h"

#include <fmt/format.h>

#include "engine/content/AssetFields.h"
#include "engine/content/BundleManifest.h"
#include "engine/content/ContentError.h"
#include "engine/content/ImageData.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/SceneData.h"
#include "engine/content/TextAsset.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Starts from a default T and lets the Describe overload for T pull its fields out of the JSON.
// The name comes from `source`, not from the data. CheckAllUsed has to come after Describe, since
// only then is it settled which keys were read.
template <class T>
std::shared_ptr<const void> ReadPlain(std::string_view bytes, const AssetSource& source, std::string_view owner,
                                      AssetResolver& assets) {
    const std::string file(source.file);
    const Json json = ParseContentJson(bytes, file);
    auto value = std::make_shared<T>();
    value->name = std::string(source.name);
    FieldReaderContext context{file, {}, owner, &assets, source.bundle, nullptr};
    JsonFieldReader reader(json, context);
    Describe(*value, reader);
    reader.CheckAllUsed();
    return value;
}

}  // namespace

// Matches exact types, with the record registry asked last. A Sprite gives Sprite even though a
// PNG can serve as one, so a caller that finds no sprite file has to try Image itself.
std::optional<AssetKind> AssetDecoder::KindOf(std::type_index type) const {
    if (type == typeid(ObjectTemplate)) return AssetKind::Template;
    if (type == typeid(SceneData)) return AssetKind::Scene;
    if (type == typeid(Sprite)) return AssetKind::Sprite;
    if (type == typeid(AudioClip)) return AssetKind::Clip;
    if (type == typeid(TextAsset)) return AssetKind::Text;
    if (type == typeid(ImageData)) return AssetKind::Image;
    if (type == typeid(BundleManifest)) return AssetKind::Manifest;
    if (records_.IsReadable(type)) return AssetKind::Record;
    return std::nullopt;
}

std::string AssetDecoder::RecordTypeOf(std::string_view bytes, std::string_view file) {
    const Json json = ParseContentJson(bytes, std::string(file));
    // The order matters: operator[] on a const object needs the key to exist, so contains() is
    // asked before the value is looked at.
    if (!json.is_object() || !json.contains("record") || !json["record"].is_string())
        throw ContentError(fmt::format("{}: expected {{\"record\": \"<type>\", \"fields\": {{...}}}}", file));
    return json["record"].get<std::string>();
}

const RecordType* AssetDecoder::RecordTypeFor(std::string_view bytes, std::string_view file) const {
    const std::string typeName = RecordTypeOf(bytes, file);
    const RecordType* recordType = records_.Find(typeName);
    if (recordType == nullptr) throw ContentError(fmt::format("{}: unknown record type '{}'", file, typeName));
    return recordType;
}

// The caller has already chosen `recordType`; the "record" name in the data is not compared with
// it here. RecordTypeFor gives the matching one.
std::shared_ptr<const void> AssetDecoder::DecodeRecord(const RecordType& recordType, std::string_view bytes,
                                                       const AssetSource& source, AssetResolver& assets) const {
    const std::string file(source.file);
    const Json json = ParseContentJson(bytes, file);
    // A misspelt top-level key, such as "field" for "fields", stops the load instead of leaving
    // the record silently at its defaults.
    for (const auto& [key, value] : json.items())
        if (key != "record" && key != "fields") throw ContentError(fmt::format("{}: no such key '{}'", file, key));
    auto record = recordType.create();
    // Stands in for a missing "fields", so such a record keeps the values create() gave it. It is
    // static, and `fields` binds to it or to the parsed value without a copy.
    static const Json empty = Json::object();
    const Json& fields = json.contains("fields") ? json["fields"] : empty;
    FieldReaderContext context{file, {}, recordType.name, &assets, source.bundle, nullptr};
    JsonFieldReader reader(fields, context);
    recordType.describe(record.get(), reader);
    reader.CheckAllUsed();
    // The optional hook runs last, when the fields are filled in and the leftover check has
    // passed.
    if (recordType.afterRead != nullptr) recordType.afterRead(record.get());
    return record;
}

// `type` is looked at only for images and records. The other kinds return their one C++ type
// unchecked, so `kind` and `type` must already agree, as they do when the kind comes from KindOf.
std::shared_ptr<const void> AssetDecoder::Decode(AssetKind kind, std::type_index type, std::string_view bytes,
                                                 const AssetSource& source, AssetResolver& assets) const {
    const std::string file(source.file);
    switch (kind) {
        case AssetKind::Template:
            return std::make_shared<const ObjectTemplate>(
                ObjectTemplate::Parse(bytes, std::string(source.name), file, std::string(source.bundle)));
        case AssetKind::Scene:
            return std::make_shared<const SceneData>(SceneData::Parse(bytes, std::string(source.name), file));
        case AssetKind::Sprite:
            return ReadPlain<Sprite>(bytes, source, "Sprite", assets);
        case AssetKind::Clip:
            return ReadPlain<AudioClip>(bytes, source, "AudioClip", assets);
        case AssetKind::Manifest:
            return std::make_shared<const BundleManifest>(BundleManifest::Parse(bytes, file));
        case AssetKind::Text:
            return std::make_shared<const TextAsset>(TextAsset{std::string(source.name), std::string(bytes)});
        case AssetKind::Image: {
            auto image = std::make_shared<ImageData>();
            image->name = std::string(source.name);
            image->bytes = std::string(bytes);
            // The image keeps the PNG file's bytes as they are; only its width and height are read
            // out here.
            if (!ImageData::ReadPngSize(image->bytes, image->width, image->height))
                throw ContentError(fmt::format("{}: not a PNG file", file));
            if (type == typeid(ImageData)) return image;
            // Asked as a sprite: an image look of the PNG's natural size.
            auto sprite = std::make_shared<Sprite>();
            // For example, a 64 by 32 PNG "bear" in bundle "patients" gives imagePath
            // "bear@patients" and size {64, 32}; the fields not set here keep the Sprite defaults.
            sprite->name = image->name;
            sprite->kind = SpriteKind::Image;
            // A resource keeps its file path; a bundle image is named "asset@bundle".
            sprite->imagePath = source.bundle.empty() ? file : fmt::format("{}@{}", source.name, source.bundle);
            sprite->size = {static_cast<float>(image->width), static_cast<float>(image->height)};
            return sprite;
        }
        case AssetKind::Record: {
            const RecordType* recordType = RecordTypeFor(bytes, file);
            // Checked before the fields are read, so a wrong request fails with both type names.
            // `wanted` is null when the asked type has no registration of its own.
            if (!recordType->ReadsAs(type)) {
                const RecordType* wanted = records_.FindByType(type);
                throw ContentError(fmt::format("{}: a '{}' record, asked for as '{}'", file, recordType->name,
                                               wanted != nullptr ? wanted->name : "another type"));
            }
            return recordType->As(DecodeRecord(*recordType, bytes, source, assets), type);
        }
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    throw ContentError(fmt::format("{}: unknown content kind", file));
}

}  // namespace Engine
