/*
 * Maps between file names, asset kinds, their display names and their byte values. AssetSuffixes
 * is the one table of suffixes, and AssetKindOfFile walks it in a fixed order, where the first
 * match decides. The suffix tables are constants, so the spans handed out stay valid.
 */
#include "engine/content/AssetKind.h"

namespace Engine {
namespace {

constexpr std::string_view kTemplate[] = {".template.json"};
constexpr std::string_view kSprite[] = {".sprite.json", ".png"};
constexpr std::string_view kClip[] = {".clip.json"};
constexpr std::string_view kRecord[] = {".record.json"};
// ".json" also ends every double suffix such as ".clip.json", so text has to be tried after those
// kinds.
constexpr std::string_view kText[] = {".txt", ".xml", ".json", ".csv", ".bytes"};
constexpr std::string_view kImage[] = {".png"};
constexpr std::string_view kScene[] = {".scene.json"};
constexpr std::string_view kManifest[] = {".manifest.json"};

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The strict comparison demands at least one character before the suffix, so ".png" alone is
    // no image; it also keeps the subtraction from wrapping round on short names.
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::span<const std::string_view> AssetSuffixes(AssetKind kind) {
    switch (kind) {
        case AssetKind::Template: return kTemplate;
        case AssetKind::Sprite: return kSprite;
        case AssetKind::Clip: return kClip;
        case AssetKind::Record: return kRecord;
        case AssetKind::Text: return kText;
        case AssetKind::Image: return kImage;
        case AssetKind::Scene: return kScene;
        case AssetKind::Manifest: return kManifest;
    }
    return {};
}

// On success `assetName` is a view into `fileName`, so it lives only as long as those characters;
// when nothing matches it is left unchanged. "bear.sprite.json" fails the template suffix, matches
// ".sprite.json" and gives Sprite with the name "bear".
std::optional<AssetKind> AssetKindOfFile(std::string_view fileName, std::string_view* assetName) {
    // Double suffixes first, so "a.template.json" is a template and not a text.
    static constexpr AssetKind order[] = {AssetKind::Template, AssetKind::Sprite, AssetKind::Clip,
                                          AssetKind::Record,   AssetKind::Scene,  AssetKind::Manifest,
                                          AssetKind::Image,    AssetKind::Text};
    for (const AssetKind kind : order) {
        for (const std::string_view suffix : AssetSuffixes(kind)) {
            // Sprite comes before Image in `order`, so without this skip "bear.png" would be
            // reported as a sprite.
            if (kind == AssetKind::Sprite && suffix == ".png") continue;  // a PNG file is packed as an image
            if (!EndsWith(fileName, suffix)) continue;
            if (assetName != nullptr) *assetName = fileName.substr(0, fileName.size() - suffix.size());
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Template: return "template";
        case AssetKind::Sprite: return "sprite";
        case AssetKind::Clip: return "clip";
        case AssetKind::Record: return "record";
        case AssetKind::Text: return "text";
        case AssetKind::Image: return "image";
        case AssetKind::Scene: return "scene";
        case AssetKind::Manifest: return "manifest";
    }
    return "unknown";
}

std::optional<AssetKind> AssetKindFromByte(std::uint8_t value) {
    // The enumerators run without gaps from 1 to 8, so 0 and 9 are refused. A kind added after
    // Manifest needs this upper bound moved.
    if (value < static_cast<std::uint8_t>(AssetKind::Template) || value > static_cast<std::uint8_t>(AssetKind::Manifest))
        return std::nullopt;
    return static_cast<AssetKind>(value);
}

}  // namespace Engine
