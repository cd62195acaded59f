/*
 * Checks a JSON list of scenes in full and only then registers a builder for each. The first pass
 * loads the list and its scene files into entries; an exception there is logged and the result is
 * 0, with nothing registered. The second pass gives the entries to the SceneManager in list order.
 * Each builder shares ownership of its scene data but holds the Content by reference, so the
 * Content must still exist whenever a builder runs.
 */
#include "engine/content/SceneList.h"

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/TemplateObject.h"
#include "engine/content/TextAsset.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace Engine {

int SceneList::Register(Content& content, std::string_view listPath) {
    SceneManager& scenes = content.GetWorld().Scenes();
    struct Entry {
        std::string name;
        std::shared_ptr<const SceneData> data;
    };
    std::vector<Entry> entries;
    const std::string file = std::string(listPath) + ".json";
    try {
        const auto text = content.Load<TextAsset>(listPath);
        if (!text) throw ContentError(fmt::format("{}: not found", file));
        const auto json = ParseContentJson(text->text, file);
        if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array())
            throw ContentError(fmt::format("{}: expected {{\"scenes\": [...]}}", file));
        // Stays valid through the loop because registration comes after it. With 2 scenes already
        // in the build, the entries must carry the indices 2, 3, 4 and so on, in list order.
        const int first = scenes.SceneCountInBuild();
        for (const auto& s : json["scenes"]) {
            const std::size_t at = entries.size();
            // The types are checked before any get call, so a malformed entry is reported by its
            // position in the list.
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("index") ||
                !s["index"].is_number_integer())
                throw ContentError(fmt::format("{}: scenes[{}] needs a \"name\" and an \"index\"", file, at));
            Entry e{s["name"].get<std::string>(), nullptr};
            const auto index = s["index"].get<std::int64_t>();
            if (index != first + static_cast<std::int64_t>(at))
                throw ContentError(fmt::format("{}: scene '{}' has index {}, expected {}", file, e.name, index,
                                               first + static_cast<std::int64_t>(at)));
            if (scenes.SceneExistsInBuild(e.name))
                throw ContentError(fmt::format("{}: scene '{}' is already in the build", file, e.name));
            std::string scenePath = "Scenes/" + e.name;
            if (s.contains("file")) {
                if (!s["file"].is_string()) throw ContentError(fmt::format("{}: scene '{}': file must be a text", file, e.name));
                scenePath = s["file"].get<std::string>();
            }
            for (const auto& [key, v] : s.items())
                if (key != "name" && key != "index" && key != "file")
                    throw ContentError(fmt::format("{}: scene '{}': no such key '{}'", file, e.name, key));
            e.data = content.Load<SceneData>(scenePath);
            if (!e.data)
                throw ContentError(fmt::format("{}: scene '{}': no readable scene file '{}'", file, e.name, scenePath));
            // The SceneManager does not know this list's names yet, so a repeated name has to be
            // looked for among the earlier entries.
            for (const auto& known : entries)
                if (known.name == e.name) throw ContentError(fmt::format("{}: scene '{}' is listed twice", file, e.name));
            entries.push_back(std::move(e));
        }
    } catch (const std::exception& e) {
        Log::Error(fmt::format("SceneList: {}", e.what()));
        return 0;
    }
    for (auto& e : entries) {
        auto data = e.data;
        // A scene that fails to build is logged with its file and stays empty; the load goes on.
        scenes.RegisterScene(e.name, [&content, data](World&, Scene&) { (void)content.BuildScene(*data); });
    }
    return static_cast<int>(entries.size());
}

}  // namespace Engine
