#pragma once
// The kinds of content files, each known by its file suffix in the resources
// folder and in bundle folders:
//   <name>.template.json  object template      <name>.scene.json  scene
//   <name>.sprite.json    sprite look          <name>.png         PNG image (also a sprite)
//   <name>.clip.json      audio clip           <name>.txt/.xml/.json/.csv/.bytes  text
//   <name>.record.json    typed record         <name>.manifest.json  bundle manifest (made by the packer)

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Engine {

enum class AssetKind : std::uint8_t { Template = 1, Sprite, Clip, Record, Text, Image, Scene, Manifest };

// The file suffixes a kind is read from, in the order they are tried.
std::span<const std::string_view> AssetSuffixes(AssetKind kind);
// The kind of a file name and its asset name (the file name without the suffix); nothing when unknown.
[[nodiscard]]
std::optional<AssetKind> AssetKindOfFile(std::string_view fileName, std::string_view* assetName = nullptr);
std::string_view AssetKindName(AssetKind kind);
[[nodiscard]] std::optional<AssetKind> AssetKindFromByte(std::uint8_t value);

}  // namespace Engine
