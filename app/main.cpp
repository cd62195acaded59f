// The game's executable. Options:
//   --headless          run without a window
//   --frames N          stop after N frames (default: until the window closes; headless, 5 seconds' worth)
//   --scene NAME        start in the named scene (default: the game's first scene;
//                       "demo" and "UiDemo" are the engine's demo scenes)
//   --screenshot FILE   after the frames, write the screen as a PNG (needs no display)
//   --demo-download S   queue a stand-in 3.25 Mb download of S seconds for the first transition
//   --patient KEY       a start in the treatment scene treats the generated patient of this asset key
//   --steps A,B,...     a start in the treatment scene plays these steps (OBSERVE, CHOOSE_TOOLS, CURE, ...)
//   --clock-ahead H     the local clock runs H whole hours ahead (24: the next login day)
//   --cures N           start on a prepared save with N cures (the tools of N cures unlock); replaces the stored save
//   --seed S            seed the game's random source (the same S draws the same patients and tools)
// Without --headless it opens a window when a display is available, and says
// so and runs headless when there is none. A second instance on the same data
// folder says the game is already running and exits with status 3.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DemoDownload.h"
#include "app/GameApp.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WorldOptions.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Paths.h"
#include "game/shell/DeveloperStart.h"
#include "game/shell/Runner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/MixerAudioBackend.h"
#include "engine/desktop/ScreenCapture.h"
#include "engine/devtools/ScreenCaptureHost.h"
#ifdef ENGINE_HAS_IMGUI_OVERLAY
#include "engine/desktop/ImGuiOverlay.h"
#endif
#include "app/DeveloperCapture.h"
#include "game/state/StepTypes.h"
#include "game/treatment/patients/DeveloperPatient.h"
#include "engine/storage/InstanceLock.h"

