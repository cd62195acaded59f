#pragma once
// What the running application knows about itself: platform, version, package
// name, build flags and the device language. Headless runs and tests may switch
// the platform so that code paths of other platforms can be exercised.

#include <string>
#include <utility>

namespace Engine {

enum class RuntimePlatform { LinuxDesktop, Android, IPhone, Editor };

struct PlatformInfo {
    RuntimePlatform platform = RuntimePlatform::LinuxDesktop;
    std::string version = "1.0.0";
    std::string identifier = "com.example.app";  // the package name
    std::string productName = "app";
    std::string companyName = "company";
    bool isEditor = false;
    bool isDevelopmentBuild = false;
    // English name of the device language ("English", "Russian", ...); "Unknown" when unsure.
    std::string systemLanguage = "English";
    int versionCode = 1;

    bool IsMobile() const { return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone; }
};

class Application {
public:
    explicit Application(PlatformInfo info) : info_(std::move(info)) {}

    const PlatformInfo& Info() const { return info_; }
    PlatformInfo& MutableInfo() { return info_; }
    RuntimePlatform Platform() const { return info_.platform; }

    // A request; the main loop ends after the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool IsFocused() const { return focused_; }
    bool IsPaused() const { return paused_; }

    // The device language from the environment (LANG, LC_ALL): "en_US.UTF-8" -> "English".
    static std::string LanguageFromLocale(const std::string& locale);

private:
    friend class World;
    PlatformInfo info_;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool paused_ = false;
    int targetFrameRate_ = -1;
};

}  // namespace Engine
