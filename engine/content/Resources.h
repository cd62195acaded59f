#pragma once
// Built-in resources: content files below one folder (assets/resources in the
// build), loaded by path without suffix and by C++ type:
//   Load<Sprite>("Sprites/bear") reads Sprites/bear.sprite.json (or .png),
//   Load<ObjectTemplate>("FadeScreen") reads FadeScreen.template.json, and so on
// (suffixes in AssetKind.h). A loaded resource is kept, so the same path and
// type give the same object for the whole run. A missing resource is nullptr
// and logs nothing (callers log their own texts); a file that does not read is
// nullptr with a logged error naming the file and field.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/AssetDecoder.h"
#include "engine/content/AssetResolver.h"

namespace Engine {

class Resources {
public:
    Resources(std::filesystem::path folder, const AssetDecoder& decoder, AssetResolver& assets);

    template <class T>
    [[nodiscard]] std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(Load(path, typeid(T)));
    }
    [[nodiscard]] std::shared_ptr<const void> Load(std::string_view path, std::type_index type);
    // Every resource of type T in a folder and its subfolders ("Sounds/NonLanguage/"; "" is all),
    // by path order. Files of other kinds are skipped; broken ones are logged and skipped.
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (auto& asset : LoadAll(folder, typeid(T))) out.push_back(std::static_pointer_cast<const T>(std::move(asset)));
        return out;
    }
    [[nodiscard]] std::vector<std::shared_ptr<const void>> LoadAll(std::string_view folder, std::type_index type);
    // The file a path and type would load, when it exists.
    std::optional<std::filesystem::path> Locate(std::string_view path, std::type_index type) const;
    // Forgets kept resources nobody else holds; a held one stays, so it stays the same object.
    void UnloadUnused();
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    const AssetDecoder& decoder_;
    AssetResolver& assets_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>, std::less<>> cache_;
};

// True for a relative path of plain names ("a/b"); no "..", no root, no backslash.
bool IsSafeContentPath(std::string_view path);

}  // namespace Engine