namespace {

constexpr const char* kLockFile = "molari.lock";
constexpr int kAlreadyRunning = 3;

struct Options {
    int frames = 0;  // 0: not given
    std::string scene;  // empty: the game's first scene
    std::string screenshot;
    float demoDownload = 0.0f;  // seconds; 0: none
    std::string patient;  // empty: the first generated patient
    std::vector<QuenbyKids::Molari::StepTypes> steps;  // empty: the patient's generated steps
    std::string clockAhead;  // hours the local clock runs ahead; empty: none
    std::optional<std::int32_t> cures;
    std::optional<std::uint32_t> seed;
    bool headless = false;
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
            o.headless = true;
        } else if (a == "--frames") {
            const std::string v = value("--frames");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n <= 0 || n > 100000000) o.error = "--frames takes a positive whole number";
            else o.frames = static_cast<int>(n);
        } else if (a == "--scene") {
            o.scene = value("--scene");
        } else if (a == "--screenshot") {
            o.screenshot = value("--screenshot");
            if (o.error.empty() && o.screenshot.empty()) o.error = "--screenshot needs a file name";
        } else if (a == "--demo-download") {
            const std::string v = value("--demo-download");
            char* end = nullptr;
            const float seconds = std::strtof(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(seconds > 0.0f) || seconds > 600.0f)
                o.error = "--demo-download takes a number of seconds (up to 600)";
            o.demoDownload = seconds;
        } else if (a == "--patient") {
            o.patient = value("--patient");
            if (o.error.empty() && o.patient.empty()) o.error = "--patient needs an asset key";
        } else if (a == "--steps") {
            const std::string v = value("--steps");
            if (o.error.empty() && !QuenbyKids::Molari::DeveloperPatient::ParseSteps(v, o.steps))
                o.error = "--steps takes step names separated by commas, e.g. OBSERVE,CHOOSE_TOOLS,CURE,END_STEP";
        } else if (a == "--clock-ahead") {
            const std::string v = value("--clock-ahead");
            char* end = nullptr;
            const long hours = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || hours < 0 || hours > 24 * 366) o.error = "--clock-ahead takes whole hours (up to a year)";
            else o.clockAhead = v;
        } else if (a == "--cures") {
            const std::string v = value("--cures");
            char* end = nullptr;
            const long cures = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || cures < 0 || cures > 100000) o.error = "--cures takes a whole number of cures (0 to 100000)";
            else o.cures = static_cast<std::int32_t>(cures);
        } else if (a == "--seed") {
            const std::string v = value("--seed");
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || v[0] == '-' || *end != '\0' || seed > 0xFFFFFFFFull) o.error = "--seed takes a whole number from 0 to 4294967295";
            else o.seed = static_cast<std::uint32_t>(seed);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            o.error = "unknown option " + a;
        }
        if (!o.error.empty()) break;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (options.help || !options.error.empty()) {
        if (!options.error.empty()) std::cerr << "molari: " << options.error << "\n";
        std::cerr << "usage: molari [--headless] [--frames N] [--scene NAME] [--screenshot FILE.png] [--demo-download SECONDS] [--patient ASSET_KEY] [--steps STEP,...] [--clock-ahead HOURS] [--cures N] [--seed S]\n";
        return options.help ? 0 : 2;
    }

    // The save's clock reads it (WorldSaveEnvironment).
    if (!options.clockAhead.empty()) setenv("MOLARI_CLOCK_AHEAD_HOURS", options.clockAhead.c_str(), 1);

    Engine::WorldOptions wo;
    wo.paths = Engine::Paths::FromEnvironment("molari", ENGINE_DEFAULT_STREAMING_ASSETS_DIR, ENGINE_DEFAULT_RESOURCES_DIR);
    wo.preferencesFile = wo.paths.persistentData / "preferences.json";

    // One instance per data folder: two would overwrite each other's saves. Taken before
    // the World reads anything there; held until the process ends.
    std::error_code folderError;
    std::filesystem::create_directories(wo.paths.persistentData, folderError);
    const Engine::InstanceLock instance = Engine::InstanceLock::Take(wo.paths.persistentData / kLockFile);
    if (instance.GetStatus() == Engine::InstanceLock::Status::HeldElsewhere) {
        std::cerr << "molari: the game is already running with the data folder " << wo.paths.persistentData.string()
                  << "; this copy stops without touching it\n";
        return kAlreadyRunning;
    }
    if (instance.GetStatus() == Engine::InstanceLock::Status::Failed)
        std::cerr << "molari: running without the single-instance lock: " << instance.Error() << "\n";
    wo.platform.productName = "Molari";
    wo.platform.identifier = "com.quenbykids.molari";
    if (const char* lang = std::getenv("LC_ALL"); lang != nullptr && *lang != '\0')
        wo.platform.systemLanguage = Engine::Application::LanguageFromLocale(lang);
    else if (const char* lang2 = std::getenv("LANG"); lang2 != nullptr && *lang2 != '\0')
        wo.platform.systemLanguage = Engine::Application::LanguageFromLocale(lang2);
    Engine::World world(std::move(wo));

    // Drawing needs the fonts; a missing one stops here, not as a blank screen later.
    const bool wantWindow = !options.headless;
    std::optional<Engine::DrawResources> resources;
    if (wantWindow || !options.screenshot.empty()) {
        try {
            resources.emplace(world.GetPaths().resources);
        } catch (const std::exception& e) {
            std::cerr << "molari: " << e.what() << "\n";
            return 1;
        }
    }

    std::unique_ptr<Engine::DesktopWindow> window;
    if (wantWindow) {
        if (!Engine::DesktopWindow::DisplayNamed()) {
            std::cout << "molari: no display ($DISPLAY and $WAYLAND_DISPLAY are not set); running headless" << std::endl;
        } else {
            try {
                window = std::make_unique<Engine::DesktopWindow>(world, *resources);
            } catch (const std::exception& e) {
                std::cout << "molari: cannot open a window (" << e.what() << "); running headless" << std::endl;
            }
        }
    }
    // Sound only with a window: headless runs keep time without output.
    std::unique_ptr<Engine::IAudioBackend> sound;
    if (window) sound = Engine::MixerAudioBackend::Open();
    App::GameApp game(world, std::move(sound));
    // The developer screenshots draw like the window when there is one; headless, off-screen.
    std::unique_ptr<App::DeveloperCapture> developerCapture;
    if (resources) {
        developerCapture = std::make_unique<App::DeveloperCapture>(world, &*resources, window ? &window->Renderer() : nullptr);
        world.Systems().Get<Engine::ScreenCaptureHost>().Set(developerCapture.get());
    }
