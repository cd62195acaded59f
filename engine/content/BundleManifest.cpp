/*
 * Converts the bundle list between JSON and entries and answers look-ups on it. Entries stay in a
 * plain vector in the order they were added, and look-ups scan it for the exact name. Parse also
 * goes through Add, which keeps names unique, so Find has at most one possible answer.
 */
#include "engine/content/BundleManifest.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/TemplateObject.h"

namespace Engine {

BundleManifest BundleManifest::Parse(std::string_view text, const std::string& file) {
    const auto json = ParseContentJson(text, file);
    // Always throws, which is what lets the code after each check, such as `*hash`, rely on it
    // having passed.
    auto fail = [&](const std::string& what) -> void { throw ContentError(fmt::format("{}: {}", file, what)); };
    if (!json.is_object() || !json.contains("bundles") || !json["bundles"].is_array())
        fail("expected {\"bundles\": [...]}");
    BundleManifest m;
    for (const auto& b : json["bundles"]) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || !b.contains("hash") ||
            !b["hash"].is_string())
            fail("each bundle needs a \"name\" and a \"hash\"");
        BundleManifestEntry e;
        e.name = b["name"].get<std::string>();
        const auto hash = Hash128::Parse(b["hash"].get<std::string>());
        if (!hash) fail(fmt::format("bundle '{}': the hash is not 32 hex digits", e.name));
        e.hash = *hash;
        if (b.contains("dependencies")) {
            const auto& deps = b["dependencies"];
            if (!deps.is_array()) fail(fmt::format("bundle '{}': dependencies must be a list", e.name));
            for (const auto& d : deps) {
                if (!d.is_string()) fail(fmt::format("bundle '{}': dependencies are names", e.name));
                e.dependencies.push_back(d.get<std::string>());
            }
        }
        m.Add(std::move(e));
    }
    return m;
}

std::string BundleManifest::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& b : bundles_)
        list.push_back({{"name", b.name}, {"hash", b.hash.ToString()}, {"dependencies", b.dependencies}});
    return nlohmann::json{{"bundles", list}}.dump(2) + "\n";
}

void BundleManifest::Add(BundleManifestEntry entry) {
    for (auto& b : bundles_) {
        if (b.name == entry.name) {
            // Replaced in place: a name listed twice in a manifest keeps its first position with
            // its last content.
            b = std::move(entry);
            return;
        }
    }
    // May move the vector's storage, so pointers returned earlier by Find must not be kept across
    // an Add.
    bundles_.push_back(std::move(entry));
}

std::vector<std::string> BundleManifest::AllBundleNames() const {
    std::vector<std::string> names;
    names.reserve(bundles_.size());
    for (const auto& b : bundles_) names.push_back(b.name);
    return names;
}

const BundleManifestEntry* BundleManifest::Find(std::string_view name) const {
    for (const auto& b : bundles_)
        if (b.name == name) return &b;
    return nullptr;
}

Hash128 BundleManifest::HashOf(std::string_view name) const {
    const auto* b = Find(name);
    return b != nullptr ? b->hash : Hash128{};
}

std::vector<std::string> BundleManifest::AllDependencies(std::string_view name) const {
    std::vector<std::string> out;
    std::vector<std::string> todo;
    if (const auto* b = Find(name)) todo.assign(b->dependencies.rbegin(), b->dependencies.rend());
    while (!todo.empty()) {
        std::string next = std::move(todo.back());
        todo.pop_back();
        // The first test cuts a cycle back to the start, the second cuts other cycles and repeats.
        // Each name is expanded once at most, so the walk ends.
        if (next == name || std::find(out.begin(), out.end(), next) != out.end()) continue;
        // A name the manifest does not list has nothing to expand but still goes into the result.
        // The move comes after this because Find reads `next`.
        if (const auto* b = Find(next)) todo.insert(todo.end(), b->dependencies.rbegin(), b->dependencies.rend());
        out.push_back(std::move(next));
    }
    return out;
}

}  // namespace Engine
