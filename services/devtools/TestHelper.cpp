/*
 * Draws a test panel from state that several sources feed. OnEnable hooks up the log sink, the ad
 * events, the scene change and the immediate-mode host, and OnDisable undoes these. Errors end up
 * in HandleLog, directly on the main thread or through a locked queue that LateUpdate empties;
 * LateUpdate also moves the button and refreshes the figures once a second. OnGUI draws what these
 * steps stored and turns clicks into the open flags, the time scale and the error log view.
 */
#include "services/devtools/TestHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/devtools/ImmediateGuiHost.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/services/StaticState.h"
#include "services/adsfacade/AdsManager.h"

namespace Brenk {

void HiddenInformation::TestHelper::OnEnable() {
    Engine::World& world = GetWorld();
    const Engine::Screen& screen = world.GetScreen();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    // The longer side sets the width and the shorter one the height, so the button keeps its size
    // when the screen is turned: 1920x1080 and 1080x1920 both give about 125x65.
    mainBtnRect_ = {w * 0.01f, h * 0.5f, std::max(w, h) * 0.065f, std::min(w, h) * 0.06f};
    systemInfoRect_ = {5.0f, 0.0f, w * 0.5f, h * 0.5f};
    Engine::Ref<TestHelper> self = SelfRef<TestHelper>();
    sink_ = Engine::Log::AddSink([this, self](const Engine::LogMessage& m) {
        // The first line is the condition, the lines after it the stack.
        if (m.level != Engine::LogLevel::Error && m.level != Engine::LogLevel::Exception) return;
        // HandleLog changes strings and counters that have no lock, so only main-thread messages
        // go straight to it; other threads, and messages logged with no world, take the queue.
        if (StaticState::HasWorld() && StaticState::IsMainThread()) {
            if (!self.Alive()) return;
            const auto cut = m.text.find('\n');
            HandleLog(m.text.substr(0, cut), cut == std::string_view::npos ? std::string_view{} : m.text.substr(cut + 1), m.level);
            return;
        }
        std::lock_guard lock(pendingMutex_);
        pending_.emplace_back(m.level, std::string(m.text));
    });
    // Interstitial and rewarded shows share one counter. The action is kept in a field because
    // OnDisable must hand the same one back to both events.
    countShown_ = Action::From([this] { ++interShownCount_; });
    AdsManager::OnInterstitialShown().Add(countShown_);
    AdsManager::OnRewardedShown().Add(countShown_);
    sceneConnection_ = world.Scenes().ActiveSceneChanged.ConnectScoped(
        [this](Engine::Scene* previous, Engine::Scene* next) { OnSceneChanged(previous, next); });
    world.Systems().Get<Engine::ImmediateGuiHost>().Add(*this);
}

void HiddenInformation::TestHelper::OnDisable() {
    Engine::Log::RemoveSink(sink_);
    sink_ = 0;
    AdsManager::OnInterstitialShown().Remove(countShown_);
    AdsManager::OnRewardedShown().Remove(countShown_);
    sceneConnection_ = {};
    if (auto* host = GetWorld().Systems().Find<Engine::ImmediateGuiHost>()) host->Remove(*this);
    // Closing the log turns the event system back on; disabling the overlay with the log open
    // would otherwise leave it switched off.
    CloseErrorsLog();
}

void HiddenInformation::TestHelper::OnDestroy() {
    if (sink_ != 0) Engine::Log::RemoveSink(sink_);
    sink_ = 0;
}

void HiddenInformation::TestHelper::OnSceneChanged(Engine::Scene*, Engine::Scene*) { sceneLoadedAt_ = GetWorld().GetTime().time; }

void HiddenInformation::TestHelper::HandleLog(std::string_view condition, std::string_view stackTrace, Engine::LogLevel type) {
    if (type == Engine::LogLevel::Info || type == Engine::LogLevel::Warning) return;
    ++errorsCount_;
    errorsList_ += "-- ";
    errorsList_ += condition;
    errorsList_ += '\n';
    // Whole multiples of 55 characters count as extra rows for wrapped text, which OpenErrorsLog
    // adds to its line count: a condition of 120 characters adds 120 / 55 = 2.
    additionalLine_ += static_cast<int>(condition.size()) / kWrapColumns;
    int kept = 0;
    std::size_t start = 0;
    while (start <= stackTrace.size() && kept < kStackLines) {
        const std::size_t end = stackTrace.find('\n', start);
        const std::string_view piece = stackTrace.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Empty pieces are skipped without using up the limit of three, so a stack of "a", "",
        // "b", "c", "d" keeps a, b and c.
        if (!piece.empty()) {
            additionalLine_ += static_cast<int>(piece.size()) / kWrapColumns;
            errorsList_ += " > ";
            errorsList_ += piece;
            errorsList_ += '\n';
            ++kept;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    errorsList_ += '\n';
}

// Slider value 3.7 becomes 3 x 0.5 = 1.5, and anything from 0 up to just below 1 becomes 0, which
// stops scaled time.
float HiddenInformation::TestHelper::TimeScaleOf(float sliderValue) { return std::floor(sliderValue) * 0.5f; }

std::string HiddenInformation::TestHelper::BuildSystemInfo(int fps) const {
    Engine::World& world = GetWorld();
    const Engine::Scene* scene = world.Scenes().GetActiveScene();
    const double sinceLoad = world.GetTime().time - sceneLoadedAt_;
    std::string s = "Scene: <b>" + (scene != nullptr ? scene->Name() : std::string()) + "</b> : " +
                    fmt::format("{:.1f}", sinceLoad) + " sec";
    s += "\nInter: ";
    s += AdsManager::IsInterstitialReady() ? "Ready" : "Loading";
    s += " (Count " + std::to_string(interShownCount_) + ") " + AdsManager::GetInfoLastActiveAd(Engine::AdKind::Interstitial);
    s += "\nBanner: ";
    if (AdsManager::GetBannerVisible())
        s += std::to_string(bannerVisibleTime_) + " sec visible";
    else
        s += "HIDDEN (Total " + std::to_string(bannerVisibleTime_) + " sec)";
    // Minutes are not wrapped into hours: 3725 seconds read 62:05.
    const auto seconds = static_cast<long long>(world.GetTime().unscaledTime);
    s += fmt::format("\nTime: {:02}:{:02}", seconds / 60, seconds % 60);
    if (fps < 15)
        s += "<color=red>";
    else if (fps < 50)
        s += "<color=orange>";
    s += " FPS: " + std::to_string(fps);
    if (fps < 50) s += "</color>";
    return s;
}

void HiddenInformation::TestHelper::LateUpdate() {
    {
        std::vector<std::pair<Engine::LogLevel, std::string>> lines;
        {
            // Swapping under the lock keeps it short and lets HandleLog run without it, so a
            // thread that logs meanwhile waits only for the swap.
            std::lock_guard lock(pendingMutex_);
            lines.swap(pending_);
        }
        for (const auto& [level, text] : lines) {
            const auto cut = text.find('\n');
            const std::string_view all(text);
            HandleLog(all.substr(0, cut), cut == std::string::npos ? std::string_view{} : all.substr(cut + 1), level);
        }
    }
    Drag();
    const Engine::Time& time = GetWorld().GetTime();
    // Unscaled time keeps the refresh going while the slider holds the time scale at 0.
    if (time.unscaledTime > nextUpdateTime_) {
        nextUpdateTime_ = time.unscaledTime + 1.0;
        Refresh();
    }
}

void HiddenInformation::TestHelper::Refresh() {
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    // A single frame's length, not an average: 0.016 s gives 62. A zero delta gives 0 instead of
    // dividing by it.
    lastFPS_ = dt > 0.0f ? static_cast<int>(1.0f / dt) : 0;
    // Counts refreshes that find the banner visible, about one a second, so the total reads as
    // seconds; it grows while the panel is hidden too.
    if (AdsManager::GetBannerVisible()) ++bannerVisibleTime_;
    if (open_) totalSystemInfo_ = BuildSystemInfo(lastFPS_);
}

void HiddenInformation::TestHelper::Drag() {
    const Engine::Input& input = GetWorld().GetInput();
    const float h = static_cast<float>(GetWorld().GetScreen().Height());
    const Engine::Vec2 p = input.MousePosition();
    // Mouse y runs up from the bottom while the drawn rects run down from the top, so y is
    // flipped: 100 on a screen 1080 high becomes 980.
    const Engine::Vec2 pointer{p.x, h - p.y};
    if (input.GetMouseButtonDown(0) && mainBtnRect_.Contains(pointer)) {
        drag_ = true;
        const Engine::Vec2 c = mainBtnRect_.Center();
        // The offset from pointer to button centre is kept for the whole drag; without it the
        // button would jump to centre itself under the pointer.
        startTouch_ = {c.x - pointer.x, c.y - pointer.y};
    } else if (drag_ && input.GetMouseButton(0)) {
        mainBtnRect_.x = pointer.x + startTouch_.x - mainBtnRect_.width * 0.5f;
        mainBtnRect_.y = pointer.y + startTouch_.y - mainBtnRect_.height * 0.5f;
    }
    if (input.GetMouseButtonUp(0)) drag_ = false;
}

void HiddenInformation::TestHelper::OnGUI(Engine::IImmediateGui& gui) {
    if (!stylesMade_) {
        fontSize_ = static_cast<int>(mainBtnRect_.height * 0.5f);
        stylesMade_ = true;
    }
    gui.SetFontSize(fontSize_);
    const Engine::Screen& screen = GetWorld().GetScreen();
    const float sw = static_cast<float>(screen.Width());
    const float sh = static_cast<float>(screen.Height());
    if (openErrorsLog_) {
        scrollPosition_ = gui.BeginScrollView({5.0f, 0.0f, sw - 15.0f, sh}, scrollPosition_, errorContentRect_);
        Engine::GuiRect narrowed = errorContentRect_;
        narrowed.width -= 20.0f;
        // An unlabelled button over the text area makes a click there close the log.
        // CloseErrorsLog empties the text at once, but the scroll view must still be ended in this
        // pass.
        if (gui.Button(narrowed, "")) CloseErrorsLog();
        gui.Label(errorContentRect_, errorContent_);
        gui.EndScrollView();
        return;
    }
    if (gui.Button(mainBtnRect_, open_ ? std::string("Hide") : std::to_string(lastFPS_))) open_ = !open_;
    if (open_) {
        gui.Label(systemInfoRect_, totalSystemInfo_);
        const Engine::GuiRect slider{mainBtnRect_.x + mainBtnRect_.width * 1.1f, mainBtnRect_.y, mainBtnRect_.width * 3.0f,
                                     mainBtnRect_.height};
        Engine::World& world = GetWorld();
        const float scale = world.GetTime().timeScale;
        const float value = gui.HorizontalSlider(slider, scale * 2.0f, 0.0f, 6.0f);
        // The slider runs at twice the scale, so scale 1.5 stands at 3; only a value that differs
        // from that is written back.
        if (value != scale * 2.0f) {
            world.SetTimeScale(TimeScaleOf(value));
            // The audio groups are told once, at the first change made with the slider.
            if (!firstChange_) {
                firstChange_ = true;
                for (Audio::AudioStreamContainer* group : AudioController::GetGroups()) group->HandleTimeScale(true);
            }
        }
        gui.Label({slider.x, slider.y - mainBtnRect_.height, slider.width, slider.height},
                  fmt::format("<b>Scale x{}</b>", world.GetTime().timeScale));
    }
    if (errorsCount_ > 0) {
        const Engine::GuiRect errors{mainBtnRect_.x, mainBtnRect_.y + mainBtnRect_.height + 3.0f, mainBtnRect_.width * 2.0f,
                                     mainBtnRect_.height};
        if (gui.Button(errors, "ERRORS: " + std::to_string(errorsCount_))) OpenErrorsLog(gui);
    }
}

void HiddenInformation::TestHelper::OpenErrorsLog(Engine::IImmediateGui& gui) {
    // The view shows a copy, so errors that arrive while it is open do not outgrow the height
    // fixed below; they appear at the next opening.
    errorContent_ = errorsList_;
    const auto breaks = static_cast<int>(std::count(errorContent_.begin(), errorContent_.end(), '\n'));
    Engine::Log::Info("Font size = " + std::to_string(fontSize_));
    Engine::Log::Info(std::to_string(breaks));
    const float sw = static_cast<float>(GetWorld().GetScreen().Width());
    // One entry with a 120-character condition and two short stack lines has 4 line breaks and 2
    // extra rows, so it gets 6 line heights.
    errorContentRect_ = {0.0f, 0.0f, sw * 0.95f, gui.LineHeight() * static_cast<float>(breaks + additionalLine_)};
    scrollPosition_.y = errorContentRect_.height;
    if (Engine::EventSystem* events = Engine::EventSystem::Find(GetWorld())) {
        events->SetEnabled(false);
        eventSystem_ = events->SelfRef<Engine::EventSystem>();
    }
    openErrorsLog_ = true;
}

void HiddenInformation::TestHelper::CloseErrorsLog() {
    errorContent_.clear();
    if (Engine::EventSystem* events = eventSystem_.Get()) events->SetEnabled(true);
    eventSystem_.Reset();
    openErrorsLog_ = false;
}

}  // namespace Brenk