#ifdef ENGINE_HAS_IMGUI_OVERLAY
    std::unique_ptr<Engine::ImGuiOverlay> overlay;
    if (window) {
        overlay = std::make_unique<Engine::ImGuiOverlay>(world, window->Window(), window->SdlRenderer());
        window->SetOverlay(overlay.get());
    }
#endif
    if (options.demoDownload > 0.0f) App::DemoDownload::QueueOnStartUp(world, options.demoDownload);
    if (!options.patient.empty()) QuenbyKids::Molari::DeveloperPatient::Request(options.patient);
    if (!options.steps.empty()) QuenbyKids::Molari::DeveloperPatient::RequestSteps(options.steps);
    if (options.cures) QuenbyKids::Molari::Core::DeveloperStart::RequestCures(*options.cures);
    if (options.seed) QuenbyKids::Molari::Core::DeveloperStart::RequestSeed(*options.seed);

    const std::string scene = options.scene.empty() ? world.Scenes().NameOfBuildIndex(0) : options.scene;
    if (!world.Scenes().SceneExistsInBuild(scene)) {
        std::cerr << "molari: no scene named '" << scene << "'\n";
        return 2;
    }
    if (!world.Boot(scene)) return 2;  // Boot logs why
    if (window) {
        std::cout << "molari: running the scene '" << scene << "' in a window"
                  << (options.frames > 0 ? " for " + std::to_string(options.frames) + " frames" : std::string(" until it closes"))
                  << std::endl;
        window->Run(options.frames);
    } else {
        const int frames = options.frames > 0 ? options.frames : 300;
        std::cout << "molari: running the scene '" << scene << "' headless for " << frames << " frames at 60 fps" << std::endl;
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < frames && !world.GetApplication().QuitRequested(); ++i) world.Tick(dt);
    }

    int status = 0;
    if (!options.screenshot.empty()) {
        Engine::ScreenCapture capture(&*resources, window ? &window->Renderer() : nullptr);
        if (capture.CaptureToPng(world, options.screenshot, 1)) {
            std::cout << "molari: wrote " << options.screenshot << " (" << world.GetScreen().Width() << "x"
                      << world.GetScreen().Height() << ")" << std::endl;
        } else {
            std::cerr << "molari: could not write the screenshot " << options.screenshot << "\n";
            status = 1;
        }
    }
    const auto* runner = world.FindObjectOfType<Quenby::Core::Runner>(true);
    const auto* context = runner != nullptr ? runner->GetMainContext() : nullptr;
    std::cout << "molari: start-up object " << (runner != nullptr ? "running" : "missing") << ", root context "
              << (context != nullptr ? (context->IsAssetsReady() ? "started, assets ready" : "started") : "not built")
              << std::endl;
    world.SendApplicationQuit();
#ifdef ENGINE_HAS_IMGUI_OVERLAY
    if (window) window->SetOverlay(nullptr);
#endif
    world.Systems().Get<Engine::ScreenCaptureHost>().Set(nullptr);
    std::cout << "molari: ran " << world.GetTime().frameCount << " frames, " << world.LiveComponentCount()
              << " live components; done" << std::endl;
    return status;
}
