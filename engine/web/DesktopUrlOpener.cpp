#include "engine/web/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"
#include "engine/web/Url.h"

extern char** environ;

namespace Engine {
namespace {

bool HasControlCharacter(std::string_view s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(DesktopUrlOpenerOptions options) : options_(std::move(options)) {}

DesktopUrlOpenerOptions DesktopUrlOpener::OptionsFromEnvironment() {
    DesktopUrlOpenerOptions o;
    const char* v = std::getenv("ENGINE_OPEN_URLS");
    o.launch = v && std::strcmp(v, "1") == 0;
    return o;
}

void DesktopUrlOpener::OpenURL(std::string_view url) {
    opened_.emplace_back(url);
    if (url.empty() || HasControlCharacter(url)) {
        Log::Error("Open URL refused: empty or with control characters");
        return;
    }
    const std::string scheme = Url::Scheme(url);
    const bool launchable = scheme == "http" || scheme == "https" || scheme == "mailto";
    if (!options_.launch || !launchable) {
        Log::Info(std::string("Open URL (not launched): ").append(url));
        return;
    }
    Log::Info(std::string("Open URL: ").append(url));
    if (!Launch(std::string(url))) Log::Error("Open URL: could not start " + options_.program);
}

bool DesktopUrlOpener::Launch(const std::string& url) {
    // An argument vector, no shell: nothing in the address is interpreted. The
    // scheme check above also keeps the address from reading as an option.
    std::string program = options_.program;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    ++launches_;
    // Reaped off the main thread so the frame never waits for the opener.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace Engine
