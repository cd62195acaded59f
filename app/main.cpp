// The game's executable. Options:
//   --headless        run without a window (the only mode so far)
//   --frames N        stop after N frames (default: 5 seconds' worth at 60 fps)
//   --scene NAME      start in the named scene (default: the first scene)
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/DemoScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

struct Options {
    int frames = 300;
    std::string scene = "demo";
    bool help = false;
    std::string error;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                o.error = std::string(name) + " needs a value";
                return {};
            }
            return argv[++i];
        };
        if (a == "--headless") {
        } else if (a == "--frames") {
            const std::string v = value("--frames");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n <= 0) o.error = "--frames takes a positive whole number";
            else o.frames = static_cast<int>(n);
        } else if (a == "--scene") {
            o.scene = value("--scene");
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            o.error = "unknown option " + a;
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (options.help || !options.error.empty()) {
        if (!options.error.empty()) std::cerr << "molari: " << options.error << "\n";
        std::cerr << "usage: molari [--headless] [--frames N] [--scene NAME]\n";
        return options.help ? 0 : 2;
    }

    Engine::WorldOptions wo;
    wo.paths = Engine::Paths::FromEnvironment("molari", ENGINE_DEFAULT_STREAMING_ASSETS_DIR, ENGINE_DEFAULT_RESOURCES_DIR);
    wo.preferencesFile = wo.paths.persistentData / "preferences.json";
    wo.platform.productName = "Molari";
    Engine::World world(std::move(wo));
    App::RegisterDemoScene(world);

    if (!world.Scenes().SceneExistsInBuild(options.scene)) {
        std::cerr << "molari: no scene named '" << options.scene << "'\n";
        return 2;
    }
    std::cout << "molari: running the scene '" << options.scene << "' headless for " << options.frames
              << " frames at 60 fps (no window in this build yet)" << std::endl;
    world.Scenes().LoadScene(options.scene);
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < options.frames && !world.GetApplication().QuitRequested(); ++i) world.Tick(dt);
    world.SendApplicationQuit();
    std::cout << "molari: ran " << world.GetTime().frameCount << " frames, " << world.LiveComponentCount()
              << " live components; done" << std::endl;
    return 0;
}
