/*
 * Joins root, folders, language name and postfix by plain concatenation. GetRoot decides first: a
 * locally stored language has no root, the prefix "main" takes the settings' bundle storage path,
 * and another prefix is its own root. The full Path chooses the remote or the local layout from
 * that answer, and its shorter overloads fill in the streaming folder, and in one case platform
 * and version. PathResource makes a similar choice but adds neither platform nor version folder.
 */
#include "framework/services/PathInfo.h"

#include <functional>

#include "engine/content/BundleFolder.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

constexpr std::string_view kHttpsScheme = "https://";

bool IsLocallyStored(Language lang) {
    // None is never local, even if the settings list it.
    if (lang == Language::None) return false;
    for (Language l : BrenkSettings::settings().localized_local_storage)
        if (l == lang) return true;
    return false;
}

// The last two components of a root: "R/files/LanguageText/Text" -> "LanguageText/Text".
std::string LastTwoComponents(const std::string& base) {
    const std::size_t last = base.rfind('/');
    // A slash at position 0 is caught here because last - 1 would wrap round in the next search.
    // Text with fewer than two slashes comes back whole, and a final slash counts as one:
    // "R/files/Text/" gives "Text/".
    if (last == std::string::npos || last == 0) return base;
    const std::size_t earlier = base.rfind('/', last - 1);
    if (earlier == std::string::npos) return base;
    return base.substr(earlier + 1);
}

}  // namespace

PathInfo PathInfo::FromPostfix(std::string postfix, bool unique) {
    return PathInfo(unique ? std::string() : std::string(main_project_folder), std::move(postfix));
}

void PathInfo::SetUnique(bool unique) { prefix = unique ? std::string() : std::string(main_project_folder); }

std::optional<std::string> PathInfo::GetRoot(Language lang, bool allowLocalLang) const {
    if (allowLocalLang && IsLocallyStored(lang)) return std::nullopt;
    if (prefix == main_project_folder) return BrenkSettings::settings().global_bundle_storage_path;
    return prefix;
}

bool PathInfo::IsHttps(Language lang, bool allowLocalLang) const {
    const auto root = GetRoot(lang, allowLocalLang);
    // No root answers false, which IsLocal turns into true.
    return root && root->starts_with(kHttpsScheme);
}

bool PathInfo::IsLocal(Language lang, bool allowLocalLang) const { return !IsHttps(lang, allowLocalLang); }

std::string PathInfo::Path(Language lang, std::string_view localRoot, std::string_view platform,
                           std::string_view version, bool /*allowEditorRedirect*/, bool allowLocalLang) const {
    const auto root = GetRoot(lang, allowLocalLang);
    std::string out;
    // An empty root takes the local layout, just like a missing one. With root "R/", platform "P",
    // version "7", English and postfix "/menu" the result is "R/P/7/english/menu"; with local root
    // "S" it is "S/P/english/menu". No separator is added after the root or the language, so those
    // strings must bring their own.
    if (root && !root->empty()) {
        out.append(*root);
        if (!platform.empty()) out.append(platform).append(separator);
        if (!version.empty()) out.append(version).append(separator);
    } else {
        if (!localRoot.empty()) out.append(localRoot).append(separator);
        if (!platform.empty()) out.append(platform).append(separator);
    }
    if (lang != Language::None) out.append(LanguageFolderName(lang));
    out.append(postfix);
    return out;
}

std::string PathInfo::Path(Language lang) const {
    const std::string streaming = StaticState::World().GetPaths().streamingAssets.string();
    return Path(lang, streaming, GetPlatformFolderName(), BrenkSettings::settings().global_assets_version_folder(), false,
                true);
}

std::string PathInfo::Path(Language lang, std::string_view platform, std::string_view version,
                           bool allowEditorRedirect) const {
    const std::string streaming = StaticState::World().GetPaths().streamingAssets.string();
    return Path(lang, streaming, platform, version, allowEditorRedirect, true);
}

std::string PathInfo::PathResource(Language lang, bool allowLocalLang, bool forceLocal) const {
    std::string base;
    if (prefix == main_project_folder) base = BrenkSettings::settings().global_bundle_storage_path;
    else base = prefix;
    // With base "R/LanguageText/", English and "/menu", the full form is
    // "R/LanguageText/english/menu" and the cut form "LanguageText/english/menu".
    std::string out = (!forceLocal && !(allowLocalLang && IsLocallyStored(lang))) ? base : LastTwoComponents(base);
    if (lang != Language::None) out.append(LanguageFolderName(lang));
    out.append(postfix);
    return out;
}

// With None and no folders this is the root followed by the postfix; for "main" it reads the
// settings.
std::string PathInfo::ToString() const { return Path(Language::None, {}, {}, {}, false, true); }

std::string PathInfo::GetPlatformFolderName() {
    return GetPlatformFolderName(StaticState::World().GetApplication().Platform());
}

std::string PathInfo::GetPlatformFolderName(Engine::RuntimePlatform platform) {
    // Android and iOS have their own names; the engine names every other platform.
    return Engine::BundleFolderName(platform);
}

// Uses the same two fields as operator==, so equal values hash alike. The shifts make the order of
// the fields count, which a bare exclusive-or would not.
std::size_t PathInfo::Hash() const {
    const std::size_t a = std::hash<std::string>{}(prefix);
    const std::size_t b = std::hash<std::string>{}(postfix);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

}  // namespace Brenk
