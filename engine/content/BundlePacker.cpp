/*
 * Packs folders of asset files into bundle files and writes a manifest of them. PackAll collects
 * the folder names and has PackFolder gather, check and serialize the files of each, then reads
 * the finished bytes back to take the hash and dependencies from them. The helpers report faults
 * by throwing, which PackFolder turns into its error string. The first fault ends the run, and the
 * manifest is written last, once the bundles it names are on disk.
 */
#include "engine/content/BundlePacker.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/AssetDecoder.h"
#include "engine/content/BundleFile.h"
#include "engine/content/ContentError.h"
#include "engine/content/ImageData.h"
#include "engine/content/RecordRegistry.h"
#include "engine/content/TemplateObject.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBundleInfo = "bundle.json";

// Packing loads no other asset; a reference is only checked for its form.
class NoAssets final : public AssetResolver {
public:
    std::shared_ptr<const void> Resolve(const AssetAddress&, std::type_index, std::string& error) override {
        error = "not loadable while packing";
        return nullptr;
    }
};

// Throws when the file may not be packed. PackFolder passes `bytes` and `name` as references into
// `input` itself, so this function must not change those two members; it sets only `recordType`,
// and only for records.
void Check(AssetKind kind, const std::string& bytes, const std::string& name, const std::string& file,
           BundleInput& input) {
    static const RecordRegistry noRecords;
    static const AssetDecoder decoder(noRecords);
    NoAssets none;
    const AssetSource source{name, file, {}};
    switch (kind) {
        // Decoding is the check: a fault throws, and the decoded asset is not needed.
        case AssetKind::Template:
        case AssetKind::Scene:
        case AssetKind::Sprite:
        case AssetKind::Clip: (void)decoder.Decode(kind, typeid(void), bytes, source, none); break;
        case AssetKind::Manifest: throw ContentError(fmt::format("{}: manifests are made by the packer", file));
        // A record is not decoded here: only the type name it declares is taken, to be stored in
        // its bundle entry.
        case AssetKind::Record: input.recordType = AssetDecoder::RecordTypeOf(bytes, file); break;
        case AssetKind::Image: {
            int w = 0;
            int h = 0;
            if (!ImageData::ReadPngSize(bytes, w, h)) throw ContentError(fmt::format("{}: not a PNG file", file));
            break;
        }
        case AssetKind::Text: break;
    }
}

std::vector<std::string> ReadDependencies(const fs::path& folder, const std::string& name) {
    const auto file = folder / kBundleInfo;
    std::error_code ec;
    // A folder without this file has no dependencies, while one that exists but cannot be read is
    // an error.
    if (!fs::exists(file, ec)) return {};
    const auto bytes = AtomicFile::Read(file);
    const std::string shown = name + "/" + kBundleInfo;
    if (!bytes) throw ContentError(fmt::format("{}: cannot read", shown));
    const auto json = ParseContentJson(*bytes, shown);
    std::vector<std::string> deps;
    if (!json.is_object()) throw ContentError(fmt::format("{}: expected {{\"dependencies\": [...]}}", shown));
    for (const auto& [key, value] : json.items()) {
        // Refusing other keys makes a misspelt "dependencies" fail the pack instead of silently
        // dropping the list. An empty object passes and gives no dependencies.
        if (key != "dependencies" || !value.is_array())
            throw ContentError(fmt::format("{}: only a \"dependencies\" list is allowed", shown));
        for (const auto& d : value) {
            if (!d.is_string()) throw ContentError(fmt::format("{}: dependencies are bundle names", shown));
            deps.push_back(d.get<std::string>());
        }
    }
    return deps;
}

}  // namespace

