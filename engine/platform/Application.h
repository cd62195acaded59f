#pragma once
// What the running application knows about itself: platform, version, package
// name, build flags and the device language. Headless runs and tests may switch
// the platform so that code paths of other platforms can be exercised.

#include <string>
#include <utility>
#include <vector>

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
    // The quality levels' names, lowest first; the last is in use at start.
    std::vector<std::string> qualityLevels = {"Low", "Medium", "High"};

    bool IsMobile() const { return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone; }
};

class Application {
public:
    explicit Application(PlatformInfo info)
        : info_(std::move(info)), qualityLevel_(info_.qualityLevels.empty() ? 0 : int(info_.qualityLevels.size()) - 1) {}

    const PlatformInfo& Info() const { return info_; }
    PlatformInfo& MutableInfo() { return info_; }
    RuntimePlatform Platform() const { return info_.platform; }

    // A request; the main loop ends after the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // ---- Quality levels (names from PlatformInfo::qualityLevels)
    const std::vector<std::string>& QualityLevelNames() const { return info_.qualityLevels; }
    int QualityLevel() const { return qualityLevel_; }
    // Clamped to the levels there are; `applyExpensiveChanges` is kept for backends that care.
    void SetQualityLevel(int level, bool applyExpensiveChanges = true) {
        const int top = info_.qualityLevels.empty() ? 0 : int(info_.qualityLevels.size()) - 1;
        qualityLevel_ = level < 0 ? 0 : (level > top ? top : level);
        lastQualityChangeExpensive_ = applyExpensiveChanges;
    }
    bool LastQualityChangeExpensive() const { return lastQualityChangeExpensive_; }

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
    int qualityLevel_ = 0;
    bool lastQualityChangeExpensive_ = true;
};

}  // namespace Engine
