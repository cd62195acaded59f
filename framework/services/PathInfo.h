#pragma once
// A content location: a prefix (root) and a postfix (the rest). Builds the
// full path or address of a bundle or text file from the bundle server of the
// settings (prefix "main"), the platform folder, the assets version folder and
// the language. Equal when prefix and postfix are equal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/FieldVisitor.h"
#include "engine/platform/Application.h"
#include "framework/services/Language.h"

namespace Brenk {

class PathInfo {
public:
    static constexpr std::string_view postfix_bundles = "Bundles";
    static constexpr std::string_view osx_standalone_unified = "StandaloneOSX";
    static constexpr std::string_view windows_standalone_unified = "StandaloneWindows";
    static constexpr std::string_view android_unified = "Android";
    static constexpr std::string_view ios_unified = "iOS";
    static constexpr std::string_view separator = "/";
    static constexpr std::string_view main_project_folder = "main";
    static constexpr std::uint32_t without_version_folder = 0xFFFFFFFFu;

    PathInfo() = default;
    PathInfo(std::string prefix, std::string postfix) : prefix(std::move(prefix)), postfix(std::move(postfix)) {}
    // Prefix empty when `unique`, else "main". (A named maker: a (text, bool)
    // constructor would take PathInfo("a", "b") for a bool.)
    static PathInfo FromPostfix(std::string postfix, bool unique);

    // ---- Root
    bool IsUnique() const { return prefix != main_project_folder; }
    void SetUnique(bool unique);
    // Nothing when `allowLocalLang` and the language is stored locally; else the
    // settings' server root for "main", else the prefix.
    std::optional<std::string> GetRoot(Language lang, bool allowLocalLang) const;
    bool IsHttps(Language lang, bool allowLocalLang) const;
    bool IsLocal(Language lang, bool allowLocalLang) const;

    // ---- Paths
    // A remote root gets platform and version folders; a local path (no root)
    // gets `localRoot` and the platform folder, never a version folder.
    std::string Path(Language lang, std::string_view localRoot, std::string_view platform, std::string_view version,
                     bool allowEditorRedirect, bool allowLocalLang) const;
    // Under the streaming-assets folder, this platform, the global version folder.
    std::string Path(Language lang) const;
    std::string Path(Language lang, std::string_view platform, std::string_view version, bool allowEditorRedirect) const;
    // The resource root (cut to its last two components for a local language), the
    // lower-cased language, then the postfix.
    std::string PathResource(Language lang, bool allowLocalLang, bool forceLocal) const;
    std::string ToString() const;

    // ---- Platform folders: base name + "Bundles"
    static std::string GetPlatformFolderName();
    static std::string GetPlatformFolderName(Engine::RuntimePlatform platform);

    bool operator==(const PathInfo& o) const { return prefix == o.prefix && postfix == o.postfix; }
    std::size_t Hash() const;

    void Describe(Engine::FieldVisitor& v) { v.Field("prefix", prefix).Field("postfix", postfix); }

    std::string prefix;
    std::string postfix;
};

}  // namespace Brenk