std::optional<std::string> BundlePacker::PackFolder(const fs::path& folder, const std::string& name, std::string& error) {
    try {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            if (entry.path().filename().string().starts_with(".")) continue;  // editor and VCS leftovers
            // Only the one at the top of the folder is the bundle's own description; a file of
            // that name in a subfolder is treated like any other asset file.
            if (entry.path().parent_path() == folder && entry.path().filename() == kBundleInfo) continue;
            files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());  // the same folder always packs to the same bytes

        std::vector<BundleInput> inputs;
        for (const auto& path : files) {
            // The generic form has forward slashes on every platform, so the names derived from it
            // do not depend on where the packer runs.
            const std::string relative = fs::relative(path, folder).generic_string();
            const std::string shown = name + "/" + relative;
            std::string_view assetName;
            const auto kind = AssetKindOfFile(relative, &assetName);
            if (!kind) throw ContentError(fmt::format("{}: unknown kind of file (see the suffixes in assets/README.md)", shown));
            BundleInput input{std::string(assetName), *kind, {}, {}};
            // A name may be used again for another kind. The pair must be unique because
            // BundleFile::Find returns the first match, which would leave a second one out of
            // reach.
            for (const auto& other : inputs)
                if (other.name == input.name && other.kind == input.kind)
                    throw ContentError(fmt::format("{}: a second {} named '{}'", shown, AssetKindName(*kind), input.name));
            auto bytes = AtomicFile::Read(path);
            if (!bytes) throw ContentError(fmt::format("{}: cannot read", shown));
            input.bytes = std::move(*bytes);
            Check(*kind, input.bytes, input.name, shown, input);
            inputs.push_back(std::move(input));
        }
        // Inside the try, so a fault in bundle.json ends up in `error` like one in an asset.
        return BundleFile::Write(name, ReadDependencies(folder, name), inputs);
    } catch (const std::exception& e) {
        // Also takes in filesystem errors, since the folder walk above is given no error code and
        // throws.
        error = e.what();
        return std::nullopt;
    }
}

std::optional<BundleManifest> BundlePacker::PackAll(const fs::path& root, const fs::path& output,
                                                    const std::string& manifestBundle, std::string& error) {
    std::vector<std::string> names;
    std::error_code ec;
    // A root that is not a directory counts as one without bundles: the run goes on, removes old
    // bundles from the output and writes an empty manifest.
    if (fs::is_directory(root, ec)) {
        for (const auto& entry : fs::directory_iterator(root)) {
            const std::string n = entry.path().filename().string();
            if (entry.is_directory() && !n.starts_with(".")) names.push_back(n);
        }
    }
    // Directory order is unspecified; sorting gives the manifest a fixed order and so the same
    // bytes for the same bundles.
    std::sort(names.begin(), names.end());
    fs::create_directories(output, ec);
    if (ec) {
        error = fmt::format("cannot make '{}': {}", output.string(), ec.message());
        return std::nullopt;
    }

    BundleManifest manifest;
    for (const auto& name : names) {
        // Both would be written to the same output path, and the manifest, coming last, would
        // replace the bundle.
        if (name == manifestBundle) {
            error = fmt::format("{}: a bundle folder may not take the manifest bundle's name", name);
            return std::nullopt;
        }
        auto bytes = PackFolder(root / name, name, error);
        if (!bytes) return std::nullopt;
        std::string readError;
        // Read limits the length of strings and Write does not, so an over-long one is caught
        // here, before this bundle reaches the output.
        auto file = BundleFile::Read(*bytes, readError);
        if (!file) {
            error = fmt::format("{}: {}", name, readError);
            return std::nullopt;
        }
        for (const auto& d : file->Dependencies()) {
            // Checked against the full list of folders, so a bundle may depend on one that is
            // packed after it.
            if (std::find(names.begin(), names.end(), d) == names.end()) {
                error = fmt::format("{}/{}: depends on '{}', which is not a bundle folder", name, kBundleInfo, d);
                return std::nullopt;
            }
        }
        manifest.Add({name, file->ContentHash(), file->Dependencies()});
        if (!AtomicFile::Write(output / name, *bytes)) {
            error = fmt::format("cannot write '{}'", (output / name).string());
            return std::nullopt;
        }
    }
    // Bundles whose folder is gone must not linger in the output.
    for (const auto& entry : fs::directory_iterator(output, ec)) {
        const std::string n = entry.path().filename().string();
        // Runs only after every bundle was packed, so a failed run deletes nothing. The manifest
        // bundle is spared because it is not in `names`, and subfolders of the output are left
        // alone.
        if (entry.is_regular_file() && n != manifestBundle && std::find(names.begin(), names.end(), n) == names.end())
            fs::remove(entry.path(), ec);
    }
    // The manifest bundle has no dependencies and does not list itself: its own hash depends on
    // the list it holds.
    const std::string manifestBytes = BundleFile::Write(
        manifestBundle, {}, {BundleInput{kManifestAsset, AssetKind::Manifest, {}, manifest.ToJson()}});
    if (!AtomicFile::Write(output / manifestBundle, manifestBytes)) {
        error = fmt::format("cannot write '{}'", (output / manifestBundle).string());
        return std::nullopt;
    }
    return manifest;
}

}  // namespace Engine
